/*
 * Checks that paths can be built, copied and measured away from the main thread, while drawing is
 * done on the main one.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PictalTestSupport.h"

namespace {

TEST(PictalPathThreads, PathBuiltAndMeasuredOnAnotherThreadDrawsOnTheMainThread) {
    WPXGraphicsPath Path;
    TWPXRect Bounds;
    std::thread Builder([&] {
        WPXGraphicsPath Built(FillModeAlternate);
        Built.AddLine(2, 5, 30, 5);
        Built.AddArc(18, 5, 24, 24, -90, 90);
        Bounds = Built.GetBounds();
        Path = Built;
    });
    // The join must come before Bounds and Path are read, since no lock guards them.
    Builder.join();
    // The arc runs from (30, 5) to (42, 17), so x spans 2 to 42 and y 5 to 17.
    EXPECT_EQ(Bounds, (TWPXRect{2, 5, 40, 12}));
    WPXBitmap Bitmap = ClearedBitmap(50, 30, 0xFFFFFFFF);
    WPXGraphics::FromImage(Bitmap)->DrawPath(WPXPen(0xFF000000, 2), Path);
    EXPECT_TRUE(IsInk(Bitmap, 10, 5, 0xFFFFFFFF));
}

TEST(PictalPathThreads, AFreshPathIsMeasuredByManyThreadsAtOnce) {
    const WPXPen Pen(0xFF000000, 2);
    for (int Round = 0; Round < 200; ++Round) {
        // A new path each round means that the first measuring happens inside the competing
        // threads.
        WPXGraphicsPath Shared(FillModeAlternate);
        Shared.AddLine(0, 0, 10, 10);
        Shared.AddBezier(10, 10, 20, 30, 30, 30, 40, 10);
        std::vector<std::thread> Threads;
        for (int T = 0; T < 4; ++T)
            Threads.emplace_back([Shared, Pen] {
                WPXGraphicsPath Copy = Shared;
                EXPECT_EQ(Copy.GetBounds(), (TWPXRect{0, 0, 40, 25}));
                EXPECT_TRUE(Copy.IsOutlineVisible(5, 5, Pen));
            });
        for (std::thread& T : Threads)
            T.join();
    }
}

}  // namespace
