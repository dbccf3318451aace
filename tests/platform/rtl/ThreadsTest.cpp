#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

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

}  // namespace
