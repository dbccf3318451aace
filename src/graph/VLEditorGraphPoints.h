#pragma once

#include <cstdint>
#include <string>

#include "graph/VLEditorGraphObjects.h"
#include "platform/framework/VLPins.h"
#include "platform/pictal/PictalBrush.h"
#include "platform/pictal/PictalPen.h"

class TVLEBasicProxi;
class TVLELink;
class TVLEPinListProxy;
class TVLEPinListProxySide;

// Base of every point on a box.
class TVLEBasicPoint : public TVLESelectableObject {
public:
    using TVLESelectableObject::TVLESelectableObject;

    std::string GetTypeName() override { return "Point"; }
    // The links ending at the point.
    virtual int32_t GetLinksCount() { return 0; }
    virtual TVLELink* GetLinks(int32_t Index) = 0;
};

// A pin on a box: the clickable end of links, shown for a framework pin, or for none (dispatcher
// points and label pins made from a kind name). Owned by its box, which takes it out of its own
// pin list before freeing it. From the end of construction until destruction it is in the box's
// pins and the graph's MainAllPins; each kind also in the graph's container of its kind.
// Connection requests and queries go to the framework pin; without one they answer from the
// graph's link list. Main thread, except that the routing thread reads the absolute position and
// the side.
class TVLEPinProxyPoint : public TVLEBasicPoint {
public:
    TVLEPinProxyPoint(TVLEBasicProxi* _Owner, const TPoint& _Position, const std::string& _Name);
    ~TVLEPinProxyPoint() override;
    // Files the point in its box's pins and the graph's MainAllPins (which subscribes it).
    void AfterConstruction() override;

    // With a pin, the pin's full name.
    std::string GetName() override;
    void Draw(WPXGraphics& AGraphics, bool AIncludeText, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
              bool AMainView) override;
    bool IsSelected() override;
    // The owner's position plus the relative position.
    TPoint GetPosition() override;
    void SetCalcPosition(const TPoint& Pos) override;

    // A pin without owner (the owner of its connection lives in another module).
    virtual bool IsTemporaryRemote();
    // A point of the same kind for AOwner, same framework object, name and place.
    virtual TVLEPinProxyPoint* Clone(TVLEBasicProxi* AOwner) = 0;
    virtual void SetPinList(TVLEPinListProxy* APinList);
    // The pin's kind; 4 without a pin.
    virtual TVLPinType GetPinType();
    virtual bool IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter);
    // Asks the framework to connect; the link comes with the framework's connected notice.
    virtual bool Connect(TVLEPinProxyPoint* OtherPin);
    virtual bool CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters);
    virtual bool IsConnected();
    // VLNULLID unless both ends are known to the framework.
    virtual TGUID GetConnectionID(TVLEPinProxyPoint* OtherPin);
    virtual void Disconnect();
    virtual void DisconnectFrom(TVLEPinProxyPoint* OtherPin);
    // Inputs sit on the left edge of a box.
    virtual bool IsLeftSide();
    // Tells the owner box of the point's kind.
    virtual void SubscribeOwner() = 0;
    // The point's own hit test, in drawing coordinates. The inherited HitTest stays the base one
    // (never a hit), so box hit tests never report pins; the graph's pin hit test uses this one.
    virtual bool PointHitTest(const TPoint& Point);
    virtual TVLBasicPin* GetPin();
    virtual void SetPin(TVLBasicPin* APin);
    virtual void RemoveLink(TVLELink* _Link) = 0;
    virtual void AddLink(TVLELink* _Link) = 0;
    // A square in box coordinates.
    virtual void ShapeDraw(WPXGraphics& AGraphics, const WPXPen& APen, const WPXBrush& ABrush, int32_t ASize);
    // The short name, left-aligned beside the point.
    virtual void TextDraw(WPXGraphics& AGraphics, const WPXBrush& ATextBrush);

    // Re-reads the pin's names; a box whose point got other non-empty names is re-measured.
    void PopulateNames();
    std::string GetShortName();
    std::string GetViewName();
    // The fill of this point as seen from APoint (the main dragged point or the hovered pin).
    WPXBrush BrushFromPin(TVLEPinProxyPoint* APoint);
    // 6, or 10 while the point is offered as a target.
    int32_t GetPinSize();
    // Drawing coordinates of the centre.
    int32_t GetAbsoluteX();
    int32_t GetAbsoluteY();

    TVLEBasicProxi* GetOwner() const { return FOwner; }
    TVLEPinListProxy* GetPinList() const { return FPinList; }
    TVLEPinListProxySide* GetPinListSide() const { return FPinListSide; }
    const TPoint& GetRelativePosition() const { return FRelativePosition; }
    void SetRelativePosition(const TPoint& APosition) { FRelativePosition = APosition; }

    std::string FDisplayName;
    TPoint FTextRelativePosition;

protected:
    // Whether the drawn point is where a connect drag may drop.
    bool IsDropTarget();
    // Ends a handler that frees the box: nothing may touch this point afterwards.
    void FreeOwner();

    TVLEBasicProxi* FOwner = nullptr;
    TVLEPinListProxy* FPinList = nullptr;
    TVLEPinListProxySide* FPinListSide = nullptr;
    TPoint FRelativePosition;
    std::string FShortName;
};
