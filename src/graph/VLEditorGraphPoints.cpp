/*
 * Gives pin points their shared names, place and connection answers. Where both points have a
 * framework pin, the framework decides; otherwise a dispatcher point is consulted, and last the
 * graph's own list of links. Positions are stored relative to the box, so a point follows its box
 * without being updated. The constructor only prepares the point; AfterConstruction files it, and
 * the destructor takes it out of the box and the graph again.
 */
#include "graph/VLEditorGraphPoints.h"

#include "graph/VLEditorGraph.h"

// The owner is dereferenced at once for its graph, so it must not be null.
TVLEPinProxyPoint::TVLEPinProxyPoint(TVLEBasicProxi* _Owner, const TPoint& _Position,
                                     const std::string& _Name)
    : TVLEBasicPoint(_Owner->GetGraph(), ""), FOwner(_Owner), FRelativePosition(_Position) {
    FGraph->FWeNeedCalculateDrawingRect = true;
    FGraph->Invalidate();
    FName = _Name;
    ReserveName(_Name);
}

void TVLEPinProxyPoint::AfterConstruction() {
    // Adding to the graph's container subscribes the point with its box, a virtual call that
    // needs the finished object.
    FOwner->GetAllPins()->Add(this);
    FGraph->MainAllPins->Add(this);
    TVLEBasicPoint::AfterConstruction();
}

TVLEPinProxyPoint::~TVLEPinProxyPoint() {
    if (FOwner != nullptr) FOwner->RemovePin(this);
    // The container may already be gone while the graph is being freed. GetPin gives nullptr by
    // now, so an Extract that asked for the pin would learn nothing.
    if (FGraph != nullptr && FGraph->MainAllPins) FGraph->MainAllPins->Extract(this);
    FOwner = nullptr;
}

// The box owns this point, so the call ends the point too; callers must return straight after it.
void TVLEPinProxyPoint::FreeOwner() {
    Free(FOwner);
}

// Names

std::string TVLEPinProxyPoint::GetName() {
    TVLBasicPin* Pin = GetPin();
    return Pin != nullptr ? Pin->GetPinName(true) : FName;
}

void TVLEPinProxyPoint::PopulateNames() {
    TVLBasicPin* Pin = GetPin();
    if (Pin == nullptr) return;
    const std::string FullName = Pin->GetFullName();
    const std::string ShortName = Pin->GetShortPinName();
    // Unchanged names stop here, so repeated queries do not invalidate the box size each time. A
    // change is stored even if one name is empty, but the box is resized only when both are
    // filled.
    if (FullName == FName && ShortName == FShortName) return;
    FShortName = ShortName;
    FName = FullName;
    if (!FShortName.empty() && !FName.empty()) FOwner->InvalidateSize();
}

std::string TVLEPinProxyPoint::GetShortName() {
    // Refreshes the cache first, so this getter can invalidate the size of the box.
    PopulateNames();
    return FShortName;
}

std::string TVLEPinProxyPoint::GetViewName() {
    TVLBasicPin* Pin = GetPin();
    return Pin != nullptr ? Pin->GetLabelName(true) : std::string();
}

// Place

bool TVLEPinProxyPoint::IsSelected() {
    return FOwner->IsSelected();
}

TPoint TVLEPinProxyPoint::GetPosition() {
    const TPoint Owner = FOwner->GetPosition();
    return {Owner.X + FRelativePosition.X, Owner.Y + FRelativePosition.Y};
}

// Inverse of GetPosition: with the box at 200:80, a Pos of 240:96 stores 40:16.
void TVLEPinProxyPoint::SetCalcPosition(const TPoint& Pos) {
    const TPoint Owner = FOwner->GetPosition();
    FRelativePosition = {Pos.X - Owner.X, Pos.Y - Owner.Y};
}

int32_t TVLEPinProxyPoint::GetAbsoluteX() {
    return FOwner->GetAbsolutePosition().X + FRelativePosition.X;
}

int32_t TVLEPinProxyPoint::GetAbsoluteY() {
    return FOwner->GetAbsolutePosition().Y + FRelativePosition.Y;
}

bool TVLEPinProxyPoint::IsLeftSide() {
    return true;
}

