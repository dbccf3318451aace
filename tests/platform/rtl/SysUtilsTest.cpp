/*
 * Checks number parsing, rounding, string, file name and colour routines, then the string list in
 * its sorted and unsorted modes. The tests share no state. The table-driven ones put the input
 * into the failure message, so a failing row can be told from its neighbours.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Colors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace {

TEST(SysUtils, StrToIntIsStrictDecimal) {
    struct TCase {
        const char* Text;
        bool Valid;
        int32_t Value;
    };
    const TCase Cases[] = {
        {"42", true, 42},
        {"-7", true, -7},
        {"+3", true, 3},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"$10", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
    };
    for (const TCase& C : Cases) {
        int32_t Value = 0;
        EXPECT_EQ(TryStrToInt(C.Text, Value), C.Valid) << C.Text;
        // The three parsers must agree on each row: one reports failure by its result, one by the
        // fallback and one by an exception. No row holds -99, so the fallback cannot be mistaken
        // for a parsed number.
        EXPECT_EQ(StrToIntDef(C.Text, -99), C.Valid ? C.Value : -99) << C.Text;
        if (C.Valid) {
            EXPECT_EQ(StrToInt(C.Text), C.Value);
        } else {
            EXPECT_THROW(StrToInt(C.Text), EConvertError) << C.Text;
        }
    }
    try {
        StrToInt("abc");
    } catch (const EConvertError& E) {
        EXPECT_STREQ(E.what(), "'abc' is not a valid integer value");
    }
    EXPECT_EQ(IntToStr(-12), "-12");
}

TEST(SysUtils, RoundHalvesToEvenAndMulDivAwayFromZero) {
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2; 2.4999 lies below the half
    // and gives 2 as well.
    const std::pair<double, int64_t> Rounds[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},
                                                 {-0.5, 0}, {-1.5, -2}, {2.4999, 2}};
    for (auto [Value, Expected] : Rounds)
        EXPECT_EQ(Round(Value), Expected) << Value;
    EXPECT_EQ(Trunc(-2.7), -2);
    // 7 * 96 / 72 is 9.33 and gives 9. An exact half moves away from zero, so 1 / 2 gives 1 where
    // Round(0.5) gives 0.
    EXPECT_EQ(MulDiv(7, 96, 72), 9);
    EXPECT_EQ(MulDiv(-7, 96, 72), -9);
    EXPECT_EQ(MulDiv(1, 1, 2), 1);
    EXPECT_EQ(MulDiv(-1, 1, 2), -1);
    EXPECT_EQ(MulDiv(100000, 100000, 100000), 100000);  // 64-bit product
    // A zero divisor answers -1 instead of raising, which is also the proper result of MulDiv(-1,
    // 1, 2); the result alone does not tell the two apart.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(SysUtils, OneBasedStringRoutines) {
    EXPECT_EQ(Pos("b", "abcb"), 2);
    // Positions start at 1, which leaves 0 free to mean not found; an empty search text counts as
    // not found too.
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(PosEx("b", "abcb", 3), 4);
    EXPECT_EQ(Copy("Hello", 2, 3), "ell");
    // Copy clips instead of failing: a count that is too long stops at the end, a start past the
    // end gives an empty string, and a start of 0 acts like 1.
    EXPECT_EQ(Copy("Hello", 4, 10), "lo");
    EXPECT_EQ(Copy("Hello", 9, 1), "");
    EXPECT_EQ(Copy("Hello", 0, 2), "He");
    // The first argument is a set of delimiter characters; the backslash at 4 comes after the dot
    // at 2.
    EXPECT_EQ(LastDelimiter(".\\", "a.b\\c"), 4);
    EXPECT_EQ(Trim("\t  x y \r\n"), "x y");
    EXPECT_TRUE(IsDigit('7'));
    EXPECT_FALSE(IsDigit('a'));
}

TEST(SysUtils, FileNames) {
    // Both kinds of slash end a directory, a dot inside a directory name starts no extension, and
    // only the last dot of the file name does.
    const std::tuple<const char*, const char*, const char*> Cases[] = {
        // name, its file name, with extension ".vld"
        {"/a/b/Filters.vmod", "Filters.vmod", "/a/b/Filters.vld"},
        {"c:\\x\\Unit1.pas", "Unit1.pas", "c:\\x\\Unit1.vld"},
        {"my.dir/Unit1", "Unit1", "my.dir/Unit1.vld"},
        {"plain", "plain", "plain.vld"},
        {"a.b.c", "a.b.c", "a.b.vld"},
    };
    for (auto [Name, FileName, Changed] : Cases) {
        EXPECT_EQ(ExtractFileName(Name), FileName) << Name;
        EXPECT_EQ(ChangeFileExt(Name, ".vld"), Changed) << Name;
    }
    EXPECT_EQ(ChangeFileExt("dir/Unit1.pas", ""), "dir/Unit1");
}

TEST(SysUtils, SystemColoursBecomeRgb) {
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(160, 160, 160));
    EXPECT_EQ(ColorToRGB(clBtnHighlight), clWhite);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clPurple), clPurple);
    EXPECT_EQ(GetBValue(clBlue), 255);
}

TEST(StringLists, SortedIgnoringDuplicatesAndCase) {
    TStringList List;
    List.SetSorted(true);
    List.SetDuplicates(dupIgnore);
    // "BETA" is dropped because it equals "beta" without regard to case, and the spelling added
    // first stays.
    for (const char* S : {"beta", "Alpha", "BETA", "gamma"})
        List.Add(S);
    ASSERT_EQ(List.GetCount(), 3);
    EXPECT_EQ(List.GetString(0), "Alpha");
    EXPECT_EQ(List.GetString(1), "beta");
    EXPECT_EQ(List.IndexOf("GAMMA"), 2);
    EXPECT_EQ(List.IndexOf("delta"), -1);
}

TEST(StringLists, UnsortedKeepsOrderDuplicatesAndObjects) {
    TStringList List;
    TObject A, B;
    List.AddObject("x", &A);
    List.AddObject("X", &B);
    EXPECT_EQ(List.GetCount(), 2);
    EXPECT_EQ(List.IndexOf("x"), 0);
    EXPECT_EQ(List.GetObject(1), &B);
    EXPECT_EQ(List.IndexOfObject(&B), 1);
    // The object moves along with its string, so B goes from index 1 to 0 and index 1 is then out
    // of range.
    List.Delete(0);
    EXPECT_EQ(List.GetObject(0), &B);
    EXPECT_THROW(List.GetString(1), EListError);
}

}  // namespace
