#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/rtl/Exceptions.h"

// Lets tests make a named operation fail. An armed name fires once, at the first call after the
// calls it was told to let pass; then it is disarmed. Unarmed checks cost one atomic load.
class TFaultInjector {
public:
    void ThrowOnNext(const std::string& AOperation, int ASkip = 0) {
        std::lock_guard Lock(FMutex);
        FArmed[AOperation] = ASkip;
        FAnyArmed = true;
    }

    // Raises Exception("Injected failure: <name>") when AOperation fires.
    void Check(const std::string& AOperation) {
        if (Fires(AOperation)) throw Exception("Injected failure: " + AOperation);
    }

    // True, once, when AOperation fires: for operations that fail through their result.
    bool Fires(const std::string& AOperation) {
        if (!FAnyArmed) return false;
        std::lock_guard Lock(FMutex);
        const auto It = FArmed.find(AOperation);
        if (It == FArmed.end()) return false;
        if (It->second-- > 0) return false;
        FArmed.erase(It);
        FAnyArmed = !FArmed.empty();
        return true;
    }

    // True while AOperation is armed and has not fired yet.
    bool IsArmed(const std::string& AOperation) {
        std::lock_guard Lock(FMutex);
        return FArmed.count(AOperation) != 0;
    }

    void Clear() {
        std::lock_guard Lock(FMutex);
        FArmed.clear();
        FAnyArmed = false;
    }

private:
    std::mutex FMutex;
    std::map<std::string, int> FArmed;  // name -> calls still to let pass
    std::atomic<bool> FAnyArmed = false;
};
