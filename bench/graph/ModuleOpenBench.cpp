// Opening a generated module file: reading it into framework objects, then building its diagram,
// for N components (and a collection of N items); the time per component should stay flat.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>

#include "graph/VLEditorGraphFixture.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/ModuleFile.h"

namespace {

// N low-pass filters, each feeding the next.
std::string FilterChain(int ACount) {
    std::string Components, Connections;
    for (int I = 0; I < ACount; ++I) {
        const std::string Name = "F" + std::to_string(I);
        Components +=
            (I ? "," : "") + std::string(R"({"class": "TVLLowPassFilter", "name": ")") + Name + "\"}";
        // F0 has nothing before it, so N filters make N - 1 connections, and the separating comma
        // starts with the second one, at I = 2.
        if (I > 0)
            Connections += (I > 1 ? "," : "") + std::string(R"({"from": "F)") + std::to_string(I - 1) +
                           R"(:Output", "to": ")" + Name + R"(:Input"})";
    }
    return R"({"class": "TDataModule", "name": "Chain", "components": [)" + Components +
           R"(], "connections": [)" + Connections + "]}";
}

// One equalizer with N bands.
std::string Bands(int ACount) {
    std::string Items;
    // N grows the collection inside a single component, which sets the cost of items apart from
    // that of components and connections.
    for (int I = 0; I < ACount; ++I)
        Items += (I ? ", {\"Frequency\": " : "{\"Frequency\": ") + std::to_string(I) + "}";
    return R"({"class": "TDataModule", "name": "Bands", "components": [{"class": "TVLEqualizer", "name": "E",
              "properties": {"Bands": [)" +
           Items + "]}}]}";
}

// Times reading AText and, with ADiagram, building the graph and finding its size as well. What an
// iteration makes is also freed within its timing, in reverse order: graph, designer, then module.
void Open(benchmark::State& AState, const std::string& AText, bool ADiagram) {
    // Runs again for every benchmark and size, so the registration has to bear being repeated.
    VLRegisterExampleComponents();
    TBLEBasicComponentImages Images;
    for (auto _ : AState) {
        TModuleRoot Root = ReadModule(AText, "Generated.vmod");
        if (ADiagram) {
            IPtr<TVLERecordingDesigner> Designer = TVLERecordingDesigner::Create(Root.get());
            auto Graph = std::make_unique<TVLEGraph>("/tmp/Generated.pas",
                                                     IPtr<IVLEDesignerInterface>(Designer), &Images);
            Graph->GetDrawingSize();
            benchmark::DoNotOptimize(Graph->FProxiesList->GetCount());
        }
    }
    AState.SetComplexityN(AState.range(0));
    // The rate is in bytes of module text, also where the time includes the diagram; compare it
    // only between runs of the same kind.
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations() * AText.size()));
}

// The baseline for BM_OpenChainDiagram: the same text without designer and graph.
void BM_ReadChain(benchmark::State& AState) {
    Open(AState, FilterChain(static_cast<int>(AState.range(0))), false);
}
void BM_OpenChainDiagram(benchmark::State& AState) {
    Open(AState, FilterChain(static_cast<int>(AState.range(0))), true);
}
void BM_OpenBandsDiagram(benchmark::State& AState) {
    Open(AState, Bands(static_cast<int>(AState.range(0))), true);
}

BENCHMARK(BM_ReadChain)->RangeMultiplier(4)->Range(625, 10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChainDiagram)
    ->RangeMultiplier(4)
    ->Range(625, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
// Runs 256, 1024 and 4096 bands, each four times the one before, so linear cost shows as four
// times the time.
BENCHMARK(BM_OpenBandsDiagram)
    ->RangeMultiplier(4)
    ->Range(256, 4096)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Text is measured with the platform's fonts, which need an application object.
int main(int argc, char** argv) {
    // A count of its own for Qt, which may lower it and rewrite argv; at 1, the benchmark flags
    // stay in place for Initialize below.
    int QtArgc = 1;
    QGuiApplication Application(QtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
