/*
 * Checks how a graph writes the positions of its boxes into a storage tree and applies such a tree
 * again. The tests take a tree from GetStorage or build one with TreeOf, move the boxes away, pass
 * the tree to LoadFromStorage and compare positions. Items are matched to boxes by name, and a
 * captured or loaded tree becomes the graph's FCurrentStorage. Messages about rejected items pass
 * through FOnError into Errors, where the tests read them.
 */
#include <gtest/gtest.h>

#include "graph/VLEditorGraphFixture.h"
#include "platform/rtl/Classes.h"

namespace {

class TStorage : public TVLEGraphFixture {
protected:
    // The base SetUp goes first, since the boxes are made in its graph. The order of creation
    // matters too: captured items come in that order, and tests address them by index.
    void SetUp() override {
        TVLEGraphFixture::SetUp();
        Filter = Make<TVLETestComponentBox>(NewComponent("Filter1"));
        Mixer = Make<TVLETestComponentBox>(NewComponent("Mixer1"));
        Label = Make<TVLETestLabelBox>();
        // The extra argument makes this a contained box, which is neither captured nor found by
        // name. It gets no position here and so stays at its initial 64,64.
        Inner = Make<TVLETestComponentBox>(NewComponent("Inner1"), true);
        Filter->SetCalcPosition({32, 48});
        Mixer->SetCalcPosition({240, 48});
        Label->SetCalcPosition({240, 160});
        Graph->FOnError = [this](const std::string& AMessage) { Errors.push_back(AMessage); };
    }

    // A tree whose boxes carry the given values.
    IPtr<IVLEStorageItem> TreeOf(
        std::initializer_list<std::tuple<TVLEStorageItemClassRef, const char*, const char*, const char*>>
            ABoxes) {
        IPtr<IVLEStorageItem> Root = TVLEUnitStorageItem::ClassRef()->CreateLoad("Unit1");
        for (const auto& [Class, Name, X, Y] : ABoxes) {
            IPtr<IVLEStorageItem> Item = Class->CreateLoad(Name);
            // A null pointer leaves the value out altogether, which is not the same as an empty
            // text. The text is stored unchecked, so a tree can carry malformed numbers.
            if (X != nullptr) Item->Instance()->GetValues().Add("X", std::string(X));
            if (Y != nullptr) Item->Instance()->GetValues().Add("Y", std::string(Y));
            Root->Instance()->GetItems()->Add(Item);
        }
        return Root;
    }

