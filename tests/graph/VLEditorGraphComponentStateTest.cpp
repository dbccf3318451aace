#include <string>
#include <vector>

#include "graph/VLEditorGraphComponentFixture.h"

// What a component box saves and loads, the order of its pin points, and its property groups.

class TComponentSaved : public TVLEComponentFixture {
protected:
    static IPtr<IVLEStorageItem> NewItem(const std::string& AName) {
        return TVLEComponentStorageItem::ClassRef()->CreateLoad(AName);
    }
    static std::vector<std::string> Saved(TVLEComponent* ABox) {
        IPtr<IVLEStorageItem> Item = NewItem(ABox->GetName());
        ABox->SaveState(Item->Instance());
        const TVLEStorageValues& Values = Item->Instance()->GetValues();
        std::vector<std::string> Result;
        for (int32_t I = 0; I < Values.GetCount(); ++I)
            Result.push_back(Values.GetName(I) + "=" + Values.GetValue(I));
        return Result;
    }
};

TEST_F(TComponentSaved, WithoutAWindowOnlyThePositionIsSaved) {
    TVLEComponent* Box = Show(NewPanel("Panel1"));
    Box->SetPosition({96, 48});
    EXPECT_EQ(Saved(Box), (std::vector<std::string>{"X=96", "Y=48"}));
}

TEST_F(TComponentSaved, TheShownEditorAndItsSizeAreSavedAndLoaded) {
    Offer({.Name = "Trace", .WindowSize = {96, 48}});
    Offer({.Name = "Scales", .WindowSize = {64, 32}});
    TVLEComponent* Box = Show(NewPanel("Panel1"));
    Box->TestCalculateSize();
    Box->SetPosition({64, 64});
    Box->FInnerObjects->FButtonList->GetItem(1)->Click();
    Box->TestCalculateSize();
    Box->FHostedWindow->SetWindowSize({80, 40});
    EXPECT_EQ(Saved(Box),
              (std::vector<std::string>{"X=64", "Y=64", "EDITOR=Scales", "WIDTH=80", "HEIGHT=40"}));

    // The editor named: shown with the stored size, its button pressed; the one shown before is
    // closed properly.
    IPtr<IVLEStorageItem> Item = NewItem("Panel1");
    TVLEStorageValues& Values = Item->Instance()->GetValues();
    Values.Add("X", 32);
    Values.Add("Y", 16);
    Values.Add("EDITOR", "Trace");
    Values.Add("WIDTH", 120);
    Values.Add("HEIGHT", 60);
    auto* Scales = dynamic_cast<TInplaceHostedWindow*>(Box->FHostedWindow.get());
    Scales->AddRef();
    Box->LoadState(Item->Instance());
    EXPECT_TRUE(Scales->GetClosed());
    Scales->Release();
    EXPECT_EQ(Box->GetPosition(), (TPoint{32, 16}));
    EXPECT_EQ(Box->FCurrentHostedEditor->GetEditorName(), "Trace");
    EXPECT_EQ(Box->FHostedWindow->GetWindowSize(), (TSize{120, 60}));
    TVLEButton* Trace = Box->FInnerObjects->FButtonList->GetItem(0);
    EXPECT_EQ(Trace->GetRadioGroup()->GetActive(), Trace);
    EXPECT_FALSE(Box->GetSizeValid());

    // Loaded again: the same window stays, with the mouse notify the surface gave it.
    Box->TestCalculateSize();
    IHostedWindow* Window = Box->FHostedWindow.get();
    Box->LoadState(Item->Instance());
    EXPECT_EQ(Box->FHostedWindow.get(), Window);
    EXPECT_EQ(Trace->GetRadioGroup()->GetActive(), Trace);

    // An editor no longer offered leaves the one shown.
    Values.Add("EDITOR", "Gone");
    Box->LoadState(Item->Instance());
    EXPECT_EQ(Box->FCurrentHostedEditor->GetEditorName(), "Trace");

    // A size that is not a number is an error for the loader to report.
    Values.Add("WIDTH", "wide");
    EXPECT_THROW(Box->LoadState(Item->Instance()), EConvertError);
}

