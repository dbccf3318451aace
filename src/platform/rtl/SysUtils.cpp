/*
 * Converts between decimal text and integers, rounds and scales. The StrToInt variants share the
 * parser in TryStrToInt and differ only in how they report failure.
 */
#include "platform/rtl/SysUtils.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"

std::string IntToStr(int64_t AValue) {
    return std::to_string(AValue);
}

// AValue is written only on success.
bool TryStrToInt(std::string_view S, int32_t& AValue) {
    size_t I = 0;
    bool Negative = false;
    if (I < S.size() && (S[I] == '+' || S[I] == '-')) Negative = S[I++] == '-';
    if (I == S.size()) return false;
    int64_t Magnitude = 0;
    // The negative range is one larger: 2147483648 passes after a '-' and fails without it.
    const int64_t Limit = Negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    for (; I < S.size(); ++I) {
        if (S[I] < '0' || S[I] > '9') return false;
        Magnitude = Magnitude * 10 + (S[I] - '0');
        // Testing after each digit keeps Magnitude far from 64-bit overflow, however long the text
        // is.
        if (Magnitude > Limit) return false;
    }
    AValue = static_cast<int32_t>(Negative ? -Magnitude : Magnitude);
    return true;
}

int32_t StrToInt(std::string_view S) {
    int32_t Result = 0;
    if (!TryStrToInt(S, Result)) throw EConvertError("'" + std::string(S) + "' is not a valid integer value");
    return Result;
}

int32_t StrToIntDef(std::string_view S, int32_t ADefault) {
    int32_t Result = 0;
    return TryStrToInt(S, Result) ? Result : ADefault;
}

int64_t Round(double AValue) {
    const int Saved = std::fegetround();
    // nearbyint follows the thread's current rounding mode, so the mode is set here and restored
    // afterwards. 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const double Result = std::nearbyint(AValue);
    std::fesetround(Saved);
    return static_cast<int64_t>(Result);
}

int64_t Trunc(double AValue) {
    return static_cast<int64_t>(AValue);
}

int32_t MulDiv(int32_t AValue, int32_t ANumerator, int32_t ADenominator) {
    if (ADenominator == 0) return -1;
    const int64_t Product = static_cast<int64_t>(AValue) * ANumerator;
    const bool Negative = (Product < 0) != (ADenominator < 0);
    const int64_t AbsProduct = Product < 0 ? -Product : Product;
    const int64_t AbsDenominator = ADenominator < 0 ? -static_cast<int64_t>(ADenominator) : ADenominator;
    int64_t Quotient = AbsProduct / AbsDenominator;
    // Rounds on magnitudes, with the sign put back below: 5 * 1 / 2 leaves quotient 2 and
    // remainder 1, and 1 * 2 >= 2 makes it 3; -5 gives -3.
    if (AbsProduct % AbsDenominator * 2 >= AbsDenominator) ++Quotient;
    return static_cast<int32_t>(Negative ? -Quotient : Quotient);
}
