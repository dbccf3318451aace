#include "graph/VLEditorGraph.h"

void TVLEGraph::UpKey() {
    MoveSelectedObjects({0, -16});
}
void TVLEGraph::DownKey() {
    MoveSelectedObjects({0, 16});
}
void TVLEGraph::LeftKey() {
    MoveSelectedObjects({-16, 0});
}
void TVLEGraph::RightKey() {
    MoveSelectedObjects({16, 0});
}

void TVLEGraph::MoveSelectionBy(const TPoint& AOffset) {
    const auto Target = [&](TVLESelectableObject* AItem) {
        const TPoint P = AItem->GetPosition();
        return FixToGrid({P.X + AOffset.X, P.Y + AOffset.Y});
    };
    // A drag shorter than half a cell snaps back: no move, and no entry whose undo would do nothing.
    bool Moves = false;
    for (int32_t I = 0; I < FSelectedObjects->GetCount() && !Moves; ++I) {
        TVLESelectableObject* Item = FSelectedObjects->GetItem(I);
        Moves = Target(Item) != Item->GetPosition();
    }
    if (!Moves) return;
    AddSelectionUndo(TVLEUndoKind::Move, "Move");
    for (int32_t I = 0; I < FSelectedObjects->GetCount(); ++I) {
        TVLESelectableObject* Item = FSelectedObjects->GetItem(I);
        Item->SetPosition(Target(Item));
    }
}

void TVLEGraph::MoveSelectedObjects(const TPoint& AOffset) {
    if (FSelectedObjects->GetCount() == 0) return;
    MoveSelectionBy(AOffset);
    // The placement after the move is the state the next entry starts from.
    GetStorage();
    Invalidate();
}

void TVLEGraph::MoveSelected(const TPoint& _Offset, const TPoint&) {
    // A click without travel arrives here with a zero offset and must not leave an undo entry.
    if (FSelectedObjects->GetCount() > 0 && !(_Offset == TPoint{})) MoveSelectionBy(_Offset);
    FOffset = {};
    GetStorage();
}

void TVLEGraph::MoveComponent(TComponent* AComponent, int32_t X, int32_t Y) {
    if (TVLEComponent* Box = FProxiesList->GetComponentProxy(AComponent, false))
        Box->SetPosition(FixToGrid({X, Y}));
}

TComponent* TVLEGraph::CreateComponentAt(TClass AClass, int32_t X, int32_t Y) {
    TComponent* Component = FUpdater->FDesignerIntf->CreateComponent(AClass);
    // A designer that made nothing leaves nothing to place or select.
    if (Component == nullptr) return nullptr;
    MoveComponent(Component, X, Y);
    FUpdater->FDesignerIntf->SelectComponent(Component);
    RefreshSelection();
    return Component;
}
