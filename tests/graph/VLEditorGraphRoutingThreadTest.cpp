#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "graph/VLEditorGraphPinsFixture.h"
#include "routing/VLEPathFinder.h"

namespace {

// A surface whose repaint requests, which each delivered path ends with, wake a waiting test.
class TSignallingSurface : public TVLERecordingSurface {
public:
    void RequestInvalidate() override {
        TVLERecordingSurface::RequestInvalidate();
        { std::lock_guard<std::mutex> Lock(FMutex); }
        FCondition.notify_all();
    }
    // True once APredicate holds; re-tested at each request, bounded in time.
    template <class P>
    bool WaitUntil(P APredicate) {
        std::unique_lock<std::mutex> Lock(FMutex);
        return FCondition.wait_for(Lock, std::chrono::seconds(60), APredicate);
    }

private:
    std::mutex FMutex;
    std::condition_variable FCondition;
};

class TRoutingThread : public TVLEPinsFixture {
protected:
    // ACount source boxes in a column on the left, each linked to a sink box of the column on the
    // right, one row further down (the last to the first), so that the links cross.
    void MakeScene(int32_t ACount) {
        std::vector<TVLEPinProxyPoint*> Sinks;
        for (int32_t I = 0; I < ACount; ++I) {
            Sources.push_back(PlacedPoint(TPointKind::Source, {64, 64 + 96 * I}, {96, 32}));
            Sinks.push_back(PlacedPoint(TPointKind::Sink, {448, 64 + 96 * I}, {0, 32}));
        }
        for (int32_t I = 0; I < ACount; ++I)
            ASSERT_TRUE(Sources[size_t(I)]->Connect(Sinks[size_t((I + 1) % ACount)]));
        ASSERT_EQ(Graph->FLinksList->GetCount(), ACount);
    }

    TVLEPinProxyPoint* PlacedPoint(TPointKind AKind, TPoint ABoxPosition, TPoint APinPosition) {
        TVLEPinProxyPoint* Point = MakePoint(AKind);
        auto* Box = static_cast<TVLETestBox*>(Point->GetOwner());
        Box->FSize = {96, 48};
        Box->SetCalcPosition(ABoxPosition);
        Point->SetRelativePosition(APinPosition);
        return Point;
    }

    std::vector<TVLELink*> Links() {
        std::vector<TVLELink*> Result;
        for (int32_t I = 0; I < Graph->FLinksList->GetCount(); ++I)
            Result.push_back(Graph->FLinksList->GetItem(I));
        return Result;
    }
    int32_t RoutedCount() {
        int32_t Result = 0;
        for (TVLELink* Link : Links())
            Result += Link->GetPathState().PathUpdated ? 1 : 0;
        return Result;
    }
    bool AllRouted() { return RoutedCount() == Graph->FLinksList->GetCount(); }

    // Once this returns, no pass is running: the thread holds the lock for a whole pass.
    void AwaitPassEnd() {
        Graph->FRoutingGridSection->Enter();
        Graph->FRoutingGridSection->Leave();
    }

