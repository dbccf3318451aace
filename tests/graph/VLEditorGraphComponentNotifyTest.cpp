#include <memory>
#include <string>
#include <vector>

#include "graph/VLEditorGraphComponentFixture.h"

// How component boxes follow the framework's notices: pins and pin lists coming and going, names,
// owners, collections, and the order of the pin points.

class TComponentNotices : public TVLEComponentFixture {
protected:
    void SetUp() override {
        TVLEComponentFixture::SetUp();
    }
    void TearDown() override {
        TVLEComponentFixture::TearDown();
    }

    // Each pin point of the box once in every list that shows it, and its group and side
    // pointing back.
    static void ExpectSound(TVLEComponent* ABox) {
        std::vector<TVLEPinProxyPoint*> Seen;
        auto Check = [&](TVLEPinPointList& AList) {
            for (TVLEPinProxyPoint* Point : AList.Items()) {
                EXPECT_EQ(std::count(AList.Items().begin(), AList.Items().end(), Point), 1);
                EXPECT_TRUE(ABox->GetAllPins()->ContainsItem(Point));
            }
        };
        Check(*ABox->GetAllPins());
        for (TVLEPinListProxy* Group : ABox->FInnerObjects->FPinLists->Items()) {
            Check(*Group->GetAllPins());
            for (TVLEPinProxyPoint* Point : Group->GetAllPins()->Items()) {
                EXPECT_EQ(Point->GetPinList(), Group);
                EXPECT_FALSE(ABox->FInnerObjects->FUnassignedPins->ContainsItem(Point));
                EXPECT_FALSE(ABox->FInnerObjects->FAllPins->ContainsItem(Point));
            }
        }
    }

};

TEST_F(TComponentNotices, APinListGrowsAndShrinksWithItsCount) {
    TVLTestFilter* Filter = NewFilter("Filter1");
    TVLEComponent* Box = Show(Filter);
    Box->TestCalculateSize();
    TVLEPinListProxy* Pins = Box->FInnerObjects->FPinLists->Find(&Filter->Pins);
    ASSERT_NE(Pins, nullptr);
    ASSERT_EQ(Pins->GetAllPins()->GetCount(), 2);

    // Each new pin is announced, then added to the list: its point goes straight into the group
    // and is not placed a second time by the next layout.
    Filter->SetPinCount(4);
    Box->TestCalculateSize();
    EXPECT_EQ(Pins->GetAllPins()->GetCount(), 4);
    EXPECT_EQ(Pins->FLeftSide->FInnerObjects->FSinkPins->GetCount(), 4);
    EXPECT_EQ(Box->FInnerObjects->FUnassignedPins->GetCount(), 0);
    ExpectSound(Box);
    EXPECT_EQ(PointOf(Box, "Pins.Pin3")->GetRelativePosition(), (TPoint{0, 96}));

    // Shrinking takes pins from the end: their points leave every list and are freed.
    TVLEPinProxyPoint* Last = PointOf(Box, "Pins.Pin3");
    Filter->SetPinCount(1);
    EXPECT_EQ(Pins->GetAllPins()->GetCount(), 1);
    EXPECT_EQ(Pins->FLeftSide->FInnerObjects->FSinkPins->GetCount(), 1);
    EXPECT_FALSE(Graph->MainAllPins->ContainsItem(Last));
    EXPECT_EQ(Box->GetAllPins()->GetCount(), 4);
    ExpectSound(Box);
}

TEST_F(TComponentNotices, TheBoxGoesWithItsLastPinAndPinList) {
    TVLTestComponent* Component = NewComponent("Gen1");
    TVLBasicPin* Out = AddPin(Component, "Out", ptSource);
    TVLPinListOwner* List = NewPinListOwner(Component, "Inputs", ptSink, VLTestAudio, 0);
    TVLEComponent* Box = Show(Component);
    Box->TestCalculateSize();
    // A component with a pin list but no pins keeps its box.
    VLRemovePin(Out);
    ASSERT_EQ(Graph->FProxiesList->GetComponentProxy(Component, false), Box);
    EXPECT_EQ(Box->GetAllPins()->GetCount(), 0);
    VLRemovePinList(List);
    EXPECT_EQ(Graph->FProxiesList->GetComponentProxy(Component, false), nullptr);
    EXPECT_EQ(Graph->FProxiesList->GetCountComponents(), 0);
}

