#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

// Thread synchronisation of the class library [MT].

// A recursive lock: the owning thread may enter again and must leave as often.
class TCriticalSection {
public:
    void Enter() { FMutex.lock(); }
    void Leave() { FMutex.unlock(); }
    bool TryEnter() { return FMutex.try_lock(); }

private:
    std::recursive_mutex FMutex;
};

// A binary event. Setting a signalled event adds nothing; in auto-reset mode each completed
// wait consumes the signal, so one wait passes per signal; a reset drops a pending signal.
class TSyncEvent {
public:
    TSyncEvent(bool AManualReset, bool AInitialState)
        : FManualReset(AManualReset), FSignalled(AInitialState) {}

    void SetEvent();
    void ResetEvent();
    // Waits without time-out until the event is signalled.
    void WaitFor();
    // Waits until the event is signalled (True, the signal consumed in auto-reset mode) or
    // AOrElse holds (False). AOrElse is tested under the event's mutex, so a flag that Notify
    // sets is never missed, whatever resets happen meanwhile.
    bool WaitFor(const std::function<bool()>& AOrElse);
    // Runs AFn under the event's mutex, then wakes every waiter to test its predicate again.
    void Notify(const std::function<void()>& AFn);

private:
    std::mutex FMutex;
    std::condition_variable FCondition;
    const bool FManualReset;
    bool FSignalled;
};
