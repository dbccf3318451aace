#pragma once

#include <string>

// Splitting a pin's dotted full name ("Sub.Items[1].In") into the path of the object that holds
// the pin and the pin's own name.

// Everything before the last dot; empty for a name without a dot.
inline std::string BeforeLastDot(const std::string& AText) {
    const size_t Dot = AText.rfind('.');
    return Dot == std::string::npos ? std::string() : AText.substr(0, Dot);
}

// Everything after the last dot; the whole name when it has no dot.
inline std::string AfterLastDot(const std::string& AText) {
    const size_t Dot = AText.rfind('.');
    return Dot == std::string::npos ? AText : AText.substr(Dot + 1);
}
