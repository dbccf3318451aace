#include "graph/VLEditorGraphPointKinds.h"

#include "graph/VLEditorGraph.h"

namespace {
std::string TypeNameOf(TVLEBasicProxi* AOwner, const std::string& AName) {
    return AOwner->GetName() + "." + AName;
}

// "Box.Pin 240:96" and the grid information around the connection part.
std::string PanelText(TVLEPinProxyPoint* APoint, const std::string& AConnection) {
    const TPoint Position = APoint->GetPosition();
    return APoint->GetTypeName() + " " + std::to_string(Position.X) + ":" + std::to_string(Position.Y) +
           AConnection + APoint->GetGridInfo();
}

TVLEPinProxyPoint* FarEnd(TVLELink* ALink, const TVLEPinProxyPoint* APoint) {
    return ALink->GetBeginPoint() == APoint ? ALink->GetEndPoint() : ALink->GetBeginPoint();
}

std::string FarEndText(TVLELink* ALink, const TVLEPinProxyPoint* APoint) {
    TVLEPinProxyPoint* Far = FarEnd(ALink, APoint);
    return Far != nullptr ? " - " + Far->GetTypeName() : std::string();
}

bool HasPinOfKind(TVLEPinProxyPoint* APoint, TVLPinType AKind) {
    return APoint != nullptr && APoint->GetPin() != nullptr && APoint->GetPin()->GetKind() == AKind;
}
}  // namespace

// Single-linked

TVLESingleLinkedPinPoint::~TVLESingleLinkedPinPoint() {
    TVLELink* Link = FLink;
    FLink = nullptr;
    if (Link != nullptr) Link->Disconnect(this);
}

void TVLESingleLinkedPinPoint::AddLink(TVLELink* _Link) {
    if (_Link == FLink) return;
    TVLELink* Old = FLink;
    FLink = nullptr;
    if (Old != nullptr) Old->Disconnect(this);
    FLink = _Link;
}

void TVLESingleLinkedPinPoint::RemoveLink(TVLELink* _Link) {
    if (_Link == nullptr || _Link != FLink) return;
    FLink = nullptr;
    _Link->Disconnect(this);
}

TVLEPinProxyPoint* TVLESingleLinkedPinPoint::GetMultiLinkedPin() {
    TVLELink* Link = FGraph->FLinksList->GetLinkByEnd(this);
    return Link != nullptr ? Link->GetBeginPoint() : nullptr;
}

TVLEPinProxyPoint* TVLESingleLinkedPinPoint::GetLinkedPoint() {
    return FLink != nullptr ? FarEnd(FLink, this) : nullptr;
}

// Multi-linked

TVLEMultiLinkedPinPoint::TVLEMultiLinkedPinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position,
                                                 const std::string& _Name)
    : TVLEPinProxyPoint(_Owner, _Position, _Name), FLinks(std::make_unique<TVLELinkList>(this)) {}

TVLEMultiLinkedPinPoint::~TVLEMultiLinkedPinPoint() {
    if (FOwner != nullptr) FOwner->RemovePin(this);
    // Each link is disconnected from this point, which frees it.
    FLinks.reset();
}

int32_t TVLEMultiLinkedPinPoint::GetLinksCount() {
    return FLinks->GetCount();
}

TVLELink* TVLEMultiLinkedPinPoint::GetLinks(int32_t Index) {
    return FLinks->GetItem(Index);
}

void TVLEMultiLinkedPinPoint::AddLink(TVLELink* _Link) {
    FLinks->Add(_Link);
}

void TVLEMultiLinkedPinPoint::RemoveLink(TVLELink* _Link) {
    FLinks->RemoveForce(_Link);
}

std::string TVLEMultiLinkedPinPoint::LinksPanelText() {
    const int32_t Count = FLinks->GetCount();
    if (Count == 0) return "";
    if (Count == 1) return FarEndText(FLinks->GetItem(0), this);
    return " - " + std::to_string(Count) + " Links";
}

