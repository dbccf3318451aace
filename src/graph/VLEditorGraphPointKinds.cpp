/*
 * Turns requests on a pin point into calls on the framework object behind it, and keeps the links
 * shown at the point. The work is layered: a single-linked or multi-linked base holds the links,
 * the TVLEPinKind template adds the pin or dispatcher and files the point with the graph, and the
 * last class of each kind overrides just the answers that differ. Connection requests change the
 * framework, while links reach a point separately through AddLink and RemoveLink. A point needs
 * AfterConstruction before the graph's containers know it.
 */
#include "graph/VLEditorGraphPointKinds.h"

#include "graph/VLEditorGraph.h"

#include <type_traits>

namespace {
// "Box.Pin 240:96" and the grid information around the connection part.
std::string PanelText(TVLEPinProxyPoint* APoint, const std::string& AConnection) {
    const TPoint Position = APoint->GetPosition();
    return APoint->GetTypeName() + " " + std::to_string(Position.X) + ":" + std::to_string(Position.Y) +
           AConnection + APoint->GetGridInfo();
}

// A point that is neither end gets the begin point, so callers pass a link that really touches
// APoint.
TVLEPinProxyPoint* FarEnd(TVLELink* ALink, const TVLEPinProxyPoint* APoint) {
    return ALink->GetBeginPoint() == APoint ? ALink->GetEndPoint() : ALink->GetBeginPoint();
}

std::string FarEndText(TVLELink* ALink, const TVLEPinProxyPoint* APoint) {
    TVLEPinProxyPoint* Far = FarEnd(ALink, APoint);
    return Far != nullptr ? " - " + Far->GetTypeName() : std::string();
}

// A point without a pin is of no kind here, so the null tests let callers pass what they were
// given.
bool HasPinOfKind(TVLEPinProxyPoint* APoint, TVLPinType AKind) {
    return APoint != nullptr && APoint->GetPin() != nullptr && APoint->GetPin()->GetKind() == AKind;
}
}  // namespace

// Single-linked

TVLESingleLinkedPinPoint::~TVLESingleLinkedPinPoint() {
    // FLink is cleared before the link is told, so a RemoveLink coming back from Disconnect finds
    // no match and returns at once.
    TVLELink* Link = FLink;
    FLink = nullptr;
    if (Link != nullptr) Link->Disconnect(this);
}

// Adding the held link again must do nothing, or it would be disconnected and then stored. With A
// held, adding B clears FLink, disconnects A and only then stores B; adding nullptr just lets A
// go.
void TVLESingleLinkedPinPoint::AddLink(TVLELink* _Link) {
    if (_Link == FLink) return;
    TVLELink* Old = FLink;
    FLink = nullptr;
    if (Old != nullptr) Old->Disconnect(this);
    FLink = _Link;
}

// Forgets the link and also disconnects it from this point. A link not held here is ignored, which
// ends the recursion when Disconnect calls back.
void TVLESingleLinkedPinPoint::RemoveLink(TVLELink* _Link) {
    if (_Link == nullptr || _Link != FLink) return;
    FLink = nullptr;
    _Link->Disconnect(this);
}

// Searches the graph's link list instead of reading FLink, and matches only links that end here; a
// link beginning at this point is not found.
TVLEPinProxyPoint* TVLESingleLinkedPinPoint::GetMultiLinkedPin() {
    TVLELink* Link = FGraph->FLinksList->GetLinkByEnd(this);
    return Link != nullptr ? Link->GetBeginPoint() : nullptr;
}

// Multi-linked

TVLEMultiLinkedPinPoint::TVLEMultiLinkedPinPoint(TVLEBasicProxi* _Owner, const TPoint& _Position,
                                                 const std::string& _Name)
    : TVLEPinProxyPoint(_Owner, _Position, _Name), FLinks(std::make_unique<TVLELinkList>(this)) {}

// The kind's part is already destroyed here, so GetPin on this point now gives nullptr. The base
// destructor calls RemovePin once more for the same point.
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

// Earlier links stay, unlike at a single-linked point.
void TVLEMultiLinkedPinPoint::AddLink(TVLELink* _Link) {
    FLinks->Add(_Link);
}

void TVLEMultiLinkedPinPoint::RemoveLink(TVLELink* _Link) {
    FLinks->RemoveForce(_Link);
}

