#pragma once

#include <mutex>
#include <set>
#include <string>

#include "platform/rtl/Exceptions.h"

// Lets tests make the next call of a named operation fail. Each armed name fires once.
class TFaultInjector {
public:
    void ThrowOnNext(const std::string& AOperation) {
        std::lock_guard Lock(FMutex);
        FArmed.insert(AOperation);
    }

    // Raises Exception("Injected failure: <name>") when AOperation is armed, and disarms it.
    void Check(const std::string& AOperation) {
        std::lock_guard Lock(FMutex);
        if (FArmed.erase(AOperation) != 0) throw Exception("Injected failure: " + AOperation);
    }

private:
    std::mutex FMutex;
    std::set<std::string> FArmed;
};