// Sink

TVLESinkPinPoint::TVLESinkPinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position, const std::string& _Name,
                                   TVLBasicPin* _SinkPin)
    : TVLESingleLinkedPinPoint(_Owner, _Position, _Name), FSinkPin(_SinkPin) {}

void TVLESinkPinPoint::AfterConstruction() {
    TVLESingleLinkedPinPoint::AfterConstruction();
    FGraph->MainSinkPins->Add(this);
}

TVLESinkPinPoint::~TVLESinkPinPoint() {
    FGraph->MainSinkPins->Extract(this);
    FSinkPin = nullptr;
}

std::string TVLESinkPinPoint::GetPanelText() {
    return PanelText(this, FLink != nullptr ? FarEndText(FLink, this) : std::string());
}

std::string TVLESinkPinPoint::GetTypeName() {
    return TypeNameOf(FOwner, GetName());
}

TVLEPinProxyPoint* TVLESinkPinPoint::Clone(TVLEBasicProxi* AOwner) {
    return New<TVLESinkPinPoint>(AOwner, FRelativePosition, GetName(), FSinkPin);
}

void TVLESinkPinPoint::SetPinList(TVLEPinListProxy* APinList) {
    TVLESingleLinkedPinPoint::SetPinList(APinList);
    if (APinList != nullptr) FPinListSide = APinList->FLeftSide.get();
}

void TVLESinkPinPoint::DisconnectFrom(TVLEPinProxyPoint*) {
    if (FSinkPin != nullptr)
        FSinkPin->DisconnectAll();
    else
        FreeOwner();
}

void TVLESinkPinPoint::SubscribeOwner() {
    FOwner->AddSinkPin(this);
}

// State

TVLEStatePinPoint::TVLEStatePinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position,
                                     const std::string& _Name, TVLBasicPin* _StatePin)
    : TVLESingleLinkedPinPoint(_Owner, _Position, _Name), FStatePin(_StatePin) {}

void TVLEStatePinPoint::AfterConstruction() {
    TVLESingleLinkedPinPoint::AfterConstruction();
    FGraph->MainStatePins->Add(this);
}

TVLEStatePinPoint::~TVLEStatePinPoint() {
    FGraph->MainStatePins->Extract(this);
    FStatePin = nullptr;
}

std::string TVLEStatePinPoint::GetPanelText() {
    return PanelText(this, "");
}

std::string TVLEStatePinPoint::GetTypeName() {
    return TypeNameOf(FOwner, GetName());
}

TVLEPinProxyPoint* TVLEStatePinPoint::Clone(TVLEBasicProxi* AOwner) {
    return New<TVLEStatePinPoint>(AOwner, FRelativePosition, GetName(), FStatePin);
}

void TVLEStatePinPoint::SetPinList(TVLEPinListProxy* APinList) {
    TVLESingleLinkedPinPoint::SetPinList(APinList);
    if (APinList != nullptr) FPinListSide = APinList->FLeftSide.get();
}

bool TVLEStatePinPoint::IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) {
    UsesConverter = false;
    if (OtherPin != nullptr && OtherPin->GetPinType() == ptSource) return false;
    return TVLESingleLinkedPinPoint::IsConnectedTo(OtherPin, UsesConverter);
}

bool TVLEStatePinPoint::CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) {
    if (OtherPin == nullptr) return false;
    if (OtherPin->GetPinType() == ptSource && FStatePin != nullptr &&
        FStatePin->IsConnectedToPin(OtherPin->GetPin()))
        return false;
    if (TVLESingleLinkedPinPoint::CanConnectTo(OtherPin, UseConverters)) return true;
    auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin);
    return Dispatcher != nullptr && Dispatcher->CanConnectTo(this, UseConverters);
}

