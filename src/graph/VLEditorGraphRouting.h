#pragma once

#include <vector>

#include "platform/framework/VLPinsSync.h"
#include "platform/rtl/Threads.h"
#include "routing/VLERoutingJobs.h"

class TVLEGraph;
class TVLELink;

// One routing job: the link and everything the routing thread needs of it, captured on the main
// thread when the pass is queued. The link is not owned.
class TVLELinkRoutWrapper : public TPFRoutingJob {
public:
    // Main thread; the link has both ends. Indents are the raw stub lengths, not yet fitted.
    explicit TVLELinkRoutWrapper(TVLELink* ALink);

    TVLELink* Link;
};

// The jobs of a pass, in link order; owns them. Guarded by the graph's routing-grid lock.
class TVLELinkRoutWrapperList : public TObject {
public:
    std::vector<TVLELinkRoutWrapper> FItems;

    int32_t GetCount() const { return int32_t(FItems.size()); }
    void Clear() { FItems.clear(); }
};

// The routing thread "Auto Routing" of one graph: sleeps on its wake event and runs one routing
// pass of its owner per signal. Owned by the graph; made with StartNew, freed with Free, which
// terminates and joins it.
class TVLERoutingThread : public TThread {
public:
    explicit TVLERoutingThread(TVLEGraph* AOwner);

    // Sets the flag under the event's mutex, so that a wait never misses it whatever resets of
    // the event happen meanwhile.
    void Terminate() override;

    TVLEGraph* FOwner;
    // Auto-reset: one pass per signal.
    IPtr<IVLEvent> FWakeEvent;

protected:
    void Execute() override;
};
