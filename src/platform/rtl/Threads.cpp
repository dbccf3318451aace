/*
 * Runs Execute on a std::thread that Start launches once. Run keeps an exception that escapes
 * Execute for GetFatalException, and WaitFor joins under FJoinMutex, so concurrent callers cannot
 * join twice.
 */
#include "platform/rtl/Threads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

TThread::~TThread() {
    // Sets the flag directly, since overrides of Terminate in derived classes are no longer
    // reachable here.
    FTerminated.store(true);
    WaitFor();
}

void TThread::BeforeDestruction() {
    Terminate();
    WaitFor();
}

void TThread::Start() {
    std::call_once(FStartOnce, [this] { FThread = std::thread([this] { Run(); }); });
}

void TThread::WaitFor() {
    std::lock_guard Lock(FJoinMutex);
    // A thread joining itself would deadlock or throw, so a call from Execute returns at once.
    if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id()) FThread.join();
}

void TThread::Run() {
    if (!FName.empty()) pthread_setname_np(pthread_self(), FName.substr(0, 15).c_str());
    try {
        Execute();
    } catch (...) {
        FFatalException = std::current_exception();
    }
}

bool TThread::RaiseCurrentThreadPriority() {
    rlimit Limit{};
    if (getrlimit(RLIMIT_NICE, &Limit) != 0) return false;
    // RLIMIT_NICE n lets a thread go down to nice 20 - n.
    const int32_t Lowest =
        Limit.rlim_cur == RLIM_INFINITY || Limit.rlim_cur >= 40 ? -20 : 20 - int32_t(Limit.rlim_cur);
    // On Linux a thread id names one thread, so only the calling thread changes.
    const id_t Self = id_t(gettid());
    // -1 is also a valid nice value, so only errno shows a failure.
    errno = 0;
    const int32_t Now = getpriority(PRIO_PROCESS, Self);
    if (errno != 0 || Lowest >= Now) return false;
    return setpriority(PRIO_PROCESS, Self, Lowest) == 0;
}
