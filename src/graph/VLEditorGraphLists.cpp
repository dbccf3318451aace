/*
 * Keeps the collections behind a diagram: pin points, links, boxes and selectable objects. The
 * lists depend on one another, so an addition or removal made on one is carried on to the wider
 * list, typed sub-list or hash index that must agree with it. A call qualified with a base class
 * name runs just that layer's step and skips the bookkeeping of the overrides above it. Removal
 * works largely by comparing addresses, because objects may be taken out while they are being
 * destroyed, and an object leaves the lists handled here before it is freed.
 */
#include "graph/VLEditorGraphLists.h"

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <utility>

#include "graph/VLEditorGraph.h"
#include "platform/framework/VLPins.h"

// TVLEPinPointList

void TVLEPinPointList::Add(TVLEPinProxyPoint* APinPoint) {
    if (!ContainsItem(APinPoint)) TObjectList::Add(APinPoint);
}

void TVLEPinPointList::Delete(int32_t Index) {
    TObjectList::Delete(Index);
}

bool TVLEPinPointList::Extract(TVLEPinProxyPoint* APinPoint) {
    return TObjectList::Extract(APinPoint) != nullptr;
}

// The qualified call runs this class's Extract and not an override, so a subclass with its own
// bookkeeping must override Remove as well as Extract.
bool TVLEPinPointList::Remove(TVLEPinProxyPoint* APinPoint) {
    return TVLEPinPointList::Extract(APinPoint);
}

void TVLEPinPointList::Clear() {
    TObjectList::Clear();
}

void TVLEPinPointList::Append(TVLEBasicProxi* AOwner, TVLEPinPointList* APinPointList, int32_t FromIndex) {
    // A negative FromIndex counts as 0; one at or past the end adds nothing.
    for (int32_t I = std::max(FromIndex, 0); I < APinPointList->GetCount(); ++I) {
        TVLEPinProxyPoint* Point = APinPointList->GetItem(I);
        if (!ContainsSameName(Point)) Add(Point->Clone(AOwner));
    }
}

// A null APin is a valid question here: it finds the first point that stands for no pin.
TVLEPinProxyPoint* TVLEPinPointList::Find(TVLBasicPin* APin) const {
    for (TVLEPinProxyPoint* Point : Items())
        if (Point->GetPin() == APin) return Point;
    return nullptr;
}

TVLEPinProxyPoint* TVLEPinPointList::GetPinByName(const std::string& APinName) const {
    for (TVLEPinProxyPoint* Point : Items())
        if (Point->GetName() == APinName) return Point;
    return nullptr;
}

bool TVLEPinPointList::ContainsSameName(TVLEPinProxyPoint* APinPoint) const {
    const std::string Name = APinPoint->GetName();
    for (TVLEPinProxyPoint* Point : Items())
        if (Point->GetOwner() == APinPoint->GetOwner() && Point->GetName() == Name) return true;
    return false;
}

void TVLEPinPointList::RemoveByPin(TVLBasicPin* APin, bool ADeleteInstance) {
    // Freeing here and again through an owning Delete would free the point twice.
    Assert(!(ADeleteInstance && GetOwnsObjects()), "VLEditorGraph", __LINE__);
    // The scan runs backwards and stops after one hit, so of several points of the same pin the
    // last one leaves and the others stay.
    for (int32_t I = GetCount() - 1; I >= 0; --I) {
        TVLEPinProxyPoint* Point = GetItem(I);
        if (Point->GetPin() != APin) continue;
        // Delete is virtual, so a derived list drops its own records of the point while it still
        // exists; only then may it be freed.
        Delete(I);
        if (ADeleteInstance) Free(Point);
        return;
    }
}

// TVLEPinPointIndexedList

void TVLEPinPointIndexedList::Add(TVLEPinProxyPoint* APinPoint) {
    if (ContainsPoint(APinPoint)) return;
    // Goes straight to TObjectList, because ContainsPoint has already ruled out a duplicate by
    // hash and the inherited Add would walk the list to test it again.
    TObjectList::Add(APinPoint);
    Enter(APinPoint, true);
}

