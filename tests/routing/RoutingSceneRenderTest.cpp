#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>

#include "RoutingSceneRender.h"
#include "routing/VLEPathFinder.h"

namespace {

TEST(RoutingSceneRender, BoxesPinsAndRoundedPathsAppearInThePicture) {
    const TRoutingScene Scene = MakeSmallRoutingScene();
    const TRoutingPassResult Result = RunRoutingPass<TPFGrid>(Scene);
    const WPXBitmap Picture = RenderRoutedScene(Scene, Result);
    constexpr int32_t M = RoutedSceneMargin;
    ASSERT_EQ(Picture.GetWidth(), Scene.Width + 2 * M);
    const auto At = [&](int32_t X, int32_t Y) { return Picture.GetPixel(X + M, Y + M); };
    const TRoutingBox& Box = Scene.Boxes.front();
    EXPECT_EQ(At(Box.X + Box.Width / 2, Box.Y + Box.Height / 2), 0xFFD0D0D0u);
    EXPECT_EQ(At(Scene.PinX(0), Scene.PinY(0)), 0xFFFFFFFFu);  // inside a pin square
    // The middle of every long straight piece is drawn in the link colour.
    bool Checked = false;
    for (const std::vector<TRoutedPoint>& Path : Result.Paths) {
        for (size_t I = 1; I < Path.size(); ++I) {
            const int32_t Length = std::abs(Path[I].X - Path[I - 1].X) + std::abs(Path[I].Y - Path[I - 1].Y);
            const int32_t X = (Path[I].X + Path[I - 1].X) / 2;
            const int32_t Y = (Path[I].Y + Path[I - 1].Y) / 2;
            // Routes may reach beyond the margin shown.
            if (Length < 64 || X < -M || Y < -M || X >= Scene.Width + M || Y >= Scene.Height + M) continue;
            const TAlphaColor Pixel = At(X, Y);
            EXPECT_EQ(Pixel & 0x00FFFF00u, 0u) << std::hex << Pixel;  // blue only
            Checked = true;
        }
    }
    EXPECT_TRUE(Checked);
}

TEST(RoutingSceneRender, WritesThePictureAsPng) {
    // One name per process: the plain and sanitizer builds may run this test at the same time.
    const std::string Name = ::testing::TempDir() + "routed-small-" + std::to_string(getpid()) + ".png";
    WriteRoutedScenePng(MakeSmallRoutingScene(), Name);
    std::ifstream File(Name, std::ios::binary);
    char Signature[4] = {};
    File.read(Signature, 4);
    EXPECT_EQ(std::string(Signature + 1, 3), "PNG");
    std::remove(Name.c_str());
}

}  // namespace
