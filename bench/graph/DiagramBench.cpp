// The diagram of a generated module: building it, and following one connect and one disconnect;
// opening generated module files.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

#include "graph/VLEditorGraphFixture.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/ModuleFile.h"

namespace {

// 1,000 components, sine generators and mixers in turn; 1,500 connections from the outputs to
// the mixers' inputs. Opened once and kept for the run.
struct TGeneratedModule {
    static constexpr int ComponentCount = 1000;
    static constexpr int ConnectionCount = 1500;

    TGeneratedModule() {
        VLRegisterExampleComponents();
        // Root has no owner, so the smart pointer frees it; the components made below name Root as
        // their owner.
        Root.reset(New<TDataModule>(nullptr));
        Root->SetName("Generated");
        for (int I = 0; I < ComponentCount; ++I) {
            if (I % 2 == 0) {
                auto* Sine = New<TVLSineGenerator>(Root.get());
                Sine->SetName("Sine" + std::to_string(I));
                // Outputs holds one pin per component, at the component's own index, while Inputs
                // holds mixers only: Mixer3 is Outputs[3] but Inputs[1]. The pointers lead into
                // the components and are good only while these live.
                Outputs.push_back(&Sine->Output);
            } else {
                auto* Mixer = New<TVLMixer>(Root.get());
                Mixer->SetName("Mixer" + std::to_string(I));
                Outputs.push_back(&Mixer->Output);
                Inputs.push_back(&Mixer->Inputs);
            }
        }
        const int Mixers = static_cast<int>(Inputs.size());
        for (int I = 0; I < ConnectionCount; ++I) {
            const int From = I % ComponentCount;
            // As 7 shares no divisor with the 500 mixers, the first 1,000 rounds reach each mixer
            // twice and the last 500 once more, which gives every mixer three connections. The 13
            // shifts the second turn through the outputs, so that none meets the same mixer again:
            // output 0 feeds Inputs[1] at I = 0 and Inputs[14] at I = 1000.
            const int To = (From * 7 + I / ComponentCount * 13 + 1) % Mixers;
            Outputs[static_cast<size_t>(From)]->ConnectToPin(Inputs[static_cast<size_t>(To)]);
        }
        VLOpenModule(Root.get());
        Designer = TVLERecordingDesigner::Create(Root.get());
        // A free pair for the notices: a new generator and a new mixer.
        auto* Sine = New<TVLSineGenerator>(Root.get());
        // This pair is in neither Outputs nor Inputs, so none of the generated connections touches
        // it, and connecting its two pins adds a link that can be taken away again.
        Sine->SetName("SineFree");
        auto* Mixer = New<TVLMixer>(Root.get());
        Mixer->SetName("MixerFree");
        FreeSource = &Sine->Output;
        FreeSink = &Mixer->Inputs;
    }

    // Declared first and so destroyed last: the designer made on Root is let go before Root is
    // freed.
    std::unique_ptr<TComponent, TFreeDeleter> Root;
    std::vector<TVLBasicPin*> Outputs;
    std::vector<TVLBasicPin*> Inputs;
    IPtr<TVLERecordingDesigner> Designer;
    TVLBasicPin* FreeSource = nullptr;
    TVLBasicPin* FreeSink = nullptr;
};

// Built at the first call rather than at program start, so the application object of main is there
// by then. The benchmarks that share it must leave its connections as they found them.
TGeneratedModule& Module() {
    static TGeneratedModule Instance;
    return Instance;
}

// The graph gets AImages by pointer; both callers declare the images ahead of the graph, so that
// they outlive it.
std::unique_ptr<TVLEGraph> MakeGraph(TBLEBasicComponentImages& AImages) {
    return std::make_unique<TVLEGraph>("/tmp/Generated.pas", IPtr<IVLEDesignerInterface>(Module().Designer),
                                       &AImages);
}

// Times the construction of the graph alone, on the module that is kept between iterations.
void BM_BuildDiagram(benchmark::State& AState) {
    TBLEBasicComponentImages Images;
    for (auto _ : AState) {
        std::unique_ptr<TVLEGraph> Graph = MakeGraph(Images);
        benchmark::DoNotOptimize(Graph.get());
        AState.PauseTiming();
        AState.counters["boxes"] = Graph->FProxiesList->GetCount();
        AState.counters["links"] = Graph->FLinksList->GetCount();
        // Freed here while the timer is paused; left to the end of the scope, the destructor would
        // run after ResumeTiming and be counted.
        Graph.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDiagram)->Unit(benchmark::kMillisecond);

// One framework connect (or disconnect) of a free pair, with the diagram following it.
void BM_Notification(benchmark::State& AState) {
    // The argument given at registration picks the timed half: 1 for connecting, 0 for
    // disconnecting.
    const bool Connect = AState.range(0) == 1;
    TBLEBasicComponentImages Images;
    std::unique_ptr<TVLEGraph> Graph = MakeGraph(Images);
    TGeneratedModule& M = Module();
    // Taken while the free pair is unconnected, the state to which every iteration returns.
    const int32_t Links = Graph->FLinksList->GetCount();
    for (auto _ : AState) {
        // Each iteration does both halves and pauses the timer for the other one. Without the
        // untimed half, the second iteration would connect a pair that is already connected, or
        // disconnect one that is not.
        if (Connect) {
            M.FreeSource->ConnectToPin(M.FreeSink);
            AState.PauseTiming();
            M.FreeSource->DisconnectFromPin(M.FreeSink);
            AState.ResumeTiming();
        } else {
            AState.PauseTiming();
            M.FreeSource->ConnectToPin(M.FreeSink);
            AState.ResumeTiming();
            M.FreeSource->DisconnectFromPin(M.FreeSink);
        }
    }
    // A differing count means that the graph missed a notice or followed one twice, so the times
    // would not be those of a diagram in step; the run is then reported as an error.
    if (Graph->FLinksList->GetCount() != Links)
        AState.SkipWithError("the diagram lost step with the framework");
}
BENCHMARK(BM_Notification)->Arg(1)->ArgName("connect")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Notification)->Arg(0)->ArgName("disconnect")->Unit(benchmark::kMicrosecond);

// Opening a generated module file: reading it into framework objects, then building its
// diagram, for N components (and a collection of N items); the time per component should stay
// flat.
// N low-pass filters, each feeding the next.
std::string FilterChain(int ACount) {
    std::string Components, Connections;
    for (int I = 0; I < ACount; ++I) {
        const std::string Name = "F" + std::to_string(I);
        Components +=
            (I ? "," : "") + std::string(R"({"class": "TVLLowPassFilter", "name": ")") + Name + "\"}";
        // The first connection is written at I = 1, hence the comma only from I = 2 on. Two
        // filters give F0, F1 and the single connection F0:Output to F1:Input; one filter gives an
        // empty connection list.
        if (I > 0)
            Connections += (I > 1 ? "," : "") + std::string(R"({"from": "F)") + std::to_string(I - 1) +
                           R"(:Output", "to": ")" + Name + R"(:Input"})";
    }
    return R"({"class": "TDataModule", "name": "Chain", "components": [)" + Components +
           R"(], "connections": [)" + Connections + "]}";
}

