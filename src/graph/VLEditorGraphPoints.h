#pragma once

#include <cstdint>
#include <string>

#include "graph/VLEditorGraphObjects.h"

class TVLBasicPin;
class TVLEBasicProxi;
class TVLELink;

// Base of every point on a box.
class TVLEBasicPoint : public TVLESelectableObject {
public:
    using TVLESelectableObject::TVLESelectableObject;

    std::string GetTypeName() override { return "Point"; }
    virtual int32_t GetLinksCount() { return 0; }
    virtual TVLELink* GetLinks(int32_t Index) = 0;
};

// A pin on a box, shown for a framework pin (or for none: dispatcher points and label pins made
// from a kind name). Owned by its box. This is the part of the point that the lists and the box
// base rely on; the kinds and the connection operations complete it.
class TVLEPinProxyPoint : public TVLEBasicPoint {
public:
    TVLEPinProxyPoint(TVLEBasicProxi* _Owner, const std::string& _Name);

    virtual TVLEPinProxyPoint* Clone(TVLEBasicProxi* AOwner) = 0;
    // The framework pin's kind (0 source, 1 sink, 2 multi-sink, 3 state); 4 without a pin.
    virtual int32_t GetPinType() = 0;
    virtual bool IsConnected() = 0;
    virtual void DisconnectFrom(TVLEPinProxyPoint* OtherPin);
    // Files the point in the graph container of its kind.
    virtual void SubscribeOwner() = 0;
    virtual TVLBasicPin* GetPin() { return nullptr; }

    TVLEBasicProxi* GetOwner() const { return FOwner; }

protected:
    TVLEBasicProxi* FOwner = nullptr;
};

class TVLESourcePinPoint;
class TVLESinkPinPoint;
class TVLEMultiSinkPinPoint;
class TVLEStatePinPoint;
class TVLEDispatcherPinPoint;
