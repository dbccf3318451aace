#pragma once

#include <vector>

#include "platform/pictal/PictalPath.h"
#include "platform/rtl/Types.h"

// A polyline whose corners are rounded by circular arcs, appended to a graphics path: the drawn
// form of a routed link. Any thread (the routing thread builds its paths); cost linear in the
// number of points.

// One piece of the figure, made for one call.
class TWPXCornersItem {
public:
    virtual ~TWPXCornersItem() = default;
    virtual void addToPath(WPXGraphicsPath& APath) = 0;

    bool FVisible = true;
};

// A straight piece: as given, and trimmed for the arcs at its ends.
class TWPXCornersLine : public TWPXCornersItem {
public:
    TWPXCornersLine(double ax1, double ay1, double ax2, double ay2)
        : x1(ax1), y1(ay1), x2(ax2), y2(ay2), newX1(ax1), newY1(ay1), newX2(ax2), newY2(ay2) {}
    // Only a trimmed piece longer than 0.01.
    void addToPath(WPXGraphicsPath& APath) override;

    double x1, y1, x2, y2;
    double newX1, newY1, newX2, newY2;
};

// A corner: the arc of the circle in (x, y, width, height), degrees clockwise on the screen.
class TWPXCornersArc : public TWPXCornersItem {
public:
    void addToPath(WPXGraphicsPath& APath) override;

    double x = 0, y = 0, width = 0, height = 0;
    double startAngle = 0, sweepAngle = 0;
};

// Appends the polyline through APoints (pixels) with corners of ARadius; a piece too short for
// its corners shrinks their radius (an inner piece gives each corner at most half its length).
// Fewer than two points add nothing.
void GPAddRoundCornerPolyline(WPXGraphicsPath& APath, const std::vector<TPoint>& APoints, double ARadius);

// Fits the corner between ALine1 and ALine2; no arc where the lines run straight on or back.
void RoundCorner(TWPXCornersLine& ALine1, TWPXCornersLine& ALine2, TWPXCornersArc& AArc, double ARadius,
                 bool ALimitByLine1, bool ALimitByLine2);
// Trims the lines to the arc's tangent points and places the arc.
void CalculateRoundCorner(TWPXCornersLine& ALine1, TWPXCornersLine& ALine2, TWPXCornersArc& AArc,
                          double AAngle1, double AAngle2, double ADiff, double ARadius);
