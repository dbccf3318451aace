#include <algorithm>
#include <unordered_map>
#include <vector>

#include "graph/VLEditorGraph.h"
#include "platform/framework/VLPins.h"
#include "platform/rtl/Strings.h"

namespace {

// Offers a notice to the boxes, first to last as they stood when it came, until one answers.
// A handler may free boxes (its own included): boxes gone meanwhile are skipped. With ASwallow
// a box's exception counts as not handled and the next box is asked.
template <class F>
bool OfferToBoxes(TVLEGraph& AGraph, const F& AHandler, bool ASwallow) {
    TVLEProxiesList& List = *AGraph.FProxiesList;
    // A copy, since a handler may add or free boxes, which would upset a walk over the list
    // itself. Boxes added meanwhile are not asked.
    const std::vector<TVLEBasicProxi*> Boxes = List.Items();
    const int64_t Removals = List.GetRemovalCount();
    for (TVLEBasicProxi* Box : Boxes) {
        // While the removal count stands, no box has left the list and the copied pointers still
        // hold, so the search is spared. After a removal, the pointer is looked up by value before
        // it is used, as its box may be gone.
        if (List.GetRemovalCount() != Removals && List.IndexOf(Box) < 0) continue;
        if (!ASwallow) {
            if (AHandler(Box)) return true;
            continue;
        }
        try {
            if (AHandler(Box)) return true;
        } catch (...) {
        }
    }
    return false;
}

bool IsEditRoot(TVLEGraph& AGraph, TComponent* AComponent) {
    // The null test keeps a null component from matching a graph that has no edit root.
    return AComponent != nullptr && AComponent == AGraph.GetEditRoot();
}

}  // namespace

void TVLEGraph::AddPin(TVLBasicPin* APin) {
    if (APin == nullptr || !IsEditRoot(*this, APin->GetRootComponent()) || APin->GetPinOwner() == nullptr)
        return;
    if (OfferToBoxes(
            *this, [&](TVLEBasicProxi* B) { return B->PinAdded(APin); }, true))
        return;
    TVLEComponent* Box = New<TVLEComponent>(this, APin->GetPinOwner());
    Box->PinAdded(APin);
    // The pin may have been connected before it had a point here, so its present connections are
    // replayed. Connected itself copes with a far end that has no point.
    for (int32_t I = 0; I < APin->GetConnectedCount(); ++I)
        Connected(APin, APin->GetConnected(I));
}

void TVLEGraph::RemovePin(TVLBasicPin* APin, bool DesignFormClosing) {
    // Offered without the root check of AddPin, because a label box stands for a pin of another
    // module and must hear of its removal too.
    OfferToBoxes(
        *this, [&](TVLEBasicProxi* B) { return B->PinRemoved(APin, DesignFormClosing); }, true);
}

void TVLEGraph::ChangePin(TVLBasicPin* APin) {
    OfferToBoxes(
        *this, [&](TVLEBasicProxi* B) { return B->PinChanged(APin); }, true);
}

void TVLEGraph::AddPinList(TVLBasicPinList* APinList) {
    if (APinList == nullptr || !IsEditRoot(*this, VLGetMainOwnerComponent(APinList->GetOwnerComponent())))
        return;
    if (OfferToBoxes(
            *this, [&](TVLEBasicProxi* B) { return B->PinListAdded(APinList); }, true))
        return;
    New<TVLEComponent>(this, APinList->GetOwnerComponent())->PinListAdded(APinList);
}

void TVLEGraph::RemovePinList(TVLBasicPinList* APinList) {
    OfferToBoxes(
        *this, [&](TVLEBasicProxi* B) { return B->PinListRemoved(APinList); }, true);
}

void TVLEGraph::ChangePinList(TVLBasicPinList* APinList) {
    OfferToBoxes(
        *this, [&](TVLEBasicProxi* B) { return B->PinListChanged(APinList); }, true);
}

void TVLEGraph::PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t Index) {
    OfferToBoxes(
        *this, [&](TVLEBasicProxi* B) { return B->PinListPinAdded(APinList, APin, Index); }, true);
}

void TVLEGraph::PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t Index) {
    OfferToBoxes(
        *this, [&](TVLEBasicProxi* B) { return B->PinListPinRemoved(APinList, APin, Index); }, true);
}

