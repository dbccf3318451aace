/*
 * Resolves system colours by a top-byte test, then a switch: 0xFF000005 yields 0xFFFFFF, while
 * 0x01000005 passes through unchanged.
 */
#include "platform/rtl/Colors.h"

TColor ColorToRGB(TColor AColor) {
    if ((AColor & 0xFF000000u) != 0xFF000000u) return AColor;
    switch (AColor) {
        case clBtnFace:
            return RGB(240, 240, 240);
        case clBtnShadow:
            return RGB(160, 160, 160);
        case clBtnHighlight:
        case clWindow:
            return clWhite;
        default:
            return clBlack;
    }
}
