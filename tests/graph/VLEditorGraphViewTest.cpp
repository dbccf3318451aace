/*
 * Checks the geometry of a diagram graph: zoom limits, conversion between surface and graph
 * points, snapping to a 16-unit grid, and the drawing size. The size tests place boxes, then call
 * GetDrawingSize, which does the pending measuring and may shift the boxes before it answers. A
 * recording surface linked to the graph counts recalculations, showing whether a change was passed
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graph/VLEditorGraphFixture.h"

namespace {

using TView = TVLEGraphFixture;

TEST_F(TView, ZoomStaysWithinItsLimitsAndNotifiesOnlyOnChange) {
    TVLERecordingSurface Surface;
    Surface.LinkTo(Graph.get(), false);
    int32_t Notices = 0;
    Graph->FOnZoomChanged = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Graph.get());
        ++Notices;
    };
    // Neighbouring cases expect different zooms, so each step is a real change and five steps give
    // five notices. 0.05 is raised to 0.1 and 3.0 is lowered to 2.0.
    const std::pair<float, float> Cases[] = {
        {0.05f, 0.1f}, {3.0f, 2.0f}, {0.5f, 0.5f}, {0.1f, 0.1f}, {2.0f, 2.0f}};
    for (const auto& [Asked, Expected] : Cases) {
        Graph->SetZoom(Asked);
        EXPECT_EQ(Graph->GetZoom(), Expected) << Asked;
    }
    EXPECT_EQ(Notices, 5);
    EXPECT_EQ(Surface.CalculateCount, 5);
    const int32_t Requests = Surface.RequestCount;
    Graph->SetZoom(2.0f);
    // 7.0 is clamped to 2.0, the zoom already set, so the comparison has to follow the clamping or
    // this call would send a notice.
    Graph->SetZoom(7.0f);
    EXPECT_EQ(Notices, 5);
    EXPECT_EQ(Surface.CalculateCount, 5);
    EXPECT_EQ(Surface.RequestCount, Requests);
}

TEST_F(TView, ZoomsThatAreNoNumberOrInfiniteLandInsideTheRange) {
    const float Inf = std::numeric_limits<float>::infinity();
    const float Cases[][2] = {
        {std::numeric_limits<float>::quiet_NaN(), 0.5f}, {Inf, 2.0f}, {-Inf, 0.1f}, {-0.0f, 0.1f}};
    for (const auto& [Asked, Expected] : Cases) {
        // Starting from 0.5 each time shows that NaN keeps the current zoom, while each infinity
        // goes to the limit on its side.
        Graph->SetZoom(0.5f);
        Graph->SetZoom(Asked);
        EXPECT_EQ(Graph->GetZoom(), Expected) << Asked;
        EXPECT_EQ(Graph->RecalculateZoomPoint({10, -10}),
                  (TPoint{static_cast<int32_t>(std::nearbyint(10 / Expected)),
                          static_cast<int32_t>(std::nearbyint(-10 / Expected))}))
            << Asked;
    }
}

TEST_F(TView, SurfacePointsConvertToGraphPointsRoundingHalvesToEven) {
    struct TCase {
        float Zoom;
        TPoint Surface;
        TPoint Graph;
    };
    // At zoom 2, 5 / 2 = 2.5 becomes 2 while 7 / 2 = 3.5 becomes 4.
    const TCase Cases[] = {{1.0f, {17, -3}, {17, -3}}, {0.5f, {5, 7}, {10, 14}}, {2.0f, {5, 7}, {2, 4}},
                           {2.0f, {3, -3}, {2, -2}},   {2.0f, {1, -1}, {0, 0}},  {0.25f, {3, 1}, {12, 4}},
                           {1.5f, {100, 3}, {67, 2}}};
    for (const TCase& Case : Cases) {
        Graph->FZoom = Case.Zoom;
        EXPECT_EQ(Graph->RecalculateZoomPoint(Case.Surface), Case.Graph)
            << Case.Zoom << " " << Case.Surface.X;
    }
}

TEST(GraphGrid, AlignsToTheNearestSixteenHalvesAwayFromZero) {
    // 8 is half a step and goes to 16, and -8 mirrors it to -16; 23 / 16 = 1.44 goes down to one
    // step.
    const std::pair<int32_t, int32_t> Cases[] = {{8, 16},    {7, 0}, {24, 32}, {-8, -16}, {-7, 0},
                                                 {-24, -32}, {0, 0}, {23, 16}, {100, 96}, {150, 144}};
    for (const auto& [Value, Aligned] : Cases)
        EXPECT_EQ(TVLEGraph::GetAlign(Value), Aligned) << Value;
    EXPECT_EQ(TVLEGraph::FixToGrid({70, -9}), (TPoint{64, -16}));
}

TEST_F(TView, SurfacePointsSnapToTheGridAtTheZoom) {
    Graph->FZoom = 0.5f;
    EXPECT_EQ(Graph->FixToGridZoom({13, 3}), (TPoint{16, 0}));  // graph (26, 6) -> (32, 0)
    Graph->FZoom = 2.0f;
    EXPECT_EQ(Graph->FixToGridZoom({20, 40}), (TPoint{32, 32}));
}

TEST_F(TView, AnEmptyDiagramIsThreeHundredTwentySquare) {
    EXPECT_EQ(Graph->GetDrawingSize(), (TSize{320, 320}));
    EXPECT_FALSE(Graph->FWeNeedCalculateDrawingRect);
}

TEST_F(TView, ExtentsAlignTheBoxAreaAndShiftBoxesIntoTheMargin) {
    TVLERecordingSurface Surface;
    Surface.LinkTo(Graph.get(), false);
    Graph->GetDrawingSize();
    TVLETestBox* Box = Make<TVLETestBox>("Box", TSize{50, 30});
    // The edges align separately: right 150 goes to 144 and bottom 130 to 128. The area's left
    // edge then moves from 96 to the margin at 64, so the box shifts by -32 from 100 to 68.
    Box->SetCalcPosition({100, 100});
    const int32_t Calculated = Surface.CalculateCount;
    // The box area (96, 96, 144, 128) plus the zones is 176 x 160: raised to the minimum.
    EXPECT_EQ(Graph->GetDrawingSize(), (TSize{320, 320}));
    EXPECT_EQ(Box->GetPosition(), (TPoint{68, 68}));
    EXPECT_EQ(Box->CalculateCount, 1);
    EXPECT_EQ(Surface.CalculateCount, Calculated);  // the size did not change

    // A larger diagram: the surfaces re-size.
    TVLETestBox* Far = Make<TVLETestBox>("Far", TSize{40, 40});
    Far->SetCalcPosition({600, 400});
    // Left 68 aligns to 64 and right 640 stays, giving 576; bottom 440 is 27.5 steps and rounds up
    // to 448, giving 384. The area already starts at the margin, so no box moves.
    EXPECT_EQ(Graph->GetDrawingSize(), (TSize{64 + 576 + 64, 64 + 384 + 64}));
    EXPECT_EQ(Box->GetPosition(), (TPoint{68, 68}));
    EXPECT_EQ(Far->GetPosition(), (TPoint{600, 400}));
    EXPECT_EQ(Surface.CalculateCount, Calculated + 1);
    // Pin points do not count for the area.
    New<TVLETestPinPoint>(Box, "In")->SetCalcPosition({-500, -500});
    Graph->RequestCalculateDrawingRect();
    EXPECT_EQ(Graph->GetDrawingSize(), (TSize{704, 512}));
}

TEST_F(TView, RoutedLinksWidenTheZones) {
    TVLETestBox* Box = Make<TVLETestBox>("Box", TSize{32, 32});
    Box->SetCalcPosition({64, 64});
    auto* Link = New<TVLELink>(New<TVLETestPinPoint>(Box, "Out", 0), New<TVLETestPinPoint>(Box, "In"));
    // The links reach 100 left of the box area and 20 above it. The left zone grows from 64 to
    // 100, while 20 fits in the top zone of 64.
    Graph->FLinksBoundingRect = {-100, -20, 300, 700};
    Graph->RequestCalculateDrawingRect();
    const TSize Size = Graph->GetDrawingSize();
    EXPECT_EQ(Graph->FLeftZone, 100);
    EXPECT_EQ(Graph->FTopZone, 64);
    EXPECT_EQ(Box->GetPosition(), (TPoint{100, 64}));
    // Height: the links reach 764 below the corner, more than 32 + 128 of the boxes.
    EXPECT_EQ(Size.cy, 764);
    EXPECT_EQ(Graph->FBottomZone, 64 + 764 - 160);
    EXPECT_EQ(Graph->FLinksBoundingRect.Left, -100);
    EXPECT_EQ(Graph->FLinksBoundingRect.Top, -64);
    Free(Link);
}

TEST_F(TView, ExtentsWaitWhileUpdatingOrRouting) {
    EXPECT_EQ(Graph->GetDrawingSize(), (TSize{320, 320}));
    TVLETestBox* Box = Make<TVLETestBox>("Box", TSize{600, 50});
    Graph->BeginUpdate();
    EXPECT_EQ(Graph->GetDrawingSize(), (TSize{320, 320}));
    // The request stays pending, so a later call does the work put off here.
    EXPECT_TRUE(Graph->FWeNeedCalculateDrawingRect);
    Graph->EndUpdate();
    Graph->FInRooting = true;
    EXPECT_EQ(Graph->GetDrawingSize(), (TSize{320, 320}));
    Graph->FInRooting = false;
    // Width 600 is 37.5 steps and rounds up to 608. Height 48 + 128 = 176 is below the minimum of
    // 320.
    EXPECT_EQ(Graph->GetDrawingSize(), (TSize{64 + 608 + 64, 320}));
    EXPECT_EQ(Box->CalculateCount, 1);
    // A box's size is measured again only after it was invalidated.
    Graph->RequestCalculateDrawingRect();
    Graph->GetDrawingSize();
    EXPECT_EQ(Box->CalculateCount, 1);
    Box->InvalidateSize();
    Graph->GetDrawingSize();
    EXPECT_EQ(Box->CalculateCount, 2);
}

TEST_F(TView, MeasuringGoesOnPastABoxThatFails) {
    struct TFailing : TVLETestBox {
        using TVLETestBox::TVLETestBox;
        void CalculateSize() override { throw Exception("no font"); }
    };
    Make<TFailing>("Bad", TSize{10, 10});
    TVLETestBox* Good = Make<TVLETestBox>("Good", TSize{10, 10});
    EXPECT_EQ(Graph->GetDrawingSize(), (TSize{320, 320}));
    EXPECT_EQ(Good->CalculateCount, 1);
    // The flag must be cleared on the exception path too, not just after a normal measuring pass.
    EXPECT_FALSE(Graph->FInsideCalculateSize);
}

}  // namespace
