#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "platform/rtl/Object.h"

// A thread object over std::thread [MT]. Execute runs on the new thread once Start is called;
// the class's factory calls Start after full construction (StartNew does both), so Execute
// never sees a half-made object. Free (BeforeDestruction) terminates and waits while the
// derived object is whole; the destructor repeats both as a safety net.
class TThread : public TObject {
public:
    ~TThread() override;
    void BeforeDestruction() override;

    template <class T, class... A>
    static T* StartNew(A&&... AArgs) {
        T* Result = New<T>(static_cast<A&&>(AArgs)...);
        Result->Start();
        return Result;
    }

    // Starts the thread; later calls do nothing.
    void Start();
    // Asks Execute to end; an override that also wakes the thread calls this one first.
    virtual void Terminate() { FTerminated.store(true); }
    bool GetTerminated() const noexcept { return FTerminated.load(); }
    // Joins the thread; idempotent, and immediate for a thread never started.
    void WaitFor();
    const std::string& GetThreadName() const noexcept { return FName; }
    // The exception that ended Execute, if any (read after WaitFor).
    std::exception_ptr GetFatalException() const { return FFatalException; }

    // Raises the calling thread to the highest priority the process's limits give a normal user:
    // the lowest nice value that RLIMIT_NICE allows, never below -20 and never lower than now.
    // False when no higher priority is allowed or the request was refused; the thread then runs
    // on as it was.
    static bool RaiseCurrentThreadPriority();

protected:
    // AName is shown by debuggers (the first 15 bytes).
    explicit TThread(std::string AName = {}) : FName(std::move(AName)) {}
    virtual void Execute() = 0;

private:
    void Run();

    std::string FName;
    std::atomic<bool> FTerminated{false};
    std::once_flag FStartOnce;
    std::mutex FJoinMutex;
    std::thread FThread;
    std::exception_ptr FFatalException;
};
