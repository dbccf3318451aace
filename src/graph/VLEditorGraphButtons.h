#pragma once

#include "graph/VLEditorGraphObjects.h"

// A button on a box's caption bar; owned by its box, listed (not owned) in the graph's
// FButtonList.
class TVLEButton : public TVLEObject {
public:
    TVLEButton(TVLEGraph* AContainer, const std::string& AName) : TVLEObject(AContainer, AName, false) {}
};

// The button that resizes a pin list; owned by its pin-list group.
class TVLEPinListResizeButton : public TVLEObject {
public:
    explicit TVLEPinListResizeButton(TVLEGraph* AContainer) : TVLEObject(AContainer, "", false) {}
};
