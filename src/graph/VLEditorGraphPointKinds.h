#pragma once

#include <memory>

#include "graph/VLEditorGraphPoints.h"

class TVLELinkList;

// A point that shows at most one link: a second link at it replaces (frees) the first.
class TVLESingleLinkedPinPoint : public TVLEPinProxyPoint {
public:
    using TVLEPinProxyPoint::TVLEPinProxyPoint;
    // Frees the held link.
    ~TVLESingleLinkedPinPoint() override;

    int32_t GetLinksCount() override { return FLink != nullptr ? 1 : 0; }
    // The held link, whatever the index.
    TVLELink* GetLinks(int32_t) override { return FLink; }
    void RemoveLink(TVLELink* _Link) override;
    void AddLink(TVLELink* _Link) override;

    // The begin point of the first link of the graph that ends here; nullptr when none.
    TVLEPinProxyPoint* GetMultiLinkedPin();

protected:
    TVLELink* FLink = nullptr;
};

// What a concrete kind adds to its base: its framework object (a pin, or the dispatcher of a
// dispatcher point), the graph container and the pin-list side it is filed in, and the box hook
// it subscribes with, all chosen by its slot: the pin type, 4 for the dispatcher.
template <class TSelf, class TBase, int ASlot, class TObject = TVLBasicPin>
class TVLEPinKind : public TBase {
public:
    TVLEPinKind(TVLEBasicProxi* _Owner, const TPoint& _Position, const std::string& _Name, TObject* AObject);
    // Leaves the kind's graph container and forgets the framework object.
    ~TVLEPinKind() override;
    // Joins the kind's graph container.
    void AfterConstruction() override;

    // "Box.Pin"
    std::string GetTypeName() override;
    TVLEPinProxyPoint* Clone(TVLEBasicProxi* AOwner) override;
    // Takes the group's side of the kind.
    void SetPinList(TVLEPinListProxy* APinList) override;
    void SubscribeOwner() override;
    TVLBasicPin* GetPin() override;
    void SetPin(TVLBasicPin* APin) override;

protected:
    TObject* FObject;
};

class TVLESinkPinPoint : public TVLEPinKind<TVLESinkPinPoint, TVLESingleLinkedPinPoint, ptSink> {
public:
    using TVLEPinKind::TVLEPinKind;

    std::string GetPanelText() override;
    // Drops every feed of the pin; a point without pin frees its box.
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override;

    TVLEPinProxyPoint* GetSourcePin() { return GetMultiLinkedPin(); }
};

// Never counts a source pin as connected, and never offers to connect one again once the
// framework has them connected: that pair is not shown.
class TVLEStatePinPoint : public TVLEPinKind<TVLEStatePinPoint, TVLESingleLinkedPinPoint, ptState> {
public:
    using TVLEPinKind::TVLEPinKind;

    std::string GetPanelText() override;
    bool IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) override;
    bool Connect(TVLEPinProxyPoint* OtherPin) override;
    bool CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) override;
    // Only from a dispatcher the pin is connected to.
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override;
    // A circle.
    void ShapeDraw(WPXGraphics& AGraphics, const WPXPen& APen, const WPXBrush& ABrush,
                   int32_t ASize) override;
};

// A point that shows any number of links, in the order they came.
class TVLEMultiLinkedPinPoint : public TVLEPinProxyPoint {
public:
    TVLEMultiLinkedPinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position, const std::string& _Name);
    // Frees every link at the point.
    ~TVLEMultiLinkedPinPoint() override;

    int32_t GetLinksCount() override;
    TVLELink* GetLinks(int32_t Index) override;
    void RemoveLink(TVLELink* _Link) override;
    void AddLink(TVLELink* _Link) override;

protected:
    // The status text: position and the links, " - " and the far end's type name for one,
    // " - n Links" for more.
    std::string LinksPanelText();

    std::unique_ptr<TVLELinkList> FLinks;
};

// Never counts a state pin as connected, and never offers to connect one again once the
// framework has them connected. Sits on the right edge, its name right-aligned inside the box.
class TVLESourcePinPoint : public TVLEPinKind<TVLESourcePinPoint, TVLEMultiLinkedPinPoint, ptSource> {
public:
    using TVLEPinKind::TVLEPinKind;

    std::string GetPanelText() override { return LinksPanelText(); }
    bool IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) override;
    bool CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) override;
    // Breaks the one connection; a point without pin frees its box once its last link is gone.
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override;
    bool IsLeftSide() override { return false; }
    void TextDraw(WPXGraphics& AGraphics, const WPXBrush& ATextBrush) override;
};

class TVLEMultiSinkPinPoint
    : public TVLEPinKind<TVLEMultiSinkPinPoint, TVLEMultiLinkedPinPoint, ptMultiSink> {
public:
    using TVLEPinKind::TVLEPinKind;

    std::string GetPanelText() override { return LinksPanelText(); }
    // Drops every feed of the pin; a point without pin frees its box.
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override;
};

// The point of a state dispatcher: no framework pin; the requests go to the other point's pin
// with the dispatcher. Always counts as connected. Takes no side of a group.
class TVLEDispatcherPinPoint
    : public TVLEPinKind<TVLEDispatcherPinPoint, TVLEMultiLinkedPinPoint, 4, TVLBasicStateDispatcher> {
public:
    using TVLEPinKind::TVLEPinKind;

    std::string GetPanelText() override { return LinksPanelText(); }
    bool IsTemporaryRemote() override { return false; }
    bool IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) override;
    bool Connect(TVLEPinProxyPoint* OtherPin) override;
    bool CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) override;
    bool IsConnected() override { return true; }
    TGUID GetConnectionID(TVLEPinProxyPoint* OtherPin) override;
    void Disconnect() override;
    // Handed to the other point; nothing between two dispatcher points, which would hand it
    // back and forth.
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override;
    bool IsLeftSide() override { return false; }
    void ShapeDraw(WPXGraphics& AGraphics, const WPXPen& APen, const WPXBrush& ABrush,
                   int32_t ASize) override;
    void TextDraw(WPXGraphics&, const WPXBrush&) override {}

    TVLBasicStateDispatcher* GetStateDispatcher() const { return FObject; }
};
