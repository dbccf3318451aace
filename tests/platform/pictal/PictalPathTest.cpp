/*
 * Checks the geometry of a path without drawing it, through its bounds, its outline hit test and
 * its list of recorded calls; the last test fills a bitmap to see the fill mode at work. Pieces
 * added to an open figure are joined by straight lines, so the expected values depend on the order
 * of the calls.
 */
#include <gtest/gtest.h>

#include "PictalTestSupport.h"

namespace {

using TCall = WPXGraphicsPath::TCall;
using TOp = WPXGraphicsPath::TOp;

TEST(PictalPath, ArcBoundsShowTheClockwiseQuarter) {
    struct TCase {
        float Start, Sweep;
        TWPXRect Bounds;
    };
    // Circle of radius 30 about (40, 40), y down.
    for (const TCase& C : {TCase{0, 90, {40, 40, 30, 30}}, TCase{270, 90, {40, 10, 30, 30}},
                           TCase{180, 90, {10, 10, 30, 30}}, TCase{0, -90, {40, 10, 30, 30}}}) {
        WPXGraphicsPath Path(FillModeAlternate);
        // The box is that of the full circle. Angle 0 points right and a positive sweep turns
        // towards growing y: 0 to 90 runs from (70, 40) to (40, 70), which gives {40, 40, 30, 30}.
        Path.AddArc(10, 10, 60, 60, C.Start, C.Sweep);
        EXPECT_EQ(Path.GetBounds(), C.Bounds) << C.Start << " " << C.Sweep;
    }
}

TEST(PictalPath, PiecesOfAnOpenFigureJoinAndAClosedFigureStartsAgain) {
    const WPXPen Pen(0xFF000000, 2);
    for (bool Close : {false, true}) {
        WPXGraphicsPath Path(FillModeAlternate);
        Path.AddLine(0, 0, 10, 0);
        Path.AddLine(10, 0, 10, 10);
        if (Close) Path.CloseFigure();
        Path.AddLine(20, 0, 30, 0);
        // Joined, a line runs from (10, 10) to (20, 0) through (15, 5).
        EXPECT_EQ(Path.IsOutlineVisible(15, 5, Pen), !Close);
        EXPECT_EQ(Path.IsOutlineVisible(5, 5, Pen), Close);  // the closing edge back to (0, 0)
    }
}

TEST(PictalPath, RoundedCaptionOutlineHitsItsEdgesButNotTheCutCornerOrInside) {
    // A caption bar 50 wide and 22 high with its top corners rounded (radius 5).
    WPXGraphicsPath Path(FillModeAlternate);
    Path.AddArc(0, 0, 10, 10, 180, 90);
    // The straight edges come from joining: the first arc ends at (5, 0) and this one starts at
    // (45, 0), which makes the top edge. The right edge arises the same way, and closing adds the
    // left one.
    Path.AddArc(40, 0, 10, 10, 270, 90);
    Path.AddLine(50, 22, 0, 22);
    Path.CloseFigure();
    // Width 3 reaches 1.5 to each side of the outline. The corner (0, 0) is about 7.07 from the
    // arc's centre (5, 5), so 2.07 off the arc and missed; (1.5, 1.5) is 4.95 from it and hit.
    const WPXPen Pen(0xFF000000, 3);
    struct TCase {
        float X, Y;
        bool Hit;
    };
    for (const TCase& C :
         {TCase{25, 0, true}, TCase{25, 22, true}, TCase{0, 11, true}, TCase{50, 11, true},
          TCase{1.5f, 1.5f, true}, TCase{0, 0, false}, TCase{50, 0, false}, TCase{25, 11, false}})
        EXPECT_EQ(Path.IsOutlineVisible(C.X, C.Y, Pen), C.Hit) << C.X << "," << C.Y;
    EXPECT_EQ(Path.GetBounds(), (TWPXRect{0, 0, 50, 22}));
}

TEST(PictalPath, OutlineHitFollowsThePenWidth) {
    WPXGraphicsPath Path(FillModeAlternate);
    Path.AddLine(0, 10, 100, 10);
    // The point is 2 below the line: width 3 reaches 1.5, width 5 reaches 2.5.
    EXPECT_FALSE(Path.IsOutlineVisible(50, 12, WPXPen(0xFF000000, 3)));
    EXPECT_TRUE(Path.IsOutlineVisible(50, 12, WPXPen(0xFF000000, 5)));
}

TEST(PictalPath, BezierBoundsFollowTheCurveNotItsControlPoints) {
    WPXGraphicsPath Path(FillModeAlternate);
    Path.AddBezier(0, 0, 0, 40, 100, 40, 100, 0);
    // The curve is lowest at its middle, at 3/4 of the control points' 40, so the height is 30.
    EXPECT_EQ(Path.GetBounds(), (TWPXRect{0, 0, 100, 30}));
}

TEST(PictalPath, KeepsItsCallsAndFillMode) {
    WPXGraphicsPath Path(FillModeWinding);
    Path.AddLine(1, 2, 3, 4);
    Path.AddArc(0, 0, 10, 10, -90, 90);
    Path.CloseFigure();
    const std::vector<TCall> Expected = {
        {TOp::Line, {1, 2, 3, 4}}, {TOp::Arc, {0, 0, 10, 10, -90, 90}}, {TOp::CloseFigure, {}}};
    // The start angle is kept as -90, not turned into 270.
    EXPECT_EQ(Path.GetCalls(), Expected);
    EXPECT_EQ(Path.GetFillMode(), FillModeWinding);
}

TEST(PictalPath, AlternateFillLeavesTheOverlapOfTwoFiguresEmpty) {
    WPXGraphicsPath Path(FillModeAlternate);
    // The figures span x 0 to 20 and 10 to 30. A point at x 15 lies in both, an even count, so the
    // alternate rule leaves it unfilled.
    for (float X : {0.0f, 10.0f}) {
        Path.AddLine(X, 0, X + 20, 0);
        Path.AddLine(X + 20, 20, X, 20);
        Path.CloseFigure();
    }
    WPXBitmap Bitmap(40, 20);
    WPXGraphics::FromImage(Bitmap)->FillPath(WPXSolidBrush(0xFF000000), Path);
    EXPECT_EQ(Bitmap.GetPixel(5, 10), 0xFF000000u);
    EXPECT_EQ(Bitmap.GetPixel(15, 10), 0u);
    EXPECT_EQ(Bitmap.GetPixel(25, 10), 0xFF000000u);
}

}  // namespace
