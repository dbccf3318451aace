#include <algorithm>
#include <vector>

#include "graph/VLEditorGraphComponentFixture.h"

// Component boxes: construction, nesting, caption buttons, hosted editors and destruction.

class TComponentBox : public TVLEComponentFixture {
protected:
    bool IsTopLevel(TVLEComponent* ABox) {
        return !ABox->GetIsContained() && ABox->FOwnerComponent == nullptr &&
               ABox->FOwnerProperty == nullptr && Graph->PositionObjects->Contains(ABox);
    }
    static std::vector<std::string> ButtonNames(TVLEComponent* ABox) {
        std::vector<std::string> Names;
        for (TVLEButton* Button : ABox->FInnerObjects->FButtonList->Items())
            Names.push_back(Button->GetName());
        return Names;
    }
};

TEST_F(TComponentBox, ANewBoxIsListedUnplacedAndCounted) {
    const int32_t Before = TVLEComponent::GetClassCount();
    TVLEComponent* Box = Show(NewComponent("Gen1"));
    EXPECT_EQ(TVLEComponent::GetClassCount(), Before + 1);
    EXPECT_EQ(Graph->FProxiesList->GetComponentProxy(Box->GetComponent(), false), Box);
    EXPECT_EQ(Graph->FProxiesList->GetCountComponents(), 1);
    EXPECT_TRUE(Graph->PositionObjects->Contains(Box));
    EXPECT_TRUE(Graph->FUnarrangedFilters->ContainsItem(Box));
    EXPECT_EQ(Box->GetPosition(), (TPoint{64, 64}));
    EXPECT_EQ(Box->GetName(), "Gen1");
    EXPECT_EQ(Box->GetTypeName(), "Gen1");
    EXPECT_EQ(Box->GetClassName(), "TVLTestComponent");
    Free(Box);
    EXPECT_EQ(TVLEComponent::GetClassCount(), Before);
    EXPECT_EQ(Graph->FProxiesList->GetCount(), 0);
}

TEST_F(TComponentBox, FreeingABoxFreesEveryPinPointItHolds) {
    // Points in the box's own kind lists, in a pin-list group and in a property group.
    TVLEComponent* Box = Show(NewFilter("Filter1"));
    Box->TestCalculateSize();
    ASSERT_EQ(Box->GetAllPins()->GetCount(), 5);
    std::vector<TVLEPinProxyPoint*> Points = Box->GetAllPins()->Items();
    // And one not placed yet.
    TVLBasicPin* Late = AddPin(NewOutsideComponent("Other"), "In", ptSink);
    (void)Late;
    const int32_t Objects = TVLEObject::GetClassCount();
    Free(Box);
    for (TVLEPinProxyPoint* Point : Points)
        EXPECT_FALSE(Graph->MainAllPins->ContainsItem(Point));
    EXPECT_EQ(Graph->MainAllPins->GetCount(), 0);
    EXPECT_EQ(Graph->MainSinkPins->GetCount() + Graph->MainSourcePins->GetCount() +
                  Graph->MainStatePins->GetCount(),
              0);
    EXPECT_LT(TVLEObject::GetClassCount(), Objects - 5);
    // Nothing of the box is left for a hit test to read.
    EXPECT_EQ(Graph->PinHitTest({64, 112}), nullptr);
}

TEST_F(TComponentBox, ParkedPinsAndListsAreFreedWithTheBox) {
    TVLTestComponent* Component = NewComponent("Gen1");
    TVLEComponent* Box = Make<TVLEComponent>(Component);
    // The graph hands both to the box.
    AddPin(Component, "Out", ptSource);
    NewPinListOwner(Component, "", ptSink, VLTestAudio, 0);
    ASSERT_EQ(Box->FInnerObjects->FUnassignedPins->GetCount(), 1);
    ASSERT_EQ(Box->FInnerObjects->FUnassignedPinLists->GetCount(), 1);
    Free(Box);
    EXPECT_EQ(Graph->MainAllPins->GetCount(), 0);
}

