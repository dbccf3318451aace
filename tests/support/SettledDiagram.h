#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "graph/VLEditorGraph.h"
#include "platform/vcl/Forms.h"

// Handles events until ADone holds; false when it did not within a minute.
inline bool HandleEventsUntil(const std::function<bool()>& ADone) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ADone()) {
        if (std::chrono::steady_clock::now() > Deadline) return false;
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Handles events until the diagram shown has settled: boxes measured and placed, every link
// routed, nothing left that a paint would change. Checked again after ARepaint painted the
// surfaces, since a paint can start another routing pass. False when it did not settle in time.
inline bool HandleEventsUntilSettled(TVLEGraph& AGraph, const std::function<void()>& ARepaint) {
    const auto Settled = [&] {
        if (AGraph.FInRooting || AGraph.FWeNeedCalculateDrawingRect || AGraph.FNeedsModifi) return false;
        for (int32_t I = 0; I < AGraph.FLinksList->GetCount(); ++I)
            if (!AGraph.FLinksList->GetItem(I)->GetPathState().PathUpdated) return false;
        return true;
    };
    return HandleEventsUntil([&] {
        if (!Settled()) return false;
        ARepaint();
        Application->ProcessMessages();
        return Settled();
    });
}
