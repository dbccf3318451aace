/*
 * Changes FSelectedObjects on command and passes the result on through FUpdater. Single changes
 * call ShowSelection at once, while a rectangle wraps its many additions in one selection update.
 * Boxes contained in others are passed over by both select-all and the rectangle.
 */
#include "graph/VLEditorGraph.h"

// The diagram's selection; the notification bridge tells the designer of every change.

void TVLEGraph::SelectAll() {
    FSelectedObjects->Clear();
    for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
        TVLEBasicProxi* Box = FProxiesList->GetItem(I);
        if (!Box->GetIsContained()) FSelectedObjects->Add(Box);
    }
    FUpdater->ShowSelection();
    Invalidate();
}

void TVLEGraph::Unselect() {
    // An already empty selection is not announced again, unlike in SelectAll, which always
    // reports.
    if (FSelectedObjects->GetCount() == 0) return;
    FSelectedObjects->Clear();
    FUpdater->ShowSelection();
    Invalidate();
}

void TVLEGraph::AddSelection(TVLESelectableObject* Item) {
    if (Item == nullptr) return;
    FSelectedObjects->Add(Item);
    FUpdater->ShowSelection();
}

void TVLEGraph::AddRemoveSelection(TVLESelectableObject* Item) {
    if (Item == nullptr) return;
    // Toggles: an object already selected is taken out, so calling this twice restores the
    // membership.
    if (FSelectedObjects->Contains(Item))
        FSelectedObjects->Remove(Item);
    else
        FSelectedObjects->Add(Item);
    FUpdater->ShowSelection();
}

void TVLEGraph::RectSelection(const TRect& SelRect) {
    // The clearing is not announced by itself; the update in AddRectSelection follows directly.
    FSelectedObjects->Clear();
    AddRectSelection(SelRect);
}

void TVLEGraph::AddRectSelection(const TRect& SelRect) {
    // The designer hears of the new selection once, at the end, also after an exception.
    FUpdater->BeginSelectionUpdate();
    try {
        for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
            TVLEBasicProxi* Box = FProxiesList->GetItem(I);
            if (Box->GetIsContained()) continue;
            const TPoint P = Box->GetPosition();
            const TSize S = Box->GetSize();
            // A box counts only when it lies wholly inside, edges included: one at (10, 10) sized
            // 50 by 20 is taken by 10, 10, 60, 30 but not when the right edge is 59.
            if (P.X >= SelRect.Left && P.X + S.cx <= SelRect.Right && P.Y >= SelRect.Top &&
                P.Y + S.cy <= SelRect.Bottom)
                AddSelection(Box);
        }
    } catch (...) {
        FUpdater->EndSelectionUpdate();
        throw;
    }
    FUpdater->EndSelectionUpdate();
}
