#include "graph/VLEditorGraph.h"

void TVLEGraph::SelectAll() {
    FSelectedObjects->Clear();
    for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
        TVLEBasicProxi* Box = FProxiesList->GetItem(I);
        if (!Box->GetIsContained()) FSelectedObjects->Add(Box);
    }
    ShowSelection();
    Invalidate();
}

void TVLEGraph::Unselect() {
    if (FSelectedObjects->GetCount() == 0) return;
    FSelectedObjects->Clear();
    ShowSelection();
    Invalidate();
}

void TVLEGraph::AddSelection(TVLESelectableObject* Item) {
    if (Item == nullptr) return;
    FSelectedObjects->Add(Item);
    ShowSelection();
}

void TVLEGraph::AddRemoveSelection(TVLESelectableObject* Item) {
    if (Item == nullptr) return;
    if (FSelectedObjects->Contains(Item))
        FSelectedObjects->Remove(Item);
    else
        FSelectedObjects->Add(Item);
    ShowSelection();
}

void TVLEGraph::RectSelection(const TRect& SelRect) {
    FSelectedObjects->Clear();
    AddRectSelection(SelRect);
}

void TVLEGraph::AddRectSelection(const TRect& SelRect) {
    // The designer hears of the new selection once, at the end, also after an exception.
    struct TSelectionUpdate {
        int32_t& Level;
        explicit TSelectionUpdate(int32_t& ALevel) : Level(ALevel) { ++Level; }
        ~TSelectionUpdate() { --Level; }
    };
    {
        TSelectionUpdate Update(FSelectionUpdateLevel);
        for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
            TVLEBasicProxi* Box = FProxiesList->GetItem(I);
            if (Box->GetIsContained()) continue;
            const TPoint P = Box->GetPosition();
            const TSize S = Box->GetSize();
            if (P.X >= SelRect.Left && P.X + S.cx <= SelRect.Right && P.Y >= SelRect.Top &&
                P.Y + S.cy <= SelRect.Bottom)
                AddSelection(Box);
        }
    }
    ShowSelection();
}

void TVLEGraph::SelectPressed(TVLEBasicProxi* Item, bool AAdd) {
    if (AAdd) {
        AddRemoveSelection(Item);
        return;
    }
    // A press on a selected box keeps the selection, so that all of it can be dragged.
    if (Item != nullptr && FSelectedObjects->Contains(Item)) return;
    FSelectedObjects->Clear();
    if (Item != nullptr) FSelectedObjects->Add(Item);
    ShowSelection();
}

void TVLEGraph::ShowSelection() {
    if (FSelectionUpdateLevel > 0 || !FUpdater->FDesignerIntf) return;
    std::vector<TPersistent*> Components;
    for (int32_t I = 0; I < FSelectedObjects->GetCount(); ++I)
        if (auto* Box = dynamic_cast<TVLEComponent*>(FSelectedObjects->GetItem(I)))
            if (Box->GetComponent() != nullptr) Components.push_back(Box->GetComponent());
    FUpdater->FDesignerIntf->SelectComponents(Components);
}