TEST_F(TComponentSaved, NestedBoxesAreSavedAsChildItems) {
    TVLTestComponent* Holder = NewComponent("Holder1");
    TVLEComponent* Nested = Make<TVLEComponent>(NewChild("Child1", Holder));
    TVLEComponent* HolderBox = Nested->FOwnerComponent;
    ASSERT_NE(HolderBox, nullptr);
    IPtr<IVLEStorageItem> Item = NewItem("Holder1");
    HolderBox->SaveState(Item->Instance());
    ASSERT_EQ(Item->Instance()->GetItems()->GetCount(), 1);
    EXPECT_EQ(Item->Instance()->GetItems()->GetItem(0)->Instance()->GetName(), "Child1");
}

TEST_F(TComponentSaved, PublishedPinsComeFirstInPropertyOrderTheOthersKeepTheirs) {
    auto* Ordered = New<TVLTestOrdered>(Root);
    Ordered->SetName("Ordered1");
    TVLEComponent* Box = Make<TVLEComponent>(Ordered);
    // Arrival: u1, B, u2, A.
    Box->PinAdded(AddPin(Ordered, "u1", ptSink));
    Box->PinAdded(&Ordered->B);
    Box->PinAdded(AddPin(Ordered, "u2", ptSink));
    Box->PinAdded(&Ordered->A);
    Box->TestCalculateSize();
    std::vector<std::string> Rows;
    for (TVLEPinProxyPoint* Point : Box->FInnerObjects->FAllPins->Items())
        Rows.push_back(Point->GetName() + "@" + std::to_string(Point->GetRelativePosition().Y));
    EXPECT_EQ(Rows, (std::vector<std::string>{"A@32", "B@48", "u1@64", "u2@80"}));
}

TEST_F(TComponentSaved, PinsInsideSubObjectsGoToOneGroupPerObject) {
    // "Outer.Inner.State": one group for the whole path, named by it; the designer cannot name
    // a plain nested object, so the path it was made for stays its name.
    auto* Deep = New<TVLTestDeep>(Root);
    Deep->SetName("Deep1");
    TVLEComponent* Box = Show(Deep);
    Box->TestCalculateSize();
    ASSERT_EQ(Box->FInnerObjects->FPropertyList->GetCount(), 1);
    TVLEPropertyProxy* Group = Box->FInnerObjects->FPropertyList->GetItem(0);
    EXPECT_EQ(Group->GetName(), "Outer.Inner");
    EXPECT_EQ(Group->FProperty, &Deep->Outer.Inner);
    // Asking for the name again does not re-measure the box each time (each paint asks).
    ASSERT_TRUE(Box->GetSizeValid());
    Group->GetName();
    Group->InvalidateName();
    Group->GetName();
    EXPECT_TRUE(Box->GetSizeValid());
}

TEST_F(TComponentSaved, TheLastPinOfAGroupTakesTheGroup) {
    TVLTestComponent* Component = NewComponent("Gen1");
    Component->GetItems()->Add();
    Component->GetItems()->Add();
    TVLEComponent* Box = Show(Component);
    TVLBasicPin* Keep = AddPin(Component, "Keep", ptSource);
    Box->TestCalculateSize();
    ASSERT_EQ(Box->FInnerObjects->FPropertyList->GetCount(), 2);
    auto* Item0 = static_cast<TVLTestItem*>(Component->GetItems()->GetItem(0));
    Box->PinRemoved(&Item0->In, false);
    ASSERT_EQ(Box->FInnerObjects->FPropertyList->GetCount(), 1);
    EXPECT_EQ(Box->FInnerObjects->FPropertyList->GetItem(0)->GetName(), "Items[1]");
    // A pin named without a "." is never in a group; nor is a list pin "List.Pin0".
    TVLPinListOwner* List = NewPinListOwner(Component, "List", ptSink, VLTestAudio, 1);
    Box->TestCalculateSize();
    EXPECT_EQ(Box->FInnerObjects->FPropertyList->GetCount(), 1);
    EXPECT_EQ(Box->FInnerObjects->FPinLists->Find(List)->GetAllPins()->GetCount(), 1);
    EXPECT_TRUE(Box->FInnerObjects->FSourcePins->ContainsItem(Box->GetAllPins()->Find(Keep)));
}
