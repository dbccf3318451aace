/*
 * Runs the same routing pass over the fast grid and over a plain reference grid and demands
 * identical paths for each link. Scenes are generated from fixed arguments and seeds, so a failure
 * can be repeated. The fast search may do less work than the reference, but never more, as the
 * popped and pushed counts show. The last two tests check the scene generator itself, since the
 * comparison is worth little on malformed or changing scenes.
 */
#include <gtest/gtest.h>

#include "RoutingPass.h"
#include "VLEPathFinderReference.h"
#include "routing/VLEPathFinder.h"

namespace {

// The fields follow the order of the table below: {640, 480, 0, 4, 6, 11} is a 640 by 480 scene
// with no margin, 4 boxes, 6 links and seed 11.
struct TSceneCase {
    int32_t Width, Height, Zone, Boxes, Links;
    uint64_t Seed;
};

// Dense and sparse diagrams, with and without a margin, up to the shared small scene.
const TSceneCase SceneCases[] = {
    {640, 480, 0, 4, 6, 11},     {960, 720, 32, 8, 14, 12}, {1280, 960, 0, 12, 24, 13},
    {1280, 960, 48, 20, 30, 14}, {800, 600, 0, 9, 40, 15},  {1600, 600, 16, 10, 16, 16},
};

void ExpectSameRoutes(const TRoutingScene& AScene) {
    const TRoutingPassResult Fast = RunRoutingPass<TPFGrid>(AScene);
    const TRoutingPassResult Plain = RunRoutingPass<reference::TPFGrid>(AScene);
    size_t Found = 0;
    for (size_t I = 0; I < AScene.Links.size(); ++I) {
        EXPECT_EQ(Fast.Paths[I], Plain.Paths[I]) << "link " << I;
        Found += Fast.Paths[I].empty() ? 0 : 1;
    }
    // Two passes that find nothing would agree as well, so more than half of the links must have a
    // path. With 6 links that means at least 4.
    EXPECT_GT(Found, AScene.Links.size() / 2);
    // The optimised search stops once start' cannot improve any more, before it is popped.
    EXPECT_LE(Fast.Popped, Plain.Popped);
    EXPECT_LE(Fast.Pushed, Plain.Pushed);
}

TEST(PathFinderEquality, GeneratedScenesRouteAsTheReference) {
    for (const TSceneCase& C : SceneCases) {
        // The seed is added to failure messages, because the helper's own lines do not tell which
        // scene was running.
        SCOPED_TRACE("seed " + std::to_string(C.Seed));
        ExpectSameRoutes(MakeRoutingScene("case", C.Width, C.Height, C.Zone, C.Boxes, C.Links, C.Seed));
    }
}

TEST(PathFinderEquality, PinlessEndsAndCrowdedBoxesRouteAsTheReference) {
    for (const TRoutingScene& S : {MakeRoutingScene("pinless", 1280, 960, 0, 12, 24, 33, 50),
                                   MakeCrowdedRoutingScene("crowded", 4, 2, 30, 31),
                                   MakeCrowdedRoutingScene("crowded", 3, 3, 24, 32, 40)}) {
        SCOPED_TRACE(S.Name);
        ExpectSameRoutes(S);
    }
}

TEST(PathFinderEquality, SmallBenchmarkScene) {
    ExpectSameRoutes(MakeSmallRoutingScene());
}

TEST(RoutingScene, SameArgumentsSameScene) {
    const TRoutingScene A = MakeRoutingScene("a", 1280, 960, 0, 12, 24, 7);
    const TRoutingScene B = MakeRoutingScene("b", 1280, 960, 0, 12, 24, 7);
    ASSERT_EQ(A.Pins.size(), B.Pins.size());
    for (size_t I = 0; I < A.Links.size(); ++I) {
        EXPECT_EQ(A.Links[I].BeginPin, B.Links[I].BeginPin);
        EXPECT_EQ(A.Links[I].EndPin, B.Links[I].EndPin);
    }
    for (size_t I = 0; I < A.Boxes.size(); ++I)
        EXPECT_EQ(A.Boxes[I].X, B.Boxes[I].X);
}

TEST(RoutingScene, BoxesKeepApartAndPinsSitOnTheirSides) {
    const TRoutingScene S = MakeLargeRoutingScene();
    EXPECT_EQ(S.Boxes.size(), 300u);
    EXPECT_EQ(S.Links.size(), 500u);
    for (size_t I = 0; I < S.Boxes.size(); ++I) {
        const TRoutingBox& A = S.Boxes[I];
        EXPECT_GE(A.X, 0);
        EXPECT_LE(A.X + A.Width, S.Width);
        EXPECT_LE(A.Y + A.Height, S.Height);
        // Starting at I + 1 checks each pair once and never compares a box with itself.
        for (size_t J = I + 1; J < S.Boxes.size(); ++J) {
            const TRoutingBox& B = S.Boxes[J];
            // Two boxes overlap only if they do so on both axes. The strict comparisons allow
            // touching edges: a box from 0 to 10 and one starting at 10 pass.
            EXPECT_FALSE(A.X < B.X + B.Width && B.X < A.X + A.Width && A.Y < B.Y + B.Height &&
                         B.Y < A.Y + A.Height)
                << I << " overlaps " << J;
        }
    }
    for (const TRoutingPin& P : S.Pins) {
        // Both bounds are strict, so a pin never sits on a corner of its box.
        EXPECT_GT(P.Offset, 0);
        EXPECT_LT(P.Offset, S.Boxes[size_t(P.Box)].Height);
    }
    for (const TRoutingLink& L : S.Links)
        EXPECT_NE(S.Pins[size_t(L.BeginPin)].Box, S.Pins[size_t(L.EndPin)].Box);
}

}  // namespace
