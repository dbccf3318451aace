#pragma once

// How the class library's event loop runs a handler: an exception it raises is reported as a
// warning and discarded, and the loop goes on.

#include <exception>

#include <QtGlobal>

template <class F>
void GuardHandler(const char* AKind, F&& AHandler) noexcept {
    try {
        AHandler();
    } catch (const std::exception& E) {
        qWarning("Exception in %s: %s", AKind, E.what());
    } catch (...) {
        qWarning("Exception in %s", AKind);
    }
}
