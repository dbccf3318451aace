#pragma once

#include <cstdint>

// The few variant values the IDE's option interfaces pass: a signed or an unsigned 32-bit
// integer. ToInt32 wraps an unsigned value above 2^31-1 as the platform's conversion does.
class Variant {
public:
    Variant() = default;
    Variant(int32_t AValue) : FValue(AValue), FUnsigned(false) {}
    Variant(uint32_t AValue) : FValue(AValue), FUnsigned(true) {}

    bool IsUnsigned() const noexcept { return FUnsigned; }
    int32_t ToInt32() const noexcept { return static_cast<int32_t>(static_cast<uint32_t>(FValue)); }
    int64_t ToInt64() const noexcept { return FValue; }

private:
    int64_t FValue = 0;
    bool FUnsigned = false;
};