void TVLEGraph::PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin* APin1, int32_t Index1,
                                   TVLBasicPin* APin2, int32_t Index2) {
    OfferToBoxes(
        *this,
        [&](TVLEBasicProxi* B) { return B->PinListPinsSwapped(APinList, APin1, Index1, APin2, Index2); },
        true);
}

void TVLEGraph::ComponentOwnerChanged(TComponent* AComponent) {
    // Unlike with the pin notices, a box's exception is not swallowed here or in the three notices
    // that follow: it ends the walk and reaches the caller.
    OfferToBoxes(
        *this, [&](TVLEBasicProxi* B) { return B->ComponentOwnerChanged(AComponent); }, false);
}

void TVLEGraph::ComponentIndexChanged(TComponent* AComponent, int32_t AIndex) {
    OfferToBoxes(
        *this, [&](TVLEBasicProxi* B) { return B->ComponentIndexChanged(AComponent, AIndex); }, false);
}

void TVLEGraph::CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1, TPersistent* AItem2) {
    OfferToBoxes(
        *this, [&](TVLEBasicProxi* B) { return B->CollectionOrderChanged(ACollection, AItem1, AItem2); },
        false);
}

void TVLEGraph::CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int32_t AFromIndex,
                                    int32_t AToIndex) {
    OfferToBoxes(
        *this,
        [&](TVLEBasicProxi* B) { return B->CollectionItemMoved(ACollection, AItem, AFromIndex, AToIndex); },
        false);
}

// Connections

TVLEPinProxyPoint* TVLEGraph::GetPinPointFromObject(TVLObject* AObject) {
    // Object is what the walk has reached so far. Say source A feeds a converter whose output
    // feeds sink B: given the converter's input pin, the walk crosses to the output and on to B;
    // given the output pin, it crosses to the input and back to A. The pin it ends on is then
    // looked up among the points of its kind.
    TVLObject* Object = AObject;
    if (auto* Pin = dynamic_cast<TVLBasicPin*>(Object)) {
        // Converters wired in a ring would be followed for ever.
        std::vector<const TVLFormatConverter*> Passed;
        while (auto* Converter = dynamic_cast<TVLFormatConverter*>(Pin->GetPinOwner())) {
            if (std::find(Passed.begin(), Passed.end(), Converter) != Passed.end()) return nullptr;
            Passed.push_back(Converter);
            if (Pin == Converter->GetInputPin()) {
                // Entered at the input, the walk goes downstream, and only the first connection of
                // the output is followed. An output that leads nowhere gives no point at all,
                // whereas a converter without an output pin leaves the walk at the current pin.
                auto* Output = static_cast<TVLSourcePin*>(Converter->GetOutputPin());
                if (Output == nullptr) break;
                if (Output->GetConnectedSinkCount() > 0)
                    Object = Output->GetConnectedSink(0);
                else if (Output->GetSecondConnectedCount() > 0)
                    Object = Output->GetSecondConnected(0);
                else
                    return nullptr;
            } else {
                auto* Input = static_cast<TVLSinkPin*>(Converter->GetInputPin());
                if (Input == nullptr) break;
                if (TVLBasicPin* Source = Input->GetConnectedSource())
                    Object = Source;
                else if (Input->GetSecondConnectedCount() > 0) {
                    Object = Input->GetSecondConnected(0);
                    break;
                } else
                    return nullptr;
            }
            Pin = dynamic_cast<TVLBasicPin*>(Object);
            // The walk can end on something that is not a pin; the code below then tries it as a
            // state dispatcher.
            if (Pin == nullptr) break;
        }
    }
    if (auto* Pin = dynamic_cast<TVLBasicPin*>(Object)) {
        switch (Pin->GetKind()) {
            case ptSource:
                return MainSourcePins->Find(Pin);
            case ptSink:
                return MainSinkPins->Find(Pin);
            case ptMultiSink:
                return MainMultiSinkPins->Find(Pin);
            case ptState:
                return MainStatePins->Find(Pin);
        }
        return nullptr;
    }
    if (auto* Dispatcher = dynamic_cast<TVLBasicStateDispatcher*>(Object)) {
        for (int32_t I = 0; I < MainDispatcherPins->GetCount(); ++I)
            if (MainDispatcherPins->GetItem(I)->GetStateDispatcher() == Dispatcher)
                return MainDispatcherPins->GetItem(I);
    }
    return nullptr;
}

