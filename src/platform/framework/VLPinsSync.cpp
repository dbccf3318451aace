/*
 * Runs a callback under a critical section, and creates the framework's locks and events, which
 * callers receive as counted interface pointers.
 */
#include "platform/framework/VLPinsSync.h"

void TVLLockAccess::Execute(const std::function<void()>& AProc) {
    FSection.Enter();
    try {
        AProc();
    } catch (...) {
        FSection.Leave();
        throw;
    }
    FSection.Leave();
}

IPtr<IVLCriticalSection> TVLCriticalSection::Create() {
    return IPtr<IVLCriticalSection>(new TVLCriticalSection());
}

IPtr<IVLEvent> TVLEvent::Create(int AMode, bool AInitialState) {
    return IPtr<IVLEvent>(new TVLEvent(AMode, AInitialState));
}
