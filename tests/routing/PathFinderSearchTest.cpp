#include <gtest/gtest.h>

#include <algorithm>

#include "PathFinderTestSupport.h"
#include "VLEPathFinderReference.h"

namespace {

struct TSearchCase {
    const char* Name;
    TPoint Start, End;  // cells
    TPFDirection StartDirection, EndDirection;
    int32_t StartIndent, EndIndent;
    std::vector<TPoint> Corners;  // cells
};

// Worked out by hand on empty grids: a step costs 3000, a turn 12000 where the search turns (never
// at start', always at end' when the path does not arrive in the end direction), and of equal keys
// the cell queued last is taken first. The search's neighbour order is left, up, right, down, so the
// cell from which a move down leads (the upper one) is queued after the one beside it.
const TSearchCase SearchCases[] = {
    {"RowWithNothingBetweenGivesStartAndEnd", {2, 4}, {20, 4}, dRight, dRight, 0, 0, {{2, 4}, {20, 4}}},
    {"StubsInOneRowStayStraight", {2, 4}, {20, 4}, dRight, dRight, 3, -3, {{2, 4}, {20, 4}}},
    {"StubsMeetingInOneCellStopAtOnce", {2, 4}, {8, 4}, dRight, dRight, 3, -3, {{2, 4}, {8, 4}}},
    {"EqualRoutesUpperCellQueuedLast", {4, 4}, {5, 5}, dRight, dLeft, 0, 0, {{4, 4}, {5, 4}, {5, 5}}},
    {"EqualRoutesCellAboveQueuedLast", {4, 4}, {5, 3}, dRight, dLeft, 0, 0, {{4, 4}, {4, 3}, {5, 3}}},
};

void PrintTo(const TSearchCase& ACase, std::ostream* AStream) {
    *AStream << ACase.Name;
}

class PathFinderSearchCases : public ::testing::TestWithParam<TSearchCase> {};

TEST_P(PathFinderSearchCases, CornerPoints) {
    const TSearchCase& C = GetParam();
    TPFGrid Grid(640, 320, TestGrain, 1, {});
    const TTestNet Net;
    const TFoundPath Path = RouteCells(Grid, C.Start, C.End, C.StartDirection, C.EndDirection, C.StartIndent,
                                       C.EndIndent, Net.Pins());
    ASSERT_EQ(Path.Calls, 1);
    std::vector<TPoint> Expected;
    for (const TPoint& P : C.Corners)
        Expected.push_back(PixelOf(P.X, P.Y));
    EXPECT_EQ(Path.Points, Expected);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, PathFinderSearchCases, ::testing::ValuesIn(SearchCases),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(PathFinderSearch, StubEndsInOneCellPopOnce) {
    TPFGrid Grid(640, 320, TestGrain, 1, {});
    const TTestNet Net;
    ASSERT_EQ(RouteCells(Grid, {2, 4}, {8, 4}, dRight, dRight, 3, -3, Net.Pins()).Calls, 1);
    EXPECT_EQ(Grid.GetPoppedCount(), 1u);
    EXPECT_EQ(Grid.GetPushedCount(), 1u);
    // Both stubs are marked as the net's path.
    bool Over;
    for (int32_t X = 2; X <= 8; ++X)
        EXPECT_EQ(Grid.GetCost(X, 4, dRight, Net.Pins(), Over, false), 10) << X;
}

TEST(PathFinderSearch, CancelledSearchDeliversAndMarksNothing) {
    TPFGrid Grid(640, 320, TestGrain, 1, {});
    const TTestNet Net;
    Grid.Cancel();
    EXPECT_TRUE(Grid.GetCanceled());
    EXPECT_EQ(RouteCells(Grid, {2, 4}, {20, 4}, dRight, dRight, 2, -2, Net.Pins()).Calls, 0);
    bool Over;
    for (int32_t X = 2; X <= 20; ++X)
        EXPECT_EQ(Grid.GetCost(X, 4, dRight, Net.Pins(), Over, false), 0) << X;
}

// A cancel stops the sweeps of a pass too: the reset of the pins, the preparation of the cells and
// the goal sweep leave the cells as they were.
TEST(PathFinderSearch, CancelStopsTheSweepsOverCells) {
    const TTestNet Net;
    TPFGrid Grid(640, 320, TestGrain, 1, {});
    Grid.AddPin(true, 160, 64, Net.Pins(), 0, 32, 64);  // a ripple leftwards from cell 10, row 4
    Grid.Cancel();
    Grid.ResetMasterCells();
    bool Over;
    EXPECT_EQ(Grid.GetCost(9, 4, dUp, {}, Over, true), 8000);

    reference::TPFGrid Plain(640, 320, TestGrain, 1, {});
    Plain.AddPin(true, 160, 64, Net.Pins(), 0, 32, 64);
    Plain.AddFilter(320, 160, 32, 32);
    Plain.Cancel();
    Plain.ResetMasterCells();
    EXPECT_EQ(Plain.Cell(9, 4).PinRippleVerticalCost, 8000);
    const TPoint S = PixelOf(2, 4);
    const TPoint E = PixelOf(30, 4);
    Plain.FindPath(S, E, dRight, dRight, 0, 0, Net.Pins(), {S.X, S.Y, S.X + 16, S.Y + 16},
                   {E.X, E.Y, E.X + 16, E.Y + 16}, [](const TGPoints&) { ADD_FAILURE() << "delivered"; });
    EXPECT_EQ(Plain.Cell(20, 10).DirectionData[dLeft].Cost[true], 0);  // a box cell, not prepared
    EXPECT_EQ(Plain.Cell(20, 10).GoalDistance, 0);
    EXPECT_EQ(Plain.GetPoppedCount(), 0u);
}

TEST(PathFinderSearch, PinOrStubEndOutsideGridDeliversNothing) {
    const TTestNet Net;
    struct TCase {
        TPoint Start, End;
        int32_t StartIndent, EndIndent;
    };
    // The grid has 42 x 22 cells.
    const TCase Cases[] = {
        {{-3, 4}, {20, 4}, 0, 0},
        {{2, 4}, {20, 40}, 0, 0},
        {{40, 4}, {20, 4}, 3, 0},
        {{2, 4}, {1, 4}, 0, -2},
    };
    for (const TCase& C : Cases) {
        TPFGrid Grid(640, 320, TestGrain, 1, {});
        EXPECT_EQ(
            RouteCells(Grid, C.Start, C.End, dRight, dRight, C.StartIndent, C.EndIndent, Net.Pins()).Calls,
            0);
        EXPECT_EQ(Grid.GetPushedCount(), 0u);
    }
}

// The cells a delivered corner path runs through, in order.
std::vector<TPoint> CellsAlong(const std::vector<TPoint>& ACorners) {
    std::vector<TPoint> Cells{{ACorners[0].X / TestGrain, ACorners[0].Y / TestGrain}};
    for (size_t I = 1; I < ACorners.size(); ++I) {
        const TPoint To{ACorners[I].X / TestGrain, ACorners[I].Y / TestGrain};
        while (!(Cells.back() == To)) {
            TPoint P = Cells.back();
            P.X += (To.X > P.X) - (To.X < P.X);
            P.Y += (To.Y > P.Y) - (To.Y < P.Y);
            Cells.push_back(P);
        }
    }
    return Cells;
}

TEST(PathFinderSearch, PathLeavesOwnStubsOnlyAtTheirEnds) {
    // The straight way from start' back to end' runs through the start stub, which is closed.
    TPFGrid Grid(640, 320, TestGrain, 1, {});
    const TTestNet Net;
    const TFoundPath Path = RouteCells(Grid, {10, 6}, {4, 6}, dRight, dLeft, 3, 2, Net.Pins());
    ASSERT_EQ(Path.Calls, 1);
    const std::vector<TPoint> Cells = CellsAlong(Path.Points);
    // Start stub 10..13 first, end stub 6..4 last; nothing between enters either stub.
    ASSERT_GE(Cells.size(), 7u);
    for (size_t I = 4; I + 3 < Cells.size(); ++I) {
        const TPoint& P = Cells[I];
        EXPECT_FALSE(P.Y == 6 && ((P.X >= 10 && P.X <= 13) || (P.X >= 4 && P.X <= 6))) << P.X << "," << P.Y;
    }
}

TEST(PathFinderSearch, LaterLinkAvoidsAnotherNetsStub) {
    // Net A's start stub reaches from column 10 to 14 in row 6; net B runs along row 6 from 2 to 20
    // where nothing else would stop it.
    TPFGrid Grid(640, 320, TestGrain, 1, {});
    const TTestNet A, B;
    ASSERT_EQ(RouteCells(Grid, {10, 6}, {14, 12}, dRight, dRight, 4, 0, A.Pins()).Calls, 1);
    const TFoundPath Path = RouteCells(Grid, {2, 6}, {20, 6}, dRight, dRight, 0, 0, B.Pins());
    ASSERT_EQ(Path.Calls, 1);
    for (const TPoint& P : CellsAlong(Path.Points))
        EXPECT_FALSE(P.Y == 6 && P.X >= 10 && P.X <= 14) << P.X << "," << P.Y;
}

TEST(PathFinderSearch, LongRouteThroughExpensiveCellsDoesNotOverflow) {
    // Every step through a box costs about two million: 1500 of them pass 2^31.
    TPFGrid Grid(1600 * TestGrain, 3 * TestGrain, TestGrain, 1, {});
    Grid.AddFilter(-TestGrain, -TestGrain, 1700 * TestGrain, 10 * TestGrain);
    const TTestNet Net;
    const TFoundPath Path = RouteCells(Grid, {1, 2}, {1590, 2}, dRight, dRight, 0, 0, Net.Pins());
    ASSERT_EQ(Path.Calls, 1);
    EXPECT_EQ(Path.Points, (std::vector<TPoint>{PixelOf(1, 2), PixelOf(1590, 2)}));
}

TEST(PathFinderPoints, WrappingRectangle) {
    TGPoints Points;
    EXPECT_EQ(Points.GetWrappingRectange(), (TRect{}));
    Points.Add(new TPFPoint(30, -5, dLeft));
    Points.Add(new TPFPoint(-2, 40, dUp));
    Points.Add(new TPFPoint(10, 10, dDown));
    EXPECT_EQ(Points.GetWrappingRectange(), (TRect{-2, -5, 30, 40}));
}

TEST(PathFinderPoints, AppendSharesItems) {
    TGPoints Owner;
    Owner.Add(new TPFPoint(1, 2, dLeft));
    Owner.Add(new TPFPoint(3, 4, dRight));
    TPFObjectList<TPFPoint> View(false);
    View.Add(new TPFPoint(0, 0, dUp));
    View.SetOwnsObjects(true);
    View.Delete(0);
    View.SetOwnsObjects(false);
    View.Append(Owner);
    ASSERT_EQ(View.Count(), 2);
    EXPECT_EQ(View[1], Owner[1]);
    View.Append(View);  // appending a list to itself doubles it once
    ASSERT_EQ(View.Count(), 4);
    EXPECT_EQ(View[3], Owner[1]);
}

}  // namespace

// A search keeps its state in the cells under a 16-bit tag; once the tags run out and start over, a
// cell that an early search reached and no later one did must still read as fresh.
TEST(PathFinderSearch, SearchesBeyondTheTagRangeSeeFreshCells) {
    const auto RouteAfter = [](int ARepeats) {
        TPFGrid Grid(640, 320, TestGrain, 1, {});
        const TTestNet First, Repeated, Last;
        RouteCells(Grid, {2, 4}, {30, 6}, dRight, dRight, 0, 0, First.Pins());
        for (int I = 0; I < ARepeats; ++I)
            RouteCells(Grid, {2, 17}, {5, 17}, dRight, dRight, 0, 0, Repeated.Pins());
        return RouteCells(Grid, {2, 8}, {30, 2}, dRight, dRight, 0, 0, Last.Pins());
    };
    const TFoundPath Expected = RouteAfter(1);
    ASSERT_EQ(Expected.Calls, 1);
    for (const int Repeats : {65534, 65535, 65536}) {
        const TFoundPath Path = RouteAfter(Repeats);
        EXPECT_EQ(Path.Calls, 1) << Repeats;
        EXPECT_EQ(Path.Points, Expected.Points) << Repeats;
    }
}