    std::vector<TVLEPinProxyPoint*> Sources;
};

// Each link's path runs from its begin pin to its end pin (the scenes keep pins on the cell grid).
void ExpectRoutedBetweenItsPins(TVLELink* ALink) {
    const TVLELink::TPathState State = ALink->GetPathState();
    ASSERT_TRUE(State.PathUpdated);
    const TWPXRect& R = State.BoundingRect;
    for (TVLEPinProxyPoint* P : {ALink->GetBeginPoint(), ALink->GetEndPoint()}) {
        EXPECT_GE(P->GetAbsoluteX(), R.X - 1);
        EXPECT_LE(P->GetAbsoluteX(), R.X + R.Width + 1);
        EXPECT_GE(P->GetAbsoluteY(), R.Y - 1);
        EXPECT_LE(P->GetAbsoluteY(), R.Y + R.Height + 1);
    }
}

TEST_F(TRoutingThread, APassRoutesEveryLinkAndARepaintWithoutChangeStartsNoOther) {
    TSignallingSurface Surface;
    Surface.LinkTo(Graph.get(), true);
    MakeScene(4);
    Graph->ArrangeLinks();
    EXPECT_TRUE(Graph->FLinksArranged);
    ASSERT_TRUE(Surface.WaitUntil([&] { return AllRouted(); }));
    AwaitPassEnd();
    for (TVLELink* Link : Links())
        ExpectRoutedBetweenItsPins(Link);
    EXPECT_FALSE(Graph->FInRooting);
    EXPECT_TRUE(Graph->FNeedsSnapshot);
    EXPECT_TRUE(Graph->FWeNeedCalculateDrawingRect);
    EXPECT_EQ(Graph->FRoutingLinks->GetCount(), 0);
    Graph->FLinkRectSection->Enter();
    const TRect Bounds = Graph->FLinksBoundingRect;
    Graph->FLinkRectSection->Leave();
    EXPECT_LT(Bounds.Left, 10000);
    EXPECT_GT(Bounds.Right, Bounds.Left);
    // The grid of the finished pass stays until the next one; a second paint keeps it.
    TPFGrid* Grid = Graph->FRoutingGrid;
    ASSERT_NE(Grid, nullptr);
    Graph->ArrangeLinks();
    EXPECT_EQ(Graph->FRoutingGrid, Grid);
    Surface.UnlinkNow();
    EXPECT_EQ(Surface.RequestsAfterUnlink, 0);
}

TEST_F(TRoutingThread, MovingABoxAfterAPassDrawsEveryLinkFaintUntilItIsRoutedAgain) {
    TSignallingSurface Surface;
    Surface.LinkTo(Graph.get(), true);
    MakeScene(3);
    Graph->ArrangeLinks();
    ASSERT_TRUE(Surface.WaitUntil([&] { return AllRouted(); }));
    Sources[0]->GetOwner()->SetCalcPosition({64, 400});
    EXPECT_FALSE(Graph->FLinksArranged);
    {
        // Held, the new pass cannot start: what the paint queued is seen as it left it.
        Graph->FRoutingGridSection->Enter();
        Graph->ArrangeLinks();
        EXPECT_EQ(RoutedCount(), 0);
        EXPECT_TRUE(Graph->FInRooting);
        EXPECT_EQ(Graph->FRoutingLinks->GetCount(), 3);
        Graph->FRoutingGridSection->Leave();
    }
    ASSERT_TRUE(Surface.WaitUntil([&] { return AllRouted(); }));
    AwaitPassEnd();
    for (TVLELink* Link : Links())
        ExpectRoutedBetweenItsPins(Link);
    Surface.UnlinkNow();
}

TEST_F(TRoutingThread, AJobCapturesItsPinsAndBoxesAndFitsItsStubs) {
    TVLETestBox* Box = Make<TVLETestBox>("B", TSize{96, 96});
    Box->SetCalcPosition({64, 64});
    // Left-side points; the second and the fourth are connected elsewhere.
    std::vector<TVLETestPinPoint*> Side;
    for (int32_t I = 0; I < 5; ++I) {
        Side.push_back(New<TVLETestPinPoint>(Box, "S" + std::to_string(I), 1, I == 1 || I == 3));
        Side.back()->SetRelativePosition({0, 8 + 16 * I});
    }
    TVLETestBox* Far = Make<TVLETestBox>("F", TSize{48, 48});
    Far->SetCalcPosition({640, 320});
    // Without a framework pin: its stub is always 2.
    auto* Pinless = New<TVLETestPinPoint>(Far, "D", 4, false);
    New<TVLELink>(Side[2], Pinless);
    const TVLELinkRoutWrapper Raw(Graph->FLinksList->GetItem(0));
    EXPECT_EQ(Raw.Link, Graph->FLinksList->GetItem(0));
    EXPECT_EQ(Raw.StartPoint, (TPoint{Side[2]->GetAbsoluteX(), Side[2]->GetAbsoluteY()}));
    EXPECT_EQ(Raw.EndPoint, (TPoint{Pinless->GetAbsoluteX(), Pinless->GetAbsoluteY()}));
    EXPECT_TRUE(Raw.StartPointIsLeftSide);
    EXPECT_EQ(Raw.StartFilterRect, (TRect{64, 64, 160, 160}));
    EXPECT_EQ(Raw.EndFilterRect, (TRect{640, 320, 688, 368}));
    EXPECT_EQ(Raw.Pins, MakeLinkPins(Side[2], Pinless));
    // One connected point above, one below: 1 + 1 cells to the left. The lone far point: 1.
    EXPECT_EQ(Raw.StartPinIndent, -2);
    EXPECT_EQ(Raw.EndPinIndent, -1);
    Graph->FRoutingGridSection->Enter();
    Graph->ArrangeLinks();
    ASSERT_EQ(Graph->FRoutingLinks->GetCount(), 1);
    EXPECT_EQ(Graph->FRoutingLinks->FItems[0].StartPinIndent, -2);
    EXPECT_EQ(Graph->FRoutingLinks->FItems[0].EndPinIndent, 2);
    Graph->FRoutingGridSection->Leave();
}

TEST_F(TRoutingThread, TheGridIsSizedFromExtentsThatWerePendingAtThePaint) {
    MakeScene(2);
    Graph->GetDrawingSize();
    const TSize Before = Graph->FDrawingSize;
    Sources[0]->GetOwner()->SetCalcPosition({64, 1600});
    Graph->RequestCalculateDrawingRect();
    Graph->FRoutingGridSection->Enter();
    Graph->ArrangeLinks();
    const TSize After = Graph->FDrawingSize;
    EXPECT_GT(After.cy, Before.cy);
    const int32_t Rows = (After.cy - Graph->FTopZone - Graph->FBottomZone - 16) / 16 + 2 * (2 / 2 + 5);
    EXPECT_EQ(Graph->FRoutingGrid->GetFullSize().cy, Rows);
    Graph->FRoutingGridSection->Leave();
}

TEST_F(TRoutingThread, AGridTooLargeLeavesTheLinksFaintUntilTheNextChange) {
    MakeScene(2);
    // The farthest a layout file may place a box, in a diagram 1,700 pixels tall: 62,500 columns by
    // more than a hundred rows, more cells than a grid may have.
    Sources[0]->GetOwner()->SetCalcPosition({1000000, 64});
    Sources[1]->GetOwner()->SetCalcPosition({64, 1600});
    Graph->RequestCalculateDrawingRect();
    Graph->ArrangeLinks();
    EXPECT_FALSE(Graph->FInRooting);
    EXPECT_EQ(Graph->FRoutingGrid, nullptr);
    EXPECT_EQ(Graph->FRoutingLinks->GetCount(), 0);
    for (TVLELink* Link : Links()) {
        EXPECT_TRUE(Link->GetPath());
        EXPECT_FALSE(Link->GetPathState().PathUpdated);
    }
    // Paints without a change do not try again.
    EXPECT_TRUE(Graph->FLinksArranged);
    // Moved back, the next paint routes.
    Sources[0]->GetOwner()->SetCalcPosition({64, 64});
    Graph->RequestCalculateDrawingRect();
    Graph->ArrangeLinks();
    EXPECT_TRUE(Graph->FLinksArranged);
    EXPECT_NE(Graph->FRoutingGrid, nullptr);
}

TEST_F(TRoutingThread, FreeingALinkDuringAPassRoutesTheOthersAgain) {
    for (const bool Running : {false, true}) {
        TSignallingSurface Surface;
        Surface.LinkTo(Graph.get(), true);
        MakeScene(4);
        // Held, the pass stays queued; released, it may be running or done when the link goes.
        if (!Running) Graph->FRoutingGridSection->Enter();
        Graph->ArrangeLinks();
        if (Running) Surface.WaitUntil([&] { return RoutedCount() > 0; });
        Free(Graph->FLinksList->GetItem(1));
        if (!Running) Graph->FRoutingGridSection->Leave();
        ASSERT_FALSE(Graph->FLinksArranged) << Running;
        Graph->ArrangeLinks();
        ASSERT_TRUE(Surface.WaitUntil([&] { return AllRouted(); })) << Running;
        EXPECT_EQ(Graph->FLinksList->GetCount(), 3);
        AwaitPassEnd();
        Surface.UnlinkNow();
        FreeGraph();
        Sources.clear();
        MakeGraph();
    }
}

TEST_F(TRoutingThread, AnUnlinkedSurfaceGetsNoRequestFromThePassStillDeliveringPaths) {
    TSignallingSurface Gone;
    TSignallingSurface Staying;
    Gone.LinkTo(Graph.get(), true);
    Staying.LinkTo(Graph.get(), false);
    MakeScene(6);
    // Every delivery widens the links' bounds first: with that lock held (taken after the grid
    // lock, in the one order) the pass runs but no path reaches the surfaces yet.
    Graph->FRoutingGridSection->Enter();
    Graph->ArrangeLinks();
    Graph->FLinkRectSection->Enter();
    Graph->FRoutingGridSection->Leave();
    const int32_t Before = Staying.RequestCount;
    Gone.UnlinkNow();
    Graph->FLinkRectSection->Leave();
    ASSERT_TRUE(Staying.WaitUntil([&] { return AllRouted(); }));
    AwaitPassEnd();
    EXPECT_GE(Staying.RequestCount - Before, 6);
    EXPECT_EQ(Gone.RequestsAfterUnlink, 0);
    Staying.UnlinkNow();
}

TEST_F(TRoutingThread, ContainedBoxesAreNoObstacles) {
    MakeScene(1);
    auto* Inner = Make<TVLETestBox>("Inner", TSize{96, 96}, true);
    Inner->SetCalcPosition({240, 64});
    Graph->FRoutingGridSection->Enter();
    Graph->ArrangeLinks();
    const TPFGrid& Grid = *Graph->FRoutingGrid;
    const auto CellUsed = [&](TPoint APixel) {
        return Grid.GetIsUsed(Grid.PixelToColumn(APixel.X), Grid.PixelToRow(APixel.Y), TPFLinkPins{});
    };
    EXPECT_FALSE(CellUsed({288, 112}));
    EXPECT_TRUE(CellUsed({112, 88}));  // inside the source box
    Graph->FRoutingGridSection->Leave();
}

TEST_F(TRoutingThread, ACancelledGridDeliversNothing) {
    MakeScene(3);
    // The thread, woken by the paint, waits for the lock while the cancelled pass runs here.
    Graph->FRoutingGridSection->Enter();
    Graph->ArrangeLinks();
    Graph->FRoutingGrid->Cancel();
    Graph->FNeedsSnapshot = false;
    Graph->ThreadArrangeLinks();
    EXPECT_EQ(RoutedCount(), 0);
    EXPECT_FALSE(Graph->FInRooting);
    EXPECT_TRUE(Graph->FNeedsSnapshot);
    // The pass left at the cancel: the chosen job was not taken off.
    EXPECT_EQ(Graph->FRoutingLinks->GetCount(), 3);
    Graph->FRoutingGridSection->Leave();
    // Whatever the thread does with the cancelled grid has ended once this returns.
    Graph->CancelRouting();
    EXPECT_EQ(Graph->FRoutingGrid, nullptr);
    EXPECT_EQ(Graph->FRoutingLinks->GetCount(), 0);
    EXPECT_EQ(RoutedCount(), 0);
}

TEST_F(TRoutingThread, CancellingBeforeTheThreadRunsDropsTheWakeUpAndThePass) {
    MakeScene(3);
    Graph->FRoutingGridSection->Enter();
    Graph->ArrangeLinks();
    Graph->CancelRouting();
    EXPECT_FALSE(Graph->FInRooting);
    Graph->FNeedsSnapshot = false;
    Graph->FRoutingGridSection->Leave();
    // A pass that was woken finds no jobs: it returns without touching a flag.
    Graph->FInRooting = true;
    Graph->ThreadArrangeLinks();
    AwaitPassEnd();
    EXPECT_EQ(RoutedCount(), 0);
    EXPECT_TRUE(Graph->FInRooting);
    EXPECT_FALSE(Graph->FNeedsSnapshot);
    Graph->FInRooting = false;
}

TEST_F(TRoutingThread, PaintsWithoutLinksNeverStartAPass) {
    Make<TVLETestBox>("B", TSize{96, 48});
    Graph->FWeNeedCalculateDrawingRect = false;
    for (int32_t I = 0; I < 2; ++I) {
        Graph->ArrangeLinks();
        EXPECT_FALSE(Graph->FLinksArranged);
        EXPECT_EQ(Graph->FRoutingGrid, nullptr);
        EXPECT_FALSE(Graph->FInRooting);
    }
    Graph->ThreadArrangeLinks();
    EXPECT_FALSE(Graph->FNeedsSnapshot);
    EXPECT_FALSE(Graph->FWeNeedCalculateDrawingRect);
}

TEST_F(TRoutingThread, DestroyingTheGraphDuringAPassJoinsTheThread) {
    for (int32_t Round = 0; Round < 40; ++Round) {
        TSignallingSurface Surface;
        Surface.LinkTo(Graph.get(), true);
        MakeScene(8);
        Graph->ArrangeLinks();
        if (Round % 2 == 1) {
            // Unlinked while the pass goes on delivering: no request may follow.
            Surface.WaitUntil([&] { return RoutedCount() > 0; });
            Surface.UnlinkNow();
        }
        FreeGraph();
        EXPECT_EQ(Surface.RequestsAfterUnlink, 0);
        Sources.clear();
        MakeGraph();
    }
}

}  // namespace
