/*
 * Turns the links of a scene into routing jobs and reduces the paths of a finished pass to one
 * number. A job takes its points, sides and box rectangles from the link's two pins, and its stub
 * lengths from the other connected pins on the same side of the box. The digest depends on path
 * order, so paths must stay in link order.
 */
#include "RoutingPass.h"

#include <algorithm>

namespace {

bool IsConnected(const TRoutingScene& AScene, int32_t APin) {
    return std::any_of(AScene.Links.begin(), AScene.Links.end(),
                       [&](const TRoutingLink& L) { return L.BeginPin == APin || L.EndPin == APin; });
}

// The stub of a pin, from the connected pins on its side of its box in scene order.
int32_t PinIndent(const TRoutingScene& AScene, int32_t APin) {
    const TRoutingPin& Pin = AScene.Pins[size_t(APin)];
    int32_t Above = 0;
    int32_t Below = 0;
    for (int32_t I = 0; I < int32_t(AScene.Pins.size()); ++I) {
        const TRoutingPin& Other = AScene.Pins[size_t(I)];
        // Unconnected pins have no stub and are not counted. Index order stands for position: if
        // pins 4, 5 and 7 share a side and are connected, pin 5 has one above and one below.
        if (I == APin || Other.Box != Pin.Box || Other.IsLeftSide != Pin.IsLeftSide ||
            !IsConnected(AScene, I))
            continue;
        ++(I < APin ? Above : Below);
    }
    return PFPinIndent(Pin.IsLeftSide, Above, Below);
}

TRect BoxRect(const TRoutingScene& AScene, int32_t APin) {
    const TRoutingBox& B = AScene.Boxes[size_t(AScene.Pins[size_t(APin)].Box)];
    return {B.X, B.Y, B.X + B.Width, B.Y + B.Height};
}

}  // namespace

std::vector<TRoutingJob> MakeRoutingJobs(const TRoutingScene& AScene) {
    std::vector<TRoutingJob> Jobs;
    for (int32_t I = 0; I < int32_t(AScene.Links.size()); ++I) {
        const TRoutingLink& L = AScene.Links[size_t(I)];
        TRoutingJob J;
        J.Link = I;
        // The addresses of the scene's pins serve as the identities of the link's ends, so
        // AScene.Pins must not be reallocated while the jobs are in use.
        J.Pins = MakeLinkPins(&AScene.Pins[size_t(L.BeginPin)], &AScene.Pins[size_t(L.EndPin)]);
        J.StartPoint = {AScene.PinX(L.BeginPin), AScene.PinY(L.BeginPin)};
        J.EndPoint = {AScene.PinX(L.EndPin), AScene.PinY(L.EndPin)};
        J.StartPointIsLeftSide = AScene.Pins[size_t(L.BeginPin)].IsLeftSide;
        J.EndPointIsLeftSide = AScene.Pins[size_t(L.EndPin)].IsLeftSide;
        J.StartFilterRect = BoxRect(AScene, L.BeginPin);
        J.EndFilterRect = BoxRect(AScene, L.EndPin);
        J.StartPinIndent = PinIndent(AScene, L.BeginPin);
        J.EndPinIndent = PinIndent(AScene, L.EndPin);
        // Comes after the points, sides and both indents are set, since it adjusts the indents
        // from the job as a whole.
        PFFitIndents(J, L.EndWithoutPin);
        Jobs.push_back(J);
    }
    return Jobs;
}

uint64_t RoutingPathsDigest(const TRoutingPassResult& AResult) {
    // FNV-1a over the link count, then each path's length and points.
    uint64_t Hash = 14695981039346656037ull;
    const auto Mix = [&Hash](int64_t AValue) {
        for (int I = 0; I < 8; ++I) {
            // Bytes are taken by shifting, lowest first, so the digest does not depend on the
            // machine's byte order.
            Hash ^= uint64_t(AValue >> (8 * I)) & 0xFF;
            Hash *= 1099511628211ull;
        }
    };
    Mix(int64_t(AResult.Paths.size()));
    for (const std::vector<TRoutedPoint>& Path : AResult.Paths) {
        // Mixing in the length keeps path boundaries in the hash: the same three points split as 2
        // + 1 or 1 + 2 give different input, and an empty path still counts.
        Mix(int64_t(Path.size()));
        for (const TRoutedPoint& P : Path) {
            Mix(P.X);
            Mix(P.Y);
            Mix(P.Direction);
        }
    }
    return Hash;
}
