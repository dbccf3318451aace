#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "RoutingSceneRender.h"
#include "routing/VLEPathFinder.h"

namespace {

TEST(RoutingSceneRender, BoxesPinsAndRoundedPathsAppearInThePicture) {
    const TRoutingScene Scene = MakeSmallRoutingScene();
    const TRoutingPassResult Result = RunRoutingPass<TPFGrid>(Scene);
    const WPXBitmap Picture = RenderRoutedScene(Scene, Result);
    ASSERT_EQ(Picture.GetWidth(), Scene.Width);
    const TRoutingBox& Box = Scene.Boxes.front();
    EXPECT_EQ(Picture.GetPixel(Box.X + Box.Width / 2, Box.Y + Box.Height / 2), 0xFFD0D0D0u);
    EXPECT_EQ(Picture.GetPixel(Scene.PinX(0), Scene.PinY(0)), 0xFFFFFFFFu);  // inside a pin square
    // The middle of a path's longest straight piece is drawn in the link colour.
    bool Checked = false;
    for (const std::vector<TRoutedPoint>& Path : Result.Paths) {
        for (size_t I = 1; I < Path.size(); ++I) {
            const int32_t Length = std::abs(Path[I].X - Path[I - 1].X) + std::abs(Path[I].Y - Path[I - 1].Y);
            if (Length < 64) continue;
            const TAlphaColor Pixel =
                Picture.GetPixel((Path[I].X + Path[I - 1].X) / 2, (Path[I].Y + Path[I - 1].Y) / 2);
            EXPECT_EQ(Pixel & 0x00FFFF00u, 0u) << std::hex << Pixel;  // blue only
            Checked = true;
        }
    }
    EXPECT_TRUE(Checked);
}

TEST(RoutingSceneRender, WritesThePictureAsPng) {
    const std::string Name = ::testing::TempDir() + "routed-small.png";
    WriteRoutedScenePng(MakeSmallRoutingScene(), Name);
    std::ifstream File(Name, std::ios::binary);
    char Signature[4] = {};
    File.read(Signature, 4);
    EXPECT_EQ(std::string(Signature + 1, 3), "PNG");
    std::remove(Name.c_str());
}

}  // namespace
