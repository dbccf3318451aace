/*
 * Small helpers for the drawing tests, which prepare a bitmap of one colour and compare its pixels
 * with a background or with an expected colour.
 */
#pragma once

#include <cstdlib>

#include "platform/pictal/Pictal.h"

// A bitmap of AWidth x AHeight cleared to AColor.
inline WPXBitmap ClearedBitmap(int AWidth, int AHeight, TAlphaColor AColor) {
    WPXBitmap Result(AWidth, AHeight);
    WPXGraphics::FromImage(Result)->Clear(AColor);
    return Result;
}

inline bool IsInk(const WPXBitmap& ABitmap, int X, int Y, TAlphaColor ABackground) {
    return ABitmap.GetPixel(X, Y) != ABackground;
}

inline int Channel(TAlphaColor AColor, int AShift) {
    return static_cast<int>((AColor >> AShift) & 0xFF);
}

// The tolerance holds for each channel by itself, alpha included; differences are not summed.
inline bool Near(TAlphaColor A, TAlphaColor B, int ATolerance) {
    for (int Shift : {0, 8, 16, 24})
        if (std::abs(Channel(A, Shift) - Channel(B, Shift)) > ATolerance) return false;
    return true;
}
