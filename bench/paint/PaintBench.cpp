// Painting a routed diagram of 300 boxes and 500 links at zoom 1 into a 1920 x 1080 image, the
// drawing form's paint of a full-HD view.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "PaintScene.h"
#include "platform/pictal/PictalGraphics.h"

namespace {

// Routing the scene takes long: it is made once for every run of the benchmark.
std::unique_ptr<TRoutedDiagram> GDiagram;

void BM_PaintRoutedDiagram(benchmark::State& AState) {
    if (!GDiagram) GDiagram = std::make_unique<TRoutedDiagram>();
    TVLEGraph& Graph = GDiagram->Graph();
    WPXBitmap Image(1920, 1080);
    for (auto _ : AState) {
        // A graphics paints what it holds back when it goes, as a form's paint does; one kept
        // over the loop would paint nothing until its end.
        std::unique_ptr<WPXGraphics> Graphics = WPXGraphics::FromImage(Image);
        const bool Painted = Graph.Draw(*Graphics, {0, 0, 1920, 1080}, true, true, true, true);
        benchmark::DoNotOptimize(Painted);
    }
    AState.counters["boxes"] = Graph.FProxiesList->GetCount();
    AState.counters["links"] = Graph.FLinksList->GetCount();
    AState.counters["routed"] = GDiagram->RoutedLinks();
}
BENCHMARK(BM_PaintRoutedDiagram)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    GDiagram.reset();
    benchmark::Shutdown();
    return 0;
}
