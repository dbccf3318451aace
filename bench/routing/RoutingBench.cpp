// One full routing pass over small, medium and large scenes, by the optimised grid and by the plain
// reference build. Before anything is timed, both builds route every scene and must give the same
// path for every link; a difference ends the program with a failure.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "RoutingPass.h"
#include "VLEPathFinderReference.h"
#include "routing/VLEPathFinder.h"

namespace {

const std::vector<TRoutingScene>& Scenes() {
    static const std::vector<TRoutingScene> Result{MakeSmallRoutingScene(), MakeMediumRoutingScene(),
                                                   MakeLargeRoutingScene()};
    return Result;
}

void CheckSameRoutes(const TRoutingScene& AScene) {
    const TRoutingPassResult Fast = RunRoutingPass<TPFGrid>(AScene);
    const TRoutingPassResult Plain = RunRoutingPass<reference::TPFGrid>(AScene);
    size_t Found = 0;
    for (size_t I = 0; I < AScene.Links.size(); ++I) {
        if (Fast.Paths[I] != Plain.Paths[I]) {
            std::fprintf(stderr, "FAIL: scene %s, link %zu: the optimised and the reference paths differ\n",
                         AScene.Name.c_str(), I);
            std::exit(1);
        }
        Found += Fast.Paths[I].empty() ? 0 : 1;
    }
    if (Fast.Popped != Plain.Popped || Fast.Pushed != Plain.Pushed) {
        std::fprintf(stderr, "FAIL: scene %s: cells popped %llu/%llu, pushed %llu/%llu (optimised/reference)\n",
                     AScene.Name.c_str(), (unsigned long long)Fast.Popped, (unsigned long long)Plain.Popped,
                     (unsigned long long)Fast.Pushed, (unsigned long long)Plain.Pushed);
        std::exit(1);
    }
    std::printf("scene %-6s %3zu boxes %3zu links, %zu cells: identical paths (%zu found)\n",
                AScene.Name.c_str(), AScene.Boxes.size(), AScene.Links.size(), Fast.Cells, Found);
}

template <class TGrid>
void BM_RoutingPass(benchmark::State& AState, const TRoutingScene* AScene) {
    TRoutingPassResult Last;
    for (auto _ : AState) {
        Last = RunRoutingPass<TGrid>(*AScene);
        benchmark::DoNotOptimize(Last.Paths.data());
    }
    const double Popped = double(Last.Popped);
    AState.counters["popped"] = Popped;
    AState.counters["pushed"] = double(Last.Pushed);
    AState.counters["bytes/cell"] = double(Last.GridBytes) / double(Last.Cells);
    AState.counters["s/pop"] =
        benchmark::Counter(Popped * double(AState.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Prints the console rows, then the two builds side by side per scene.
class TSideBySideReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& ARuns) override {
        ConsoleReporter::ReportRuns(ARuns);
        for (const Run& R : ARuns) FRuns[R.benchmark_name()] = R;
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-8s %14s %14s %9s %12s %12s %12s %11s %11s\n", "scene", "optimised ms", "reference ms",
                    "speed-up", "popped", "pushed", "ns/pop opt", "B/cell opt", "B/cell ref");
        for (const TRoutingScene& S : Scenes()) {
            const Run* Fast = Find("optimised/" + S.Name);
            const Run* Plain = Find("reference/" + S.Name);
            if (Fast == nullptr || Plain == nullptr) continue;
            const double FastMs = Fast->GetAdjustedRealTime();
            const double PlainMs = Plain->GetAdjustedRealTime();
            std::printf("%-8s %14.2f %14.2f %8.1fx %12.0f %12.0f %12.2f %11.1f %11.1f\n", S.Name.c_str(), FastMs,
                        PlainMs, PlainMs / FastMs, Counter(*Fast, "popped"), Counter(*Fast, "pushed"),
                        FastMs * 1e6 / Counter(*Fast, "popped"), Counter(*Fast, "bytes/cell"),
                        Counter(*Plain, "bytes/cell"));
        }
    }

private:
    const Run* Find(const std::string& AName) const {
        auto It = FRuns.find(AName);
        return It == FRuns.end() ? nullptr : &It->second;
    }
    static double Counter(const Run& ARun, const char* AName) { return ARun.counters.at(AName).value; }

    std::map<std::string, Run> FRuns;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const TRoutingScene& S : Scenes()) CheckSameRoutes(S);
    for (const TRoutingScene& S : Scenes()) {
        benchmark::RegisterBenchmark(("optimised/" + S.Name).c_str(), BM_RoutingPass<TPFGrid>, &S)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        auto* Plain = benchmark::RegisterBenchmark(("reference/" + S.Name).c_str(),
                                                   BM_RoutingPass<reference::TPFGrid>, &S);
        Plain->Unit(benchmark::kMillisecond)->UseRealTime();
        if (S.Name != "small") Plain->Iterations(1);
    }
    TSideBySideReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
