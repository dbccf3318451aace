#include "graph/VLEditorGraphPinUpdater.h"

#include <vector>

#include "graph/VLEditorGraph.h"

namespace {

// The designer's global lock for as long as the scope lasts, also on an exception.
class TGlobalLockGuard {
public:
    explicit TGlobalLockGuard(IVLEDesignerInterface& ADesigner) : FDesigner(ADesigner) {
        FDesigner.GlobalLock();
    }
    ~TGlobalLockGuard() { FDesigner.GlobalUnlock(); }
    TGlobalLockGuard(const TGlobalLockGuard&) = delete;
    TGlobalLockGuard& operator=(const TGlobalLockGuard&) = delete;

private:
    IVLEDesignerInterface& FDesigner;
};

}  // namespace

TVLEPinUpdater::TVLEPinUpdater(TVLEGraph* AContainer, IPtr<IVLEDesignerInterface> ADesigner)
    : FGraph(AContainer), FDesignerIntf(std::move(ADesigner)) {
    if (!FDesignerIntf) return;
    FDesignerIntf->AddPinNotifier(this);
    FDesignerIntf->AddComponentNotifier(this);
    FRegistered = true;
}

void TVLEPinUpdater::Unregister() {
    if (!FRegistered) return;
    FRegistered = false;
    FDesignerIntf->RemovePinNotifier(this);
    FDesignerIntf->RemoveComponentNotifier(this);
}

TComponent* TVLEPinUpdater::GetEditRoot() {
    return FDesignerIntf ? FDesignerIntf->GetEditRoot() : nullptr;
}

void TVLEPinUpdater::Modified() {
    try {
        if (FDesignerIntf) FDesignerIntf->Modified();
    } catch (...) {
    }
}

void TVLEPinUpdater::Invalidate() {
    FGraph->Invalidate();
}

// Building the diagram

void TVLEPinUpdater::FillComponentsInList() {
    if (GetEditRoot() == nullptr) return;
    FGraph->ClearComponentList();
    IVLEDesignerInterface& D = *FDesignerIntf;
    TGlobalLockGuard Lock(D);
    try {
        const int32_t Dispatchers = D.GetDispatcherCount();
        for (int32_t I = 0; I < Dispatchers; ++I)
            FGraph->AddDispatcher(D.GetDispatcher(I));
        const int32_t Lists = D.GetPinListCount();
        for (int32_t I = 0; I < Lists; ++I)
            FGraph->AddPinList(D.GetPinList(I));
        const int32_t Pins = D.GetPinCount();
        for (int32_t I = 0; I < Pins; ++I)
            FGraph->AddPin(D.GetPin(I));
        for (int32_t I = 0; I < Pins; ++I) {
            TVLBasicPin* Pin = D.GetPin(I);
            if (Pin == nullptr) continue;
            for (int32_t J = 0; J < Pin->GetConnectedCount(); ++J)
                FGraph->Connected(Pin, Pin->GetConnected(J));
            for (int32_t J = 0; J < Pin->GetSecondConnectedCount(); ++J)
                FGraph->Connected(Pin, Pin->GetSecondConnected(J));
        }
    } catch (...) {
    }
}

void TVLEPinUpdater::FillComponents() {
    try {
        FillComponentsInList();
    } catch (...) {
    }
    TVLEUpdateGuard Update(*FGraph);
    FGraph->FillLinks();
    RefreshSelection();
    FGraph->DoCalculateDrawingRect();
}

// Selection

void TVLEPinUpdater::PushSelection() {
    std::vector<TPersistent*> Components;
    TVLESelectablesList& Selected = *FGraph->FSelectedObjects;
    for (int32_t I = 0; I < Selected.GetCount(); ++I) {
        TVLESelectableObject* Item = Selected.GetItem(I);
        if (auto* Box = dynamic_cast<TVLEComponent*>(Item))
            Components.push_back(Box->GetComponent());
        else if (auto* Dispatcher = dynamic_cast<TVLEDispatcherProxi*>(Item))
            Components.push_back(Dispatcher->GetDispatcherPin()->GetStateDispatcher());
    }
    FDesignerIntf->SelectComponents(Components);
}

void TVLEPinUpdater::Select(TVLEBasicProxi* Item, bool AAdd) {
    if (FInSelection > 0 || !FDesignerIntf) return;
    TVLESelectablesList& Selected = *FGraph->FSelectedObjects;
    if (!AAdd && Item != nullptr && Selected.Contains(Item)) return;
    ++FInSelection;
    try {
        if (!AAdd) Selected.Clear();
        if (Item == nullptr)
            FDesignerIntf->ClearSelection();
        else {
            const bool Designed = dynamic_cast<TVLEComponent*>(Item) != nullptr ||
                                  dynamic_cast<TVLEDispatcherProxi*>(Item) != nullptr;
            if (!Designed && !AAdd) FDesignerIntf->ClearSelection();
            if (AAdd && Selected.Contains(Item))
                Selected.Remove(Item);
            else
                Selected.Add(Item);
            PushSelection();
        }
        FGraph->Invalidate();
    } catch (...) {
    }
    --FInSelection;
}

