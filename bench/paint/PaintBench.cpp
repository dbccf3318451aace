// Painting a routed diagram of 300 boxes and 500 links at zoom 1 into a 1920 x 1080 image, the
// drawing form's paint of a full-HD view.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "PaintBenchMain.h"
#include "platform/pictal/PictalGraphics.h"

namespace {

void BM_PaintRoutedDiagram(benchmark::State& AState) {
    TRoutedDiagram& Diagram = SharedRoutedDiagram();
    TVLEGraph& Graph = Diagram.Graph();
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
    AState.counters["routed"] = Diagram.RoutedLinks();
}
BENCHMARK(BM_PaintRoutedDiagram)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return RunPaintBenchmarks<QGuiApplication>(argc, argv);
}
