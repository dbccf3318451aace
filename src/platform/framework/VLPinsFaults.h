#pragma once

#include "platform/rtl/Exceptions.h"

// Failure injection for tests of the framework's callers: an armed fault raises
// EVLInjectedFault at the next call of its kind, before that call changes anything, and is
// then disarmed.
enum class TVLFault {
    ConnectToPin,   // TVLBasicPin::ConnectToPin
    DisconnectAll,  // TVLBasicPin / TVLBasicStateDispatcher::DisconnectAll
    Query,          // connection queries of pins and dispatchers, and the registry reads
};

class EVLInjectedFault : public Exception {
public:
    using Exception::Exception;
};

void VLFailNextCall(TVLFault AFault);
// Disarms every fault.
void VLClearFaults();
