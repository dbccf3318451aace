// A full repaint of the tool form at 1920 x 1080 with its rulers, at zoom 1, on the routed scene
// of 300 boxes and 500 links: the drawing form's paint of the visible part, its copy to the
// screen and both rulers, through the offscreen Qt platform.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "PaintBenchMain.h"
#include "editor/VLEditorToolFormUnit.h"
#include "platform/vcl/Forms.h"

namespace {

void BM_RepaintToolForm(benchmark::State& AState) {
    TRoutedDiagram& Diagram = SharedRoutedDiagram();
    TVLEGraph& Graph = Diagram.Graph();
    auto* Tool = New<TVLEditorToolForm>(nullptr);
    Tool->SetBounds(0, 0, 1920, 1080);
    Tool->SetShowRullers(true);
    Tool->SetGraphInfo(TVLEGraphViewInfo::Create(&Graph, nullptr));
    Tool->Show();
    // Paints until a paint leaves nothing to settle (extents, a pending modification).
    for (int32_t I = 0; I < 10; ++I) {
        Tool->Repaint();
        Tool->DrawForm->Repaint();
        Application->ProcessMessages();
    }
    // Counts the drawing form's paints, so that the figure is known to include them.
    int64_t Paints = 0;
    const TNotifyEvent RulerPaint = Tool->DrawForm->OnRullerPaint;
    Tool->DrawForm->OnRullerPaint = [&](TObject* ASender) {
        ++Paints;
        RulerPaint(ASender);
    };
    // The drawing form is a window of its own inside the scroll box: the form's repaint does not
    // reach it, and its own paints both rulers.
    for (auto _ : AState) {
        Tool->Repaint();
        Tool->DrawForm->Repaint();
    }
    AState.counters["draws_per_repaint"] =
        static_cast<double>(Paints) / static_cast<double>(AState.iterations());
    AState.counters["routed"] = Diagram.RoutedLinks();
    Free(Tool);
}
BENCHMARK(BM_RepaintToolForm)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return RunPaintBenchmarks<QApplication>(argc, argv);
}