TEST_F(TComponentNotices, AFreedComponentTakesItsBoxAndPinPoints) {
    TVLTestFilter* Filter = NewFilter("Filter1");
    Show(Filter)->TestCalculateSize();
    Free(Filter);
    EXPECT_EQ(Graph->FProxiesList->GetCountComponents(), 0);
    EXPECT_EQ(Graph->MainAllPins->GetCount(), 0);
}

TEST_F(TComponentNotices, ADottedPinListGoesIntoThePropertyGroupOfItsObject) {
    TVLTestComponent* Component = NewComponent("Gen1");
    Component->GetItems()->Add();
    TVLEComponent* Box = Show(Component);
    NewPinListOwner(Component, "Items[0].Taps", ptSource, VLTestAudio, 2);
    Box->TestCalculateSize();
    ASSERT_EQ(Box->FInnerObjects->FPropertyList->GetCount(), 1);
    TVLEPropertyProxy* Item = Box->FInnerObjects->FPropertyList->GetItem(0);
    EXPECT_EQ(Item->GetName(), "Items[0]");
    ASSERT_EQ(Item->FInnerObjects->FPinLists->GetCount(), 1);
    TVLEPinListProxy* Taps = Item->FInnerObjects->FPinLists->GetItem(0);
    EXPECT_EQ(Taps->GetName(), "Taps");
    EXPECT_EQ(Taps->GetAllPins()->GetCount(), 2);
    // The item's own pin stands in the group itself.
    EXPECT_EQ(Item->FInnerObjects->FSinkPins->GetCount(), 1);
    EXPECT_EQ(Box->FInnerObjects->FPinLists->GetCount(), 0);
    EXPECT_EQ(Box->GetAllPins()->GetCount(), 3);
}

TEST_F(TComponentNotices, RenamedPinsAndListsAreShownUnderTheirNewNames) {
    TVLTestComponent* Component = NewComponent("Gen1");
    TVLBasicPin* Out = AddPin(Component, "Out", ptSource);
    TVLPinListOwner* List = NewPinListOwner(Component, "Inputs", ptSink, VLTestAudio, 1);
    TVLEComponent* Box = Show(Component);
    Box->TestCalculateSize();
    VLRenamePin(Out, "Output");
    EXPECT_FALSE(Box->GetSizeValid());
    EXPECT_EQ(Box->GetAllPins()->Find(Out)->GetShortName(), "Output");
    Box->TestCalculateSize();
    VLRenamePinList(List, "Feeds");
    EXPECT_FALSE(Box->GetSizeValid());
    EXPECT_EQ(Box->FInnerObjects->FPinLists->Find(List)->GetName(), "Feeds");
    EXPECT_NE(PointOf(Box, "Feeds.Pin0"), nullptr);
}

TEST_F(TComponentNotices, AnUnnamedListIsParkedUntilItIsNamed) {
    TVLTestComponent* Component = NewComponent("Gen1");
    TVLEComponent* Box = Show(Component);
    TVLPinListOwner* List = NewPinListOwner(Component, "", ptSink, VLTestAudio, 0);
    ASSERT_EQ(Box->FInnerObjects->FUnassignedPinLists->GetCount(), 1);
    // Still unnamed: offered once, parked again.
    Box->AssignPins();
    EXPECT_EQ(Box->FInnerObjects->FUnassignedPinLists->GetCount(), 1);
    VLRenamePinList(List, "Feeds");
    Box->TestCalculateSize();
    EXPECT_EQ(Box->FInnerObjects->FUnassignedPinLists->GetCount(), 0);
    ASSERT_NE(Box->FInnerObjects->FPinLists->Find(List), nullptr);
    EXPECT_EQ(Box->FInnerObjects->FPinLists->Find(List)->GetName(), "Feeds");
}

