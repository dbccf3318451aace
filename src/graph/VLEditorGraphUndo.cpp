/*
 * Keeps the graph's undo and redo history as whole stored states, not as single changes. The Add
 * methods hand a state with its snapshot to PushUndo, and record nothing while an update is open.
 * StepTo moves entries from one list to the other and loads the state it arrives at, so undo and
 * redo are the same walk with the lists swapped. Execution uses the same storage: the design is
 * saved at the start and a stored state is loaded at the stop.
 */
#include "graph/VLEditorGraph.h"
#include "platform/rtl/SysUtils.h"

void TVLEGraph::PushUndo(TVLEUndoKind AKind, const WPXBitmap& ABitmap, const std::string& AType,
                         const IPtr<IVLEStorageItem>& ARoot, const WPXBitmap& ASnapshot) {
    // The redo entries are dropped only when Add returns true.
    if (FUndoList->Add(TVLEUndoStorageItem::Create(AKind, ABitmap, AType, ARoot, ASnapshot)))
        FRedoList->Clear();
}

void TVLEGraph::ItemModified() {
    // In mode 2, execution without debugging, StopExecution loads the design saved at the start,
    // so a change is neither recorded nor marked.
    if (FMode != 2) {
        TryAddUndo(TVLEUndoKind::Modified, "Modified");
        FModified = true;
    }
    Invalidate();
}

void TVLEGraph::TryAddUndo(TVLEUndoKind AKind, const std::string& AType) {
    if (FInModified > 0 || FInUpdateLevel > 0) return;
    // Read before GetStorage(), which moves the current state on; afterwards the state before the
    // change would be lost.
    const IPtr<IVLEStorageItem> Previous = FCurrentStorage;
    const IPtr<IVLEStorageItem> Present = GetStorage();
    if (!Previous || Previous->IsEqual(Present)) return;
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
