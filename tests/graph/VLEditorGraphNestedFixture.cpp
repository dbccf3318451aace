/*
 * Builds the rack with its nested strip as boxes of one graph, links a surface to it, and provides
 * the layout, click and lookup steps the nested tests share.
 */
#include "graph/VLEditorGraphNestedFixture.h"

void TVLENestedFixture::SetUp() {
    TVLEComponentFixture::SetUp();
    VLRegisterExampleComponents();
    Control = std::make_unique<TCustomControl>(nullptr);
    Primary.Surface = Control.get();
    Primary.LinkTo(Graph.get(), true);
    Rack = New<TVLRack>(Root);
    Rack->SetName("MainStageRack1");
    Strip = Rack->Slot.GetStrip();
    RackBox = Show(Rack);
    StripBox = Show(Strip);
    ASSERT_EQ(StripBox->FOwnerComponent, RackBox);
    RackBox->SetCalcPosition({320, 320});
    LayOut();
}

void TVLENestedFixture::TearDown() {
    // Reverses SetUp: the surface was linked after the base had run, so it is unlinked before the
    // base tears down.
    Primary.UnlinkNow();
    TVLEComponentFixture::TearDown();
}

void TVLENestedFixture::LayOut() {
    RackBox->InvalidateSize();
    RackBox->TestCalculateSize();
}

void TVLENestedFixture::ClickMeter() {
    for (TVLEButton* Button : StripBox->FInnerObjects->FButtonList->Items())
        if (Button->GetName() == "Meter") {
            Button->Click();
            Button->Release();
        }
    LayOut();
}

TVLEPinListProxy* TVLENestedFixture::Returns() {
    TVLEPropertyList& Groups = *RackBox->FInnerObjects->FPropertyList;
    // Takes the first group and finds the list by its address; null if there is no group.
    return Groups.GetCount() > 0 ? Groups.GetItem(0)->FInnerObjects->FPinLists->Find(&Rack->Patch.Returns)
                                 : nullptr;
}
