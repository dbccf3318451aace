/*
 * Checks the texts that the library's exceptions carry and that they can be caught through their
 * common base class.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

TEST(Exceptions, AssertNamesUnitAndLine) {
    EXPECT_NO_THROW(Assert(true, "Some.Unit", 12));
    try {
        Assert(false, "Some.Unit", 12);
        // Reached only if Assert returns; without it, a missing exception would let the test pass.
        FAIL() << "no exception";
    } catch (const EAssertionFailed& E) {
        EXPECT_EQ(E.GetMessage(), "Assertion failure");
        EXPECT_EQ(E.GetUnitName(), "Some.Unit");
        EXPECT_EQ(E.GetLine(), 12);
        // what() adds the unit and line that GetMessage() leaves out.
        EXPECT_STREQ(E.what(), "Assertion failure (Some.Unit, line 12)");
    }
}

TEST(Exceptions, LibraryMessages) {
    EXPECT_EQ(EListError(3).GetMessage(), "List index out of bounds (3)");
    EXPECT_EQ(EArgumentOutOfRangeException().GetMessage(), "Argument out of range");
    EXPECT_EQ(EInvalidCast().GetMessage(), "Invalid class typecast");
    // All of them are caught as the library's base class.
    EXPECT_THROW(throw EConvertError("x"), Exception);
}

}  // namespace
