#pragma once

#include <memory>

#include "platform/pictal/PictalBitmap.h"
#include "platform/pictal/PictalTypes.h"

// A brush handle: solid, texture or linear gradient, made by the three classes below. Shared by
// every copy, null when default-made.
class WPXBrush {
public:
    enum TKind { Solid, Texture, LinearGradient };
    struct TData {
        TKind Kind = Solid;
        TAlphaColor Color = 0;   // solid
        WPXBitmap Bitmap;        // texture, tiled from the origin of the world space
        TWPXRectF Rect;          // gradient: one period, repeated beyond
        TAlphaColor Color2 = 0;  // gradient: from Color to Color2
        float Angle = 0;         // gradient: degrees clockwise from +X
    };

    WPXBrush() = default;
    explicit operator bool() const { return FData != nullptr; }
    friend bool operator==(const WPXBrush& A, const WPXBrush& B) { return A.FData == B.FData; }
    const TData& GetData() const { return *FData; }

protected:
    explicit WPXBrush(TData AData) : FData(std::make_shared<const TData>(std::move(AData))) {}

private:
    std::shared_ptr<const TData> FData;
};

class WPXSolidBrush : public WPXBrush {
public:
    explicit WPXSolidBrush(TAlphaColor AColor) : WPXBrush(TData{Solid, AColor, {}, {}, 0, 0}) {}
};

// Tiles the bitmap from (0, 0) of the world space, so the pattern follows the transform.
class WPXTextureBrush : public WPXBrush {
public:
    explicit WPXTextureBrush(const WPXBitmap& ABitmap) : WPXBrush(TData{Texture, 0, ABitmap, {}, 0, 0}) {}
};

// From AColor1 to AColor2 across ARect in the direction AAngle (90: top to bottom), repeating.
class WPXLinearGradientBrush : public WPXBrush {
public:
    WPXLinearGradientBrush(const TWPXRectF& ARect, TAlphaColor AColor1, TAlphaColor AColor2, float AAngle)
        : WPXBrush(TData{LinearGradient, AColor1, {}, ARect, AColor2, AAngle}) {}
};
