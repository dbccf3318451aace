// The diagram of a generated module: building it, and following one connect and one disconnect.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

#include "graph/VLEditorGraphFixture.h"
#include "platform/components/VLExampleComponents.h"

namespace {

// 1,000 components, sine generators and mixers in turn; 1,500 connections from the outputs to
// the mixers' inputs. Opened once and kept for the run.
struct TGeneratedModule {
    static constexpr int ComponentCount = 1000;
    static constexpr int ConnectionCount = 1500;

    // The order matters: components, then connections, then the opening of the module, and only
    // then the designer and the free pair.
    TGeneratedModule() {
        VLRegisterExampleComponents();
        Root.reset(New<TDataModule>(nullptr));
        Root->SetName("Generated");
        for (int I = 0; I < ComponentCount; ++I) {
            if (I % 2 == 0) {
                auto* Sine = New<TVLSineGenerator>(Root.get());
                Sine->SetName("Sine" + std::to_string(I));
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
            // Even components are generators and odd ones mixers, so there are 500 mixers.
            // Connection 0 joins output 0 to mixer 1; connection 1,000 comes back to output 0 but
            // is moved on by 13, to mixer 14, so the pair is not repeated. As 7 and 500 share no
            // factor, the connections spread evenly, three to each mixer.
            const int To = (From * 7 + I / ComponentCount * 13 + 1) % Mixers;
            Outputs[static_cast<size_t>(From)]->ConnectToPin(Inputs[static_cast<size_t>(To)]);
        }
        VLOpenModule(Root.get());
        Designer = TVLERecordingDesigner::Create(Root.get());
        // A free pair for the notices: a new generator and a new mixer.
        auto* Sine = New<TVLSineGenerator>(Root.get());
        Sine->SetName("SineFree");
        auto* Mixer = New<TVLMixer>(Root.get());
        Mixer->SetName("MixerFree");
        FreeSource = &Sine->Output;
        FreeSink = &Mixer->Inputs;
    }

    // Declared first and so destroyed last: the designer is released while the root still exists.
    // The pin pointers below lead into components made under this root.
    std::unique_ptr<TComponent, TFreeDeleter> Root;
    std::vector<TVLBasicPin*> Outputs;
    std::vector<TVLBasicPin*> Inputs;
    IPtr<TVLERecordingDesigner> Designer;
    TVLBasicPin* FreeSource = nullptr;
    TVLBasicPin* FreeSink = nullptr;
};

// Built at the first call and shared by the benchmarks, so each of them must leave the connections
// as it found them.
TGeneratedModule& Module() {
    static TGeneratedModule Instance;
    return Instance;
}

// The graph gets only the address of the images, so the caller declares them before the graph and
// they outlive it.
std::unique_ptr<TVLEGraph> MakeGraph(TBLEBasicComponentImages& AImages) {
    return std::make_unique<TVLEGraph>("/tmp/Generated.pas", IPtr<IVLEDesignerInterface>(Module().Designer),
                                       &AImages);
}

void BM_BuildDiagram(benchmark::State& AState) {
    TBLEBasicComponentImages Images;
    for (auto _ : AState) {
        std::unique_ptr<TVLEGraph> Graph = MakeGraph(Images);
        benchmark::DoNotOptimize(Graph.get());
        AState.PauseTiming();
        AState.counters["boxes"] = Graph->FProxiesList->GetCount();
        AState.counters["links"] = Graph->FLinksList->GetCount();
        // Destroyed here while the clock stands; left to the end of the scope, the destruction
        // would be timed too.
        Graph.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_BuildDiagram)->Unit(benchmark::kMillisecond);

// One framework connect (or disconnect) of a free pair, with the diagram following it.
void BM_Notification(benchmark::State& AState) {
    // The argument picks the timed half: 1 times the connect, 0 the disconnect. The other half
    // runs with the clock paused, so every round starts with the pair unconnected.
    const bool Connect = AState.range(0) == 1;
    TBLEBasicComponentImages Images;
    std::unique_ptr<TVLEGraph> Graph = MakeGraph(Images);
    TGeneratedModule& M = Module();
    const int32_t Links = Graph->FLinksList->GetCount();
    for (auto _ : AState) {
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
    // Each round undoes its own connection, so the link count must end where it began. A
    // difference means the graph missed or doubled a notice, and the timing is reported as an
    // error.
    if (Graph->FLinksList->GetCount() != Links)
        AState.SkipWithError("the diagram lost step with the framework");
}
BENCHMARK(BM_Notification)->Arg(1)->ArgName("connect")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Notification)->Arg(0)->ArgName("disconnect")->Unit(benchmark::kMicrosecond);

}  // namespace

// Text is measured with the platform's fonts, which need an application object.
int main(int argc, char** argv) {
    // Qt is shown the program name alone, which leaves the benchmark flags for Initialize. The
    // count is a variable because QGuiApplication keeps a reference to it.
    int QtArgc = 1;
    QGuiApplication Application(QtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
