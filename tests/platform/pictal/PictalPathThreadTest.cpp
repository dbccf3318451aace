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
    Builder.join();
    EXPECT_EQ(Bounds, (TWPXRect{2, 5, 40, 12}));
    WPXBitmap Bitmap = ClearedBitmap(50, 30, 0xFFFFFFFF);
    WPXGraphics::FromImage(Bitmap)->DrawPath(WPXPen(0xFF000000, 2), Path);
    EXPECT_TRUE(IsInk(Bitmap, 10, 5, 0xFFFFFFFF));
}

TEST(PictalPathThreads, HandlesAreSharedAcrossThreads) {
    WPXGraphicsPath Shared(FillModeAlternate);
    Shared.AddLine(0, 0, 10, 10);
    const WPXPen Pen(0xFF000000, 2);
    std::vector<std::thread> Threads;
    for (int T = 0; T < 4; ++T)
        Threads.emplace_back([Shared, Pen] {
            for (int I = 0; I < 2000; ++I) {
                WPXGraphicsPath Copy = Shared;
                WPXPen PenCopy = Pen;
                ASSERT_TRUE(Copy.IsOutlineVisible(5, 5, PenCopy));
                ASSERT_EQ(Copy.GetBounds().Width, 10);
            }
        });
    for (std::thread& T : Threads) T.join();
}

}  // namespace
