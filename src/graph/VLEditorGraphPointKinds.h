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
    // The point at the other end of the held link; nullptr without one.
    TVLEPinProxyPoint* GetLinkedPoint();

    TVLELink* FLink = nullptr;
};

class TVLESinkPinPoint : public TVLESingleLinkedPinPoint {
public:
    TVLESinkPinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position, const std::string& _Name,
                     TVLBasicPin* _SinkPin);
    ~TVLESinkPinPoint() override;
    void AfterConstruction() override;

    std::string GetPanelText() override;
    std::string GetTypeName() override;
    TVLEPinProxyPoint* Clone(TVLEBasicProxi* AOwner) override;
    void SetPinList(TVLEPinListProxy* APinList) override;
    // Drops every feed of the pin; a point without pin frees its box.
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override;
    void SubscribeOwner() override;
    TVLBasicPin* GetPin() override { return FSinkPin; }
    void SetPin(TVLBasicPin* APin) override { FSinkPin = APin; }

    TVLEPinProxyPoint* GetSourcePin() { return GetMultiLinkedPin(); }

private:
    TVLBasicPin* FSinkPin;
};

// Never counts a source pin as connected, and never offers to connect one again once the
// framework has them connected: that pair is not shown.
class TVLEStatePinPoint : public TVLESingleLinkedPinPoint {
public:
    TVLEStatePinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position, const std::string& _Name,
                      TVLBasicPin* _StatePin);
    ~TVLEStatePinPoint() override;
    void AfterConstruction() override;

    std::string GetPanelText() override;
    std::string GetTypeName() override;
    TVLEPinProxyPoint* Clone(TVLEBasicProxi* AOwner) override;
    void SetPinList(TVLEPinListProxy* APinList) override;
    bool IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) override;
    bool Connect(TVLEPinProxyPoint* OtherPin) override;
    bool CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) override;
    // Only from a dispatcher the pin is connected to.
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override;
    void SubscribeOwner() override;
    TVLBasicPin* GetPin() override { return FStatePin; }
    void SetPin(TVLBasicPin* APin) override { FStatePin = APin; }
    // A circle.
    void ShapeDraw(WPXGraphics& AGraphics, const WPXPen& APen, const WPXBrush& ABrush,
                   int32_t ASize) override;

private:
    TVLBasicPin* FStatePin;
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
    // " - " and the far end's type name for one link, " - n Links" for more, else "".
    std::string LinksPanelText();

    std::unique_ptr<TVLELinkList> FLinks;
};

// Never counts a state pin as connected, and never offers to connect one again once the
// framework has them connected. Sits on the right edge, its name right-aligned inside the box.
class TVLESourcePinPoint : public TVLEMultiLinkedPinPoint {
public:
    TVLESourcePinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position, const std::string& _Name,
                       TVLBasicPin* ASourcePin);
    ~TVLESourcePinPoint() override;
    void AfterConstruction() override;

    std::string GetPanelText() override;
    std::string GetTypeName() override;
    TVLEPinProxyPoint* Clone(TVLEBasicProxi* AOwner) override;
    void SetPinList(TVLEPinListProxy* APinList) override;
    bool IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) override;
    bool CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) override;
    // Breaks the one connection; a point without pin frees its box once its last link is gone.
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override;
    bool IsLeftSide() override { return false; }
    void SubscribeOwner() override;
    TVLBasicPin* GetPin() override { return FSourcePin; }
    void SetPin(TVLBasicPin* APin) override { FSourcePin = APin; }
    void TextDraw(WPXGraphics& AGraphics, const WPXBrush& ATextBrush) override;

private:
    TVLBasicPin* FSourcePin;
};

class TVLEMultiSinkPinPoint : public TVLEMultiLinkedPinPoint {
public:
    TVLEMultiSinkPinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position, const std::string& _Name,
                          TVLBasicPin* _SinkPin);
    ~TVLEMultiSinkPinPoint() override;
    void AfterConstruction() override;

    std::string GetPanelText() override;
    std::string GetTypeName() override;
    TVLEPinProxyPoint* Clone(TVLEBasicProxi* AOwner) override;
    void SetPinList(TVLEPinListProxy* APinList) override;
    // Drops every feed of the pin; a point without pin frees its box.
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override;
    void SubscribeOwner() override;
    TVLBasicPin* GetPin() override { return FSinkPin; }
    void SetPin(TVLBasicPin* APin) override { FSinkPin = APin; }

private:
    TVLBasicPin* FSinkPin;
};

// The point of a state dispatcher: no framework pin; the requests go to the other point's pin
// with the dispatcher. Always counts as connected.
class TVLEDispatcherPinPoint : public TVLEMultiLinkedPinPoint {
public:
    TVLEDispatcherPinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position, const std::string& _Name,
                           TVLBasicStateDispatcher* AStateDispatcher);
    ~TVLEDispatcherPinPoint() override;
    void AfterConstruction() override;

    std::string GetPanelText() override;
    std::string GetTypeName() override;
    bool IsTemporaryRemote() override { return false; }
    TVLEPinProxyPoint* Clone(TVLEBasicProxi* AOwner) override;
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
    void SubscribeOwner() override;
    void ShapeDraw(WPXGraphics& AGraphics, const WPXPen& APen, const WPXBrush& ABrush,
                   int32_t ASize) override;
    void TextDraw(WPXGraphics&, const WPXBrush&) override {}

    TVLBasicStateDispatcher* GetStateDispatcher() const { return FStateDispatcher; }

private:
    TVLBasicStateDispatcher* FStateDispatcher;
};