void TVLEPinPointIndexedList::Delete(int32_t Index) {
    // Read before the deletion, since afterwards Index names the next point or nothing.
    TVLEPinProxyPoint* Point = GetItem(Index);
    TVLEPinPointList::Delete(Index);
    Forget(Point);
}

bool TVLEPinPointIndexedList::Extract(TVLEPinProxyPoint* APinPoint) {
    if (!ContainsPoint(APinPoint)) return false;
    TVLEPinPointList::Extract(APinPoint);
    Forget(APinPoint);
    return true;
}

bool TVLEPinPointIndexedList::Remove(TVLEPinProxyPoint* APinPoint) {
    return TVLEPinPointIndexedList::Extract(APinPoint);
}

void TVLEPinPointIndexedList::Clear() {
    TVLEPinPointList::Clear();
    FPlaceOfPin.clear();
    FPinOfPoint.clear();
}

TVLEPinProxyPoint* TVLEPinPointIndexedList::Find(TVLBasicPin* APin) const {
    // Points without a pin are not entered in FPlaceOfPin, so they can only be found by walking
    // the list.
    if (APin == nullptr) return TVLEPinPointList::Find(APin);
    const auto Place = FPlaceOfPin.find(APin);
    return Place != FPlaceOfPin.end() ? Place->second.First : nullptr;
}

// Must be called after the point has taken its new pin: Forget works from the pin recorded
// earlier, while Enter reads the current one. The point keeps its place in the list throughout.
void TVLEPinPointIndexedList::PinChanged(TVLEPinProxyPoint* APinPoint) {
    if (!ContainsPoint(APinPoint)) return;
    Forget(APinPoint);
    Enter(APinPoint, false);
}

void TVLEPinPointIndexedList::Enter(TVLEPinProxyPoint* APinPoint, bool AAppended) {
    const TVLBasicPin* Pin = APinPoint->GetPin();
    // Recorded even when the pin is null, because ContainsPoint relies on this map holding each
    // listed point.
    FPinOfPoint[APinPoint] = Pin;
    if (Pin == nullptr) return;
    TPinPlace& Place = FPlaceOfPin[Pin];
    // An appended point cannot precede the present first one, so positions are compared only after
    // a pin change. Example: the list is P0, P1, P2 and only P2 stands for pin X, giving First =
    // P2 and Count = 1. When P0 changes to X, Count becomes 2 and, as 0 < 2, First becomes P0.
    if (Place.Count++ == 0 || (!AAppended && IndexOf(APinPoint) < IndexOf(Place.First)))
        Place.First = APinPoint;
}

// By the pin the point was entered under: a point being destroyed no longer answers its own.
void TVLEPinPointIndexedList::Forget(TVLEPinProxyPoint* APinPoint) {
    const auto Entry = FPinOfPoint.find(APinPoint);
    if (Entry == FPinOfPoint.end()) return;
    const TVLBasicPin* Pin = Entry->second;
    // Erased before the walk below. After a pin change the point is still listed, and with its old
    // entry in place it could be chosen as First again.
    FPinOfPoint.erase(Entry);
    if (Pin == nullptr) return;
    const auto Place = FPlaceOfPin.find(Pin);
    // Count tells when the last point of the pin has gone, so the entry is dropped without
    // searching. With two points of one pin, the first departure leaves 1 and the second removes
    // the entry.
    if (--Place->second.Count == 0) {
        FPlaceOfPin.erase(Place);
        return;
    }
    if (Place->second.First != APinPoint) return;
    // Reached only when the leaving point was First and others remain; the next one in list order
    // takes its place, which keeps Find's answer the same as a walk would give.
    for (TVLEPinProxyPoint* Point : Items()) {
        const auto Other = FPinOfPoint.find(Point);
        if (Other != FPinOfPoint.end() && Other->second == Pin) {
            Place->second.First = Point;
            return;
        }
    }
}

// TVLEPinPointListEx