TEST_F(TComponentBox, NestingFollowsTheOwnerPropertyOrTheParentComponent) {
    TVLTestFilter* Filter = NewFilter("Filter1");
    TVLEComponent* FilterBox = Show(Filter);
    FilterBox->TestCalculateSize();
    TVLEPropertyProxy* Sub = FilterBox->FInnerObjects->FPropertyList->GetItem(0);
    TVLTestComponent* Holder = NewComponent("Holder1");

    // Held in the filter's Sub object: nested in that property group.
    TVLTestChild* InProperty = NewChild("InSub1", Filter);
    SetOwnedComponent(InProperty, &Filter->Sub, 0);
    TVLEComponent* InPropertyBox = Make<TVLEComponent>(InProperty);
    EXPECT_EQ(InPropertyBox->FOwnerComponent, FilterBox);
    EXPECT_EQ(InPropertyBox->FOwnerProperty, Sub);
    EXPECT_TRUE(Sub->FInnerObjects->FComponentList->ContainsItem(InPropertyBox));
    EXPECT_FALSE(Graph->PositionObjects->Contains(InPropertyBox));
    EXPECT_FALSE(Graph->FUnarrangedFilters->ContainsItem(InPropertyBox));
    EXPECT_FALSE(FilterBox->GetSizeValid());

    // A parent component that is not the owner: nested directly, its box made on demand.
    TVLTestChild* Direct = NewChild("Direct1", Holder);
    TVLEComponent* DirectBox = Make<TVLEComponent>(Direct);
    TVLEComponent* HolderBox = Graph->FProxiesList->GetComponentProxy(Holder, false);
    ASSERT_NE(HolderBox, nullptr);
    EXPECT_EQ(DirectBox->FOwnerComponent, HolderBox);
    EXPECT_EQ(DirectBox->FOwnerProperty, nullptr);
    EXPECT_TRUE(HolderBox->FInnerObjects->FComponentList->ContainsItem(DirectBox));
    EXPECT_TRUE(IsTopLevel(HolderBox));

    // Never nested: a parent that is the owner, no parent at all (also with an owner property),
    // a data module.
    EXPECT_TRUE(IsTopLevel(Make<TVLEComponent>(NewChild("OwnedByParent1", Root))));
    TVLTestChild* NoParent = NewChild("NoParent1", nullptr);
    SetOwnedComponent(NoParent, &Filter->Sub, 0);
    EXPECT_TRUE(IsTopLevel(Make<TVLEComponent>(NoParent)));
    auto* Data = New<TDataModule>(Holder);
    Data->SetName("Data1");
    EXPECT_TRUE(IsTopLevel(Make<TVLEComponent>(Data)));

    // Laid out inside: at x 0, below the container's rows, as wide as the container.
    FilterBox->TestCalculateSize();
    EXPECT_EQ(InPropertyBox->GetPosition().X, 0);
    EXPECT_GT(InPropertyBox->GetPosition().Y, PointOf(FilterBox, "Sub.State")->GetRelativePosition().Y);
    EXPECT_EQ(InPropertyBox->GetSize().cx, FilterBox->GetSize().cx);
    EXPECT_EQ(InPropertyBox->GetAbsolutePosition(), (TPoint{64, 64 + InPropertyBox->GetPosition().Y}));
    HolderBox->TestCalculateSize();
    EXPECT_EQ(DirectBox->GetPosition(), (TPoint{0, 32}));
    EXPECT_EQ(DirectBox->GetSize().cx, HolderBox->GetSize().cx);

    // Freed containers let their nested boxes go to the top level.
    Free(FilterBox);
    EXPECT_TRUE(IsTopLevel(InPropertyBox));
    Free(HolderBox);
    EXPECT_TRUE(IsTopLevel(DirectBox));
}