    TVLETestComponentBox* Filter = nullptr;
    TVLETestComponentBox* Mixer = nullptr;
    TVLETestLabelBox* Label = nullptr;
    TVLETestComponentBox* Inner = nullptr;
    std::vector<std::string> Errors;
};

TEST_F(TStorage, CapturesEveryTopLevelBoxByKind) {
    IPtr<IVLEStorageItem> Tree = Graph->GetStorage();
    // GetStorage has a side effect: the tree it returns is also remembered as the current one.
    EXPECT_EQ(Graph->FCurrentStorage, Tree);
    TVLEStorageItem* Root = Tree->Instance();
    EXPECT_EQ(Root->GetTypeName(), "UNIT");
    EXPECT_EQ(Root->GetName(), "Unit1");
    ASSERT_EQ(Root->GetItems()->GetCount(), 3);  // the contained box is not among them
    const std::tuple<const char*, const char*, const char*, const char*> Expected[] = {
        {"COMPONENT", "Filter1", "32", "48"},
        {"COMPONENT", "Mixer1", "240", "48"},
        {"REMOTE_LINK", "Label1", "240", "160"}};
    for (int32_t I = 0; I < 3; ++I) {
        TVLEStorageItem* Item = Root->GetItems()->GetItem(I)->Instance();
        const auto& [Kind, Name, X, Y] = Expected[I];
        EXPECT_EQ(Item->GetTypeName(), Kind);
        EXPECT_EQ(Item->GetName(), Name);
        // X comes first and Y second, both kept as text.
        ASSERT_EQ(Item->GetValues().GetCount(), 2);
        EXPECT_EQ(Item->GetValues().GetName(0), "X");
        EXPECT_EQ(Item->GetValues().GetValue(0), X);
        EXPECT_EQ(Item->GetValues().GetValue(1), Y);
    }
}

TEST_F(TStorage, TreesOfTheSamePlacementAreEqualAndAMoveMakesThemDiffer) {
    // Held by its own reference, because the next GetStorage replaces the graph's current tree.
    // IsEqual then compares contents, not identity.
    IPtr<IVLEStorageItem> Before = Graph->GetStorage();
    EXPECT_TRUE(Before->IsEqual(Graph->GetStorage()));
    Mixer->SetCalcPosition({256, 48});
    EXPECT_FALSE(Before->IsEqual(Graph->GetStorage()));
}

TEST_F(TStorage, ABoxOfAnUnregisteredClassIsStoredAsUnknownAndNotLoadedBack) {
    TVLETestBox* Plain = Make<TVLETestBox>("Plain");
    IPtr<IVLEStorageItem> Tree = Graph->GetStorage();
    // Index 3 follows the three top-level boxes of SetUp.
    TVLEStorageItem* Item = Tree->Instance()->GetItems()->GetItem(3)->Instance();
    EXPECT_EQ(Item->GetTypeName(), "UNKNOWN");
    EXPECT_EQ(Item->GetName(), "Plain1");
    Plain->SetCalcPosition({0, 0});
    Graph->LoadFromStorage(Tree);
    // The tree holds an item for this box, yet loading leaves it at 0,0, where it was moved after
    // the capture.
    EXPECT_EQ(Plain->GetPosition(), (TPoint{0, 0}));
}

TEST_F(TStorage, LoadingATreeRestoresThePlacementInsideTheBrackets) {
    IPtr<IVLEStorageItem> Saved = Graph->GetStorage();
    Filter->SetCalcPosition({400, 400});
    Mixer->SetCalcPosition({0, 0});
    Label->SetCalcPosition({16, 16});
    // The moves above leave their own traces in the log and in the flag; without clearing them the
    // checks below could not tell what the loading did.
    Designer->Log.clear();
    Graph->FNeedsModifi = false;
    Graph->LoadFromStorage(Saved);
    EXPECT_EQ(Filter->GetPosition(), (TPoint{32, 48}));
    EXPECT_EQ(Mixer->GetPosition(), (TPoint{240, 48}));
    EXPECT_EQ(Label->GetPosition(), (TPoint{240, 160}));
    EXPECT_EQ(Graph->FCurrentStorage, Saved);
    EXPECT_TRUE(Graph->FNeedsSnapshot);
    // One pair of brackets surrounds the whole load, not one pair for each of the three boxes.
    EXPECT_EQ(Designer->Log, (std::vector<std::string>{"BeginUpdate", "EndUpdate"}));
    EXPECT_EQ(Graph->FInUpdateLevel, 0);
    EXPECT_EQ(GetGlobalLoadingLevel(), 0);
    EXPECT_FALSE(Graph->FNeedsModifi);  // moves inside the update leave no pending modification
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(Saved->IsEqual(Graph->GetStorage()));
}

TEST_F(TStorage, OnlyBoxKindsAreAppliedAndOnlyToTopLevelBoxesFoundByName) {
    // The first two items name existing boxes but have classes that stand for no box, so they are
    // passed over. Inner1 is contained and Missing1 does not exist; neither counts as an error.
    // Only the last item moves something.
    Graph->LoadFromStorage(TreeOf({{TVLEStorageItem::ClassRef(), "Filter1", "0", "0"},
                                   {TVLERootStorageItem::ClassRef(), "Mixer1", "0", "0"},
                                   {TVLEComponentStorageItem::ClassRef(), "Inner1", "0", "0"},
                                   {TVLEComponentStorageItem::ClassRef(), "Missing1", "0", "0"},
                                   {TVLEComponentStorageItem::ClassRef(), "Mixer1", nullptr, "32"}}));
    EXPECT_EQ(Filter->GetPosition(), (TPoint{32, 48}));
    EXPECT_EQ(Inner->GetPosition(), (TPoint{64, 64}));
    EXPECT_EQ(Mixer->GetPosition(), (TPoint{0, 32}));  // a missing X reads as 0
    EXPECT_EQ(Graph->GetComponentByName("Inner1"), nullptr);
    EXPECT_EQ(Graph->GetComponentByName("Mixer1"), Mixer);
    // The lookup is case-sensitive.
    EXPECT_EQ(Graph->GetComponentByName("mixer1"), nullptr);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(TStorage, ABadItemIsReportedAndTheOthersStillLoad) {
    // Coordinates from -1000000 to 1000000 are accepted, both ends included, as the last item
    // shows; -1000001 is already refused. The items are handled in tree order, which fixes the
    // order of the messages.
    Graph->LoadFromStorage(
        TreeOf({{TVLEComponentStorageItem::ClassRef(), "Filter1", "96", "96"},
                {TVLEComponentStorageItem::ClassRef(), "Mixer1", "12x", "0"},
                {TVLEProxiLabelStorageItem::ClassRef(), "Label1", "1000000000", "0"},
                {TVLEComponentStorageItem::ClassRef(), "Mixer1", "160", "-1000001"},
                {TVLEProxiLabelStorageItem::ClassRef(), "Label1", "-1000000", "1000000"}}));
    EXPECT_EQ(Filter->GetPosition(), (TPoint{96, 96}));
    // The second of them had a valid X of 160 and only a bad Y. The box did not move at all, so
    // both values must be read before the position is set.
    EXPECT_EQ(Mixer->GetPosition(), (TPoint{240, 48}));  // both of its items were rejected
    EXPECT_EQ(Label->GetPosition(), (TPoint{-1000000, 1000000}));
    EXPECT_EQ(Errors,
              (std::vector<std::string>{"'12x' is not a valid integer value", "'1000000000' is out of range",
                                        "'-1000001' is out of range"}));
    EXPECT_EQ(Graph->FInUpdateLevel, 0);
}

TEST_F(TStorage, ErrorsWithoutAHandlerAreDropped) {
    Graph->FOnError = nullptr;
    Graph->LoadFromStorage(TreeOf({{TVLEComponentStorageItem::ClassRef(), "Filter1", "x", "0"}}));
    // The failing item must not leave the update or loading level raised, even with nobody to
    // report to.
    EXPECT_EQ(Graph->FInUpdateLevel, 0);
    EXPECT_EQ(GetGlobalLoadingLevel(), 0);
    EXPECT_EQ(Filter->GetPosition(), (TPoint{32, 48}));
}

TEST_F(TStorage, AGraphWithoutADesignerCapturesAndLoadsItsPlacement) {
    // This local graph hides the fixture's member of the same name, so the box is made with New
    // and an explicit owner.
    TVLEGraph Graph("Lonely.pas", nullptr, nullptr);
    auto* Box = New<TVLETestLabelBox>(&Graph);
    IPtr<IVLEStorageItem> Tree = Graph.GetStorage();
    Box->SetCalcPosition({0, 0});
    Graph.LoadFromStorage(Tree);
    // 64,64 is where the new box started, as captured before the move.
    EXPECT_EQ(Box->GetPosition(), (TPoint{64, 64}));
    EXPECT_EQ(Graph.GetEditRoot(), nullptr);
    TColor Color = 0;
    float Thickness = 0;
    // Without a designer to ask, the lookup fails by its return value.
    EXPECT_FALSE(Graph.GetStreamThicknessColorFromID(TGUID{}, Color, Thickness));
}

}  // namespace