// N sine generators, each feeding a spectrum view through a converter; every view shows its
// editor at once.
std::string Spectra(int ACount) {
    std::string Components, Connections;
    for (int I = 0; I < ACount; ++I) {
        const std::string N = std::to_string(I);
        // Each round adds two components and one connection, so N counts pairs: 312 stands for 624
        // components.
        Components += (I ? "," : "") + std::string(R"({"class": "TVLSineGenerator", "name": "S)") + N +
                      R"("}, {"class": "TVLSpectrumView", "name": "V)" + N + "\"}";
        Connections +=
            (I ? "," : "") + std::string(R"({"from": "S)") + N + R"(:Output", "to": "V)" + N + R"(:Input"})";
    }
    return R"({"class": "TDataModule", "name": "Spectra", "components": [)" + Components +
           R"(], "connections": [)" + Connections + "]}";
}

// One equalizer with N bands.
std::string Bands(int ACount) {
    std::string Items;
    // The index serves as the frequency, so that no two bands are alike: two bands give
    // {"Frequency": 0}, {"Frequency": 1}.
    for (int I = 0; I < ACount; ++I)
        Items += (I ? ", {\"Frequency\": " : "{\"Frequency\": ") + std::to_string(I) + "}";
    return R"({"class": "TDataModule", "name": "Bands", "components": [{"class": "TVLEqualizer", "name": "E",
              "properties": {"Bands": [)" +
           Items + "]}}]}";
}

// Callers build AText before the loop, so generating it is not timed. Everything inside the loop
// is, the freeing of graph, designer and module at the end of each iteration included.
void Open(benchmark::State& AState, const std::string& AText, bool ADiagram) {
    VLRegisterExampleComponents();
    TBLEBasicComponentImages Images;
    for (auto _ : AState) {
        // Declared ahead of the designer and the graph, which are therefore destroyed before the
        // module they work on.
        TModuleRoot Root = ReadModule(AText, "Generated.vmod");
        if (ADiagram) {
            IPtr<TVLERecordingDesigner> Designer = TVLERecordingDesigner::Create(Root.get());
            auto Graph = std::make_unique<TVLEGraph>("/tmp/Generated.pas",
                                                     IPtr<IVLEDesignerInterface>(Designer), &Images);
            // The size itself is dropped; the call is made so that the work of finding it counts
            // as part of opening.
            Graph->GetDrawingSize();
            benchmark::DoNotOptimize(Graph->FProxiesList->GetCount());
        }
    }
    // Complexity() fits the times against this N, which is the argument and not the number of
    // components or bytes.
    AState.SetComplexityN(AState.range(0));
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations() * AText.size()));
}

// Reads the same text as BM_OpenChainDiagram, so the difference between the two is the cost of the
// diagram.
void BM_ReadChain(benchmark::State& AState) {
    Open(AState, FilterChain(static_cast<int>(AState.range(0))), false);
}
void BM_OpenChainDiagram(benchmark::State& AState) {
    Open(AState, FilterChain(static_cast<int>(AState.range(0))), true);
}
void BM_OpenSpectraDiagram(benchmark::State& AState) {
    Open(AState, Spectra(static_cast<int>(AState.range(0))), true);
}
void BM_OpenBandsDiagram(benchmark::State& AState) {
    Open(AState, Bands(static_cast<int>(AState.range(0))), true);
}

// The sizes run are both ends and the powers of 4 between them: 625, 1024, 4096 and 10000.
BENCHMARK(BM_ReadChain)->RangeMultiplier(4)->Range(625, 10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChainDiagram)
    ->RangeMultiplier(4)
    ->Range(625, 10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
// Half the range of the chain, as each N makes two components; both end at 10,000 of them.
BENCHMARK(BM_OpenSpectraDiagram)
    ->RangeMultiplier(4)
    ->Range(312, 5000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBandsDiagram)
    ->RangeMultiplier(4)
    ->Range(256, 4096)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Text is measured with the platform's fonts, which need an application object.
int main(int argc, char** argv) {
    // Qt takes out of argv the options it knows. Shown the program name only, it leaves the
    // benchmark flags alone. It keeps a reference to the count, so QtArgc must outlive
    // Application.
    int QtArgc = 1;
    QGuiApplication Application(QtArgc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is still there besides the program
    // name is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
