#pragma once

// Failures of file writes for tests: every step of a whole-file save made to fail in turn
// through the file seam, and a real limit on the size of the files this process writes.

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/Files.h"

// The steps of a save that the file seam can make fail.
inline const char* const FileSteps[] = {"unlink", "open",  "chmod", "write", "read",
                                        "fsync",  "close", "link",  "rename"};

// Runs ASave once for each call of each step that one save makes, with that call failing:
// AReset restores the files first, ASave gets a trace naming the fault ("rename #2") and
// AExtraFaults are armed as well (with no skip). Returns the faults injected per step.
inline std::map<std::string, int> ForEachFileFault(const std::function<void()>& AReset,
                                                   const std::function<void(const std::string&)>& ASave,
                                                   const std::vector<std::string>& AExtraFaults = {}) {
    std::map<std::string, int> Injected;
    for (const char* Step : FileSteps) {
        for (int Skip = 0;; ++Skip) {
            AReset();
            for (const std::string& Extra : AExtraFaults)
                if (Extra != Step) FileFaults().ThrowOnNext(Extra);
            FileFaults().ThrowOnNext(Step, Skip);
            ASave(std::string(Step) + " #" + std::to_string(Skip + 1));
            const bool Fired = !FileFaults().IsArmed(Step);
            FileFaults().Clear();
            if (!Fired) break;
            ++Injected[Step];
        }
    }
    return Injected;
}

// While it lives, files this process writes cannot grow past ABytes: a write that would pass
// the limit writes what fits, and the next fails with EFBIG (SIGXFSZ is ignored meanwhile).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t ABytes) {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Limited = FOld;
        Limited.rlim_cur = ABytes;
        ::setrlimit(RLIMIT_FSIZE, &Limited);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = SIG_DFL;
};
