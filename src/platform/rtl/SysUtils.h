#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number conversion and arithmetic as the class library does them.

std::string IntToStr(int64_t AValue);
// Strict decimal: an optional sign and digits only; raises EConvertError
// ("'%s' is not a valid integer value") for anything else and on overflow.
int32_t StrToInt(std::string_view S);
int32_t StrToIntDef(std::string_view S, int32_t ADefault);
bool TryStrToInt(std::string_view S, int32_t& AValue);

// Rounds halves to even, as the platform does (never std::round).
int64_t Round(double AValue);
int64_t Trunc(double AValue);
// AValue * ANumerator / ADenominator on a 64-bit product, halves away from zero; -1 when
// ADenominator is 0.
int32_t MulDiv(int32_t AValue, int32_t ANumerator, int32_t ADenominator);
