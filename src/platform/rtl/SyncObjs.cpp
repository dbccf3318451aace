/*
 * Implements the event as a flag guarded by a mutex, with a condition variable that sends waiters
 * back to test it.
 */
#include "platform/rtl/SyncObjs.h"

void TSyncEvent::SetEvent() {
    {
        std::lock_guard Lock(FMutex);
        FSignalled = true;
    }
    FCondition.notify_all();
}

void TSyncEvent::ResetEvent() {
    std::lock_guard Lock(FMutex);
    FSignalled = false;
}

void TSyncEvent::WaitFor() {
    WaitFor([] { return false; });
}

bool TSyncEvent::WaitFor(const std::function<bool()>& AOrElse) {
    std::unique_lock Lock(FMutex);
    for (;;) {
        if (FSignalled) {
            if (!FManualReset) FSignalled = false;
            return true;
        }
        // Runs with FMutex held, so AOrElse must not call this event's own methods. A pending
        // signal wins over it.
        if (AOrElse()) return false;
        FCondition.wait(Lock);
    }
}

void TSyncEvent::Notify(const std::function<void()>& AFn) {
    {
        std::lock_guard Lock(FMutex);
        AFn();
    }
    FCondition.notify_all();
}
