/*
 * Writes and reads back the stored state of a component box on top of what TVLEBasicProxi keeps.
 * SaveState records the editor by name with its window size, then the boxes nested directly or in
 * property groups. LoadState takes the values in their stored order, switches the editor if needed
 * and applies the size once at the end.
 */
#include "graph/VLEditorGraph.h"

// What a component box stores of itself: its position, the hosted editor shown with its size,
// and the boxes nested in it as child items.

void TVLEComponent::SaveState(TVLEStorageItem* AItem) {
    TVLEBasicProxi::SaveState(AItem);
    if (FHostedWindow) {
        // Must be stored before the size: on loading, a switch of editor resets Size to that of
        // the new window, and WIDTH and HEIGHT then replace it.
        if (FCurrentHostedEditor) AItem->GetValues().Add("EDITOR", FCurrentHostedEditor->GetEditorName());
        const TSize Size = FHostedWindow->GetWindowSize();
        AItem->GetValues().Add("WIDTH", Size.cx);
        AItem->GetValues().Add("HEIGHT", Size.cy);
    }
    SaveProxiesState(AItem, FInnerObjects->FComponentList.get(), true);
    for (TVLEPropertyProxy* Group : FInnerObjects->FPropertyList->Items())
        SaveProxiesState(AItem, Group->FInnerObjects->FComponentList.get(), true);
}

void TVLEComponent::LoadState(TVLEStorageItem* AItem) {
    TVLEBasicProxi::LoadState(AItem);
    if (FCurrentHostedEditor && !FHostedWindow) MakeHostedWindow();
    // The starting size also fills in for a missing value: with a window of 300 by 200 and only
    // WIDTH 400 stored, the result is 400 by 200.
    TSize Size = FHostedWindow ? FHostedWindow->GetWindowSize() : TSize{10, 10};
    const TSize Before = Size;
    TVLEStorageValues& Values = AItem->GetValues();
    for (int32_t I = 0; I < Values.GetCount(); ++I) {
        const std::string Name = Values.GetName(I);
        if (Name == "EDITOR") {
            if (!FHostedEditors) continue;
            const std::string EditorName = Values.GetValue(I);
            IPtr<IHostedComponentEditor> Editor;
            for (int32_t J = 0; J < FHostedEditors->GetCount() && !Editor; ++J)
                if (FHostedEditors->GetItem(J)->GetEditorName() == EditorName)
                    Editor = FHostedEditors->GetItem(J);
            // An editor name that is not offered leaves the present editor and its window alone.
            if (!Editor) continue;
            // The editor already shown keeps its window (and the mouse notify on it); another
            // one first closes the window shown so far.
            if (Editor != FCurrentHostedEditor || !FHostedWindow) {
                if (FCurrentHostedEditor) {
                    // The notify comes off while the window still exists; only then is the window
                    // closed and let go.
                    if (FHostedWindow && FHostedNotify) FHostedWindow->RemoveNotify(FHostedNotify);
                    FHostedNotify.reset();
                    FCurrentHostedEditor->CloseHostedWindow();
                    FHostedWindow.reset();
                }
                FCurrentHostedEditor = Editor;
                MakeHostedWindow();
                if (FHostedWindow) Size = FHostedWindow->GetWindowSize();
            }
            // Brings the radio buttons in line with the editor; a button already active is not
            // activated again.
            for (TVLEButton* Button : FInnerObjects->FButtonList->Items())
                if (Button->GetRadioGroup() != nullptr && Button->GetName() == EditorName &&
                    Button->GetRadioGroup()->GetActive() != Button)
                    Button->GetRadioGroup()->Activate(Button);
        } else if (Name == "WIDTH") {
            Size.cx = VLEStorageSize(Values.GetValue(I));
        } else if (Name == "HEIGHT") {
            Size.cy = VLEStorageSize(Values.GetValue(I));
        }
    }
    if (!FHostedWindow) return;
    FHostedWindow->SetWindowSize(Size);
    // Either difference counts: the window may have kept its size while FHostedSize holds another
    // value.
    if (Size != Before || FHostedSize != Size) InvalidateSize();
}