// Two links at Box.Pin give "Box.Pin 240:96 - 2 Links" followed by the grid information; the far
// end is named only when there is exactly one.
std::string TVLEMultiLinkedPinPoint::LinksPanelText() {
    const int32_t Count = FLinks->GetCount();
    if (Count == 0) return PanelText(this, "");
    if (Count == 1) return PanelText(this, FarEndText(FLinks->GetItem(0), this));
    return PanelText(this, " - " + std::to_string(Count) + " Links");
}

// The kinds' common part

namespace {
// Where each kind is filed and how it subscribes, by its slot (the pin type; 4 the dispatcher).
TVLEPinPointIndexedList& KindContainer(TVLEGraph& G, int ASlot) {
    // The order must follow the pin type values: source 0, sink 1, multi-sink 2, state 3, then the
    // dispatcher at 4. The slot is not checked and the container is dereferenced, so it must exist
    // whenever a point joins, leaves or changes its pin.
    TVLEPinPointIndexedList* const Lists[] = {G.MainSourcePins.get(), G.MainSinkPins.get(),
                                              G.MainMultiSinkPins.get(), G.MainStatePins.get(),
                                              G.MainDispatcherPins.get()};
    return *Lists[ASlot];
}

// Outputs take the right side of a group, inputs the left, a dispatcher none.
TVLEPinListProxySide* KindSide(TVLEPinListProxy& AGroup, int ASlot) {
    if (ASlot == ptSource) return AGroup.FRightSide.get();
    return ASlot == 4 ? nullptr : AGroup.FLeftSide.get();
}

void SubscribeKind(TVLEBasicProxi& ABox, TVLEPinProxyPoint* APoint, int ASlot) {
    using THook = void (TVLEBasicProxi::*)(TVLEPinProxyPoint*);
    // Same order as the table in KindContainer; a new kind needs an entry in both, at the same
    // index.
    constexpr THook Hooks[] = {&TVLEBasicProxi::AddSourcePin, &TVLEBasicProxi::AddSinkPin,
                               &TVLEBasicProxi::AddMultiSinkPin, &TVLEBasicProxi::AddStatePin,
                               &TVLEBasicProxi::AddDispatcherPin};
    (ABox.*Hooks[ASlot])(APoint);
}
}  // namespace

// FObject is set only after the base constructor has run, so nothing called from there can see the
// pin. The object is borrowed: the template never frees it.
template <class TSelf, class TBase, int ASlot, class TObject>
TVLEPinKind<TSelf, TBase, ASlot, TObject>::TVLEPinKind(TVLEBasicProxi* _Owner, const TPoint& _Position,
                                                       const std::string& _Name, TObject* AObject)
    : TBase(_Owner, _Position, _Name), FObject(AObject) {}

template <class TSelf, class TBase, int ASlot, class TObject>
TVLEPinKind<TSelf, TBase, ASlot, TObject>::~TVLEPinKind() {
    // Leaves the container while FObject is still set, so a lookup by pin still works during
    // Extract.
    KindContainer(*this->FGraph, ASlot).Extract(this);
    FObject = nullptr;
}

template <class TSelf, class TBase, int ASlot, class TObject>
void TVLEPinKind<TSelf, TBase, ASlot, TObject>::AfterConstruction() {
    // The base files the point with its box and the graph's list of all pins first; the container
    // of the kind comes last.
    TBase::AfterConstruction();
    KindContainer(*this->FGraph, ASlot).Add(this);
}

template <class TSelf, class TBase, int ASlot, class TObject>
std::string TVLEPinKind<TSelf, TBase, ASlot, TObject>::GetTypeName() {
    return this->FOwner->GetName() + "." + this->GetName();
}

// The copy shares the framework object and keeps the place relative to the box: an offset of 40:16
// in a box at 300:100 lands at 340:116. Links and group membership are not copied.
template <class TSelf, class TBase, int ASlot, class TObject>
TVLEPinProxyPoint* TVLEPinKind<TSelf, TBase, ASlot, TObject>::Clone(TVLEBasicProxi* AOwner) {
    return New<TSelf>(AOwner, this->FRelativePosition, this->GetName(), FObject);
}

