/*
 * Checks the drawing calls that GPAddRoundCornerPolyline appends to a path. A table pairs corner
 * points with the lines and arcs expected for radius 12, and ExpectCalls compares them with the
 * recorded calls, piece by piece and within a small tolerance. A second test begins with a path
 * that already holds a line.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "routing/VLERoundCornerPolyline.h"

namespace {

using Op = WPXGraphicsPath::TOp;
using TCall = WPXGraphicsPath::TCall;

void ExpectCalls(const std::vector<TCall>& AActual, const std::vector<TCall>& AExpected) {
    // A fatal check leaves only this helper, so the next table case still runs, and the loop below
    // cannot index past the shorter list.
    ASSERT_EQ(AActual.size(), AExpected.size());
    for (size_t I = 0; I < AActual.size(); ++I) {
        SCOPED_TRACE("piece " + std::to_string(I));
        EXPECT_EQ(AActual[I].Op, AExpected[I].Op);
        for (size_t A = 0; A < AExpected[I].Args.size(); ++A) {
            // Argument 4 of an arc is its start angle: 270 against an expected -90 differs by 360,
            // which the remainder turns into 0. The sweep after it is compared unchanged, because
            // its sign tells which way the corner turns.
            float Difference = AActual[I].Args[A] - AExpected[I].Args[A];
            // A start angle counts modulo a full turn.
            if (AExpected[I].Op == Op::Arc && A == 4) Difference = std::remainder(Difference, 360.0f);
            EXPECT_NEAR(Difference, 0, 1e-3) << "argument " << A;
        }
    }
}

TEST(RoundCornerPolyline, CornersBecomeArcsBetweenStraightRuns) {
    struct TCase {
        const char* Name;
        std::vector<TPoint> Points;
        std::vector<TCall> Expected;
    };
    // In the first case the line stops at 100 - 12 = 88 and the arc's box spans x 76 to 100, twice
    // the radius.
    const TCase Cases[] = {
        {"turn down",
         {{0, 0}, {100, 0}, {100, 100}},
         {{Op::Line, {0, 0, 88, 0}}, {Op::Arc, {76, 0, 24, 24, -90, 90}}, {Op::Line, {100, 12, 100, 100}}}},
        {"turn up",
         {{0, 0}, {100, 0}, {100, -100}},
         {{Op::Line, {0, 0, 88, 0}},
          {Op::Arc, {76, -24, 24, 24, 90, -90}},
          {Op::Line, {100, -12, 100, -100}}}},
        {"straight on",
         {{0, 0}, {100, 0}, {200, 0}},
         {{Op::Line, {0, 0, 100, 0}}, {Op::Line, {100, 0, 200, 0}}}},
        {"straight back",
         {{0, 0}, {100, 0}, {0, 0}},
         {{Op::Line, {0, 0, 100, 0}}, {Op::Line, {100, 0, 0, 0}}}},
        // The inner piece of 10 gives each corner 5 and vanishes.
        {"short inner piece",
         {{0, 0}, {10, 0}, {10, 10}, {20, 10}},
         {{Op::Line, {0, 0, 5, 0}},
          {Op::Arc, {0, 0, 10, 10, -90, 90}},
          {Op::Arc, {10, 0, 10, 10, 180, -90}},
          {Op::Line, {15, 10, 20, 10}}}},
        // The outer pieces are not halved: each has only one corner.
        {"short outer pieces",
         {{0, 0}, {16, 0}, {16, 100}, {0, 100}},
         {{Op::Line, {0, 0, 4, 0}},
          {Op::Arc, {-8, 0, 24, 24, -90, 90}},
          {Op::Line, {16, 12, 16, 88}},
          {Op::Arc, {-8, 76, 24, 24, 0, 90}},
          {Op::Line, {4, 100, 0, 100}}}},
        {"two points", {{3, 4}, {30, 40}}, {{Op::Line, {3, 4, 30, 40}}}},
        {"one point", {{3, 4}}, {}},
        {"none", {}, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WPXGraphicsPath Path(FillModeAlternate);
        GPAddRoundCornerPolyline(Path, Case.Points, 12);
        ExpectCalls(Path.GetCalls(), Case.Expected);
    }
}

TEST(RoundCornerPolyline, TheFigureJoinsOntoAnOpenFigure) {
    // Appended, not replacing: what the path held stays first.
    WPXGraphicsPath Path(FillModeAlternate);
    Path.AddLine(-10, 0, 0, 0);
    GPAddRoundCornerPolyline(Path, {{0, 0}, {100, 0}, {100, 100}}, 12);
    ASSERT_EQ(Path.GetCalls().size(), 4u);
    EXPECT_EQ(Path.GetCalls()[0].Op, Op::Line);
    // The older line widens the bounds: x runs from -10 to 100, hence the width of 110.
    EXPECT_EQ(Path.GetBounds(), (TWPXRect{-10, 0, 110, 100}));
}

}  // namespace
