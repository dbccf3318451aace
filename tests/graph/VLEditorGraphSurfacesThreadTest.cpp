#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "graph/VLEditorGraphFixture.h"

namespace {

using TSurfacesThread = TVLEGraphFixture;

// The routing thread asks for repaints while the main thread links and unlinks surfaces; no
// request may reach a surface after its Unlink returned, and none may race the list.
TEST_F(TSurfacesThread, RepaintRequestsFromAnotherThreadNeverReachAnUnlinkedSurface) {
    std::atomic<bool> Stop{false};
    std::atomic<int32_t> Passes{0};
    std::thread Router([&] {
        while (!Stop) {
            Graph->Invalidate();
            ++Passes;
        }
    });
    TVLERecordingSurface Preview;
    Preview.LinkTo(Graph.get(), false);
    for (int32_t Round = 0; Round < 300; ++Round) {
        auto Surface = std::make_unique<TVLERecordingSurface>();
        Surface->LinkTo(Graph.get(), Round % 2 == 0);
        // Let the other thread walk the list with this surface in it.
        const int32_t Seen = Passes;
        while (Passes < Seen + 2)
            std::this_thread::yield();
        Surface->UnlinkNow();
        // The other thread goes on walking the list meanwhile.
        const int32_t Unlinked = Passes;
        while (Passes < Unlinked + 2)
            std::this_thread::yield();
        EXPECT_EQ(Surface->RequestsAfterUnlink, 0) << Round;
        Surface.reset();  // freed at once: a late request would touch freed memory
    }
    Preview.UnlinkNow();
    const int32_t Unlinked = Passes;
    while (Passes < Unlinked + 2)
        std::this_thread::yield();
    Stop = true;
    Router.join();
    EXPECT_EQ(Preview.RequestsAfterUnlink, 0);
    EXPECT_GT(Preview.RequestCount, 0);
}

}  // namespace
