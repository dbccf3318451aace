/*
 * Delivers routes to one link from a second thread while the main thread draws it, hit tests it
 * and asks for the drawing size. The link's path and the graph's bounds are thus written and read
 * at the same time, and the final state is checked only after the router has been joined.
 */
#include <atomic>
#include <thread>

#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/pictal/PictalGraphics.h"
#include "routing/VLEPathFinderTypes.h"

namespace {

using TLinkThread = TVLEPinsFixture;

TEST_F(TLinkThread, PathsDeliveredFromTheRoutingThreadWhileTheMainThreadDraws) {
    TVLERecordingSurface Surface;
    Surface.LinkTo(Graph.get(), true);
    TVLEPinProxyPoint* Source = MakePoint(TPointKind::Source);
    TVLEPinProxyPoint* Sink = MakePoint(TPointKind::Sink);
    ASSERT_TRUE(Source->Connect(Sink));
    TVLELink* Link = LinkOf(Source, Sink);
    // Gives the first paints a provisional path to draw, even before a route arrives.
    Link->ResetPath();
    constexpr int32_t Rounds = 200;
    std::atomic<bool> Done{false};
    std::thread Router([&] {
        for (int32_t I = 0; I < Rounds; ++I) {
            TGPoints Points;
            Points.Add(new TPFPoint(64, 72, dRight));
            // The corner moves right by one each round, so the last route, with I = 199, ends at x
            // = 295.
            Points.Add(new TPFPoint(96 + I, 72, dDown));
            Points.Add(new TPFPoint(96 + I, 208, dRight));
            Link->DoPathFound(Points);
        }
        Done = true;
    });
    int32_t Paints = 0;
    // The second condition guarantees one paint even if the router finishes before the loop
    // begins.
    while (!Done || Paints == 0) {
        TWPXRecordingGraphics Graphics;
        Link->Draw(Graphics, TVLEDrawStarte{});
        Graph->LinkHitTest({80, 72});
        Graph->RequestCalculateDrawingRect();
        Graph->GetDrawingSize();
        ++Paints;
    }
    Router.join();
    const TVLELink::TPathState State = Link->GetPathState();
    EXPECT_TRUE(State.PathUpdated);
    EXPECT_EQ(State.BoundingRect.X + State.BoundingRect.Width, 96 + Rounds - 1);
    // Each delivery asks for at least one repaint, even from the other thread.
    EXPECT_GE(Surface.RequestCount, Rounds);
    EXPECT_EQ(Surface.RequestsAfterUnlink, 0);
    // Freed with its routed path: nothing is left behind (the sanitizers check).
    Free(Sink->GetOwner());
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
}

}  // namespace
