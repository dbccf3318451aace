#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "RoutingScene.h"
#include "routing/VLEPathFinderTypes.h"

// One routing pass over a scene as the editor runs it: the grid sized from the drawing with an
// expansion of half the link count plus five cells, every box entered, then the links routed one by
// one (longest stubs first, of those the shortest links), each search preceded by laying the pins of
// the links still to route. Works with any grid of the TPFGrid interface.

struct TRoutedPoint {
    int32_t X, Y;
    TPFDirection Direction;
    friend bool operator==(const TRoutedPoint&, const TRoutedPoint&) = default;
};

struct TRoutingPassResult {
    std::vector<std::vector<TRoutedPoint>> Paths;  // per link of the scene; empty: none found
    uint64_t Popped = 0;
    uint64_t Pushed = 0;
    size_t GridBytes = 0;    // cells and side tables at the end of the pass
    size_t SearchBytes = 0;  // working storage kept from search to search
    size_t Cells = 0;
};

struct TRoutingJob {
    int32_t Link;
    TPoint StartPoint, EndPoint;
    bool StartPointIsLeftSide, EndPointIsLeftSide;
    TRect StartFilterRect, EndFilterRect;
    int32_t StartPinIndent, EndPinIndent;
};

// The jobs of a pass in link order, with their stub lengths.
std::vector<TRoutingJob> MakeRoutingJobs(const TRoutingScene& AScene);

template <class TGrid>
TRoutingPassResult RunRoutingPass(const TRoutingScene& AScene) {
    const int32_t Zone = AScene.Zone;
    TGrid Grid(AScene.Width - 2 * Zone - 16, AScene.Height - 2 * Zone - 16, 16,
               int32_t(AScene.Links.size()) / 2 + 5, TPoint{Zone, Zone});
    for (const TRoutingBox& B : AScene.Boxes)
        Grid.AddFilter(B.X, B.Y, B.Width, B.Height);
    std::vector<TRoutingJob> Jobs = MakeRoutingJobs(AScene);
    TRoutingPassResult Result;
    Result.Paths.resize(AScene.Links.size());
    const auto PinOf = [&](int32_t APin) -> const void* { return &AScene.Pins[size_t(APin)]; };
    const auto Distance = [](const TRoutingJob& J) {
        return std::abs(J.StartPoint.X - J.EndPoint.X) + std::abs(J.StartPoint.Y - J.EndPoint.Y);
    };
    while (!Jobs.empty()) {
        size_t Chosen = 0;
        for (size_t I = 1; I < Jobs.size(); ++I) {
            const auto Longest = [](const TRoutingJob& J) {
                return std::max(std::abs(J.StartPinIndent), std::abs(J.EndPinIndent));
            };
            const int32_t M = Longest(Jobs[I]);
            const int32_t ChosenM = Longest(Jobs[Chosen]);
            if (M > ChosenM || (M == ChosenM && Distance(Jobs[I]) < Distance(Jobs[Chosen]))) Chosen = I;
        }
        const TRoutingJob& J = Jobs[Chosen];
        const TRoutingLink& L = AScene.Links[size_t(J.Link)];
        Grid.ResetMasterCells();
        for (const TRoutingJob& Other : Jobs) {
            const TRoutingLink& OL = AScene.Links[size_t(Other.Link)];
            Grid.AddPin(Other.StartPointIsLeftSide, Other.StartPoint.X, Other.StartPoint.Y,
                        MakeLinkPins(PinOf(OL.BeginPin), PinOf(OL.EndPin)), Other.StartPinIndent,
                        Other.StartFilterRect.Top, Other.StartFilterRect.Bottom - Other.StartFilterRect.Top);
            Grid.AddPin(Other.EndPointIsLeftSide, Other.EndPoint.X, Other.EndPoint.Y,
                        MakeLinkPins(PinOf(OL.EndPin), PinOf(OL.EndPin)), Other.EndPinIndent,
                        Other.EndFilterRect.Top, Other.EndFilterRect.Bottom - Other.EndFilterRect.Top);
        }
        std::vector<TRoutedPoint>& Path = Result.Paths[size_t(J.Link)];
        Grid.FindPath(J.StartPoint, J.EndPoint, J.StartPointIsLeftSide ? dLeft : dRight,
                      J.EndPointIsLeftSide ? dRight : dLeft, J.StartPinIndent, J.EndPinIndent,
                      MakeLinkPins(PinOf(L.BeginPin), PinOf(L.EndPin)), J.StartFilterRect, J.EndFilterRect,
                      [&](const TGPoints& APoints) {
                          for (const TPFPoint* P : APoints)
                              Path.push_back({P->FX, P->FY, P->FDirection});
                      });
        Jobs.erase(Jobs.begin() + std::ptrdiff_t(Chosen));
    }
    Result.Popped = Grid.GetPoppedCount();
    Result.Pushed = Grid.GetPushedCount();
    Result.GridBytes = Grid.GetGridBytes();
    Result.SearchBytes = Grid.GetSearchBytes();
    Result.Cells = size_t(Grid.GetFullSize().cx) * size_t(Grid.GetFullSize().cy);
    return Result;
}
