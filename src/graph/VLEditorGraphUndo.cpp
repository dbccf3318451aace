#include "graph/VLEditorGraph.h"
#include "platform/rtl/SysUtils.h"
#include "snapshots/VLEditorStorage.h"

void TVLEGraph::PushUndo(TVLEUndoKind AKind, const WPXBitmap& ABitmap, const std::string& AType,
                         const IPtr<IVLEStorageItem>& ARoot, const WPXBitmap& ASnapshot) {
    // The redo entries are dropped only when Add returns true.
    if (FUndoList->Add(TVLEUndoStorageItem::Create(AKind, ABitmap, AType, ARoot, ASnapshot)))
        FRedoList->Clear();
}

void TVLEGraph::ItemModified() {
    if (FMode != 2) {
        TryAddUndo(TVLEUndoKind::Modified, "Modified");
        // Marks the module too, so that closing it asks before the change is lost.
        GraphModified();
    }
    Invalidate();
}

namespace {
// The first item of the top level of ATree named AName: the item of the box a load applies a
// stored item of that name to (loading looks up top-level boxes only).
TVLEStorageItem* TopLevelItem(TVLEStorageItem& ATree, const std::string& AName) {
    const IPtr<IVLEStorageItemsList>& Items = ATree.GetItems();
    for (int32_t I = 0; I < Items->GetCount(); ++I) {
        TVLEStorageItem* Item = Items->GetItem(I)->Instance();
        if (IsBoxStorageKind(Item->GetTypeName()) && Item->GetName() == AName) return Item;
    }
    return nullptr;
}

// Whether loading the children of AStored over the placement AShown would change it. A load
// applies each stored box item to the box of its name and sets what the item names; what it does
// not name stays (an editor it does not name stays open).
bool LoadChanges(TVLEStorageItem& AStored, TVLEStorageItem& AShown) {
    const IPtr<IVLEStorageItemsList>& Children = AStored.GetItems();
    for (int32_t I = 0; I < Children->GetCount(); ++I) {
        TVLEStorageItem* Child = Children->GetItem(I)->Instance();
        if (!IsBoxStorageKind(Child->GetTypeName())) continue;
        TVLEStorageItem* Shown = TopLevelItem(AShown, Child->GetName());
        if (Shown == nullptr) continue;
        const TVLEStorageValues& Values = Child->GetValues();
        for (int32_t K = 0; K < Values.GetCount(); ++K)
            if (Shown->GetValues().GetValueByName(Values.GetName(K)) != Values.GetValue(K)) return true;
        if (Child->GetTypeName() == "COMPONENT" && LoadChanges(*Child, AShown)) return true;
    }
    return false;
}
}  // namespace

void TVLEGraph::TryAddUndo(TVLEUndoKind AKind, const std::string& AType) {
    if (FInModified > 0 || FInUpdateLevel > 0) return;
    const IPtr<IVLEStorageItem> Previous = FCurrentStorage;
    const IPtr<IVLEStorageItem> Present = GetStorage();
    if (!Previous || Previous->IsEqual(Present)) return;
    // Undo loads the previous state, redo the present one: an entry whose undo or redo would leave
    // the placement as it is (an editor opened or closed, a state captured before the boxes it
    // names existed) is no step the person could take.
    if (!LoadChanges(*Previous->Instance(), *Present->Instance()) ||
        !LoadChanges(*Present->Instance(), *Previous->Instance()))
        return;
    PushUndo(AKind, GetSelectionBitmap(), AType, Previous, GetSnapshotBitmap());
}

void TVLEGraph::AddSelectionUndo(TVLEUndoKind AKind, const std::string& AType) {
    if (FInUpdateLevel > 0) return;
    const int32_t Count = FSelectedObjects->GetComponentCount();
    // With "Move", one object gives "Move", three give "Move 3 Items".
    AddUndo(AKind, GetSelectionBitmap(), Count == 1 ? AType : AType + " " + IntToStr(Count) + " Items");
}

