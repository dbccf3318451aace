#pragma once

#include <memory>
#include <string>

#include "graph/VLEditorGraphLists.h"
#include "graph/VLEditorGraphObjects.h"

class TVLEPinListProxySide;

// The group of a framework pin list inside a component box: its pin points, and an input side
// (left) and an output side (right). This is the part of the group that pin points rely on;
// the group's layout, drawing and resizing complete it. Owned by its box; owns its sides.
class TVLEPinListProxy : public TVLEVisibleObject {
public:
    TVLEPinListProxy(TVLEGraph* AContainer, const std::string& NameBase);
    ~TVLEPinListProxy() override;

    // The group's pin points in order (not owned).
    TVLEPinPointList* GetAllPins() { return &FAllPins; }

    std::unique_ptr<TVLEPinListProxySide> FLeftSide;
    std::unique_ptr<TVLEPinListProxySide> FRightSide;

private:
    TVLEPinPointList FAllPins{false};
};

// One side of a pin-list group; reported as the sub-item under the mouse.
class TVLEPinListProxySide : public TVLEHitTestObject {
public:
    explicit TVLEPinListProxySide(TVLEPinListProxy* APinList);

    TVLEPinListProxy* FPinList;
    bool FInResizing = false;
};
