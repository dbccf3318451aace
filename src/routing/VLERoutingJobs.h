#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/rtl/Types.h"
#include "routing/VLEPathFinderTypes.h"

// One link to route, as captured before a pass: a pass reads nothing else of the diagram.
struct TPFRoutingJob {
    TPFLinkPins Pins{};  // (begin pin, end pin): the link's net
    TPoint StartPoint;   // pixels
    TPoint EndPoint;
    bool StartPointIsLeftSide = false;
    bool EndPointIsLeftSide = false;
    TRect StartFilterRect;  // the boxes of the two pins, pixels
    TRect EndFilterRect;
    int32_t StartPinIndent = 0;  // stub lengths in cells, negative on a left side
    int32_t EndPinIndent = 0;
};

// The stub of a pin with AConnectedAbove and AConnectedBelow connected pins on its side of its box:
// 1 + the fewer, negative on a left side. Pins near the ends of a side get short stubs, so that the
// lanes of one side nest without crossing.
constexpr int32_t PFPinIndent(bool AIsLeftSide, int32_t AConnectedAbove, int32_t AConnectedBelow) {
    const int32_t Length = 1 + (AConnectedAbove < AConnectedBelow ? AConnectedAbove : AConnectedBelow);
    return AIsLeftSide ? -Length : Length;
}

// Shortens the stubs of a job whose pins lie too close together for them. A stub into a point
// without a framework pin (AEndWithoutPin) is always 2 cells.
void PFFitIndents(TPFRoutingJob& AJob, bool AEndWithoutPin);

inline int32_t PFJobDistance(const TPFRoutingJob& AJob) {
    return std::abs(AJob.StartPoint.X - AJob.EndPoint.X) + std::abs(AJob.StartPoint.Y - AJob.EndPoint.Y);
}

// The job to route next: the longest stub first, of those the shortest link, of equal ones the
// first. AJobs is not empty. O(jobs).
template <class TJob>
size_t PFChooseRoutingJob(const std::vector<TJob>& AJobs) {
    const auto Longest = [](const TPFRoutingJob& J) {
        return std::max(std::abs(J.StartPinIndent), std::abs(J.EndPinIndent));
    };
    size_t Chosen = 0;
    for (size_t I = 1; I < AJobs.size(); ++I) {
        const int32_t M = Longest(AJobs[I]);
        const int32_t ChosenM = Longest(AJobs[Chosen]);
        if (M > ChosenM || (M == ChosenM && PFJobDistance(AJobs[I]) < PFJobDistance(AJobs[Chosen])))
            Chosen = I;
    }
    return Chosen;
}

// Routes AJobs[AChosen] on AGrid (any grid of the TPFGrid interface): the pins of every job still
// to route are laid afresh, then the path is searched. An end pin's reservation is keyed to that
// pin alone, so only links sharing it are exempt from its ripple, stub and lane. A stub stops short
// of any other box it would enter, so that neither it nor the route starting at its end runs
// through that box; the order of the jobs still counts the full stubs.
template <class TGrid, class TJob>
void PFRouteJob(TGrid& AGrid, const std::vector<TJob>& AJobs, size_t AChosen,
                const TPFPathFoundEvent& AOnPathFound) {
    const auto StartIndent = [&AGrid](const TPFRoutingJob& J) {
        return AGrid.FitStub(J.StartPoint.X, J.StartPoint.Y, J.StartPinIndent, J.StartFilterRect);
    };
    const auto EndIndent = [&AGrid](const TPFRoutingJob& J) {
        return AGrid.FitStub(J.EndPoint.X, J.EndPoint.Y, J.EndPinIndent, J.EndFilterRect);
    };
    AGrid.ResetMasterCells();
    for (const TPFRoutingJob& J : AJobs) {
        if (AGrid.GetCanceled()) return;
        AGrid.AddPin(J.StartPointIsLeftSide, J.StartPoint.X, J.StartPoint.Y, J.Pins, StartIndent(J),
                     J.StartFilterRect.Top, J.StartFilterRect.Height());
        AGrid.AddPin(J.EndPointIsLeftSide, J.EndPoint.X, J.EndPoint.Y, MakeLinkPins(J.Pins[1], J.Pins[1]),
                     EndIndent(J), J.EndFilterRect.Top, J.EndFilterRect.Height());
    }
    const TPFRoutingJob& J = AJobs[AChosen];
    AGrid.FindPath(J.StartPoint, J.EndPoint, J.StartPointIsLeftSide ? dLeft : dRight,
                   J.EndPointIsLeftSide ? dRight : dLeft, StartIndent(J), EndIndent(J), J.Pins,
                   J.StartFilterRect, J.EndFilterRect, AOnPathFound);
}