bool TVLEStatePinPoint::Connect(TVLEPinProxyPoint* OtherPin) {
    if (TVLESingleLinkedPinPoint::Connect(OtherPin)) return true;
    auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin);
    return Dispatcher != nullptr && Dispatcher->Connect(this);
}

void TVLEStatePinPoint::DisconnectFrom(TVLEPinProxyPoint* OtherPin) {
    auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin);
    if (Dispatcher != nullptr && FStatePin != nullptr &&
        FStatePin->IsConnectedToState(Dispatcher->GetStateDispatcher()))
        FStatePin->DisconnectAll();
}

void TVLEStatePinPoint::SubscribeOwner() {
    FOwner->AddStatePin(this);
}

// Source

TVLESourcePinPoint::TVLESourcePinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position,
                                       const std::string& _Name, TVLBasicPin* ASourcePin)
    : TVLEMultiLinkedPinPoint(_Owner, _Position, _Name), FSourcePin(ASourcePin) {}

void TVLESourcePinPoint::AfterConstruction() {
    TVLEMultiLinkedPinPoint::AfterConstruction();
    FGraph->MainSourcePins->Add(this);
}

TVLESourcePinPoint::~TVLESourcePinPoint() {
    FGraph->MainSourcePins->Extract(this);
    FSourcePin = nullptr;
}

std::string TVLESourcePinPoint::GetPanelText() {
    return PanelText(this, LinksPanelText());
}

std::string TVLESourcePinPoint::GetTypeName() {
    return TypeNameOf(FOwner, GetName());
}

TVLEPinProxyPoint* TVLESourcePinPoint::Clone(TVLEBasicProxi* AOwner) {
    return New<TVLESourcePinPoint>(AOwner, FRelativePosition, GetName(), FSourcePin);
}

void TVLESourcePinPoint::SetPinList(TVLEPinListProxy* APinList) {
    TVLEMultiLinkedPinPoint::SetPinList(APinList);
    if (APinList != nullptr) FPinListSide = APinList->FRightSide.get();
}

bool TVLESourcePinPoint::IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) {
    UsesConverter = false;
    if (HasPinOfKind(OtherPin, ptState)) return false;
    return TVLEMultiLinkedPinPoint::IsConnectedTo(OtherPin, UsesConverter);
}

bool TVLESourcePinPoint::CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) {
    if (OtherPin == nullptr) return false;
    if (HasPinOfKind(OtherPin, ptState) && FSourcePin != nullptr &&
        FSourcePin->IsConnectedToPin(OtherPin->GetPin()))
        return false;
    return TVLEMultiLinkedPinPoint::CanConnectTo(OtherPin, UseConverters);
}

void TVLESourcePinPoint::DisconnectFrom(TVLEPinProxyPoint* OtherPin) {
    if (FSourcePin != nullptr) {
        FSourcePin->DisconnectFromPin(OtherPin != nullptr ? OtherPin->GetPin() : nullptr);
        return;
    }
    if (FGraph->FLinksList->GetLinkByPoint(this) == nullptr) FreeOwner();
}

void TVLESourcePinPoint::SubscribeOwner() {
    FOwner->AddSourcePin(this);
}

// Multi-sink

TVLEMultiSinkPinPoint::TVLEMultiSinkPinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position,
                                             const std::string& _Name, TVLBasicPin* _SinkPin)
    : TVLEMultiLinkedPinPoint(_Owner, _Position, _Name), FSinkPin(_SinkPin) {}

void TVLEMultiSinkPinPoint::AfterConstruction() {
    TVLEMultiLinkedPinPoint::AfterConstruction();
    FGraph->MainMultiSinkPins->Add(this);
}

TVLEMultiSinkPinPoint::~TVLEMultiSinkPinPoint() {
    FGraph->MainMultiSinkPins->Extract(this);
    FSinkPin = nullptr;
}

std::string TVLEMultiSinkPinPoint::GetPanelText() {
    return PanelText(this, LinksPanelText());
}