bool TVLEPinProxyPoint::PointHitTest(const TPoint& Point) {
    const int32_t CX = GetAbsoluteX();
    const int32_t CY = GetAbsoluteY();
    // Integer half with both edges included: a pin size of 7 covers 7 units from CX - 3 to CX + 3,
    // and 8 covers 9.
    const int32_t H = GetPinSize() / 2;
    return CX - H <= Point.X && Point.X <= CX + H && CY - H <= Point.Y && Point.Y <= CY + H;
}

// Framework object

TVLBasicPin* TVLEPinProxyPoint::GetPin() {
    return nullptr;
}

void TVLEPinProxyPoint::SetPin(TVLBasicPin*) {}

void TVLEPinProxyPoint::SetPinList(TVLEPinListProxy* APinList) {
    FPinList = APinList;
}

TVLPinType TVLEPinProxyPoint::GetPinType() {
    TVLBasicPin* Pin = GetPin();
    // The value 4 means only that there is no pin; a sink without pin gives it as well as a
    // dispatcher point.
    return Pin != nullptr ? Pin->GetKind() : TVLPinType(4);
}

bool TVLEPinProxyPoint::IsTemporaryRemote() {
    TVLBasicPin* Pin = GetPin();
    return Pin != nullptr && Pin->GetPinOwner() == nullptr;
}

// Connections

bool TVLEPinProxyPoint::IsConnected() {
    TVLBasicPin* Pin = GetPin();
    if (Pin != nullptr) return Pin->GetIsConnected();
    return FGraph->FLinksList->GetLinkByPoint(this) != nullptr;
}

bool TVLEPinProxyPoint::IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) {
    UsesConverter = false;
    if (OtherPin == nullptr) return false;
    TVLBasicPin* Pin = GetPin();
    TVLBasicPin* Other = OtherPin->GetPin();
    if (Pin != nullptr && Other != nullptr) {
        const bool Result = Pin->IsConnectedToPin(Other);
        if (Result) UsesConverter = Pin->UsesConverterTo(Other);
        return Result;
    }
    // A dispatcher's no is not final: the pair still counts as connected when the graph holds a
    // link between them.
    if (auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin))
        if (Dispatcher->IsConnectedTo(this, UsesConverter)) return true;
    return FGraph->FLinksList->Contains(this, OtherPin);
}

bool TVLEPinProxyPoint::CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) {
    if (OtherPin == nullptr) return false;
    TVLBasicPin* Pin = GetPin();
    TVLBasicPin* Other = OtherPin->GetPin();
    if (Pin != nullptr && Other != nullptr) return Pin->CanConnectToPin(Other, UseConverters);
    if (auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin))
        return Dispatcher->CanConnectTo(this, UseConverters);
    bool UsesConverter = false;
    // With no pins to ask, nothing new can be connected, so only a pair that already counts as
    // connected gets true.
    return IsConnectedTo(OtherPin, UsesConverter);
}

bool TVLEPinProxyPoint::Connect(TVLEPinProxyPoint* OtherPin) {
    if (OtherPin == nullptr) return false;
    if (TVLBasicPin* Pin = GetPin()) {
        if (TVLBasicPin* Other = OtherPin->GetPin()) return Pin->ConnectToPin(Other);
        if (auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin))
            return Pin->ConnectToState(Dispatcher->GetStateDispatcher());
    }
    // Creates no link: without a usable pair the result just tells whether the two are already
    // linked.
    return FGraph->FLinksList->Contains(this, OtherPin);
}

TGUID TVLEPinProxyPoint::GetConnectionID(TVLEPinProxyPoint* OtherPin) {
    TVLBasicPin* Pin = GetPin();
    if (OtherPin == nullptr || Pin == nullptr) return VLNULLID;
    if (auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin))
        return Pin->GetStateConnectionIDTo(Dispatcher->GetStateDispatcher());
    if (TVLBasicPin* Other = OtherPin->GetPin()) return Pin->GetConnectionIDTo(Other);
    return VLNULLID;
}

// With a pin only the framework is told; the graph's links are removed directly just for a point
// without one.
void TVLEPinProxyPoint::Disconnect() {
    if (TVLBasicPin* Pin = GetPin())
        Pin->DisconnectAll();
    else
        FGraph->FLinksList->UnlinkPoint(this);
}

// Each kind overrides this, because they part differently: a sink drops all feeds, a source a
// single pair.
void TVLEPinProxyPoint::DisconnectFrom(TVLEPinProxyPoint*) {}
