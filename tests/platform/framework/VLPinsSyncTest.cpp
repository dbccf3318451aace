#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/framework/VLPins.h"
#include "platform/framework/VLPinsSync.h"

namespace {

// Enters and leaves the section on another thread; hangs (and the test times out) while this
// thread still holds it.
void EnterElsewhere(IVLCriticalSection& ASection) {
    std::thread Other([&] {
        ASection.Enter();
        ASection.Leave();
    });
    Other.join();
}

TEST(VLPinsSync, LockAccessReleasesTheLockWhenTheProcedureRaises) {
    auto Section = TVLCriticalSection::Create();
    TVLLockAccess& Access = Section->GetLockAccess();
    EXPECT_THROW(Access.Execute([] { throw std::runtime_error("boom"); }), std::runtime_error);
    EnterElsewhere(*Section);
    int Runs = 0;
    Access.Execute([&] { ++Runs; });
    EXPECT_EQ(Runs, 1);
    EnterElsewhere(*Section);
}

TEST(VLPinsSync, CriticalSectionIsRecursive) {
    auto Section = TVLCriticalSection::Create();
    Section->Enter();
    Section->GetLockAccess().Execute([&] { Section->Enter(); });
    Section->Leave();
    Section->Leave();
    EnterElsewhere(*Section);
}

TEST(VLPinsSync, GlobalLockIsRecursiveAndGuardsTheRegistries) {
    VLGlobalLock();
    VLGlobalLock();
    EXPECT_GE(VLGetPinCount(), 0);  // a registry read takes the lock again
    std::atomic<bool> Read{false};
    std::thread Reader([&] {
        VLGetPinCount();
        Read = true;
    });
    VLGlobalUnlock();
    EXPECT_FALSE(Read.load());  // still held once
    VLGlobalUnlock();
    Reader.join();
    EXPECT_TRUE(Read.load());
}

struct TEventCase {
    const char* Name;
    int Mode;
    bool Initial;
    void (*Prepare)(IVLEvent&);
    bool FirstWaitPasses;
    bool SecondWaitPasses;
};

// Each wait gives up at once when the event is not signalled.
TEST(VLPinsSync, EventSemantics) {
    const TEventCase Cases[] = {
        {"auto-reset: one wait per signal", 0, false, [](IVLEvent& E) { E.SetEvent(); }, true, false},
        {"binary: two sets are one signal", 0, false,
         [](IVLEvent& E) {
             E.SetEvent();
             E.SetEvent();
         },
         true, false},
        {"a reset drops a pending signal", 0, false,
         [](IVLEvent& E) {
             E.SetEvent();
             E.ResetEvent();
         },
         false, false},
        {"initially signalled", 0, true, [](IVLEvent&) {}, true, false},
        {"unsignalled", 0, false, [](IVLEvent&) {}, false, false},
        {"manual reset stays signalled", 1, false, [](IVLEvent& E) { E.SetEvent(); }, true, true},
    };
    for (const TEventCase& C : Cases) {
        auto Event = TVLEvent::Create(C.Mode, C.Initial);
        C.Prepare(*Event);
        EXPECT_EQ(Event->WaitFor([] { return true; }), C.FirstWaitPasses) << C.Name;
        EXPECT_EQ(Event->WaitFor([] { return true; }), C.SecondWaitPasses) << C.Name;
    }
}

TEST(VLPinsSync, SetEventWakesAWaitingThread) {
    auto Event = TVLEvent::Create(0, false);
    std::thread Waiter([&] { Event->WaitFor(); });
    Event->SetEvent();
    Waiter.join();
    EXPECT_FALSE(Event->WaitFor([] { return true; }));  // the waiter consumed the signal
}

// A terminate request set through Notify survives a reset of the event: the waiter still ends.
TEST(VLPinsSync, ResetCannotSwallowATerminateRequest) {
    auto Event = TVLEvent::Create(0, false);
    bool Terminated = false;  // guarded by the event's mutex
    std::atomic<bool> Signalled{true};
    std::thread Waiter([&] { Signalled = Event->WaitFor([&] { return Terminated; }); });
    Event->Notify([&] { Terminated = true; });
    Event->ResetEvent();
    Waiter.join();
    EXPECT_FALSE(Signalled.load());
}

}  // namespace
