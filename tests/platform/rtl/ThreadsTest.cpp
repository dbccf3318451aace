#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/rtl/SyncObjs.h"
#include "platform/rtl/Threads.h"

namespace {

// Waits for work until terminated; Terminate sets the flag under the event's mutex, so a
// reset of the event cannot swallow the wake-up.
class TWorker : public TThread {
public:
    TWorker() : TThread("Worker") {}
    void Terminate() override {
        FEvent.Notify([this] { TThread::Terminate(); });
    }
    void Post() { FEvent.SetEvent(); }
    std::atomic<int> Done{0};
    TSyncEvent Finished{true, false};

protected:
    void Execute() override {
        while (!GetTerminated()) {
            if (FEvent.WaitFor([this] { return GetTerminated(); })) {
                ++Done;
                Finished.SetEvent();
            }
        }
    }

private:
    TSyncEvent FEvent{false, false};
};

TEST(Threads, WorkerRunsPostedWorkAndEndsOnFree) {
    auto* Worker = TThread::StartNew<TWorker>();
    EXPECT_EQ(Worker->GetThreadName(), "Worker");
    Worker->Post();
    Worker->Finished.WaitFor();
    EXPECT_EQ(Worker->Done.load(), 1);
    Free(Worker);  // terminates and joins
}

class TFailing : public TThread {
protected:
    void Execute() override { throw std::runtime_error("failed"); }
};

TEST(Threads, WaitForIsIdempotentAndKeepsTheFatalException) {
    auto* Thread = TThread::StartNew<TFailing>();
    Thread->WaitFor();
    Thread->WaitFor();
    EXPECT_TRUE(Thread->GetFatalException() != nullptr);
    Free(Thread);
}

TEST(Threads, ThreadNeverStartedFreesAtOnce) {
    Free(New<TFailing>());
}

TEST(Threads, CriticalSectionIsRecursive) {
    TCriticalSection Section;
    Section.Enter();
    EXPECT_TRUE(Section.TryEnter());
    Section.Leave();
    Section.Leave();
    std::atomic<bool> Got{false};
    std::thread Other([&] {
        Got = Section.TryEnter();
        if (Got) Section.Leave();
    });
    Other.join();
    EXPECT_TRUE(Got.load());
}

// The priority a thread is given follows the nice limit, whoever runs the test: a thread at nice 10
// is refused anything higher under a limit of 0 and goes to nice 5 (20 - 15) under a limit of 15.
TEST(Threads, RaisingThePriorityGoesAsHighAsTheNiceLimitAllowsAndNoHigher) {
    rlimit Saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NICE, &Saved), 0);
    const auto NiceOfThisThread = [] { return getpriority(PRIO_PROCESS, id_t(gettid())); };
    const int Before = NiceOfThisThread();
    if (Before > 10) GTEST_SKIP() << "the tests run at nice " << Before;
    const auto SetSoftLimit = [&](rlim_t AValue) {
        rlimit Limit = Saved;
        Limit.rlim_cur = AValue;
        if (Limit.rlim_max != RLIM_INFINITY && Limit.rlim_max < AValue) Limit.rlim_max = AValue;
        return setrlimit(RLIMIT_NICE, &Limit) == 0;
    };
    std::thread Other([&] {
        ASSERT_EQ(setpriority(PRIO_PROCESS, id_t(gettid()), 10), 0);
        if (SetSoftLimit(0)) {
            EXPECT_FALSE(TThread::RaiseCurrentThreadPriority());
            EXPECT_EQ(NiceOfThisThread(), 10);
        }
        // Raising the hard limit needs privileges; without them the refusal above is the test.
        if (SetSoftLimit(15)) {
            EXPECT_TRUE(TThread::RaiseCurrentThreadPriority());
            EXPECT_EQ(NiceOfThisThread(), 5);
            // Already as high as allowed.
            EXPECT_FALSE(TThread::RaiseCurrentThreadPriority());
        }
    });
    Other.join();
    setrlimit(RLIMIT_NICE, &Saved);
    // Only the thread that asked changed.
    EXPECT_EQ(NiceOfThisThread(), Before);
}

}  // namespace