TVLEPinPointListEx::TVLEPinPointListEx(TVLEVisibleObjectsList* AAllVisibleObjects,
                                       TVLEPinPointList* AAllPinsList, bool AOwnsPins)
    : TVLEPinPointList(AOwnsPins), FAllPinsList(AAllPinsList), FAllVisibleObjects(AAllVisibleObjects) {}

TVLEPinPointListEx::~TVLEPinPointListEx() {
    // The base destructor knows nothing of the visible objects, so the points must leave them
    // here, before an owning list frees its points.
    TVLEPinPointListEx::Clear();
}

void TVLEPinPointListEx::Add(TVLEPinProxyPoint* APinPoint) {
    // Filing a point twice would list it twice in the visible objects, and a later removal would
    // leave an entry behind that outlives the point.
    if (ContainsItem(APinPoint)) return;
    FAllPinsList->Add(APinPoint);
    if (FAllVisibleObjects != nullptr) FAllVisibleObjects->Add(APinPoint);
    TVLEPinPointList::Add(APinPoint);
}

void TVLEPinPointListEx::Delete(int32_t Index) {
    TVLEPinProxyPoint* Point = GetItem(Index);
    // Both mirrors let go first, because the inherited Delete frees the point when this list owns
    // its points.
    FAllPinsList->Extract(Point);
    if (FAllVisibleObjects != nullptr) FAllVisibleObjects->Extract(Point);
    TVLEPinPointList::Delete(Index);
}

bool TVLEPinPointListEx::Extract(TVLEPinProxyPoint* APinPoint) {
    const bool Result = TVLEPinPointList::Extract(APinPoint);
    // A point that was not in this list keeps its places in the shared lists, which also hold
    // points filed by others.
    if (Result) {
        FAllPinsList->Extract(APinPoint);
        if (FAllVisibleObjects != nullptr) FAllVisibleObjects->Extract(APinPoint);
    }
    return Result;
}

// Neither frees, down the whole chain of lists.
bool TVLEPinPointListEx::Remove(TVLEPinProxyPoint* APinPoint) {
    return TVLEPinPointListEx::Extract(APinPoint);
}

void TVLEPinPointListEx::Clear() {
    // Done while the points still exist; the inherited Clear may free them.
    if (FAllVisibleObjects != nullptr)
        for (TVLEPinProxyPoint* Point : Items())
            FAllVisibleObjects->Extract(Point);
    TVLEPinPointList::Clear();
}

// TVLELinkList

namespace {
// Direction does not matter: a link from A to B also joins B and A.
bool Joins(TVLELink* ALink, const TVLEPinProxyPoint* A, const TVLEPinProxyPoint* B) {
    const TVLELinkPointList* Points = ALink->GetPoints();
    return (Points->GetBeginPoint() == A && Points->GetEndPoint() == B) ||
           (Points->GetBeginPoint() == B && Points->GetEndPoint() == A);
}
}  // namespace

TVLEPinProxyPoint* TVLELinkPointList::GetDataSource() const {
    auto* Dispatcher = dynamic_cast<TVLEDispatcherPinPoint*>(FEndPoint);
    // The cast of a null end point gives null, so this test returns before FEndPoint is used. A
    // dispatcher point that has a pin of its own counts as an ordinary end.
    if (Dispatcher == nullptr || FEndPoint->GetPin() != nullptr || FBeginPoint == nullptr) return FBeginPoint;
    const TVLBasicPin* BeginPin = FBeginPoint->GetPin();
    if (BeginPin != nullptr && (BeginPin->GetKind() == ptSource || BeginPin->GetKind() == ptState))
        return FBeginPoint;
    TVLBasicStateDispatcher* State = Dispatcher->GetStateDispatcher();
    if (State == nullptr) return FBeginPoint;
    // The first match in the dispatcher's pin order wins. If its pins are of another kind, ptState
    // and ptSource in turn, the loop stops at I = 1; with no match the begin point is returned.
    for (int32_t I = 0; I < State->GetPinCount(); ++I) {
        TVLBasicPin* Pin = State->GetPinAt(I);
        if (Pin != nullptr && (Pin->GetKind() == ptSource || Pin->GetKind() == ptState))
            return FEndPoint->GetGraph()->GetPinPointFromObject(Pin);
    }
    return FBeginPoint;
}

