/*
 * Pins down the cost rules of the routing grid with exact numbers. Filters, pins and routed paths
 * each leave marks in the cells, and the cost of entering a cell depends on those marks, on the
 * direction of the move and on the pins of the link that asks. The first tests place boxes and
 * pins by hand. The later fixture routes one net and then queries its cells as that net, as a net
 * sharing one pin, and as a stranger.
 */
#include <gtest/gtest.h>

#include "PathFinderTestSupport.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Receives the extra result of GetCost. CostOf discards it; the path tests read it right after a
// call, before the next one can overwrite it.
bool Over;

// By default existing paths earn no discount, even for their own net, so results show the plain
// cost of a cell.
int32_t CostOf(const TPFGrid& AGrid, int32_t AX, int32_t AY, TPFDirection ADirection,
               const TPFLinkPins& APins, bool AIgnoreExistingPath = true) {
    return AGrid.GetCost(AX, AY, ADirection, APins, Over, AIgnoreExistingPath);
}

TEST(PathFinderGrid, SizeAndPixelMapping) {
    // 100 / 16 gives 6 whole columns and 50 / 16 gives 3 rows. The margin of 5 is added on both
    // sides: 6 + 10 = 16 and 3 + 10 = 13.
    TPFGrid Grid(100, 50, 16, 5, {});
    EXPECT_EQ(Grid.GetFullSize(), (TSize{16, 13}));

    TPFGrid Offset(640, 480, 16, 5, {64, 64});
    EXPECT_EQ(Offset.GetFilterOffset(), (TPoint{4, 4}));
    EXPECT_EQ(Offset.PixelToColumn(64), 4);
    // Pixel 70 lies within the cell that starts at 64, since 70 / 16 rounds down to 4. The way
    // back gives the cell's first pixel.
    EXPECT_EQ(Offset.PixelToColumn(70), 4);
    EXPECT_EQ(Offset.ColumnToPixel(4), 64);
    EXPECT_EQ(Offset.PixelToRow(64), 4);
    EXPECT_EQ(Offset.RowToPixel(4), 64);
}

TEST(PathFinderGrid, TheCellCapIsTheLargestGridAndItsMarginCounts) {
    constexpr int32_t Rows = 1024;
    // Rounding down gives the most columns that fit, so a single further column exceeds the cap.
    constexpr int32_t Columns = int32_t(PFMaxGridCells / Rows);
    TPFGrid Largest(Columns * 16, Rows * 16, 16, 0, {});
    EXPECT_EQ(Largest.GetFullSize(), (TSize{Columns, Rows}));
    EXPECT_THROW(TPFGrid((Columns + 1) * 16, Rows * 16, 16, 0, {}), EArgumentOutOfRangeException);
    // A margin of 1 adds two rows and two columns, which is enough to push the largest grid over
    // the cap.
    EXPECT_THROW(TPFGrid(Columns * 16, Rows * 16, 16, 1, {}), EArgumentOutOfRangeException);
}

TEST(PathFinderGrid, BoxIsFilterWithFallingHalo) {
    TPFGrid Grid(640, 480, TestGrain, 1, {});
    Grid.AddFilter(160, 160, 32, 32);  // cells 10..12 by 10..12
    const TPFLinkPins None{};
    EXPECT_EQ(CostOf(Grid, 11, 11, dLeft, None), 1000000);
    EXPECT_TRUE(Grid.GetIsUsed(11, 11, None));
    // Rows above the box: horizontal moves dearer the closer, vertical ones free.
    const int32_t Expected[] = {4000, 3000, 2000, 1000, 0};
    // K is the distance from the box. Row 9 costs 4000, and each further row 1000 less, down to 0
    // at row 5. Beside the box the same values apply to vertical moves.
    for (int32_t K = 1; K <= 5; ++K) {
        EXPECT_EQ(CostOf(Grid, 11, 10 - K, dRight, None), Expected[K - 1]) << "row " << 10 - K;
        EXPECT_EQ(CostOf(Grid, 11, 10 - K, dUp, None), 0) << "row " << 10 - K;
        EXPECT_EQ(CostOf(Grid, 12 + K, 11, dDown, None), Expected[K - 1]) << "column " << 12 + K;
    }
    // The halo makes a cell dearer but does not occupy it.
    EXPECT_FALSE(Grid.GetIsUsed(11, 9, None));
}

TEST(PathFinderGrid, BoxReachingBeyondTheGridMarksOnlyCellsInside) {
    TPFGrid Grid(160, 160, TestGrain, 1, {});  // 12 x 12 cells
    Grid.AddFilter(-64, -64, 128, 128);
    Grid.AddFilter(150, 150, 400, 400);
    EXPECT_EQ(CostOf(Grid, 0, 0, dLeft, {}), 1000000);
    EXPECT_EQ(CostOf(Grid, 11, 11, dUp, {}), 1000000);
    // The first box ends at pixel -64 + 128 = 64, which is cell 4. Row 5 is the first one outside
    // and has the full halo cost of 4000.
    EXPECT_EQ(CostOf(Grid, 0, 5, dLeft, {}), 4000);
}

