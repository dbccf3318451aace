#pragma once

#include <cstdint>
#include <memory>

#include "graph/VLEditorGraphLists.h"

class TVLEComponent;
class TVLEPinListList;
class TVLEPinListProxy;
class TVLEPropertyList;

// The containers of the objects inside a component box, a property group or a pin-list group.
// Plain objects owned by that box or group. A pin point filed in a kind list is also in FAllPins,
// in the box's list of all pins and in FAllInnerObjects (what the owner draws).

// Pin points by kind. The kind lists own their points only when made with ObjectOwner; a box
// frees its points itself before its container goes, so no list frees a point still listed
// elsewhere.
class TVLEBasicPinsInnerObjects : public TObject {
public:
    TVLEBasicPinsInnerObjects(TVLEPinPointList* AComponentAllPins, bool ObjectOwner);
    ~TVLEBasicPinsInnerObjects() override;

    // The kind list of a pin type (0 source .. 3 state); nullptr for another type.
    TVLEPinPointListEx* KindList(int32_t APinType);
    // Takes APinPoint out of the first kind list that holds it, in the order source, sink,
    // multi-sink, state (and with it out of the lists they are chained to).
    bool ExtractFromKindLists(TVLEPinProxyPoint* APinPoint);

    std::unique_ptr<TVLEVisibleObjectsList> FAllInnerObjects;
    std::unique_ptr<TVLEPinPointListEx> FAllPins;
    std::unique_ptr<TVLEPinPointListEx> FSourcePins;
    std::unique_ptr<TVLEPinPointListEx> FSinkPins;
    std::unique_ptr<TVLEPinPointListEx> FMultiSinkPins;
    std::unique_ptr<TVLEPinPointListEx> FStatePins;
};

// Held by pin-list groups and their sides: also the box's list of all pins.
class TVLEBasicInnerObjects : public TVLEBasicPinsInnerObjects {
public:
    TVLEBasicInnerObjects(TVLEPinPointList* AComponentAllPins, bool ObjectOwner)
        : TVLEBasicPinsInnerObjects(AComponentAllPins, ObjectOwner), FAllComponentPins(AComponentAllPins) {}

    TVLEPinPointList* FAllComponentPins;
};

// Held by component boxes and property groups: pin-list groups, property groups, buttons (owned)
// and nested component boxes (not owned).
class TVLEInnerObjects : public TVLEBasicInnerObjects {
public:
    TVLEInnerObjects(TVLEComponent* AComponent, TVLEPinPointList* AComponentAllPins, bool ObjectOwner);
    ~TVLEInnerObjects() override;

    std::unique_ptr<TVLEPinListList> FPinLists;
    std::unique_ptr<TVLEPropertyList> FPropertyList;
    std::unique_ptr<TVLEButtonList> FButtonList;
    std::unique_ptr<TVLEComponentsList> FComponentList;
};

// Pin-list groups made for pin lists without a name, not yet placed; owning.
class TVLEUnassignedPinListList : public TVLEBasicList<TVLEPinListProxy> {
public:
    TVLEUnassignedPinListList() : TVLEBasicList(true) {}
};

// A component box's own container: also what is not placed yet. Pin points made for new pins
// wait in FUnassignedPins (not owned) until the box assigns them to a group or kind list.
class TVLEComponentInnerObjects : public TVLEInnerObjects {
public:
    using TVLEInnerObjects::TVLEInnerObjects;
    ~TVLEComponentInnerObjects() override;

    std::unique_ptr<TVLEPinPointList> FUnassignedPins = std::make_unique<TVLEPinPointList>(false);
    std::unique_ptr<TVLEUnassignedPinListList> FUnassignedPinLists =
        std::make_unique<TVLEUnassignedPinListList>();
};