TVLELinkList::~TVLELinkList() {
    // Runs while FOwner is still set, since Clear needs it to disconnect the remaining links.
    Clear();
    FOwner = nullptr;
}

TVLELinkList::TEnds TVLELinkList::EndsOf(const TVLEPinProxyPoint* A, const TVLEPinProxyPoint* B) {
    // Both orders of the same two points give one key: addresses 0x20 and 0x10 yield (0x10, 0x20)
    // either way round. std::less is used because the plain < on unrelated pointers has no
    // guaranteed order.
    return std::less<const TVLEPinProxyPoint*>()(A, B) ? TEnds(A, B) : TEnds(B, A);
}

void TVLELinkList::Add(TVLELink* ALink) {
    if (ContainsLink(ALink)) return;
    TObjectList::Add(ALink);
    if (!FIndexed) return;
    const TEnds Ends = EndsOf(ALink->GetBeginPoint(), ALink->GetEndPoint());
    FEndsOfLink.emplace(ALink, Ends);
    FLinksByEnds[Ends].push_back(ALink);
}

TVLELink* TVLELinkList::Extract(TVLELink* ALink) {
    TVLELink* Result = TObjectList::Extract(ALink);
    if (Result == nullptr || !FIndexed) return Result;
    const auto Entry = FEndsOfLink.find(ALink);
    // Looked up by the ends stored in Add, as the link's own ends may have been set to null since.
    // Neither lookup is checked for failure: Add writes the list and both maps together, so a link
    // that was listed has an entry in each.
    const auto Joined = FLinksByEnds.find(Entry->second);
    std::vector<TVLELink*>& Links = Joined->second;
    Links.erase(std::find(Links.begin(), Links.end(), ALink));
    // Empty groups are dropped, so the map holds only pairs of points that some listed link was
    // added for.
    if (Links.empty()) FLinksByEnds.erase(Joined);
    FEndsOfLink.erase(Entry);
    return Result;
}

bool TVLELinkList::ContainsLink(const TVLELink* ALink) const {
    return FIndexed ? FEndsOfLink.count(ALink) != 0 : ContainsItem(ALink);
}

bool TVLELinkList::Contains(const TVLEPinProxyPoint* SourcePinPoint,
                            const TVLEPinProxyPoint* SinkPinPoint) const {
    if (!FIndexed) return GetLink(SourcePinPoint, SinkPinPoint) != nullptr;
    const auto Joined = FLinksByEnds.find(EndsOf(SourcePinPoint, SinkPinPoint));
    if (Joined == FLinksByEnds.end()) return false;
    // The group is keyed by the ends at the time of adding, so the current ends are tested as
    // well; a link that has since lost an end no longer counts.
    return std::any_of(Joined->second.begin(), Joined->second.end(),
                       [&](TVLELink* ALink) { return Joins(ALink, SourcePinPoint, SinkPinPoint); });
}

TVLELink* TVLELinkList::GetLink(const TVLEPinProxyPoint* PinPoint1,
                                const TVLEPinProxyPoint* PinPoint2) const {
    // Walks the list even when it is indexed, so the answer is the first matching link in list
    // order.
    for (TVLELink* Link : Items())
        if (Joins(Link, PinPoint1, PinPoint2)) return Link;
    return nullptr;
}

TVLELink* TVLELinkList::GetLinkByPoint(const TVLEPinProxyPoint* APinPoint) const {
    for (TVLELink* Link : Items())
        if (Link->GetPoints()->Contains(APinPoint)) return Link;
    return nullptr;
}

TVLELink* TVLELinkList::GetLinkByEnd(const TVLEPinProxyPoint* EndPinPoint) const {
    for (TVLELink* Link : Items())
        if (Link->GetPoints()->GetEndPoint() == EndPinPoint) return Link;
    return nullptr;
}

