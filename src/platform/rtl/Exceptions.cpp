/*
 * Throws failed assertions as exceptions whose what() names the site.
 */
#include "platform/rtl/Exceptions.h"

// FWhat reads FUnitName, as AUnitName is already moved from.
EAssertionFailed::EAssertionFailed(std::string AUnitName, int ALine)
    : Exception("Assertion failure"),
      FUnitName(std::move(AUnitName)),
      FLine(ALine),
      FWhat("Assertion failure (" + FUnitName + ", line " + std::to_string(ALine) + ")") {}

void Assert(bool ACondition, const char* AUnitName, int ALine) {
    if (!ACondition) throw EAssertionFailed(AUnitName, ALine);
}
