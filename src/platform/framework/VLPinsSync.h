#pragma once

#include <functional>

#include "platform/rtl/Interface.h"
#include "platform/rtl/SyncObjs.h"

// Locks and events of the framework [MT].

// Access to one critical section; lives as long as the section.
class TVLLockAccess {
public:
    explicit TVLLockAccess(TCriticalSection& ASection) : FSection(ASection) {}
    void Enter() { FSection.Enter(); }
    void Leave() { FSection.Leave(); }
    // Runs AProc under the lock; the lock is released also when AProc raises (then rethrown).
    void Execute(const std::function<void()>& AProc);

private:
    TCriticalSection& FSection;
};

class IVLCriticalSection : public virtual IInterface {
public:
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual TVLLockAccess& GetLockAccess() = 0;
};

// A recursive lock behind IVLCriticalSection.
class TVLCriticalSection : public TInterfacedObject, public IVLCriticalSection {
public:
    static IPtr<IVLCriticalSection> Create();

    void Enter() override { FSection.Enter(); }
    void Leave() override { FSection.Leave(); }
    TVLLockAccess& GetLockAccess() override { return FAccess; }

protected:
    TVLCriticalSection() = default;

private:
    TCriticalSection FSection;
    TVLLockAccess FAccess{FSection};
};

class IVLEvent : public virtual IInterface {
public:
    virtual void SetEvent() = 0;
    virtual void ResetEvent() = 0;
    // Waits, without time-out, until signalled.
    virtual void WaitFor() = 0;
    // Waits until signalled (True) or AOrElse holds (False); see TSyncEvent.
    virtual bool WaitFor(const std::function<bool()>& AOrElse) = 0;
    // Runs AFn under the event's mutex and wakes the waiters (how a terminate flag is set).
    virtual void Notify(const std::function<void()>& AFn) = 0;
};

// Mode 0: auto-reset (one wait per signal); any other mode: manual reset. Binary either way.
class TVLEvent : public TInterfacedObject, public IVLEvent {
public:
    static IPtr<IVLEvent> Create(int AMode, bool AInitialState);

    void SetEvent() override { FEvent.SetEvent(); }
    void ResetEvent() override { FEvent.ResetEvent(); }
    void WaitFor() override { FEvent.WaitFor(); }
    bool WaitFor(const std::function<bool()>& AOrElse) override { return FEvent.WaitFor(AOrElse); }
    void Notify(const std::function<void()>& AFn) override { FEvent.Notify(AFn); }

protected:
    TVLEvent(int AMode, bool AInitialState) : FEvent(AMode != 0, AInitialState) {}

private:
    TSyncEvent FEvent;
};
