#pragma once

#include <cstdint>

#include "platform/rtl/Colors.h"
#include "platform/rtl/Types.h"

// Value types, enumerations and colour helpers of the drawing layer.

struct TWPXRect {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    friend bool operator==(const TWPXRect&, const TWPXRect&) = default;
};

struct TWPXRectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    friend bool operator==(const TWPXRectF&, const TWPXRectF&) = default;
};

struct TWPXSizeF {
    float Width = 0;
    float Height = 0;
    friend bool operator==(const TWPXSizeF&, const TWPXSizeF&) = default;
};

// An affine transform, points as rows: (x, y) -> (x*M11 + y*M21 + DX, x*M12 + y*M22 + DY).
struct TWPXMatrix {
    float M11 = 1, M12 = 0, M21 = 0, M22 = 1, DX = 0, DY = 0;

    // Both prepend, as the platform's transform calls do: the new step applies to a point first.
    void Translate(float ADX, float ADY) {
        DX += ADX * M11 + ADY * M21;
        DY += ADX * M12 + ADY * M22;
    }
    void Scale(float ASX, float ASY) {
        M11 *= ASX;
        M12 *= ASX;
        M21 *= ASY;
        M22 *= ASY;
    }
    friend bool operator==(const TWPXMatrix&, const TWPXMatrix&) = default;
};

enum TWPXFillMode { FillModeAlternate, FillModeWinding };
enum TWPXDashStyle { DashStyleSolid, DashStyleDash };
enum TWPXSmoothingMode {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4
};
enum TWPXTextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5
};
enum TWPXPixelFormat { PixelFormat32bppARGB };
enum TWPXUnit { UnitPixel = 2, UnitPoint = 3 };

using TWPXFontStyle = uint32_t;
constexpr TWPXFontStyle FontStyleRegular = 0;
constexpr TWPXFontStyle FontStyleBold = 1;
constexpr TWPXFontStyle FontStyleItalic = 2;

// Opaque ARGB of a class-library colour, system colours resolved.
inline TAlphaColor MakeColor(TColor AColor) {
    const TColor C = ColorToRGB(AColor);
    return 0xFF000000u | static_cast<uint32_t>((C & 0xFF) << 16) | static_cast<uint32_t>(C & 0xFF00) |
           static_cast<uint32_t>((C >> 16) & 0xFF);
}

// The class-library colour of an ARGB colour; the alpha is dropped.
constexpr TColor GPGetColor(TAlphaColor AColor) {
    return RGB((AColor >> 16) & 0xFF, (AColor >> 8) & 0xFF, AColor & 0xFF);
}

constexpr TAlphaColor WithAlpha(TAlphaColor AColor, uint8_t AAlpha) {
    return (AColor & 0x00FFFFFFu) | (static_cast<uint32_t>(AAlpha) << 24);
}