void TVLEGraph::Connected(TVLObject* AObject1, TVLObject* AObject2) {
    if (AObject1 == nullptr || AObject2 == nullptr) return;
    TVLEPinProxyPoint* Point1 = GetPinPointFromObject(AObject1);
    TVLEPinProxyPoint* Point2 = GetPinPointFromObject(AObject2);
    if (Point1 != nullptr && Point2 != nullptr) {
        // The same connection can come in more than once, from a notice, from AddPin's replay and
        // from FillLinks, so an existing link of the two points is kept and not doubled.
        if (!FLinksList->Contains(Point1, Point2)) New<TVLELink>(Point1, Point2);
        return;
    }
    auto* Pin1 = dynamic_cast<TVLBasicPin*>(AObject1);
    auto* Pin2 = dynamic_cast<TVLBasicPin*>(AObject2);
    if (Pin1 == nullptr || Pin2 == nullptr) return;
    const std::string Root1 = Pin1->GetRootName();
    const std::string Root2 = Pin2->GetRootName();
    // From here on only pins under differently named roots matter. Inside one module a missing
    // point means no link, never a label. The names are compared without regard to case.
    if (Root1.empty() || Root2.empty() || SameText(Root1, Root2)) return;
    TVLBasicPin* Remote = nullptr;
    TVLEPinProxyPoint* RemotePoint = nullptr;
    // The pin under the edit root is the local one and the other is remote. If neither is under
    // it, Remote stays null and nothing is made.
    if (IsEditRoot(*this, Pin1->GetRootComponent())) {
        Remote = Pin2;
        RemotePoint = Point2;
    } else if (IsEditRoot(*this, Pin2->GetRootComponent())) {
        Remote = Pin1;
        RemotePoint = Point1;
    }
    // One label per remote pin, and only for a pin of an open module: a pin outside them is
    // freed without notices, and a label would keep it.
    if (Remote == nullptr || RemotePoint != nullptr || !VLIsModuleOpen(Remote->GetRootComponent())) return;
    New<TVLEProxiLabel>(this, Remote);
    // The connection shows at once, not only when it is next reported.
    Connected(AObject1, AObject2);
}

void TVLEGraph::Disconnecting(TVLObject* AObject1, TVLObject* AObject2, bool) {
    // Points are found by following the connections, as in Connected, so this has to run while the
    // wiring of any converter in between is still in place.
    TVLEPinProxyPoint* Point1 = GetPinPointFromObject(AObject1);
    TVLEPinProxyPoint* Point2 = GetPinPointFromObject(AObject2);
    if (Point1 != nullptr && Point2 != nullptr) FLinksList->Unlink(Point1, Point2);
}

namespace {
// Where each framework pin stands in a container of points, in container order.
using TPinPlaces = std::unordered_map<const TVLBasicPin*, std::vector<int32_t>>;

TPinPlaces PlacesOfPins(const TVLEPinPointList& AList) {
    TPinPlaces Result;
    // Several points may share a pin, so every place is kept; points without a pin are left out.
    for (int32_t I = 0; I < AList.GetCount(); ++I)
        if (const TVLBasicPin* Pin = AList.GetItem(I)->GetPin()) Result[Pin].push_back(I);
    return Result;
}

// The pins a source pin's connections reach, directly or through a converter, and the pin
// itself; a superset of what IsConnectedTo can confirm.
std::vector<TVLBasicPin*> ReachedPins(TVLBasicPin* APin) {
    std::vector<TVLBasicPin*> Result{APin};
    for (int32_t I = 0; I < APin->GetConnectedCount(); ++I)
        if (auto* Pin = dynamic_cast<TVLBasicPin*>(APin->GetConnected(I))) Result.push_back(Pin);
    for (int32_t I = 0; I < APin->GetSecondConnectedCount(); ++I)
        if (auto* Pin = dynamic_cast<TVLBasicPin*>(APin->GetSecondConnected(I))) Result.push_back(Pin);
    return Result;
}

std::vector<TVLBasicPin*> DispatcherPins(TVLBasicStateDispatcher* ADispatcher) {
    std::vector<TVLBasicPin*> Result;
    for (int32_t I = 0; I < ADispatcher->GetPinCount(); ++I)
        Result.push_back(ADispatcher->GetPinAt(I));
    return Result;
}
}  // namespace

