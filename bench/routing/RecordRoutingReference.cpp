// Routes every checked scene with the plain reference build and writes what it gave to the file
// named on the command line. The large scene alone takes about twenty minutes, so the scenes run
// side by side on two threads; --scenes=a,b records only those and keeps the other records.

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RoutingPass.h"
#include "RoutingReferenceRecord.h"
#include "VLEPathFinderReference.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: record_routing_reference FILE [--scenes=a,b]\n");
        return 2;
    }
    const std::string FileName = argv[1];
    std::string Only;
    if (argc > 2 && std::string(argv[2]).rfind("--scenes=", 0) == 0)
        Only = "," + std::string(argv[2] + 9) + ",";
    std::vector<TRoutingScene> Scenes = MakeCheckedRoutingScenes();
    if (!Only.empty())
        std::erase_if(Scenes, [&](const TRoutingScene& S) {
            return Only.find("," + S.Name + ",") == std::string::npos;
        });
    std::map<std::string, TRoutingReferenceRecord> Records =
        Only.empty() ? std::map<std::string, TRoutingReferenceRecord>{} : ReadRoutingReference(FileName);

    std::mutex Lock;
    size_t Next = 0;
    const auto Work = [&] {
        for (;;) {
            size_t I;
            {
                const std::lock_guard<std::mutex> Guard(Lock);
                if (Next == Scenes.size()) return;
                I = Next++;
            }
            const TRoutingScene& S = Scenes[I];
            const auto Start = std::chrono::steady_clock::now();
            const TRoutingPassResult R = RunRoutingPass<reference::TPFGrid>(S);
            const double Seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
            const std::lock_guard<std::mutex> Guard(Lock);
            Records[S.Name] = {RoutingPathsDigest(R),
                               S.Links.size(),
                               R.Popped,
                               R.Pushed,
                               Seconds,
                               double(R.GridBytes) / double(R.Cells)};
            std::printf("%-9s %9.1f ms/pass %12llu popped %12llu pushed %8.1f ns/pop\n", S.Name.c_str(),
                        Seconds * 1e3, (unsigned long long)R.Popped, (unsigned long long)R.Pushed,
                        Seconds * 1e9 / double(R.Popped));
            std::fflush(stdout);
        }
    };
    // The large scene is listed early, so it starts at once and the others share the remaining threads.
    std::vector<std::thread> Threads;
    for (int T = 0; T < 2; ++T)
        Threads.emplace_back(Work);
    for (std::thread& T : Threads)
        T.join();
    if (!WriteRoutingReference(FileName, Records)) {
        std::fprintf(stderr, "cannot write %s\n", FileName.c_str());
        return 1;
    }
    return 0;
}
