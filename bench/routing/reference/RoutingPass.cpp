#include "RoutingPass.h"

#include <algorithm>

namespace {

bool IsConnected(const TRoutingScene& AScene, int32_t APin) {
    return std::any_of(AScene.Links.begin(), AScene.Links.end(),
                       [&](const TRoutingLink& L) { return L.BeginPin == APin || L.EndPin == APin; });
}

// 1 + the fewer of the connected pins above and below the pin on its side, negative on a left side:
// pins near the ends of a side get short stubs, so that the lanes of one side nest.
int32_t PinIndent(const TRoutingScene& AScene, int32_t APin) {
    const TRoutingPin& Pin = AScene.Pins[size_t(APin)];
    const int32_t U = Pin.IsLeftSide ? -1 : 1;
    int32_t Acc = U;
    int32_t Before = U;
    for (int32_t I = 0; I < int32_t(AScene.Pins.size()); ++I) {
        const TRoutingPin& Other = AScene.Pins[size_t(I)];
        if (Other.Box != Pin.Box || Other.IsLeftSide != Pin.IsLeftSide) continue;
        if (I == APin) {
            Before = Acc;
            Acc = U;
        } else if (IsConnected(AScene, I)) {
            Acc += U;
        }
    }
    return Pin.IsLeftSide ? std::max(Before, Acc) : std::min(Before, Acc);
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
        J.StartPoint = {AScene.PinX(L.BeginPin), AScene.PinY(L.BeginPin)};
        J.EndPoint = {AScene.PinX(L.EndPin), AScene.PinY(L.EndPin)};
        J.StartPointIsLeftSide = AScene.Pins[size_t(L.BeginPin)].IsLeftSide;
        J.EndPointIsLeftSide = AScene.Pins[size_t(L.EndPin)].IsLeftSide;
        J.StartFilterRect = BoxRect(AScene, L.BeginPin);
        J.EndFilterRect = BoxRect(AScene, L.EndPin);
        J.StartPinIndent = PinIndent(AScene, L.BeginPin);
        J.EndPinIndent = PinIndent(AScene, L.EndPin);
        const int32_t D =
            (std::abs(J.StartPoint.X - J.EndPoint.X) + std::abs(J.StartPoint.Y - J.EndPoint.Y)) / 16 - 1;
        if (D < std::abs(J.StartPinIndent) + std::abs(J.EndPinIndent)) J.StartPinIndent = 0;
        if (D < 2 * std::abs(J.EndPinIndent)) J.EndPinIndent = J.EndPinIndent > 0 ? 1 : -1;
        Jobs.push_back(J);
    }
    return Jobs;
}