TEST_F(TComponentBox, EditorVerbsGiveTheSetupAndDropDownButtons) {
    struct TCase {
        std::vector<std::string> Verbs;
        std::vector<std::string> Buttons;
        std::vector<TPoint> Offsets;
        std::vector<TSize> Sizes;
        int32_t Width;
    };
    // Caption "C1": 14 + 16, plus the buttons' widths, plus 8.
    const TCase Cases[] = {
        {{}, {}, {}, {}, 48},
        {{"Edit..."}, {"Setup"}, {{3, 3}}, {{18, 18}}, 64},
        {{"Edit...", "Reset"}, {"Setup", "DropDown"}, {{15, 3}, {3, 7}}, {{18, 18}, {12, 12}}, 80},
    };
    int32_t N = 0;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Verbs.size());
        Designer->Verbs = Case.Verbs;
        TVLEComponent* Box = Show(NewComponent("C" + std::to_string(++N % 10)));
        Box->TestCalculateSize();
        ASSERT_EQ(ButtonNames(Box), Case.Buttons);
        for (size_t I = 0; I < Case.Buttons.size(); ++I) {
            TVLEButton* Button = Box->FInnerObjects->FButtonList->GetItem(static_cast<int32_t>(I));
            EXPECT_EQ(Button->GetOffset(), Case.Offsets[I]);
            EXPECT_EQ(Button->GetSize(), Case.Sizes[I]);
            EXPECT_TRUE(Graph->FButtonList->ContainsItem(Button));
        }
        EXPECT_EQ(Box->GetSize().cx, Case.Width);
        // Made once: a second layout adds none.
        Box->CalculateSize();
        EXPECT_EQ(Box->FInnerObjects->FButtonList->GetCount(), static_cast<int32_t>(Case.Buttons.size()));
        Free(Box);
    }
    EXPECT_EQ(Graph->FButtonList->GetCount(), 0);
}

TEST_F(TComponentBox, OfferedEditorsGetButtonsLeftOfTheVerbButtons) {
    Designer->Verbs = {"Edit...", "Reset"};
    Offer({.Name = "Trace"});
    Offer({.Name = "Scales"});
    Offer({.Name = "RunOnly", .Modes = {TDesignMode::Run}});
    TVLEComponent* Box = Show(NewPanel("Panel1"));
    Box->TestCalculateSize();
    ASSERT_EQ(ButtonNames(Box), (std::vector<std::string>{"Setup", "DropDown", "Trace", "Scales"}));
    EXPECT_EQ(Box->FInnerObjects->FButtonList->GetItem(2)->GetOffset(), (TPoint{33, 3}));
    EXPECT_EQ(Box->FInnerObjects->FButtonList->GetItem(3)->GetOffset(), (TPoint{51, 3}));
    // None chosen: nothing shown, no button pressed.
    EXPECT_FALSE(Box->FCurrentHostedEditor);
    EXPECT_EQ(Box->FInnerObjects->FButtonList->GetItem(2)->GetRadioGroup()->GetActive(), nullptr);
}

TEST_F(TComponentBox, AnAutoShownEditorIsShownAtOnceAndMakesRoomForItsWindow) {
    Offer({.Name = "Spectrum", .AutoShow = true, .WindowSize = {96, 48}});
    TVLTestPanel* Panel = NewPanel("P1");
    TVLEComponent* Box = Show(Panel);
    Box->TestCalculateSize();
    // The only editor offered and auto-shown: no button, its window made by the first layout.
    EXPECT_TRUE(ButtonNames(Box).empty());
    ASSERT_TRUE(Box->FHostedWindow);
    EXPECT_EQ(Box->FHostedSize, (TSize{96, 48}));
    // The placement captured for the next undo entry already holds the editor shown.
    const IPtr<IVLEStorageItemsList>& Saved = Graph->FCurrentStorage->Instance()->GetItems();
    ASSERT_EQ(Saved->GetCount(), 1);
    EXPECT_EQ(Saved->GetItem(0)->Instance()->GetValues().GetValueByName("EDITOR"), "Spectrum");
    // Below the two-sided band (bottom 71): at (L + 5, 72) = (35, 72); the box grows to hold
    // it: width 30 + 101 + 48 = 179 -> 192; height max(112, 53 + 16) + 16 = 128, at least
    // 72 + 53 + 5 = 130, rounded (130 + 1) / 16 * 16 = 128, below 72 + 53 = 125? no: 128.
    EXPECT_EQ(Box->FHostedPosition, (TPoint{35, 72}));
    EXPECT_EQ(Box->GetSize(), (TSize{192, 128}));
}