std::string TVLEMultiSinkPinPoint::GetTypeName() {
    return TypeNameOf(FOwner, GetName());
}

TVLEPinProxyPoint* TVLEMultiSinkPinPoint::Clone(TVLEBasicProxi* AOwner) {
    return New<TVLEMultiSinkPinPoint>(AOwner, FRelativePosition, GetName(), FSinkPin);
}

void TVLEMultiSinkPinPoint::SetPinList(TVLEPinListProxy* APinList) {
    TVLEMultiLinkedPinPoint::SetPinList(APinList);
    if (APinList != nullptr) FPinListSide = APinList->FLeftSide.get();
}

void TVLEMultiSinkPinPoint::DisconnectFrom(TVLEPinProxyPoint*) {
    if (FSinkPin != nullptr)
        FSinkPin->DisconnectAll();
    else
        FreeOwner();
}

void TVLEMultiSinkPinPoint::SubscribeOwner() {
    FOwner->AddMultiSinkPin(this);
}

// Dispatcher

TVLEDispatcherPinPoint::TVLEDispatcherPinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position,
                                               const std::string& _Name,
                                               TVLBasicStateDispatcher* AStateDispatcher)
    : TVLEMultiLinkedPinPoint(_Owner, _Position, _Name), FStateDispatcher(AStateDispatcher) {}

void TVLEDispatcherPinPoint::AfterConstruction() {
    TVLEMultiLinkedPinPoint::AfterConstruction();
    FGraph->MainDispatcherPins->Add(this);
}

TVLEDispatcherPinPoint::~TVLEDispatcherPinPoint() {
    FStateDispatcher = nullptr;
    FGraph->MainDispatcherPins->Extract(this);
}

std::string TVLEDispatcherPinPoint::GetPanelText() {
    return PanelText(this, LinksPanelText());
}

std::string TVLEDispatcherPinPoint::GetTypeName() {
    return TypeNameOf(FOwner, GetName());
}

TVLEPinProxyPoint* TVLEDispatcherPinPoint::Clone(TVLEBasicProxi* AOwner) {
    return New<TVLEDispatcherPinPoint>(AOwner, FRelativePosition, GetName(), FStateDispatcher);
}

bool TVLEDispatcherPinPoint::IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) {
    UsesConverter = false;
    if (OtherPin == nullptr || OtherPin->GetPinType() == ptSource || FStateDispatcher == nullptr)
        return false;
    return FStateDispatcher->IsConnectedToPin(OtherPin->GetPin());
}

bool TVLEDispatcherPinPoint::Connect(TVLEPinProxyPoint* OtherPin) {
    if (OtherPin == nullptr || OtherPin->GetPin() == nullptr) return false;
    return OtherPin->GetPin()->ConnectToState(FStateDispatcher);
}

bool TVLEDispatcherPinPoint::CanConnectTo(TVLEPinProxyPoint* OtherPin, bool) {
    if (OtherPin == nullptr || OtherPin->GetPin() == nullptr) return false;
    return OtherPin->GetPin()->CanConnectToState(FStateDispatcher);
}

TGUID TVLEDispatcherPinPoint::GetConnectionID(TVLEPinProxyPoint* OtherPin) {
    if (OtherPin == nullptr || FStateDispatcher == nullptr || OtherPin->GetPin() == nullptr) return VLNULLID;
    return OtherPin->GetPin()->GetStateConnectionIDTo(FStateDispatcher);
}

void TVLEDispatcherPinPoint::Disconnect() {
    if (FStateDispatcher != nullptr) FStateDispatcher->DisconnectAll();
}

void TVLEDispatcherPinPoint::DisconnectFrom(TVLEPinProxyPoint* OtherPin) {
    if (OtherPin == nullptr || dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin) != nullptr) return;
    OtherPin->DisconnectFrom(this);
}

void TVLEDispatcherPinPoint::SubscribeOwner() {
    FOwner->AddDispatcherPin(this);
}
