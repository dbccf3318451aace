#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RoutingPass.h"
#include "VLEPathFinderReference.h"
#include "routing/VLEPathFinder.h"
#include "routing/VLERoutingJobs.h"

namespace {

TEST(RoutingJobs, StubsGrowTowardsTheMiddleOfASide) {
    struct TCase {
        bool Left;
        int32_t Above, Below, Indent;
    };
    for (const TCase& C : {TCase{false, 0, 0, 1}, TCase{false, 0, 3, 1}, TCase{false, 2, 2, 3},
                           TCase{false, 4, 1, 2}, TCase{true, 0, 0, -1}, TCase{true, 2, 3, -3}})
        EXPECT_EQ(PFPinIndent(C.Left, C.Above, C.Below), C.Indent) << C.Left << C.Above << C.Below;
}

TEST(RoutingJobs, StubsOfCloseOrPinlessEndsAreShortened) {
    struct TCase {
        int32_t DistanceX;  // pixels between the pins, along X only
        int32_t Start, End;
        bool EndWithoutPin;
        int32_t FittedStart, FittedEnd;
    };
    // d = distance div 16 - 1; start 0 when d < |start| + |end|; end to +-1 when d < 2 |end|.
    for (const TCase& C : {
             TCase{160, 3, -3, false, 3, -3},  // d 9: room for both
             TCase{96, 3, -3, false, 0, -1},   // d 5 < 6, and 5 < 6 too: end shortened
             TCase{96, 2, -2, false, 2, -2},   // d 5: enough for 2 + 2, and 2 * 2
             TCase{80, 2, 2, false, 2, 2},     // d 4: exactly enough
             TCase{48, 1, 2, false, 0, 1},     // d 2 < 3; 2 < 4
             TCase{32, 1, -1, false, 0, -1},   // d 1: the end stays at its least
             TCase{400, 1, -3, true, 1, 2},    // a pinless end always gets 2
             TCase{16, 3, -1, true, 0, 2},
         }) {
        TPFRoutingJob J;
        J.StartPoint = {100, 50};
        J.EndPoint = {100 + C.DistanceX, 50};
        J.StartPinIndent = C.Start;
        J.EndPinIndent = C.End;
        PFFitIndents(J, C.EndWithoutPin);
        EXPECT_EQ(J.StartPinIndent, C.FittedStart) << C.DistanceX << " " << C.Start << " " << C.End;
        EXPECT_EQ(J.EndPinIndent, C.FittedEnd) << C.DistanceX << " " << C.Start << " " << C.End;
    }
}

TEST(RoutingJobs, LongestStubsFirstThenShortestLinksThenListOrder) {
    const auto Job = [](int32_t AStart, int32_t AEnd, int32_t ADistance) {
        TPFRoutingJob J;
        J.StartPoint = {0, 0};
        J.EndPoint = {ADistance / 2, ADistance - ADistance / 2};
        J.StartPinIndent = AStart;
        J.EndPinIndent = AEnd;
        return J;
    };
    struct TCase {
        std::vector<TPFRoutingJob> Jobs;
        size_t Chosen;
    };
    for (const TCase& C : {
             TCase{{Job(1, 1, 10)}, 0},
             TCase{{Job(1, -1, 10), Job(2, 1, 500)}, 1},                // the longer stub wins over distance
             TCase{{Job(-3, 1, 90), Job(1, 3, 80)}, 1},                 // magnitude counts, at either end
             TCase{{Job(2, 2, 80), Job(2, -2, 80), Job(2, 1, 80)}, 0},  // ties: the first
             TCase{{Job(2, 2, 80), Job(1, 1, 10), Job(2, -2, 64)}, 2},
         })
        EXPECT_EQ(PFChooseRoutingJob(C.Jobs), C.Chosen);
}

// Boxes 32 pixels apart: the middle pins of the left box's right side have stubs of two and three
// cells, longer than the gap, and link to the far box. No route may run through the box between, in
// either build.
TEST(RoutingJobs, StubsStopShortOfANeighbouringBox) {
    const TRoutingScene Scene = MakeCrowdedRoutingScene("row", 3, 1, 0, 1);
    TRoutingScene S = Scene;
    for (int32_t P = 5; P < 10; ++P)  // the right side of box 0 to the left side of box 2
        S.Links.push_back({P, 20 + P - 5});
    const TRoutingBox& Between = S.Boxes[1];
    for (const TRoutingPassResult& R : {RunRoutingPass<TPFGrid>(S), RunRoutingPass<reference::TPFGrid>(S)}) {
        for (size_t L = 0; L < S.Links.size(); ++L) {
            ASSERT_FALSE(R.Paths[L].empty()) << L;
            for (size_t I = 1; I < R.Paths[L].size(); ++I) {
                const TRoutedPoint& A = R.Paths[L][I - 1];
                const TRoutedPoint& B = R.Paths[L][I];
                const bool Crosses =
                    std::max(A.X, B.X) > Between.X && std::min(A.X, B.X) < Between.X + Between.Width &&
                    std::max(A.Y, B.Y) > Between.Y && std::min(A.Y, B.Y) < Between.Y + Between.Height;
                EXPECT_FALSE(Crosses)
                    << "link " << L << " from " << A.X << "," << A.Y << " to " << B.X << "," << B.Y;
            }
        }
    }
}

}  // namespace