TEST_F(TComponentNotices, ANewOwnerPropertyMovesTheBoxInAndOut) {
    TVLTestFilter* Filter = NewFilter("Filter1");
    TVLEComponent* FilterBox = Show(Filter);
    FilterBox->TestCalculateSize();
    TVLTestComponent* Holder = NewComponent("Holder1");
    // Nested directly in the holder's box at first.
    TVLTestChild* Child = NewChild("Child1", Holder);
    AddPin(Child, "In", ptSink);
    TVLEComponent* ChildBox = Show(Child);
    TVLEComponent* HolderBox = Graph->FProxiesList->GetComponentProxy(Holder, false);
    ASSERT_EQ(ChildBox->FOwnerComponent, HolderBox);
    ChildBox->SetPosition({48, 48});

    // Into the filter's Sub object: it leaves the holder's box, whichever list held it.
    Child->Parent = Filter;
    SetOwnedComponent(Child, &Filter->Sub, 0);
    TVLEPropertyProxy* Sub = FilterBox->FInnerObjects->FPropertyList->GetItem(0);
    EXPECT_EQ(ChildBox->FOwnerProperty, Sub);
    EXPECT_EQ(ChildBox->FOwnerComponent, FilterBox);
    EXPECT_EQ(ChildBox->GetPosition(), (TPoint{0, 0}));
    EXPECT_FALSE(HolderBox->FInnerObjects->FComponentList->ContainsItem(ChildBox));
    EXPECT_FALSE(HolderBox->FInnerObjects->FAllInnerObjects->ContainsItem(ChildBox));
    EXPECT_TRUE(Sub->FInnerObjects->FComponentList->ContainsItem(ChildBox));
    EXPECT_FALSE(Graph->PositionObjects->Contains(ChildBox));

    // Out of it: top-level.
    SetOwnedComponent(Child, nullptr, 0);
    EXPECT_FALSE(ChildBox->GetIsContained());
    EXPECT_FALSE(Sub->FInnerObjects->FComponentList->ContainsItem(ChildBox));
    EXPECT_TRUE(Graph->PositionObjects->Contains(ChildBox));
}

TEST_F(TComponentNotices, CollectionChangesReorderTheItemGroups) {
    TVLTestComponent* Component = NewComponent("Gen1");
    TCollection* Items = Component->GetItems();
    std::vector<TPersistent*> Item;
    for (int I = 0; I < 3; ++I)
        Item.push_back(Items->Add());
    TVLEComponent* Box = Show(Component);
    Box->TestCalculateSize();
    TVLEPropertyList& Groups = *Box->FInnerObjects->FPropertyList;
    auto Order = [&] {
        std::vector<std::string> Names;
        for (TVLEPropertyProxy* Group : Groups.Items())
            Names.push_back(
                std::to_string(std::find(Item.begin(), Item.end(), Group->FProperty) - Item.begin()) + ":" +
                Group->GetName());
        return Names;
    };
    // Items are no published properties: each new group goes first.
    ASSERT_EQ(Order(), (std::vector<std::string>{"2:Items[2]", "1:Items[1]", "0:Items[0]"}));
    // Exchanged items exchange their groups; every group looks its name up again.
    Items->Exchange(0, 2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"0:Items[2]", "1:Items[1]", "2:Items[0]"}));
    EXPECT_FALSE(Box->GetSizeValid());
    // The group of a moved item moves to the item's new index.
    static_cast<TCollectionItem*>(Item[1])->SetIndex(2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"0:Items[1]", "2:Items[0]", "1:Items[2]"}));
    // A change that concerns one group only changes nothing.
    EXPECT_FALSE(Groups.CollectionOrderChanged(Items, Item[0], Component));
}
