#pragma once

#include <memory>
#include <string>

#include "graph/VLEditorGraphInnerObjects.h"
#include "graph/VLEditorGraphObjects.h"

class TPersistent;
class TVLEComponent;

// A framed area inside a component box for one sub-object of the component (an object-valued
// published property or a collection item): its pin points, pin-list groups and nested component
// boxes. Owned by a property list; its kind lists never own their points (the box frees them).
// Positions in box coordinates, set by the box's layout. Main thread.
class TVLEBasicPropertyProxy : public TVLEVisibleObject {
public:
    TVLEBasicPropertyProxy(TVLEComponent* AComponnet, const std::string& NameBase);
    // Nested boxes become top-level boxes.
    ~TVLEBasicPropertyProxy() override;

    // Sorts the nested boxes by their owned-component index.
    void OrderContainedItems();
    // Takes the point out of the group's own kind lists or its nested groups; not freed.
    bool RemovePin(TVLEPinProxyPoint* APinPoint);
    // Own sink, multi-sink or state points, or nested boxes.
    bool IsInputSide();
    // Own source points, or nested boxes.
    bool IsOutputSide();
    bool IsDualSide() { return IsInputSide() == IsOutputSide(); }
    bool HasPins() { return IsInputSide() || IsOutputSide(); }

    TVLEComponent* FComponent;
    std::unique_ptr<TVLEInnerObjects> FInnerObjects;
    TPoint FTextRelativePosition;
    TRect FRectangle;
};

class TVLEPropertyProxy : public TVLEBasicPropertyProxy {
public:
    TVLEPropertyProxy(TVLEComponent* AComponnet, const std::string& NameBase, TPersistent* AProperty);

    // The property path looked up through the designer; the name it was made with while the
    // lookup finds none. A change of name re-measures the box.
    std::string GetName() override;
    // Forgets the looked-up name; the next GetName looks again.
    void InvalidateName() { FNameValid = false; }

    TPersistent* FProperty;

private:
    // The path the group was made for ("" for a group of a nested box's owner property).
    std::string FNameBase;
    bool FNameValid = false;
};

// The property groups of a box or of a group, in the order of the component's published
// properties; owning, mirrored into its inner objects.
class TVLEPropertyList : public TVLEBasicInnerList<TVLEPropertyProxy> {
public:
    TVLEPropertyList(TVLEComponent* AComponent, TVLEInnerObjects* AInnerObjects)
        : TVLEBasicInnerList(AInnerObjects->FAllInnerObjects.get(), true), FComponent(AComponent) {}

    // The group of AProperty, made when missing; nullptr for nil.
    TVLEPropertyProxy* GetPropertyProxy(TPersistent* AProperty);
    // The group named APropertyName, made for the object at that path when missing.
    TVLEPropertyProxy* AddGetProperty(TVLEComponent* AComponnet, TPersistent* AComponentPersistent,
                                      const std::string& APropertyName);
    // Files a pin whose name leads into a sub-object in that object's group; False when the
    // name leads into none.
    bool TryAddPin(TVLEComponent* AComponnet, TPersistent* APersistent, TVLEPinProxyPoint* APinPoint,
                   const std::string& APinSubName);
    // Takes the point out of the group holding it; a group left without pins and boxes goes.
    bool RemovePin(TVLEPinProxyPoint* APinPoint);
    bool CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1, TPersistent* AItem2);
    bool CollectionItemMoved(TPersistent* ACollection, TPersistent* APersistent, int32_t AFromIndex,
                             int32_t AToIndex);
    void InvalidateNames();

    TVLEComponent* FComponent;
};