TEST(PathFinderGrid, LargerRippleWinsAndBringsItsNet) {
    const TTestNet A, B, Other;
    // Both orders must give the same costs, so the larger value has to win whether it is written
    // first or second.
    for (bool AFirst : {true, false}) {
        TPFGrid Grid(640, 320, TestGrain, 1, {});
        // Left-side pins in row 4 at columns 10 (A) and 11 (B); column 9 is 8000 from A, 7600 from B.
        const auto AddA = [&] { Grid.AddPin(true, 160, 64, A.Pins(), 0, 32, 64); };
        const auto AddB = [&] { Grid.AddPin(true, 176, 64, B.Pins(), 0, 32, 64); };
        if (AFirst) {
            AddA();
            AddB();
        } else {
            AddB();
            AddA();
        }
        EXPECT_EQ(CostOf(Grid, 9, 4, dDown, Other.Pins()), 8000);
        // Net B pays for A's ripple although its own pin is near too, because the cell keeps only
        // the stronger value and its net.
        EXPECT_EQ(CostOf(Grid, 9, 4, dDown, B.Pins()), 8000);
        // The net that owns the ripple is exempt from it.
        EXPECT_EQ(CostOf(Grid, 9, 4, dDown, A.Pins()), 0);
        EXPECT_EQ(CostOf(Grid, 9, 4, dLeft, Other.Pins()), 0);
    }
}

TEST(PathFinderGrid, EqualStubValuesKeepFirstNetAndDirection) {
    const TTestNet A, B, Other;
    TPFGrid Grid(640, 320, TestGrain, 1, {});
    Grid.AddPin(false, 160, 64, A.Pins(), 3, 32, 64);  // stub 10..13, exempt moving left
    Grid.AddPin(true, 224, 64, B.Pins(), -2, 32, 64);  // stub 12..14, exempt moving right
    // The stubs overlap at columns 12 and 13 with equal values. A came first, so its net and its
    // free direction, left, remain in force there, and even B is blocked moving right.
    EXPECT_EQ(CostOf(Grid, 12, 4, dRight, Other.Pins()), 1000000);
    EXPECT_EQ(CostOf(Grid, 12, 4, dLeft, Other.Pins()), 0);
    EXPECT_EQ(CostOf(Grid, 12, 4, dRight, B.Pins()), 1000000);
    EXPECT_EQ(CostOf(Grid, 12, 4, dRight, A.Pins()), 0);
    // The stub end is a pin cell; the lane beside the box is closed to other nets' vertical moves.
    EXPECT_TRUE(Grid.GetIsUsedDir(13, 4, dUp, A.Pins()));
    EXPECT_EQ(CostOf(Grid, 13, 2, dDown, Other.Pins()), 1000000);
    EXPECT_EQ(CostOf(Grid, 13, 2, dDown, A.Pins()), 0);

    // After the reset neither the stub's cost nor its pin cell is left.
    Grid.ResetMasterCells();
    EXPECT_EQ(CostOf(Grid, 12, 4, dRight, Other.Pins()), 0);
    EXPECT_FALSE(Grid.GetIsUsedDir(13, 4, dUp, A.Pins()));
}

// After routing net A from (4, 4) to (5, 5), right then down: (4, 4) and (5, 4) are crossings,
// (5, 5) is passed horizontally only.
class PathFinderMarks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RouteCells(Grid, {4, 4}, {5, 5}, dRight, dLeft, 0, 0, Net.Pins()).Calls, 1);
    }

    TPFGrid Grid{320, 320, TestGrain, 1, {}};
    TTestNet Net, Other;
};

TEST_F(PathFinderMarks, OwnNetRunsAlongItsPathAlmostFree) {
    // Sharing one pin is enough to count as the same net; the other end belongs to a stranger.
    const TPFLinkPins Shared = MakeLinkPins(&Net.A, &Other.B);
    // (5, 4) was passed downwards: every direction but up costs 10 for a net sharing a pin.
    for (TPFDirection D : {dLeft, dRight, dDown}) {
        EXPECT_EQ(Grid.GetCost(5, 4, D, Shared, Over, false), 10) << int(D);
        EXPECT_TRUE(Over);
    }
    // Up runs against the direction in which the path passed, so it stays blocked, and Over
    // reports that no own path was followed.
    EXPECT_EQ(Grid.GetCost(5, 4, dUp, Shared, Over, false), 1000000);
    EXPECT_FALSE(Over);
    // The same move that cost 10 above is blocked once existing paths are to be ignored.
    EXPECT_EQ(Grid.GetCost(5, 4, dDown, Shared, Over, true), 1000000);
    EXPECT_EQ(Grid.GetCost(5, 4, dDown, Other.Pins(), Over, false), 1000000);
    // Crossing a foreign path at a right angle is dear but possible, at 10000, while running along
    // it costs 1000000.
    EXPECT_EQ(Grid.GetCost(5, 5, dUp, Other.Pins(), Over, false), 10000);
}

TEST_F(PathFinderMarks, TurnCostsLessOnOwnCrossing) {
    // The discount needs both a crossing cell and a shared net. Cell (5, 5) is not a crossing, so
    // even its own net pays 12000 there, and so does a link without pins.
    EXPECT_EQ(Grid.GetChangeDirectionCost(5, 4, Net.Pins()), 3000);
    EXPECT_EQ(Grid.GetChangeDirectionCost(5, 4, Other.Pins()), 12000);
    EXPECT_EQ(Grid.GetChangeDirectionCost(5, 5, Net.Pins()), 12000);
    EXPECT_EQ(Grid.GetChangeDirectionCost(5, 4, {}), 12000);
}

TEST_F(PathFinderMarks, OccupationIsPerDirectionAndNet) {
    EXPECT_TRUE(Grid.GetIsUsedDir(5, 4, dDown, Other.Pins()));
    EXPECT_FALSE(Grid.GetIsUsedDir(5, 4, dRight, Other.Pins()));
    // One matching end frees the cell for this link, even though its other pin is null.
    EXPECT_FALSE(Grid.GetIsUsedDir(5, 4, dDown, MakeLinkPins(nullptr, &Net.B)));
    EXPECT_TRUE(Grid.GetIsUsed(5, 5, Other.Pins()));
    EXPECT_FALSE(Grid.GetIsUsed(5, 5, Net.Pins()));
    EXPECT_FALSE(Grid.GetIsUsed(6, 6, Other.Pins()));
}

}  // namespace
