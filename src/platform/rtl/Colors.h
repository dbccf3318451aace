#pragma once

#include <cstdint>

// TColor is 0x00BBGGRR; values 0xFF0000nn name system colours. TAlphaColor is 0xAARRGGBB.
using TColor = uint32_t;
using TAlphaColor = uint32_t;

constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) {
    return static_cast<TColor>(R) | (static_cast<TColor>(G) << 8) | (static_cast<TColor>(B) << 16);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBtnShadow = 0xFF000010;
constexpr TColor clBtnHighlight = 0xFF000014;

// A system colour becomes its fixed RGB value (unknown ones black); other colours pass unchanged.
TColor ColorToRGB(TColor AColor);

constexpr uint8_t GetRValue(TColor AColor) {
    return static_cast<uint8_t>(AColor);
}
constexpr uint8_t GetGValue(TColor AColor) {
    return static_cast<uint8_t>(AColor >> 8);
}
constexpr uint8_t GetBValue(TColor AColor) {
    return static_cast<uint8_t>(AColor >> 16);
}
