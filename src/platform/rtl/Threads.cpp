#include "platform/rtl/Threads.h"

#include <pthread.h>

TThread::~TThread() {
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