TEST_F(TComponentBox, WithASecondEditorTheAutoShownOneGetsAPressedButton) {
    Offer({.Name = "Spectrum", .AutoShow = true});
    Offer({.Name = "Peaks"});
    TVLEComponent* Box = Show(NewPanel("P1"));
    Box->TestCalculateSize();
    ASSERT_EQ(ButtonNames(Box), (std::vector<std::string>{"Spectrum", "Peaks"}));
    TVLEButton* Spectrum = Box->FInnerObjects->FButtonList->GetItem(0);
    EXPECT_EQ(Spectrum->GetRadioGroup()->GetActive(), Spectrum);
    EXPECT_TRUE(Box->FHostedWindow);
}

TEST_F(TComponentBox, TheEditorButtonsSwitchTheShownEditor) {
    Offer({.Name = "Trace"});
    Offer({.Name = "Scales"});
    TVLEComponent* Box = Show(NewPanel("P1"));
    Box->TestCalculateSize();
    TVLEButton* Trace = Box->FInnerObjects->FButtonList->GetItem(0);
    TVLEButton* Scales = Box->FInnerObjects->FButtonList->GetItem(1);
    IVLERadioGroup* Group = Trace->GetRadioGroup();

    Trace->Click();
    EXPECT_EQ(Group->GetActive(), Trace);
    EXPECT_EQ(Box->FCurrentHostedEditor->GetEditorName(), "Trace");
    EXPECT_FALSE(Box->GetSizeValid());
    Box->TestCalculateSize();
    ASSERT_TRUE(Box->FHostedWindow);
    auto* TraceWindow = dynamic_cast<TInplaceHostedWindow*>(Box->FHostedWindow.get());
    TraceWindow->AddRef();

    // Another editor: the one shown is closed first, the other one shown next.
    Scales->Click();
    EXPECT_EQ(Group->GetActive(), Scales);
    EXPECT_TRUE(TraceWindow->GetClosed());
    EXPECT_FALSE(Box->FHostedWindow);
    EXPECT_EQ(Box->FCurrentHostedEditor->GetEditorName(), "Scales");
    Box->TestCalculateSize();
    ASSERT_TRUE(Box->FHostedWindow);
    TraceWindow->Release();

    // The active button again: closed, nothing shown, no button pressed.
    auto* ScalesWindow = dynamic_cast<TInplaceHostedWindow*>(Box->FHostedWindow.get());
    ScalesWindow->AddRef();
    Scales->Click();
    EXPECT_EQ(Group->GetActive(), nullptr);
    EXPECT_TRUE(ScalesWindow->GetClosed());
    EXPECT_FALSE(Box->FCurrentHostedEditor);
    EXPECT_FALSE(Box->FHostedWindow);
    ScalesWindow->Release();
    EXPECT_TRUE(Graph->IsModified());
}

TEST_F(TComponentBox, EditorsShownWhileTheBoxesAreMeasuredAreStoredOnceAllAre) {
    Offer({.Name = "Spectrum", .AutoShow = true, .WindowSize = {96, 48}});
    for (const char* Name : {"P1", "P2", "P3"})
        Show(NewPanel(Name));
    Graph->FWeNeedCalculateDrawingRect = true;
    Graph->GetDrawingSize();
    EXPECT_FALSE(Graph->FStoreAfterMeasuring);
    const IPtr<IVLEStorageItemsList>& Saved = Graph->FCurrentStorage->Instance()->GetItems();
    ASSERT_EQ(Saved->GetCount(), 3);
    for (int32_t I = 0; I < Saved->GetCount(); ++I)
        EXPECT_EQ(Saved->GetItem(I)->Instance()->GetValues().GetValueByName("EDITOR"), "Spectrum") << I;
}
