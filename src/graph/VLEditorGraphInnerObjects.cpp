/*
 * Builds and takes down the lists of one container and finds the list for a pin point's kind. Each
 * kind list is constructed on FAllPins, which is itself chained to the list the caller passes in,
 * so filing a point by kind reaches the whole chain. The lists refer to each other by raw pointer,
 * so every destructor here releases them in a fixed order, users first.
 */
#include "graph/VLEditorGraphInnerObjects.h"

#include "graph/VLEditorGraph.h"

TVLEBasicPinsInnerObjects::TVLEBasicPinsInnerObjects(TVLEPinPointList* AComponentAllPins, bool ObjectOwner)
    : FAllInnerObjects(std::make_unique<TVLEVisibleObjectsList>()),
      // The kind lists file their points in the visible objects; this list must not do it again.
      FAllPins(std::make_unique<TVLEPinPointListEx>(nullptr, AComponentAllPins, false)),
      FSourcePins(std::make_unique<TVLEPinPointListEx>(FAllInnerObjects.get(), FAllPins.get(), ObjectOwner)),
      FSinkPins(std::make_unique<TVLEPinPointListEx>(FAllInnerObjects.get(), FAllPins.get(), ObjectOwner)),
      FMultiSinkPins(
          std::make_unique<TVLEPinPointListEx>(FAllInnerObjects.get(), FAllPins.get(), ObjectOwner)),
      FStatePins(std::make_unique<TVLEPinPointListEx>(FAllInnerObjects.get(), FAllPins.get(), ObjectOwner)) {}

// The four kind lists point at FAllPins and FAllInnerObjects, so those two must outlive them and
// go last.
TVLEBasicPinsInnerObjects::~TVLEBasicPinsInnerObjects() {
    FSourcePins.reset();
    FSinkPins.reset();
    FMultiSinkPins.reset();
    FStatePins.reset();
    FAllPins.reset();
    FAllInnerObjects.reset();
}

TVLEPinPointListEx* TVLEBasicPinsInnerObjects::KindList(int32_t APinType) {
    switch (APinType) {
        case ptSource:
            return FSourcePins.get();
        case ptSink:
            return FSinkPins.get();
        case ptMultiSink:
            return FMultiSinkPins.get();
        case ptState:
            return FStatePins.get();
        // Pin type 4, which the mouse code tests for on links, ends up here, so a caller must be
        // ready for null.
        default:
            return nullptr;
    }
}

bool TVLEBasicPinsInnerObjects::ExtractFromKindLists(TVLEPinProxyPoint* APinPoint) {
    for (TVLEPinPointListEx* List :
         {FSourcePins.get(), FSinkPins.get(), FMultiSinkPins.get(), FStatePins.get()})
        if (List->Extract(APinPoint)) return true;
    return false;
}

TVLEInnerObjects::TVLEInnerObjects(TVLEComponent* AComponent, TVLEPinPointList* AComponentAllPins,
                                   bool ObjectOwner)
    : TVLEBasicInnerObjects(AComponentAllPins, ObjectOwner),
      FPinLists(std::make_unique<TVLEPinListList>(this)),
      FPropertyList(std::make_unique<TVLEPropertyList>(AComponent, this)),
      FButtonList(std::make_unique<TVLEButtonList>(true)),
      FComponentList(std::make_unique<TVLEComponentsList>()) {}

// This body runs before the base destructor, so the groups, properties and buttons are released
// while the base's pin lists still exist.
TVLEInnerObjects::~TVLEInnerObjects() {
    FComponentList.reset();
    FButtonList.reset();
    FPropertyList.reset();
    FPinLists.reset();
}

// The groups are owned by their list and go with it; the waiting points are only listed, so
// resetting FUnassignedPins frees none of them.
TVLEComponentInnerObjects::~TVLEComponentInnerObjects() {
    FUnassignedPinLists.reset();
    FUnassignedPins.reset();
}