void TVLELinkList::Unlink(TVLEPinProxyPoint* PinPoint1, TVLEPinProxyPoint* PinPoint2) {
    TVLELink* Link = GetLink(PinPoint1, PinPoint2);
    if (Link == nullptr) return;
    // Taken out before it is freed, so the list holds no pointer to a destroyed link.
    Extract(Link);
    Free(Link);
}

void TVLELinkList::UnlinkPoint(TVLEPinProxyPoint* APinPoint) {
    // Fetched now, because APinPoint itself may be gone by the time the far ends are visited.
    TVLEGraph* Graph = APinPoint->GetGraph();
    std::vector<std::pair<TVLELink*, TVLEPinProxyPoint*>> Found;
    for (TVLELink* Link : Items()) {
        const TVLELinkPointList* Points = Link->GetPoints();
        if (Points->GetBeginPoint() == APinPoint)
            Found.emplace_back(Link, Points->GetEndPoint());
        else if (Points->GetEndPoint() == APinPoint)
            Found.emplace_back(Link, Points->GetBeginPoint());
    }
    for (auto& [Link, Far] : Found) {
        // Freeing an earlier link may have taken this one out too. The test uses only the address,
        // so it works for a link that no longer exists.
        if (!ContainsLink(Link)) continue;
        Extract(Link);
        Free(Link);
    }
    // A far end may free its box (and with it other far ends, or APinPoint itself).
    for (auto& [Link, Far] : Found) {
        if (Far == nullptr) continue;
        // Either point may have been destroyed by an earlier turn of this loop, so both are looked
        // up by address in the graph's pins before being used. Without a graph there is no such
        // list to ask.
        if (Graph != nullptr &&
            (!Graph->MainAllPins->ContainsPoint(Far) || !Graph->MainAllPins->ContainsPoint(APinPoint)))
            continue;
        Far->DisconnectFrom(APinPoint);
    }
}

void TVLELinkList::RemoveForce(TVLELink* ALink) {
    if (!ContainsLink(ALink)) return;
    if (FOwner != nullptr) ALink->Disconnect(FOwner);
    // The link's destructor may already have taken it out; never delete by a stale index.
    Extract(ALink);
}

void TVLELinkList::Clear() {
    if (FOwner != nullptr) {
        // A copy, since disconnecting a link takes it out of the list during the walk. The
        // membership test then skips links that went along with an earlier one.
        const std::vector<TVLELink*> Links = Items();
        for (TVLELink* Link : Links)
            if (ContainsLink(Link)) Link->Disconnect(FOwner);
    }
    TObjectList::Clear();
    FLinksByEnds.clear();
    FEndsOfLink.clear();
}

// TVLEProxiesList

TVLEProxiesList::TVLEProxiesList(TVLEGraph* AGraph)
    : TVLEBasicSimpleProxyList(false),
      FGraph(AGraph),
      FListComponents(TArrayList<TVLEComponent*>::Create()),
      FListLabels(TArrayList<TVLEProxiLabel*>::Create()),
      FListDispatchers(TArrayList<TVLEDispatcherProxi*>::Create()) {}

namespace {
// Entries are compared as boxes by address: the box may be under destruction, when its derived
// parts are gone and a dynamic_cast no longer finds them.
template <class T>
void RemoveBox(const IPtr<IArrayList<T*>>& AList, const TVLEBasicProxi* ABox) {
    for (int32_t I = 0; I < AList->GetCount(); ++I)
        if (static_cast<const TVLEBasicProxi*>(AList->GetItem(I)) == ABox) {
            AList->Delete(I);
            return;
        }
}

template <class T>
void ReplaceBox(const IPtr<IArrayList<T*>>& AList, const TVLEBasicProxi* AOld, TVLEBasicProxi* ANew) {
    for (int32_t I = 0; I < AList->GetCount(); ++I)
        if (AList->GetItem(I) != nullptr && static_cast<const TVLEBasicProxi*>(AList->GetItem(I)) == AOld) {
            // The cast is unchecked: SetItem has already made sure that ANew is null or of exactly
            // the class of the box it replaces. The slot, and so the order of the sub-list, is
            // kept.
            AList->SetItem(I, static_cast<T*>(ANew));
            return;
        }
}
}  // namespace

