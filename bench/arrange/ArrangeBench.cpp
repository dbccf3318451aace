// Automatic arrangement of 1,000 boxes joined by framework connections, each shown as a link: a
// layered diagram (25 layers of 40 boxes, each box fed by two of the layer before) and a chain
// (each box feeds the next, 1,000 columns). The boxes are scattered again before each timed
// arrangement. Target: at most 20 ms an arrangement. Also the placing of 1,000 new boxes.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "graph/VLEditorGraphFixture.h"

namespace {

constexpr int32_t BoxCount = 1000;

// A module of BoxCount boxes, each with a multi-sink "In" and a source "Out", on a graph.
class TArrangeScene {
public:
    explicit TArrangeScene(bool AChain)
        : FModule("Form1"),
          FDesigner(TVLERecordingDesigner::Create(FModule.GetRoot())),
          FGraph(std::make_unique<TVLEGraph>("/tmp/Unit1.pas", IPtr<IVLEDesignerInterface>(FDesigner),
                                             &FImages)) {
        for (int32_t I = 0; I < BoxCount; ++I) {
            const std::string Name = "C" + std::to_string(I);
            auto* Box = New<TVLETestBox>(FGraph.get(), Name, TSize{96 + 16 * (I % 5), 48 + 16 * (I % 3)});
            // Outside the graph's module: the test boxes stand for them.
            TVLTestComponent* Component = NewComponent(FOutside.GetRoot(), Name);
            FIns.push_back(New<TVLEMultiSinkPinPoint>(Box, TPoint{0, 8}, "In",
                                                      AddPin(Component, "In", TVLPinType(2), VLTestAudio)));
            FOuts.push_back(New<TVLESourcePinPoint>(Box, TPoint{Box->FSize.cx, 8}, "Out",
                                                    AddPin(Component, "Out", TVLPinType(0), VLTestAudio)));
            FBoxes.push_back(Box);
        }
        constexpr int32_t Width = 40;
        for (int32_t I = 0; I < BoxCount; ++I) {
            if (AChain) {
                if (I > 0) FOuts[size_t(I - 1)]->Connect(FIns[size_t(I)]);
                continue;
            }
            const int32_t Layer = I / Width;
            if (Layer == 0) continue;
            const int32_t Column = I % Width;
            FOuts[size_t((Layer - 1) * Width + Column)]->Connect(FIns[size_t(I)]);
            FOuts[size_t((Layer - 1) * Width + (Column + 1) % Width)]->Connect(FIns[size_t(I)]);
        }
        FGraph->GetDrawingSize();
    }
    ~TArrangeScene() { FGraph.reset(); }

    void Scatter() {
        for (size_t I = 0; I < FBoxes.size(); ++I)
            FBoxes[I]->SetCalcPosition({int32_t(I * 7919 % 4096), int32_t(I * 104729 % 4096)});
        FGraph->DoCalculateDrawingRect();
        FGraph->ClearUndoRedo();
    }
    // Every box as just made: at the place a new box gets, waiting to be placed.
    void MakeNew() {
        for (TVLETestBox* Box : FBoxes)
            Box->SetCalcPosition({64, 64});
        for (TVLETestBox* Box : FBoxes)
            FGraph->FUnarrangedFilters->Add(Box);
    }
    TVLEGraph& Graph() { return *FGraph; }
    int32_t LinkCount() { return FGraph->FLinksList->GetCount(); }

private:
    TVLTestModule FModule;
    TVLTestModule FOutside{"Outside"};
    IPtr<TVLERecordingDesigner> FDesigner;
    TBLEBasicComponentImages FImages;
    std::unique_ptr<TVLEGraph> FGraph;
    std::vector<TVLETestBox*> FBoxes;
    std::vector<TVLEPinProxyPoint*> FIns;
    std::vector<TVLEPinProxyPoint*> FOuts;
};

void BM_ArrangeFilters(benchmark::State& AState, bool AChain, bool AModify) {
    TArrangeScene Scene(AChain);
    for (auto _ : AState) {
        AState.PauseTiming();
        Scene.Scatter();
        AState.ResumeTiming();
        Scene.Graph().ArrangeFilters(AModify);
    }
    AState.counters["links"] = Scene.LinkCount();
}

// A module opened without a layout: its first extents calculation places every box as new.
void BM_ArrangeTheNewFilters(benchmark::State& AState) {
    TArrangeScene Scene(false);
    for (auto _ : AState) {
        AState.PauseTiming();
        Scene.MakeNew();
        AState.ResumeTiming();
        Scene.Graph().ArrangeTheNewFilters();
    }
}

BENCHMARK(BM_ArrangeTheNewFilters)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArrangeFilters, layers_opening, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArrangeFilters, layers_user_undoable, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArrangeFilters, chain_opening, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArrangeFilters, chain_user_undoable, true, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