template <class TSelf, class TBase, int ASlot, class TObject>
void TVLEPinKind<TSelf, TBase, ASlot, TObject>::SetPinList(TVLEPinListProxy* APinList) {
    TBase::SetPinList(APinList);
    // A point taken out of its group keeps no side of it.
    this->FPinListSide = APinList != nullptr ? KindSide(*APinList, ASlot) : nullptr;
}

template <class TSelf, class TBase, int ASlot, class TObject>
void TVLEPinKind<TSelf, TBase, ASlot, TObject>::SubscribeOwner() {
    SubscribeKind(*this->FOwner, this, ASlot);
}

template <class TSelf, class TBase, int ASlot, class TObject>
TVLBasicPin* TVLEPinKind<TSelf, TBase, ASlot, TObject>::GetPin() {
    // A dispatcher point answers nullptr, which is what sends the base class's connection methods
    // into their dispatcher branches.
    if constexpr (std::is_same_v<TObject, TVLBasicPin>)
        return FObject;
    else
        return nullptr;
}

// Does nothing for a dispatcher point. For the others FObject changes first, because the
// containers are then told to refile the point and must read the new pin.
template <class TSelf, class TBase, int ASlot, class TObject>
void TVLEPinKind<TSelf, TBase, ASlot, TObject>::SetPin(TVLBasicPin* APin) {
    if constexpr (std::is_same_v<TObject, TVLBasicPin>) {
        FObject = APin;
        // The graph's containers find points by their pins (gone only while the graph is freed).
        if (this->FGraph->MainAllPins) {
            this->FGraph->MainAllPins->PinChanged(this);
            KindContainer(*this->FGraph, ASlot).PinChanged(this);
        }
    }
}

// The template's members are defined in this source file, so each kind must be instantiated here
// for other units to link. A new kind needs its line as well as its table entries.
template class TVLEPinKind<TVLESinkPinPoint, TVLESingleLinkedPinPoint, ptSink>;
template class TVLEPinKind<TVLEStatePinPoint, TVLESingleLinkedPinPoint, ptState>;
template class TVLEPinKind<TVLESourcePinPoint, TVLEMultiLinkedPinPoint, ptSource>;
template class TVLEPinKind<TVLEMultiSinkPinPoint, TVLEMultiLinkedPinPoint, ptMultiSink>;
template class TVLEPinKind<TVLEDispatcherPinPoint, TVLEMultiLinkedPinPoint, 4, TVLBasicStateDispatcher>;

// What the kinds do by themselves

namespace {
// A sink without pin stands for nothing once it is let go: its box goes.
void DropFeeds(TVLBasicPin* APin, TVLEBasicProxi* AOwner) {
    // The box owns the calling point, so after Free the point is gone too and callers must return
    // without touching a member.
    if (APin != nullptr)
        APin->DisconnectAll();
    else
        Free(AOwner);
}
}  // namespace

// Sink

std::string TVLESinkPinPoint::GetPanelText() {
    return PanelText(this, FLink != nullptr ? FarEndText(FLink, this) : std::string());
}

// The argument is ignored: asking to part from one point drops all feeds of the pin.
void TVLESinkPinPoint::DisconnectFrom(TVLEPinProxyPoint*) {
    DropFeeds(FObject, FOwner);
}

// State

std::string TVLEStatePinPoint::GetPanelText() {
    return PanelText(this, "");
}

bool TVLEStatePinPoint::IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) {
    UsesConverter = false;
    // The pair is denied even when the framework has it connected. CanConnectTo therefore has to
    // ask the framework itself, or the hidden pair would look free to connect.
    if (OtherPin != nullptr && OtherPin->GetPinType() == ptSource) return false;
    return TVLEPinKind::IsConnectedTo(OtherPin, UsesConverter);
}

bool TVLEStatePinPoint::CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) {
    if (OtherPin == nullptr) return false;
    // A type of ptSource implies a pin, since GetPinType gives 4 without one, so the GetPin call
    // below yields a real pin.
    if (OtherPin->GetPinType() == ptSource && FObject != nullptr &&
        FObject->IsConnectedToPin(OtherPin->GetPin()))
        return false;
    if (TVLEPinKind::CanConnectTo(OtherPin, UseConverters)) return true;
    auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin);
    return Dispatcher != nullptr && Dispatcher->CanConnectTo(this, UseConverters);
}

