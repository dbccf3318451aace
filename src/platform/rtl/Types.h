#pragma once

#include <cstdint>

// Value records of the class library: points, sizes, rectangles and colours.

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and Bottom are exclusive.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool Contains(const TPoint& P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// 0xAARRGGBB.
using TAlphaColor = uint32_t;

// 0x00BBGGRR; 0xFF0000nn is system colour nn.
using TColor = int32_t;

constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) {
    return R | (G << 8) | (B << 16);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clBtnShadow = static_cast<TColor>(0xFF000010);
constexpr TColor clBtnHighlight = static_cast<TColor>(0xFF000014);

// Resolves a system colour to its fixed RGB value; other colours pass unchanged.
constexpr TColor ColorToRGB(TColor AColor) {
    switch (static_cast<uint32_t>(AColor)) {
        case 0xFF00000F:
            return RGB(240, 240, 240);
        case 0xFF000010:
            return RGB(160, 160, 160);
        case 0xFF000014:
        case 0xFF000005:
            return clWhite;
        default:
            return AColor & 0xFFFFFF;
    }
}
