#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/pictal/PictalPen.h"
#include "platform/pictal/PictalTypes.h"

// A graphics path handle, shared by every copy and null when default-made. Any thread: the
// routing thread builds and measures paths that the main thread draws; the calls on one path are
// serialised.
//
// As on the platform, the pieces added to an open figure join: a piece that does not start at
// the current point is connected to it by a line. Arcs take degrees, clockwise from the positive
// X axis on a y-down surface. The path keeps a list of the calls that built it.
class WPXGraphicsPath {
public:
    enum class TOp { Line, Bezier, Arc, CloseFigure };
    struct TCall {
        TOp Op;
        std::array<float, 8> Args;  // Line: x1 y1 x2 y2; Bezier: 4 points; Arc: x y w h start sweep
        friend bool operator==(const TCall&, const TCall&) = default;
    };

    WPXGraphicsPath() = default;
    explicit WPXGraphicsPath(TWPXFillMode AFillMode);

    explicit operator bool() const { return FImpl != nullptr; }
    friend bool operator==(const WPXGraphicsPath& A, const WPXGraphicsPath& B) { return A.FImpl == B.FImpl; }

    void AddLine(float X1, float Y1, float X2, float Y2);
    void AddBezier(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4);
    void AddArc(float X, float Y, float AWidth, float AHeight, float AStartAngle, float ASweepAngle);
    // Closes the open figure; the next piece starts a new one.
    void CloseFigure();

    TWPXFillMode GetFillMode() const;
    // The bounds of the geometry, rounded outwards; no pen, no transform.
    TWPXRect GetBounds() const;
    // Whether (X, Y) lies on the outline stroked with APen's width (flat caps, mitred joins).
    bool IsOutlineVisible(float X, float Y, const WPXPen& APen) const;
    std::vector<TCall> GetCalls() const;

    struct TImpl;
    TImpl& Impl() const { return *FImpl; }

private:
    std::shared_ptr<TImpl> FImpl;
};
