// One full routing pass over small, medium and large scenes, by the optimised grid and by the plain
// reference build. Before anything is timed, both builds route every scene and must give the same
// path for every link; a difference ends the program with a failure. A reference pass of the large
// scene takes minutes, so each reference build is timed once, in that check, and reported as one
// iteration; the optimised build is timed by the benchmark loop.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "RoutingPass.h"
#include "VLEPathFinderReference.h"
#include "routing/VLEPathFinder.h"

namespace {

std::vector<TRoutingScene>& Scenes() {
    static std::vector<TRoutingScene> Result{MakeSmallRoutingScene(), MakeMediumRoutingScene(),
                                             MakeLargeRoutingScene()};
    return Result;
}

// --scenes=small,medium keeps only the named scenes (the large one takes most of a run).
void SelectScenes(int& AArgc, char** AArgv) {
    const std::string Flag = "--scenes=";
    for (int I = 1; I < AArgc; ++I) {
        const std::string Arg = AArgv[I];
        if (Arg.rfind(Flag, 0) != 0) continue;
        const std::string Names = "," + Arg.substr(Flag.size()) + ",";
        std::erase_if(Scenes(), [&](const TRoutingScene& S) {
            return Names.find("," + S.Name + ",") == std::string::npos;
        });
        for (int J = I; J + 1 < AArgc; ++J)
            AArgv[J] = AArgv[J + 1];
        --AArgc;
        return;
    }
}

struct TTimedPass {
    TRoutingPassResult Result;
    double Seconds = 0;
};

std::map<std::string, TTimedPass>& ReferencePasses() {
    static std::map<std::string, TTimedPass> Result;
    return Result;
}

[[noreturn]] void Fail(const TRoutingScene& AScene, const std::string& AWhat) {
    std::fprintf(stderr, "FAIL: scene %s: %s\n", AScene.Name.c_str(), AWhat.c_str());
    std::exit(1);
}

void CheckSameRoutes(const TRoutingScene& AScene) {
    const TRoutingPassResult Fast = RunRoutingPass<TPFGrid>(AScene);
    const auto Start = std::chrono::steady_clock::now();
    TTimedPass Plain{RunRoutingPass<reference::TPFGrid>(AScene), 0};
    Plain.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    size_t Found = 0;
    for (size_t I = 0; I < AScene.Links.size(); ++I) {
        if (Fast.Paths[I] != Plain.Result.Paths[I])
            Fail(AScene, "link " + std::to_string(I) + ": the optimised and the reference paths differ");
        Found += Fast.Paths[I].empty() ? 0 : 1;
    }
    if (Fast.Popped != Plain.Result.Popped || Fast.Pushed != Plain.Result.Pushed)
        Fail(AScene, "the builds popped or pushed a different number of cells");
    std::printf("scene %-6s %3zu boxes %3zu links %7zu cells: identical paths (%zu found)\n",
                AScene.Name.c_str(), AScene.Boxes.size(), AScene.Links.size(), Fast.Cells, Found);
    std::fflush(stdout);
    ReferencePasses()[AScene.Name] = std::move(Plain);
}

void SetCounters(benchmark::State& AState, const TRoutingPassResult& AResult) {
    AState.counters["popped"] = double(AResult.Popped);
    AState.counters["pushed"] = double(AResult.Pushed);
    AState.counters["grid B/cell"] = double(AResult.GridBytes) / double(AResult.Cells);
    AState.counters["search B/cell"] = double(AResult.SearchBytes) / double(AResult.Cells);
    AState.counters["s/pop"] = benchmark::Counter(double(AResult.Popped) * double(AState.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OptimisedPass(benchmark::State& AState, const TRoutingScene* AScene) {
    TRoutingPassResult Last;
    for (auto _ : AState) {
        Last = RunRoutingPass<TPFGrid>(*AScene);
        benchmark::DoNotOptimize(Last.Paths.data());
    }
    SetCounters(AState, Last);
}

void BM_ReferencePass(benchmark::State& AState, const TRoutingScene* AScene) {
    const TTimedPass& Pass = ReferencePasses().at(AScene->Name);
    for (auto _ : AState)
        AState.SetIterationTime(Pass.Seconds);
    SetCounters(AState, Pass.Result);
}

// Prints the console rows, then the two builds side by side per scene.
class TSideBySideReporter : public benchmark::ConsoleReporter {
public:
    TSideBySideReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& ARuns) override {
        ConsoleReporter::ReportRuns(ARuns);
        for (const Run& R : ARuns)
            FRuns[R.run_name.function_name] = R;
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-7s %12s %12s %8s %11s %11s %9s %9s %11s %11s %11s\n", "scene", "optimised",
                    "reference", "speed-up", "popped", "pushed", "ns/pop", "ns/pop", "grid B/cell",
                    "grid B/cell", "search B/c");
        std::printf("%-7s %12s %12s %8s %11s %11s %9s %9s %11s %11s %11s\n", "", "ms/pass", "ms/pass", "",
                    "/pass", "/pass", "opt", "ref", "opt", "ref", "opt");
        for (const TRoutingScene& S : Scenes()) {
            const Run* Fast = Find("optimised/" + S.Name);
            const Run* Plain = Find("reference/" + S.Name);
            if (Fast == nullptr || Plain == nullptr) continue;
            const double FastMs = Fast->GetAdjustedRealTime();
            const double PlainMs = Plain->GetAdjustedRealTime();
            const double Popped = Counter(*Fast, "popped");
            std::printf("%-7s %12.1f %12.1f %7.1fx %11.0f %11.0f %9.1f %9.1f %11.1f %11.1f %11.1f\n",
                        S.Name.c_str(), FastMs, PlainMs, PlainMs / FastMs, Popped, Counter(*Fast, "pushed"),
                        FastMs * 1e6 / Popped, PlainMs * 1e6 / Popped, Counter(*Fast, "grid B/cell"),
                        Counter(*Plain, "grid B/cell"), Counter(*Fast, "search B/cell"));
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
    SelectScenes(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const TRoutingScene& S : Scenes())
        CheckSameRoutes(S);
    for (const TRoutingScene& S : Scenes()) {
        benchmark::RegisterBenchmark(("optimised/" + S.Name).c_str(), BM_OptimisedPass, &S)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("reference/" + S.Name).c_str(), BM_ReferencePass, &S)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    TSideBySideReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