void TVLEGraph::AddCurrentUndo(TVLEUndoKind AKind, const WPXBitmap& ABitmap, const std::string& AType) {
    if (FInUpdateLevel > 0) return;
    // Uses the state kept earlier, so it can follow a change already made; AddUndo stores the
    // present state and has to come before the change.
    PushUndo(AKind, ABitmap, AType, FCurrentStorage, FCurrentSnapshotBitmap);
}

void TVLEGraph::AddUndo(TVLEUndoKind AKind, const WPXBitmap& ABitmap, const std::string& AType) {
    if (FInUpdateLevel > 0) return;
    PushUndo(AKind, ABitmap, AType, GetStorage(), GetSnapshotBitmap());
}

void TVLEGraph::AddCreateUndo(TClass ComponentClass) {
    const std::string ClassName = ComponentClass != nullptr ? ComponentClass->GetName() : std::string();
    AddUndo(TVLEUndoKind::Create, GetComponentClassBitmap(ClassName), "Create component");
    SetModified();
}

void TVLEGraph::AddDeleteUndo(TComponent* AComponent) {
    const std::string ClassName = AComponent != nullptr ? AComponent->ClassName() : std::string();
    AddUndo(TVLEUndoKind::Delete, GetComponentClassBitmap(ClassName), "Delete");
    SetModified();
}

void TVLEGraph::StepTo(TVLEUndoItemsList& AFrom, TVLEUndoItemsList& ATo, IVLEUndoStorageItem* AItem) {
    // AFrom must not be empty, which the callers check. A null AItem means a single step.
    IPtr<IVLEUndoStorageItem> Step = AFrom.PopLast();
    // The entry that returns to the state before the step: the present one for the first step,
    // for each further step the state its successor restored.
    IPtr<IVLEUndoStorageItem> Back = TVLEUndoStorageItem::Create(
        Step->GetKind(), Step->GetIconBitmap(), Step->GetCaption(), GetStorage(), GetSnapshotBitmap());
    // With undo entries A, B, C and the present state P, UndoTo(A) gives redo C with P, B with C's
    // state and A with B's state, then loads A's state. An AItem that is not in the list ends the
    // walk at the oldest entry.
    while (AItem != nullptr && AFrom.GetCount() > 0 && Step->GetInstance() != AItem->GetInstance()) {
        ATo.Add(Back);
        IPtr<IVLEUndoStorageItem> Next = AFrom.PopLast();
        Back = TVLEUndoStorageItem::Create(Next->GetKind(), Next->GetIconBitmap(), Next->GetCaption(),
                                           Step->GetRoot(), Step->GetSnapshotBitmap());
        Step = Next;
    }
    ATo.Add(Back);
    LoadFromStorage(Step->GetRoot());
    InvalidateForm();
}

void TVLEGraph::Undo() {
    if (HasUndo()) StepTo(*FUndoList, *FRedoList, nullptr);
}

void TVLEGraph::Redo() {
    if (HasRedo()) StepTo(*FRedoList, *FUndoList, nullptr);
}

void TVLEGraph::UndoTo(const IPtr<IVLEUndoStorageItem>& AItem) {
    if (AItem && HasUndo()) StepTo(*FUndoList, *FRedoList, AItem.get());
}

void TVLEGraph::RedoTo(const IPtr<IVLEUndoStorageItem>& AItem) {
    if (AItem && HasRedo()) StepTo(*FRedoList, *FUndoList, AItem.get());
}

void TVLEGraph::ClearUndoRedo() {
    FUndoList->Clear();
    FRedoList->Clear();
}

void TVLEGraph::StartExecution(bool AInDebug) {
    const int32_t Mode = AInDebug ? 1 : 2;
    if (Mode == FMode) return;
    FMode = Mode;
    Invalidate();
    FDesignStorage = GetStorage();
    LoadFromStorage(FDesignStorage);
}

void TVLEGraph::StopExecution() {
    if (FMode == 0) return;
    // Edits made while debugging are kept by storing them as the design; after mode 2 the state
    // saved at the start comes back.
    if (FMode == 1) FDesignStorage = GetStorage();
    FMode = 0;
    Invalidate();
    LoadFromStorage(FDesignStorage);
}