void TVLEPinUpdater::ShowSelection() {
    if (FInSelectionUpdate > 0 || !FDesignerIntf) return;
    PushSelection();
}

void TVLEPinUpdater::EndSelectionUpdate() {
    --FInSelectionUpdate;
    ShowSelection();
}

void TVLEPinUpdater::RefreshSelection() {
    if (FInSelection > 0 || !FDesignerIntf) return;
    std::vector<TPersistent*> Components;
    FDesignerIntf->GetSelectedComponents(Components);
    TVLESelectablesList& Selected = *FGraph->FSelectedObjects;
    Selected.ClearComponents();
    TVLEProxiesList& Boxes = *FGraph->FProxiesList;
    for (TPersistent* Component : Components)
        for (int32_t I = 0; I < Boxes.GetCountComponents(); ++I) {
            TVLEComponent* Box = Boxes.GetComponent(I);
            if (!Box->GetIsContained() && Box->GetComponent() == Component) Selected.Add(Box);
        }
    FGraph->Invalidate();
}

// Component notices

void TVLEPinUpdater::AddCreateUndo(TClass ComponentClass) {
    FGraph->AddCreateUndo(ComponentClass);
}
void TVLEPinUpdater::AddDeleteUndo(TComponent* AComponent) {
    FGraph->AddDeleteUndo(AComponent);
}
void TVLEPinUpdater::AddComponent(TComponent*) {}
void TVLEPinUpdater::RemoveComponent(TComponent* AComponent) {
    FGraph->RemoveComponent(AComponent);
}

// Pin notices

void TVLEPinUpdater::AddPin(TVLBasicPin* APin) {
    FGraph->AddPin(APin);
}
void TVLEPinUpdater::RemovePin(TVLBasicPin* APin, bool DesignFormClosing) {
    FGraph->RemovePin(APin, DesignFormClosing);
    FGraph->FWeNeedCalculateDrawingRect = true;
}
void TVLEPinUpdater::ChangePin(TVLBasicPin* APin) {
    FGraph->ChangePin(APin);
}
void TVLEPinUpdater::Connected(TVLObject* AObject1, TVLObject* AObject2) {
    FGraph->Connected(AObject1, AObject2);
}
void TVLEPinUpdater::Disconnecting(TVLObject* AObject1, TVLObject* AObject2, bool AFromConnect) {
    FGraph->Disconnecting(AObject1, AObject2, AFromConnect);
}
// The link went with Disconnecting.
void TVLEPinUpdater::Disconnected(TVLObject*, bool) {}
void TVLEPinUpdater::AddPinList(TVLBasicPinList* APinList) {
    FGraph->AddPinList(APinList);
}
void TVLEPinUpdater::RemovePinList(TVLBasicPinList* APinList) {
    FGraph->RemovePinList(APinList);
}
void TVLEPinUpdater::ChangePinList(TVLBasicPinList* APinList) {
    FGraph->ChangePinList(APinList);
}
void TVLEPinUpdater::PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) {
    FGraph->PinListPinAdded(APinList, APin, Index);
    Invalidate();
}
void TVLEPinUpdater::PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) {
    FGraph->PinListPinRemoved(APinList, APin, Index);
    Invalidate();
}
void TVLEPinUpdater::PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin* APin1, int Index1,
                                        TVLBasicPin* APin2, int Index2) {
    FGraph->PinListPinsSwapped(APinList, APin1, Index1, APin2, Index2);
    Invalidate();
}
void TVLEPinUpdater::AddDispatcher(TVLBasicStateDispatcher* ADispatcher) {
    FGraph->AddDispatcher(ADispatcher);
}
void TVLEPinUpdater::RemoveDispatcher(TVLBasicStateDispatcher* ADispatcher, bool DesignFormClosing) {
    FGraph->RemoveDispatcher(ADispatcher, DesignFormClosing);
}
void TVLEPinUpdater::ChangeDispatcher(TVLBasicStateDispatcher* ADispatcher) {
    FGraph->ChangeDispatcher(ADispatcher);
    Invalidate();
}
void TVLEPinUpdater::NestedComponentRegistered(TClass) {}
void TVLEPinUpdater::ComponentOwnerChanged(TComponent* AComponent) {
    FGraph->ComponentOwnerChanged(AComponent);
    Invalidate();
}
void TVLEPinUpdater::ComponentIndexChanged(TComponent* AComponent, int AIndex) {
    FGraph->ComponentIndexChanged(AComponent, AIndex);
    Invalidate();
}
// No box answers for items added or removed: their groups follow the pins' own notices.
void TVLEPinUpdater::CollectionItemAdded(TPersistent*, TPersistent*) {
    Invalidate();
}
void TVLEPinUpdater::CollectionItemRemoved(TPersistent*, TPersistent*) {
    Invalidate();
}
void TVLEPinUpdater::CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1,
                                            TPersistent* AItem2) {
    FGraph->CollectionOrderChanged(ACollection, AItem1, AItem2);
    Invalidate();
}
void TVLEPinUpdater::CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int AFromIndex,
                                         int AToIndex) {
    FGraph->CollectionItemMoved(ACollection, AItem, AFromIndex, AToIndex);
    Invalidate();
}
