#pragma once

#include <cstdint>

#include "platform/pictal/PictalBitmap.h"
#include "platform/rtl/Types.h"

// The state images of a box button, made from a 16 x 16 image with alpha (a resource or a
// hosted editor's button image). Each result is 2 pixels wider and higher, the image at (1, 1).

// 16 x 16: AColor where the source's alpha exceeds AThreshold, transparent elsewhere.
WPXBitmap MakeAlphaSilhouette(const WPXBitmap& ASource, uint8_t AThreshold, TAlphaColor AColor);
WPXBitmap MakeNormalButtonBitmap(const WPXBitmap& ASource);
// A one-pixel yellow glow around the opaque parts.
WPXBitmap MakeHighlightedButtonBitmap(const WPXBitmap& ASource);
// A sunken look: shadow on the top and left, light on the bottom and right.
WPXBitmap MakePressedButtonBitmap(const WPXBitmap& ASource);