void TVLEGraph::FillLinks() {
    // Each point is tried only against the points of the pins its own connections reach, not
    // against every point of the far kind, and the links are made in the order trying every
    // pair would make them: by the far point's place in its container. A point without pin or
    // dispatcher is skipped: Connected does nothing for it. FillLinks makes no points, so the
    // places stay true for the whole pass.
    const TPinPlaces SinkPlaces = PlacesOfPins(*MainSinkPins);
    const TPinPlaces MultiSinkPlaces = PlacesOfPins(*MainMultiSinkPins);
    const TPinPlaces StatePlaces = PlacesOfPins(*MainStatePins);
    const TPinPlaces SourcePlaces = PlacesOfPins(*MainSourcePins);
    bool UsesConverter = false;
    // Works in two steps: IsConnectedTo confirms the candidates, as the reached pins may be more
    // than the connected ones, and only then are the confirmed ones passed to Connected.
    auto LinkAll = [&](TVLEPinProxyPoint* AFrom, TVLObject* AFromObject,
                       const std::vector<TVLBasicPin*>& AReached, TVLEPinPointList& ATo,
                       const TPinPlaces& APlaces) {
        std::vector<int32_t> Linked;
        for (const TVLBasicPin* Pin : AReached) {
            const auto Places = APlaces.find(Pin);
            if (Places == APlaces.end()) continue;
            for (int32_t I : Places->second)
                if (AFrom->IsConnectedTo(ATo.GetItem(I), UsesConverter)) Linked.push_back(I);
        }
        // Places arrive grouped by reached pin, and a pin reached twice brings its places twice.
        // Places 5, 2, 5 become 2, 5, 5 and then 2, 5, so each point is linked once and in
        // container order.
        std::sort(Linked.begin(), Linked.end());
        Linked.erase(std::unique(Linked.begin(), Linked.end()), Linked.end());
        for (int32_t I : Linked)
            Connected(AFromObject, ATo.GetItem(I)->GetPin());
    };
    for (int32_t I = 0; I < MainSourcePins->GetCount(); ++I) {
        TVLESourcePinPoint* Source = MainSourcePins->GetItem(I);
        TVLBasicPin* Pin = Source->GetPin();
        if (Pin == nullptr) continue;
        const std::vector<TVLBasicPin*> Reached = ReachedPins(Pin);
        LinkAll(Source, Pin, Reached, *MainSinkPins, SinkPlaces);
        LinkAll(Source, Pin, Reached, *MainMultiSinkPins, MultiSinkPlaces);
    }
    for (int32_t I = 0; I < MainDispatcherPins->GetCount(); ++I) {
        TVLEDispatcherPinPoint* Dispatcher = MainDispatcherPins->GetItem(I);
        TVLBasicStateDispatcher* State = Dispatcher->GetStateDispatcher();
        if (State == nullptr) continue;
        // A dispatcher knows its pins directly, and they are looked for among state, sink,
        // multi-sink and source points alike.
        const std::vector<TVLBasicPin*> Reached = DispatcherPins(State);
        LinkAll(Dispatcher, State, Reached, *MainStatePins, StatePlaces);
        LinkAll(Dispatcher, State, Reached, *MainSinkPins, SinkPlaces);
        LinkAll(Dispatcher, State, Reached, *MainMultiSinkPins, MultiSinkPlaces);
        LinkAll(Dispatcher, State, Reached, *MainSourcePins, SourcePlaces);
    }
}

// Dispatchers

namespace {
// A dispatcher that a component holds is its module's only: shown elsewhere it would offer a
// connection that no module file can keep. One that no component holds is the module's when
// one of its pins is.
bool IsModuleDispatcher(TVLEGraph& AGraph, TVLBasicStateDispatcher* ADispatcher) {
    if (TComponent* Holder = ADispatcher->GetOwnerComponent())
        return IsEditRoot(AGraph, VLGetMainOwnerComponent(Holder));
    for (int32_t I = 0; I < ADispatcher->GetPinCount(); ++I)
        if (IsEditRoot(AGraph, ADispatcher->GetPinAt(I)->GetRootComponent())) return true;
    return false;
}
}  // namespace

void TVLEGraph::AddDispatcher(TVLBasicStateDispatcher* ADispatcher) {
    if (ADispatcher == nullptr) return;
    // One that no component holds and no pin reaches yet is shown by every module.
    const bool Unclaimed = ADispatcher->GetOwnerComponent() == nullptr && ADispatcher->GetPinCount() == 0;
    if (Unclaimed || IsModuleDispatcher(*this, ADispatcher)) New<TVLEDispatcherProxi>(this, ADispatcher);
}