void TVLEProxiesList::Add(TVLEBasicProxi* Item) {
    if (Item == nullptr || TObjectList::ContainsItem(Item)) return;
    // A box enters at most one sub-list, and one of another class stands only in the main list.
    // During construction dynamic_cast sees just the part built so far, so a box added from a base
    // class constructor would not be recognised as its final class.
    if (auto* Component = dynamic_cast<TVLEComponent*>(Item))
        FListComponents->Add(Component);
    else if (auto* Label = dynamic_cast<TVLEProxiLabel*>(Item))
        FListLabels->Add(Label);
    else if (auto* Dispatcher = dynamic_cast<TVLEDispatcherProxi*>(Item))
        FListDispatchers->Add(Dispatcher);
    TVLEBasicSimpleProxyList::Add(Item);
}

void TVLEProxiesList::RemoveFromSubLists(const TVLEBasicProxi* Item) {
    RemoveBox(FListComponents, Item);
    RemoveBox(FListLabels, Item);
    RemoveBox(FListDispatchers, Item);
}

void TVLEProxiesList::Remove(TVLEBasicProxi* Item) {
    // Counted even when Item turns out not to be listed; a walk over a snapshot then merely
    // re-checks once more than needed.
    ++FRemovalCount;
    TVLEBasicSimpleProxyList::Remove(Item);
    RemoveFromSubLists(Item);
}

void TVLEProxiesList::RemoveObject(const TVLESelectableObject* AObject) {
    for (TVLEBasicProxi* Box : Items())
        if (static_cast<const TVLESelectableObject*>(Box) == AObject) {
            ++FRemovalCount;
            TObjectList::Extract(Box);
            RemoveFromSubLists(Box);
            // The walk must end here, since Extract has changed the list being walked.
            return;
        }
}

void TVLEProxiesList::SetItem(int32_t Index, TVLEBasicProxi* Item) {
    TVLEBasicProxi* Old = TVLEBasicSimpleProxyList::GetItem(Index);
    // A box of another class would stand in a sub-list of the wrong class.
    if (Old != nullptr && Item != nullptr && typeid(*Old) != typeid(*Item)) throw EInvalidCast();
    if (Old != nullptr) {
        ReplaceBox(FListComponents, Old, Item);
        ReplaceBox(FListLabels, Old, Item);
        ReplaceBox(FListDispatchers, Old, Item);
    }
    TVLEBasicSimpleProxyList::SetItem(Index, Item);
}

namespace {
template <class T>
void ReplaceInSubList(TVLEProxiesList& AList, const IPtr<IArrayList<T*>>& ASub, int32_t Index, T* Item) {
    T* Old = ASub->GetItem(Index);
    ASub->SetItem(Index, Item);
    // The sub-list index is not the position in the main list, so the old box is searched for by
    // address. Example: the main list is label L, components A and B; replacing component 1 takes
    // out B, which stands at position 2.
    const int32_t Position = AList.TObjectList::IndexOf(Old);
    if (Position >= 0) AList.TObjectList::SetItem(Position, Item);
}
}  // namespace

void TVLEProxiesList::SetComponent(int32_t Index, TVLEComponent* Item) {
    ReplaceInSubList(*this, FListComponents, Index, Item);
}
void TVLEProxiesList::SetLabel(int32_t Index, TVLEProxiLabel* Item) {
    ReplaceInSubList(*this, FListLabels, Index, Item);
}
void TVLEProxiesList::SetDispatcher(int32_t Index, TVLEDispatcherProxi* Item) {
    ReplaceInSubList(*this, FListDispatchers, Index, Item);
}

void TVLEProxiesList::DeleteItem(int32_t Index) {
    TVLEBasicProxi* Item = TVLEBasicSimpleProxyList::GetItem(Index);
    RemoveFromSubLists(Item);
    TVLEBasicSimpleProxyList::Delete(Index);
}

void TVLEProxiesList::Clear() {
    TObjectList::Clear();
    FListComponents->Clear();
    FListLabels->Clear();
    FListDispatchers->Clear();
}

