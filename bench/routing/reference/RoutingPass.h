#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "RoutingScene.h"
#include "routing/VLEPathFinderTypes.h"
#include "routing/VLERoutingJobs.h"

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

struct TRoutingJob : TPFRoutingJob {
    int32_t Link = 0;
};

// The jobs of a pass in link order, with their stub lengths.
std::vector<TRoutingJob> MakeRoutingJobs(const TRoutingScene& AScene);

// A 64-bit hash of every path of a pass, in link order: equal for equal routes.
uint64_t RoutingPathsDigest(const TRoutingPassResult& AResult);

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
    while (!Jobs.empty()) {
        const size_t Chosen = PFChooseRoutingJob(Jobs);
        std::vector<TRoutedPoint>& Path = Result.Paths[size_t(Jobs[Chosen].Link)];
        PFRouteJob(Grid, Jobs, Chosen, [&](const TGPoints& APoints) {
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
