/*
 * Builds the button images by stamping: the source is turned into one-colour silhouettes, these
 * are drawn at shifted places on a canvas with a one-pixel margin, and the source goes on top at
 * (1, 1). A null source gives an 18 x 18 image with nothing drawn on it.
 */
#include "graph/VLEditorGraphButtonBitmaps.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/pictal/PictalGraphics.h"

namespace {
WPXBitmap Frame(const WPXBitmap& ASource) {
    const int32_t W = ASource ? ASource.GetWidth() : 16;
    const int32_t H = ASource ? ASource.GetHeight() : 16;
    return WPXBitmap(W + 2, H + 2);
}

void Stamp(WPXBitmap& ATarget, const WPXBitmap& AImage, std::initializer_list<std::pair<int, int>> AAt) {
    std::unique_ptr<WPXGraphics> Graphics = WPXGraphics::FromImage(ATarget);
    for (const auto& [X, Y] : AAt)
        Graphics->DrawImage(AImage, static_cast<float>(X), static_cast<float>(Y));
}
}  // namespace

WPXBitmap MakeAlphaSilhouette(const WPXBitmap& ASource, uint8_t AThreshold, TAlphaColor AColor) {
    WPXBitmap Result(16, 16);
    if (!ASource) return Result;
    // Keeps the loop inside both the source and the fixed 16 x 16 result: a 24 x 10 source fills
    // only columns 0 to 15 and rows 0 to 9.
    const int32_t W = std::min(16, ASource.GetWidth());
    const int32_t H = std::min(16, ASource.GetHeight());
    for (int32_t Y = 0; Y < H; ++Y)
        for (int32_t X = 0; X < W; ++X)
            if ((ASource.GetPixel(X, Y) >> 24) > AThreshold) Result.SetPixel(X, Y, AColor);
    return Result;
}

WPXBitmap MakeNormalButtonBitmap(const WPXBitmap& ASource) {
    WPXBitmap Result = Frame(ASource);
    if (ASource) Stamp(Result, ASource, {{1, 1}});
    return Result;
}

WPXBitmap MakeHighlightedButtonBitmap(const WPXBitmap& ASource) {
    WPXBitmap Result = Frame(ASource);
    if (!ASource) return Result;
    // Threshold 250 keeps only alpha 251 to 255, so soft edges cast no glow. The eight offsets
    // surround (1, 1), where the source itself goes.
    Stamp(Result, MakeAlphaSilhouette(ASource, 250, 0xFFFFFF00),
          {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}});
    Stamp(Result, ASource, {{1, 1}});
    return Result;
}

WPXBitmap MakePressedButtonBitmap(const WPXBitmap& ASource) {
    WPXBitmap Result = Frame(ASource);
    if (!ASource) return Result;
    Stamp(Result, MakeAlphaSilhouette(ASource, 100, 0xFF808080), {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}});
    // Threshold 0 takes every pixel that is not fully transparent. Drawn after the grey, the white
    // wins where the two overlap.
    Stamp(Result, MakeAlphaSilhouette(ASource, 0, 0xFFFFFFFF), {{2, 1}, {2, 2}, {1, 2}});
    Stamp(Result, ASource, {{1, 1}});
    return Result;
}