bool TVLEStatePinPoint::Connect(TVLEPinProxyPoint* OtherPin) {
    if (TVLEPinKind::Connect(OtherPin)) return true;
    auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin);
    return Dispatcher != nullptr && Dispatcher->Connect(this);
}

// Anything but a dispatcher is ignored. When the dispatcher matches, DisconnectAll drops every
// connection of the state pin, not just this one.
void TVLEStatePinPoint::DisconnectFrom(TVLEPinProxyPoint* OtherPin) {
    auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin);
    if (Dispatcher != nullptr && FObject != nullptr &&
        FObject->IsConnectedToState(Dispatcher->GetStateDispatcher()))
        FObject->DisconnectAll();
}

// Source

bool TVLESourcePinPoint::IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) {
    UsesConverter = false;
    if (HasPinOfKind(OtherPin, ptState)) return false;
    return TVLEPinKind::IsConnectedTo(OtherPin, UsesConverter);
}

bool TVLESourcePinPoint::CanConnectTo(TVLEPinProxyPoint* OtherPin, bool UseConverters) {
    if (OtherPin == nullptr) return false;
    // Counterpart of the test in the state point, so the pair is refused from whichever end the
    // question comes.
    if (HasPinOfKind(OtherPin, ptState) && FObject != nullptr &&
        FObject->IsConnectedToPin(OtherPin->GetPin()))
        return false;
    return TVLEPinKind::CanConnectTo(OtherPin, UseConverters);
}

// With a pin only the given pair is broken. Without one the box is freed once no link in the graph
// touches the point: with two links, removing the first leaves the box alone. Nothing may follow
// FreeOwner, which destroys this point as well.
void TVLESourcePinPoint::DisconnectFrom(TVLEPinProxyPoint* OtherPin) {
    if (FObject != nullptr) {
        FObject->DisconnectFromPin(OtherPin != nullptr ? OtherPin->GetPin() : nullptr);
        return;
    }
    if (FGraph->FLinksList->GetLinkByPoint(this) == nullptr) FreeOwner();
}

// Multi-sink

void TVLEMultiSinkPinPoint::DisconnectFrom(TVLEPinProxyPoint*) {
    DropFeeds(FObject, FOwner);
}

// Dispatcher

bool TVLEDispatcherPinPoint::IsConnectedTo(TVLEPinProxyPoint* OtherPin, bool& UsesConverter) {
    UsesConverter = false;
    if (OtherPin == nullptr || OtherPin->GetPinType() == ptSource || FObject == nullptr) return false;
    return FObject->IsConnectedToPin(OtherPin->GetPin());
}

// The roles are swapped: the other point's pin makes the connection to this dispatcher. Two
// dispatcher points give false, as neither has a pin.
bool TVLEDispatcherPinPoint::Connect(TVLEPinProxyPoint* OtherPin) {
    if (OtherPin == nullptr || OtherPin->GetPin() == nullptr) return false;
    return OtherPin->GetPin()->ConnectToState(FObject);
}

bool TVLEDispatcherPinPoint::CanConnectTo(TVLEPinProxyPoint* OtherPin, bool) {
    if (OtherPin == nullptr || OtherPin->GetPin() == nullptr) return false;
    return OtherPin->GetPin()->CanConnectToState(FObject);
}

// The base method asks the same question from the pin's side, so both directions give the same ID.
TGUID TVLEDispatcherPinPoint::GetConnectionID(TVLEPinProxyPoint* OtherPin) {
    if (OtherPin == nullptr || FObject == nullptr || OtherPin->GetPin() == nullptr) return VLNULLID;
    return OtherPin->GetPin()->GetStateConnectionIDTo(FObject);
}

// Without a dispatcher nothing happens; links are not removed here, unlike in the base method for
// a point without pin.
void TVLEDispatcherPinPoint::Disconnect() {
    if (FObject != nullptr) FObject->DisconnectAll();
}

void TVLEDispatcherPinPoint::DisconnectFrom(TVLEPinProxyPoint* OtherPin) {
    if (OtherPin == nullptr || dynamic_cast<TVLEDispatcherPinPoint*>(OtherPin) != nullptr) return;
    // A state point takes this back as a dispatcher and drops its pin's connections if the two are
    // connected.
    OtherPin->DisconnectFrom(this);
}
