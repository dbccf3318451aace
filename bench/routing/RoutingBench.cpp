// One full routing pass over each checked scene by the optimised grid. Before anything is timed,
// every scene is routed once and its paths must hash to what the plain reference build gave, as
// recorded by make bench-reference in RoutingReference.txt; a difference or a missing record ends
// the program with a failure. The reference figures in the table come from that record.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "RoutingPass.h"
#include "RoutingReferenceRecord.h"
#include "routing/VLEPathFinder.h"

namespace {

// Built on the first call and then shared: SelectScenes trims this same vector, and main hands the
// benchmarks pointers to its elements. It must therefore not grow, shrink or be reordered once a
// pass is registered.
std::vector<TRoutingScene>& Scenes() {
    static std::vector<TRoutingScene> Result = MakeCheckedRoutingScenes();
    return Result;
}

// Read once, on the first call. Finalize looks scenes up here with at(), which cannot throw
// because CheckSameRoutes has already ended the program for a scene without a record.
const std::map<std::string, TRoutingReferenceRecord>& References() {
    static const std::map<std::string, TRoutingReferenceRecord> Result =
        ReadRoutingReference(VELTER_ROUTING_REFERENCE_FILE);
    return Result;
}

// --scenes=small,medium keeps only the named scenes.
void SelectScenes(int& AArgc, char** AArgv) {
    const std::string Flag = "--scenes=";
    for (int I = 1; I < AArgc; ++I) {
        const std::string Arg = AArgv[I];
        if (Arg.rfind(Flag, 0) != 0) continue;
        // Commas around both the list and each name force whole-name matches: --scenes=pinless2
        // gives ",pinless2,", which does not contain ",pinless,", so the scene pinless is dropped.
        const std::string Names = "," + Arg.substr(Flag.size()) + ",";
        std::erase_if(Scenes(), [&](const TRoutingScene& S) {
            return Names.find("," + S.Name + ",") == std::string::npos;
        });
        // Closes the gap left by the flag, so that benchmark::Initialize, which runs next, does
        // not see it. The function then returns, so a second --scenes flag has no effect.
        for (int J = I; J + 1 < AArgc; ++J)
            AArgv[J] = AArgv[J + 1];
        --AArgc;
        return;
    }
}

// Never returning is what lets CheckSameRoutes use the iterator straight after its missing-record
// test.
[[noreturn]] void Fail(const TRoutingScene& AScene, const std::string& AWhat) {
    std::fprintf(stderr, "FAIL: scene %s: %s\n", AScene.Name.c_str(), AWhat.c_str());
    std::exit(1);
}

void CheckSameRoutes(const TRoutingScene& AScene) {
    const auto It = References().find(AScene.Name);
    if (It == References().end()) Fail(AScene, "no reference recorded (make bench-reference)");
    const TRoutingPassResult Fast = RunRoutingPass<TPFGrid>(AScene);
    // Only the link count and the route points decide. The popped and pushed counts are not
    // compared, so a grid that searches less passes as long as every point and direction is equal.
    if (It->second.Links != AScene.Links.size() || It->second.Digest != RoutingPathsDigest(Fast))
        Fail(AScene, "the paths differ from the recorded reference");
    size_t Found = 0;
    for (const auto& Path : Fast.Paths)
        Found += Path.empty() ? 0 : 1;
    std::printf("scene %-9s %3zu boxes %3zu links %7zu cells: paths as the reference (%zu found)\n",
                AScene.Name.c_str(), AScene.Boxes.size(), AScene.Links.size(), Fast.Cells, Found);
    std::fflush(stdout);
}

// These are the figures of a single pass, not totals over the iterations. Finalize reads "popped"
// and "grid B/cell" back by name, so the names must stay the same in both places.
void SetCounters(benchmark::State& AState, const TRoutingPassResult& AResult) {
    AState.counters["popped"] = double(AResult.Popped);
    AState.counters["pushed"] = double(AResult.Pushed);
    AState.counters["grid B/cell"] = double(AResult.GridBytes) / double(AResult.Cells);
    AState.counters["search B/cell"] = double(AResult.SearchBytes) / double(AResult.Cells);
}

void BM_Pass(benchmark::State& AState, const TRoutingScene* AScene) {
    TRoutingPassResult Last;
    for (auto _ : AState) {
        // Each assignment releases the previous iteration's paths within the timed loop. The
        // result is kept outside the loop because the counters are taken from the last pass.
        Last = RunRoutingPass<TPFGrid>(*AScene);
        benchmark::DoNotOptimize(Last.Paths.data());
    }
    SetCounters(AState, Last);
}

// A box of the large scene moved by two cells: the whole pass the routing thread then runs, from
// building the grid to the last link routed.
void BM_MoveOneBox(benchmark::State& AState) {
    // A scene of its own, so that moving the box leaves the shared scenes alone. The pins follow
    // the box, since PinX and PinY compute their positions from it.
    TRoutingScene Scene = MakeLargeRoutingScene();
    TRoutingBox& Box = Scene.Boxes[Scene.Boxes.size() / 2];
    for (auto _ : AState) {
        Box.X += 32;
        const TRoutingPassResult R = RunRoutingPass<TPFGrid>(Scene);
        benchmark::DoNotOptimize(R.Paths.data());
        // Moving the box back makes every iteration route the same scene instead of letting the
        // box drift 32 pixels further each time.
        Box.X -= 32;
    }
}

// Prints the console rows, then per scene the optimised pass beside the recorded reference.
class TSideBySideReporter : public benchmark::ConsoleReporter {
public:
    TSideBySideReporter() : ConsoleReporter(OO_Tabular) {}