void TVLEProxiesList::ClearComponents() {
    // Only the main list shrinks during this walk. The class's own Remove would shorten the
    // sub-list as well and skip entries: of A, B and C, index 0 would take A, index 1 would take
    // C, and B would remain.
    for (int32_t I = 0; I < FListComponents->GetCount(); ++I)
        TObjectList::Remove(FListComponents->GetItem(I));
    FListComponents->Clear();
}

TVLEComponent* TVLEProxiesList::GetComponentProxy(TComponent* AComponent, bool ACreate) {
    if (AComponent == nullptr) return nullptr;
    for (int32_t I = 0; I < FListComponents->GetCount(); ++I)
        if (FListComponents->GetItem(I)->GetComponent() == AComponent) return FListComponents->GetItem(I);
    if (!ACreate) return nullptr;
    return New<TVLEComponent>(FGraph, AComponent);
}

// TVLEComponentsList

TVLEComponent* TVLEComponentsList::GetCompItem(int32_t Index) {
    // Unchecked cast: the entry at Index must be a component box. Sort, in contrast, copes with
    // other boxes.
    return static_cast<TVLEComponent*>(GetItem(Index));
}

void TVLEComponentsList::SetCompItem(int32_t Index, TVLEComponent* AValue) {
    SetItem(Index, AValue);
}

void TVLEComponentsList::Sort() {
    // A consistent order: boxes whose component is not an owned component go last.
    auto Key = [](TVLEBasicProxi* ABox) -> int64_t {
        auto* Component = dynamic_cast<TVLEComponent*>(ABox);
        auto* Owned =
            Component != nullptr ? dynamic_cast<IVLOwnedComponent*>(Component->GetComponent()) : nullptr;
        // Boxes without an owned index share the largest key, which gives the sort one consistent
        // rule for them. Indexes 2, none, 0 end up as 0, 2, none, and the stable sort keeps boxes
        // with equal keys in their earlier order.
        return Owned != nullptr ? Owned->GetOwnedIndex() : std::numeric_limits<int64_t>::max();
    };
    std::vector<TVLEBasicProxi*>& Boxes = MutableItems();
    std::stable_sort(Boxes.begin(), Boxes.end(),
                     [&](TVLEBasicProxi* A, TVLEBasicProxi* B) { return Key(A) < Key(B); });
}

// TVLESelectablesList

TVLESelectablesList::TVLESelectablesList(TVLEGraph* AGraph)
    : FList(TArrayList<TVLESelectableObject*>::Create()),
      FComponentsList(std::make_unique<TVLEProxiesList>(AGraph)) {}

TVLESelectablesList::~TVLESelectablesList() = default;

int32_t TVLESelectablesList::Add(TVLESelectableObject* Item) {
    if (Item == nullptr) return -1;
    int32_t Index = -1;
    // IndexOf reports the position through its second argument, so adding an object again changes
    // neither list.
    if (FList->IndexOf(Item, Index)) return Index;
    if (auto* Box = dynamic_cast<TVLEBasicProxi*>(Item)) FComponentsList->Add(Box);
    return FList->Add(Item);
}

void TVLESelectablesList::Remove(TVLESelectableObject* Item) {
    FList->RemoveOne(Item);
    // Item is passed on without a cast, because dynamic_cast would no longer recognise a box whose
    // derived part is already destroyed.
    FComponentsList->RemoveObject(Item);
}

TVLEBasicProxi* TVLESelectablesList::GetComponent(int32_t Index) {
    // Index counts component boxes only and is no position in FList. With a non-box object,
    // component A, a label and component B listed, index 1 gives B.
    return FComponentsList->GetComponent(Index);
}

void TVLESelectablesList::Clear() {
    FList->Clear();
    FComponentsList->Clear();
}

void TVLESelectablesList::ClearComponents() {
    // The box list supplies the entries to take out of FList, so it must be emptied last.
    for (int32_t I = 0; I < FComponentsList->GetCountComponents(); ++I)
        FList->RemoveOne(FComponentsList->GetComponent(I));
    FComponentsList->ClearComponents();
}
