#pragma once

#include <cstdint>

// Cursor ids of the class library's screen cursor table.
using TCursor = int16_t;

constexpr TCursor crDefault = 0;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crSizeAll = -22;
