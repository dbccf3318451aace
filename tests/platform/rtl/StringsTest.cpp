/*
 * Checks case-insensitive comparison and case conversion of strings. The comparison table holds
 * only the sign of each result, so the tests do not depend on its size.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Strings.h"

namespace {

struct TCompareCase {
    const char* A;
    const char* B;
    int Sign;
};

int SignOf(int V) {
    // Gives 1, 0 or -1; for V = -5 it is 0 - 1 = -1.
    return (V > 0) - (V < 0);
}

TEST(Strings, CompareTextIgnoresAsciiCaseOnly) {
    const TCompareCase Cases[] = {
        {"abc", "ABC", 0},           {"", "", 0},   {"a", "", 1},      {"", "a", -1},
        {"Pin1", "pin2", -1},        {"b", "A", 1}, {"ab", "abc", -1}, {"Z_", "z_", 0},
        {"\xC3\xA9", "\xC3\x89", 1},  // bytes beyond ASCII compare as they are
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(SignOf(CompareText(C.A, C.B)), C.Sign) << C.A << " vs " << C.B;
        EXPECT_EQ(SameText(C.A, C.B), C.Sign == 0) << C.A << " vs " << C.B;
    }
}

TEST(Strings, UpperAndLowerCase) {
    EXPECT_EQ(UpperCase("TVLSinkPin16"), "TVLSINKPIN16");
    EXPECT_EQ(LowerCase("Auto Routing"), "auto routing");
}

}  // namespace