    // Runs are kept by function name for the table in Finalize; a later run of the same name
    // replaces the earlier one.
    void ReportRuns(const std::vector<Run>& ARuns) override {
        ConsoleReporter::ReportRuns(ARuns);
        for (const Run& R : ARuns)
            FRuns[R.run_name.function_name] = R;
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-9s %10s %10s %8s %11s %11s %8s %8s %9s %9s\n", "scene", "optimised", "reference",
                    "speed-up", "popped", "popped", "ns/pop", "ns/pop", "grid B/c", "grid B/c");
        std::printf("%-9s %10s %10s %8s %11s %11s %8s %8s %9s %9s\n", "", "ms/pass", "ms/pass", "", "opt",
                    "ref", "opt", "ref", "opt", "ref");
        for (const TRoutingScene& S : Scenes()) {
            const auto It = FRuns.find("pass/" + S.Name);
            // A scene whose pass was filtered out on the command line has no run and gets no row.
            if (It == FRuns.end()) continue;
            const Run& Fast = It->second;
            const TRoutingReferenceRecord& Plain = References().at(S.Name);
            // In milliseconds, because the passes are registered with kMillisecond; the ns/pop
            // columns rely on it. A pass of 12 ms with 40000 cells popped gives 12 * 1e6 / 40000 =
            // 300 ns.
            const double FastMs = Fast.GetAdjustedRealTime();
            const double PlainMs = Plain.Seconds * 1e3;
            const double Popped = Fast.counters.at("popped").value;
            std::printf("%-9s %10.1f %10.1f %7.1fx %11.0f %11llu %8.1f %8.1f %9.1f %9.1f\n", S.Name.c_str(),
                        FastMs, PlainMs, PlainMs / FastMs, Popped, (unsigned long long)Plain.Popped,
                        FastMs * 1e6 / Popped, PlainMs * 1e6 / double(Plain.Popped),
                        Fast.counters.at("grid B/cell").value, Plain.GridBytesPerCell);
        }
    }

private:
    std::map<std::string, Run> FRuns;
};

}  // namespace

// The scenes are selected first, so that checking, registration and the final table all cover the
// same set. All checks finish before the first benchmark is registered.
int main(int argc, char** argv) {
    SelectScenes(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const TRoutingScene& S : Scenes())
        CheckSameRoutes(S);
    for (const TRoutingScene& S : Scenes())
        benchmark::RegisterBenchmark(("pass/" + S.Name).c_str(), BM_Pass, &S)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    // BM_MoveOneBox builds its own large scene, so without this test it would run even when
    // --scenes leaves "large" out.
    if (std::any_of(Scenes().begin(), Scenes().end(),
                    [](const TRoutingScene& S) { return S.Name == "large"; }))
        benchmark::RegisterBenchmark("latency/move-one-box-large", BM_MoveOneBox)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    TSideBySideReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return 0;
}
