#pragma once

// The scene of the paint benchmarks: 300 boxes in 20 columns of 15, each with two inputs and two
// outputs, and 500 links from each column to the next, routed once before painting starts.

#include <memory>

#include "graph/VLEditorGraphFixture.h"

class TRoutedDiagram {
public:
    TRoutedDiagram();
    ~TRoutedDiagram();
    TRoutedDiagram(const TRoutedDiagram&) = delete;
    TRoutedDiagram& operator=(const TRoutedDiagram&) = delete;

    TVLEGraph& Graph() { return *FGraph; }
    // Links whose route arrived.
    int32_t RoutedLinks();

private:
    // Paints until the routing passes are done and the extents no longer change.
    void RouteEverything();

    TVLTestModule FModule;
    IPtr<TVLERecordingDesigner> FDesigner;
    TBLEBasicComponentImages FImages;
    std::unique_ptr<TVLEGraph> FGraph;
};

// The scene of a benchmark program, routed when first asked for (about a minute).
TRoutedDiagram& SharedRoutedDiagram();
// Frees it, while the program's application still lives.
void FreeSharedRoutedDiagram();
