#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "containers/DunrakContainersList.h"
#include "graph/VLEditorGraphButtons.h"
#include "graph/VLEditorGraphInnerObjects.h"
#include "graph/VLEditorGraphObjects.h"

class TVLBasicPinList;
class TVLEComponent;
class TVLEPinListProxySide;

// The group of a framework pin list inside a component box: a band with the list's name holding
// the list's pin points, an input side (left: sink, multi-sink and state points) and an output
// side (right: source points), each with a resize button. Owned by the box's or a property
// group's pin-list list; owns its sides and containers, never its pin points. Positions are in
// box coordinates, set by the box's layout. Main thread.
class TVLEPinListProxy : public TVLEVisibleObject {
public:
    TVLEPinListProxy(TVLEComponent* AComponnet, const std::string& NameBase, TVLBasicPinList* APinList);
    ~TVLEPinListProxy() override;

    // The list's name when none is set.
    std::string GetName() override;
    void SetName(const std::string& AName) { FName = AName; }
    // Inside FRectangle: left and top edges in, right and bottom out.
    bool HitTest(const TPoint& Point) override;
    // On a hit, AHitProxy is the side under the point.
    bool HitTestElement(const TPoint& Point, TVLEHitTestObject*& AHitProxy) override;

    bool IsInputGroup();
    bool IsOutputGroup();
    // Both tests agree: drawn across the box.
    bool IsDualGroup();
    int32_t GetVCountPins();
    // Whether the user may change the pin count; reads the resize data once.
    bool IsResizable();
    // Changes the pin count to ASize (asking before connected pins go), re-lays out the box and
    // records an undo entry.
    void AutoResize(int32_t ASize);
    // Files the point by its kind in the group and the side of that kind.
    void AddPin(TVLEPinProxyPoint* APinPoint);
    // Takes the point out of the group's and its side's lists; False when the group lacks it.
    bool RemovePin(TVLEPinProxyPoint* APinPoint);
    void PopulateNames();

    // The group's pin points in order (not owned).
    TVLEPinPointList* GetAllPins() { return FInnerObjects->FAllPins.get(); }
    TVLBasicPinList* GetPinList() const { return FPinList; }

    TVLEComponent* FComponent;
    std::unique_ptr<TVLEBasicInnerObjects> FInnerObjects;
    std::unique_ptr<TVLEPinListProxySide> FLeftSide;
    std::unique_ptr<TVLEPinListProxySide> FRightSide;
    TVLBasicPinList* FPinList;
    TPoint FTextRelativePosition;
    TRect FRectangle;
    bool FPublished = false;
    std::string FResizeProperty;
    bool FResizePropertyPopulated = false;
    IPtr<IArrayList<TVLBasicPinList*>> FResizeRelatedPinLists;
};

// One side of a pin-list group; the graph reports it as the sub-item under the mouse. Owned by
// its group.
class TVLEPinListProxySide : public TVLEHitTestObject {
public:
    explicit TVLEPinListProxySide(TVLEPinListProxy* APinList);
    ~TVLEPinListProxySide() override;

    // Shows ASize pins (at least 0) while the resize button is dragged.
    void DragResize(int32_t ASize);
    // Applies the count (at least 0) and ends the drag.
    void AutoResize(int32_t ASize);
    void CancelDragResize() { FInResizing = false; }
    // The side's part of the band; while resizing, as high as FNewSize rows.
    TRect GetRectangle();

    std::unique_ptr<TVLEBasicInnerObjects> FInnerObjects;
    TVLEPinListProxy* FPinList;
    std::unique_ptr<TVLEPinListResizeButton> FButton;
    bool FInResizing = false;
    int32_t FNewSize = 0;
};

// The groups of one component box or property group; owning, mirrored into its inner objects.
class TVLEPinListList : public TVLEBasicInnerList<TVLEPinListProxy> {
public:
    explicit TVLEPinListList(TVLEInnerObjects* AInnerObjects)
        : TVLEBasicInnerList(AInnerObjects->FAllInnerObjects.get(), true), FInnerObjects(AInnerObjects) {}

    // nullptr when no group shows APinList.
    TVLEPinListProxy* Find(const TVLBasicPinList* APinList);
    // Find, else a new group named after the list, appended.
    TVLEPinListProxy* GetAdd(TVLEComponent* AComponnet, TVLBasicPinList* APinList);

    TVLEInnerObjects* FInnerObjects;
};
