/*
 * Integer records for points, sizes, rectangles and GUIDs that start at zero and compare field by
 * field. The rectangle derives its size and its hit tests from its four edges.
 */
#pragma once

#include <cstdint>

// Plain records of the class library, with value semantics.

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
    // Not clamped: Left 10 and Right 4 give -6, so check IsEmpty before using the result as an
    // extent.
    int32_t Width() const noexcept { return Right - Left; }
    int32_t Height() const noexcept { return Bottom - Top; }
    bool IsEmpty() const noexcept { return Right <= Left || Bottom <= Top; }
    // Left 0 and Right 10 contain X from 0 to 9, so of two rectangles sharing an edge only one
    // claims a point on it.
    bool Contains(const TPoint& P) const noexcept {
        return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
    }
    // Whether the two share an area; touching edges do not.
    bool IntersectsWith(const TRect& R) const noexcept {
        return Left < R.Right && R.Left < Right && Top < R.Bottom && R.Top < Bottom;
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int32_t X, int32_t Y) {
    return {X, Y};
}
inline TRect Rect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
    return {ALeft, ATop, ARight, ABottom};
}

struct TGUID {
    uint32_t D1 = 0;
    uint16_t D2 = 0;
    uint16_t D3 = 0;
    uint8_t D4[8] = {};
    friend bool operator==(const TGUID&, const TGUID&) = default;
    // Compares D1, D2, D3 and then the bytes of D4 in order, which lets a TGUID serve as a sorted
    // key.
    friend auto operator<=>(const TGUID&, const TGUID&) = default;
};
