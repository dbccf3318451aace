#pragma once

#include "graph/VLEditorGraphBox.h"

class TVLBasicStateDispatcher;

// The small round box of a state dispatcher.
class TVLEDispatcherProxi : public TVLEBasicProxi {
public:
    TVLEDispatcherProxi(TVLEGraph* AContainer, TVLBasicStateDispatcher* AStateDispatcher);
};

// A label box standing for a pin of another module.
class TVLEProxiLabel : public TVLEBasicProxi {
public:
    explicit TVLEProxiLabel(TVLEGraph* AContainer);
};