void TVLEGraph::ChangeDispatcher(TVLBasicStateDispatcher* ADispatcher) {
    if (ADispatcher == nullptr || GetEditRoot() == nullptr) return;
    // Modules are told apart by their roots, not their names: two copies of one module share them.
    if (!IsModuleDispatcher(*this, ADispatcher)) return;
    for (int32_t I = 0; I < FProxiesList->GetCountDispatchers(); ++I)
        if (FProxiesList->GetDispatcher(I)->GetDispatcherPin()->GetStateDispatcher() == ADispatcher) return;
    New<TVLEDispatcherProxi>(this, ADispatcher);
}

void TVLEGraph::RemoveDispatcher(TVLBasicStateDispatcher* ADispatcher, bool) {
    // Every box of it: AddDispatcher does not check for one, and a box left behind would show a
    // freed dispatcher.
    std::vector<TVLEDispatcherProxi*> Doomed;
    // Collected first and freed afterwards: a freed box leaves the list, so freeing inside this
    // loop would shift the next box into its place and skip it.
    for (int32_t I = 0; I < FProxiesList->GetCountDispatchers(); ++I)
        if (FProxiesList->GetDispatcher(I)->GetDispatcherPin()->GetStateDispatcher() == ADispatcher)
            Doomed.push_back(FProxiesList->GetDispatcher(I));
    for (TVLEDispatcherProxi* Box : Doomed) {
        RemoveRelatedPins(Box);
        Free(Box);
    }
    Invalidate();
}

// Boxes

void TVLEGraph::RemoveComponent(TComponent* AComponent) {
    // Only a component owned directly by the edit root is handled; one nested deeper is passed
    // over.
    if (AComponent == nullptr || !IsEditRoot(*this, AComponent->GetOwner())) return;
    if (TVLEComponent* Box = FProxiesList->GetComponentProxy(AComponent, false)) {
        RemoveRelatedPins(Box);
        Free(Box);
    }
}

void TVLEGraph::RemoveRelatedPins(TVLEBasicProxi* AProxiItem) {
    // Has to run while the box still exists, because each list is searched by it, and so that no
    // shared list goes on holding points of a freed box.
    MainAllPins->RemoveForProxy(AProxiItem);
    MainSourcePins->RemoveForProxy(AProxiItem);
    MainSinkPins->RemoveForProxy(AProxiItem);
    MainMultiSinkPins->RemoveForProxy(AProxiItem);
    MainStatePins->RemoveForProxy(AProxiItem);
    MainDispatcherPins->RemoveForProxy(AProxiItem);
}

void TVLEGraph::RemovePinEx(TVLEPinProxyPoint* APinPoint) {
    MainAllPins->Remove(APinPoint);
    MainSourcePins->Remove(APinPoint);
    MainSinkPins->Remove(APinPoint);
    MainMultiSinkPins->Remove(APinPoint);
    MainStatePins->Remove(APinPoint);
}

void TVLEGraph::ClearComponentList() {
    // First to last; a box may free others (its nested boxes), and each freed box leaves the list.
    while (FProxiesList->GetCount() > 0) {
        TVLEBasicProxi* Box = FProxiesList->GetItem(0);
        if (Box == nullptr) {
            // There is no box whose freeing would take this entry off the list, so without the
            // deletion the loop would never end.
            FProxiesList->DeleteItem(0);
            continue;
        }
        RemoveRelatedPins(Box);
        Free(Box);
    }
    FProxiesList->Clear();
}

void TVLEGraph::Clear() {
    if (FUpdater->FDesignerIntf) FUpdater->FDesignerIntf->ClearSelection();
    // Emptied before the boxes are freed, so that the selection does not keep pointers to dead
    // ones.
    FSelectedObjects->Clear();
    ClearComponentList();
}

void TVLEGraph::ClearDiagram() {
    {
        TVLEUpdateGuard Update(*this);
        // A freed component leaves its owner's list, so index 0 is the next one each time; this
        // also holds when freeing one takes others along.
        if (TComponent* Root = GetEditRoot())
            while (Root->GetComponentCount() > 0)
                Free(Root->GetComponent(0));
        // Still needed after the components are gone, for boxes with no component of this module
        // behind them, such as labels and dispatchers.
        Clear();
        ClearUndoRedo();
    }
    // Called for its side effect, the result being dropped: FCurrentStorage now holds a tree of
    // the emptied graph instead of the old one. It comes after the guard's block, so the update
    // has ended by then.
    GetStorage();
}
