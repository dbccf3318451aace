#include <memory>
#include <string>
#include <vector>

#include "graph/VLEditorGraphComponentFixture.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Dialogs.h"

// Pin-list groups: their sides, hit tests and the change of a pin count from the diagram.

namespace {
const char* const KQuestion = "Do you want to delete the connected pin and lose the connections?";
}  // namespace

class TPinListGroup : public TVLEComponentFixture {
protected:
    void SetUp() override {
        TVLEComponentFixture::SetUp();
        SetMessageDlgPresenter(Dialogs);
    }
    void TearDown() override {
        SetMessageDlgPresenter(nullptr);
        TVLEComponentFixture::TearDown();
    }
    TVLBasicPin* Feed(TVLBasicPin* ASink) {
        TVLBasicPin* Source = AddPin(NewComponent("Src" + std::to_string(++FSources)), "Out", ptSource);
        EXPECT_TRUE(Source->ConnectToPin(ASink));
        return Source;
    }

    std::shared_ptr<TScriptedMessageDlg> Dialogs = std::make_shared<TScriptedMessageDlg>();

private:
    int FSources = 0;
};

TEST_F(TPinListGroup, KindsDecideTheSidesAndTheHitSide) {
    TVLEComponent* Box = Show(NewPanel("Panel1"));
    Box->TestCalculateSize();
    TVLEPinListProxy* States = Box->FInnerObjects->FPinLists->GetItem(0);
    TVLEPinListProxy* Outputs = Box->FInnerObjects->FPinLists->GetItem(1);
    // A state list is neither input nor output: two-sided.
    EXPECT_TRUE(States->IsDualGroup());
    EXPECT_FALSE(Outputs->IsDualGroup());
    EXPECT_TRUE(Outputs->IsOutputGroup());
    EXPECT_EQ(States->GetVCountPins(), 2);
    struct TCase {
        TVLEPinListProxy* Group;
        TPoint Point;  // box coordinates; bands (0, 25)-(80, 71) and (32, 73)-(80, 119)
        TVLEHitTestObject* Side;
    };
    const TCase Cases[] = {
        {States, {0, 25}, States->FLeftSide.get()},
        {States, {40, 70}, States->FLeftSide.get()},
        {States, {41, 30}, States->FRightSide.get()},
        {States, {80, 30}, nullptr},
        {States, {10, 71}, nullptr},
        {Outputs, {33, 80}, Outputs->FRightSide.get()},
        {Outputs, {31, 80}, nullptr},
    };
    for (const TCase& Case : Cases) {
        TVLEHitTestObject* Hit = reinterpret_cast<TVLEHitTestObject*>(1);
        EXPECT_EQ(Case.Group->HitTestElement(Case.Point, Hit), Case.Side != nullptr)
            << Case.Point.X << "," << Case.Point.Y;
        EXPECT_EQ(Hit, Case.Side) << Case.Point.X << "," << Case.Point.Y;
    }
    // Each side of a two-sided band takes its half; a one-sided band is one side's whole.
    EXPECT_EQ(States->FLeftSide->GetRectangle(), (TRect{0, 25, 40, 71}));
    EXPECT_EQ(States->FRightSide->GetRectangle(), (TRect{40, 25, 80, 71}));
    EXPECT_EQ(Outputs->FRightSide->GetRectangle(), (TRect{32, 73, 80, 119}));
    // While dragged, a side shows the rows asked for; a negative count shows none.
    Outputs->FRightSide->DragResize(-2);
    EXPECT_TRUE(Outputs->FRightSide->FInResizing);
    EXPECT_EQ(Outputs->FRightSide->FNewSize, 0);
    EXPECT_EQ(Outputs->FRightSide->GetRectangle(), (TRect{32, 73, 80, 89}));
    Outputs->FRightSide->DragResize(4);
    EXPECT_EQ(Outputs->FRightSide->GetRectangle().Bottom, 73 + 4 * 16 + 16);
    Outputs->FRightSide->CancelDragResize();
    EXPECT_FALSE(Outputs->FRightSide->FInResizing);
}

TEST_F(TPinListGroup, ShrinkingBelowAConnectedPinAsksFirst) {
    TVLTestFilter* Filter = NewFilter("Filter1");
    Filter->SetPinCount(8);
    TVLEComponent* Box = Show(Filter);
    Box->TestCalculateSize();
    TVLEPinListProxy* Pins = Box->FInnerObjects->FPinLists->Find(&Filter->Pins);
    ASSERT_TRUE(Pins->IsResizable());
    TVLBasicPin* Source = Feed(Filter->Pins.GetPinAt(5));
    Designer->Log.clear();

    // No: only the unconnected pins after the connected sixth go.
    Dialogs->Answer(mrNo);
    Pins->FLeftSide->AutoResize(3);
    ASSERT_EQ(Dialogs->GetLog().size(), 1u);
    EXPECT_EQ(Dialogs->GetLog()[0].Message, KQuestion);
    EXPECT_EQ(Dialogs->GetLog()[0].Type, mtWarning);
    EXPECT_EQ(Dialogs->GetLog()[0].Buttons, mbYes | mbNo);
    EXPECT_EQ(Filter->GetPinCount(), 6);
    EXPECT_EQ(Pins->GetAllPins()->GetCount(), 6);
    EXPECT_TRUE(Source->GetIsConnected());
    EXPECT_EQ(Designer->Log, (std::vector<std::string>{"Modified", "RefreshView"}));

    // Yes: down to three, the connection is lost.
    Dialogs->Answer(mrYes);
    Pins->FLeftSide->AutoResize(3);
    EXPECT_EQ(Filter->GetPinCount(), 3);
    EXPECT_EQ(Pins->GetAllPins()->GetCount(), 3);
    EXPECT_FALSE(Source->GetIsConnected());
    EXPECT_FALSE(Pins->FLeftSide->FInResizing);
    // The box was laid out again: three rows.
    EXPECT_EQ(PointOf(Box, "Pins.Pin2")->GetRelativePosition(), (TPoint{0, 80}));

    // Growing asks nothing; the same count changes nothing and sends no modified notice.
    Designer->Log.clear();
    Pins->AutoResize(5);
    EXPECT_EQ(Pins->GetAllPins()->GetCount(), 5);
    Designer->Log.clear();
    Pins->AutoResize(5);
    EXPECT_EQ(Designer->Log, (std::vector<std::string>{"RefreshView"}));
    EXPECT_EQ(Dialogs->GetLog().size(), 2u);
}

TEST_F(TPinListGroup, ListsCountedByTheSamePropertyAreAskedForToo) {
    auto* Twin = New<TVLTestTwin>(Root);
    Twin->SetName("Twin1");
    TVLEComponent* Box = Show(Twin);
    Box->TestCalculateSize();
    TVLEPinListProxy* Left = Box->FInnerObjects->FPinLists->Find(&Twin->Left);
    ASSERT_NE(Left, nullptr);
    TVLBasicPin* Sink = AddPin(NewComponent("Sink1"), "In", ptSink);
    ASSERT_TRUE(Twin->Right.GetPinAt(2)->ConnectToPin(Sink));
    ASSERT_TRUE(Left->IsResizable());
    Dialogs->Answer(mrNo);
    Left->AutoResize(1);
    EXPECT_EQ(Dialogs->GetLog().size(), 1u);
    EXPECT_EQ(Twin->GetPinCount(), 3);
    EXPECT_EQ(Twin->Right.GetPinCount(), 3);
    EXPECT_TRUE(Sink->GetIsConnected());
}

TEST_F(TPinListGroup, ASettableListIsResizedThroughTheListItself) {
    TVLTestPanel* Panel = NewPanel("Panel1");
    TVLEComponent* Box = Show(Panel);
    Box->TestCalculateSize();
    TVLEPinListProxy* Outputs = Box->FInnerObjects->FPinLists->Find(&Panel->Outputs);
    ASSERT_TRUE(Outputs->IsResizable());
    Outputs->FRightSide->AutoResize(3);
    EXPECT_EQ(Panel->Outputs.GetPinCount(), 3);
    EXPECT_EQ(Outputs->GetAllPins()->GetCount(), 3);
    Outputs->FRightSide->AutoResize(-1);
    EXPECT_EQ(Panel->Outputs.GetPinCount(), 0);
    EXPECT_TRUE(Dialogs->GetLog().empty());
}

TEST_F(TPinListGroup, AListWithoutACountPropertyIsNotResizable) {
    TVLTestComponent* Component = NewComponent("Gen1");
    TVLPinList* List = NewPinList(Component, "Taps", ptSource);
    Component->SetPinCount(2);
    TVLEComponent* Box = Show(Component);
    Box->TestCalculateSize();
    TVLEPinListProxy* Taps = Box->FInnerObjects->FPinLists->Find(List);
    ASSERT_NE(Taps, nullptr);
    // Not a published property: no resize attribute to read, and the count stays.
    EXPECT_FALSE(Taps->IsResizable());
    Taps->AutoResize(0);
    EXPECT_EQ(List->GetPinCount(), 2);
}

TEST_F(TPinListGroup, GroupsDrawTheirBandCaptionPointsAndTheHoveredSidesButton) {
    TVLTestPanel* Panel = NewPanel("Panel1");
    TVLEComponent* Box = Show(Panel);
    Box->TestCalculateSize();
    TVLEPinListProxy* States = Box->FInnerObjects->FPinLists->GetItem(0);
    TVLEPinListProxy* Outputs = Box->FInnerObjects->FPinLists->GetItem(1);
    auto Ops = [](const TWPXRecordingGraphics& AGraphics) {
        std::vector<TWPXGraphicsOp> Result;
        for (const TWPXGraphicsCall& Call : AGraphics.GetCalls())
            Result.push_back(Call.Op);
        return Result;
    };
    using Op = TWPXGraphicsOp;
    const TRect Everywhere{-1000, -1000, 1000, 1000};
    // Two-sided: a plain rectangle over the band, then the caption, then each point with its name.
    TWPXRecordingGraphics Graphics;
    States->Draw(Graphics, false, Everywhere, {}, true);
    ASSERT_GE(Graphics.GetCalls().size(), 2u);
    EXPECT_EQ(Graphics.GetCalls()[0].Op, Op::Rectangle);
    EXPECT_EQ(Graphics.GetCalls()[0].Args, (std::vector<float>{0, 25, 80, 46}));
    EXPECT_EQ(Graphics.GetCalls()[1].Text, "States");
    EXPECT_EQ(Graphics.GetCalls()[1].Args, (std::vector<float>{22, 26}));
    // One-sided output: the rounded band; hovering its side adds the resize button last, at the
    // band's left end, half transparent while the mouse is elsewhere.
    Graph->FHighlightedElement = Outputs->FRightSide.get();
    Graphics.ClearCalls();
    Outputs->Draw(Graphics, false, Everywhere, {}, true);
    const std::vector<Op> Drawn = Ops(Graphics);
    ASSERT_GE(Drawn.size(), 4u);
    EXPECT_EQ(Drawn[0], Op::FillPath);
    EXPECT_EQ(Drawn[1], Op::DrawPath);
    EXPECT_EQ(Graphics.GetCalls()[2].Text, "Outputs");
    EXPECT_EQ(Drawn.back(), Op::DrawImage);
    EXPECT_EQ(Graphics.GetCalls().back().Args, (std::vector<float>{32, 103, 0.5f}));
    // The button is hit where it was drawn (box at (64, 64), edges excluded).
    EXPECT_TRUE(Outputs->FRightSide->FButton->HitTest({64 + 40, 64 + 110}));
    EXPECT_FALSE(Outputs->FRightSide->FButton->HitTest({64 + 32, 64 + 110}));
    // While the side is dragged to 3 rows the preview shows, with the button.
    Outputs->FRightSide->DragResize(3);
    Graphics.ClearCalls();
    Outputs->DrawResize(Graphics, false, Everywhere, {}, true);
    ASSERT_EQ(Ops(Graphics), (std::vector<Op>{Op::DrawImage, Op::DrawImage}));
    EXPECT_EQ(Graphics.GetCalls()[0].Args, (std::vector<float>{29, 70, 0.5f}));
    EXPECT_EQ(Graphics.GetCalls()[0].Bitmap.GetWidth(), 48 + 16);
    EXPECT_EQ(Graphics.GetCalls()[0].Bitmap.GetHeight(), 3 * 16 + 16 + 10);
    EXPECT_EQ(Graphics.GetCalls()[1].Args, (std::vector<float>{32, 73 + 64 - 16, 1.0f}));
    Graphics.ClearCalls();
    States->DrawResize(Graphics, false, Everywhere, {}, true);
    EXPECT_TRUE(Graphics.GetCalls().empty());
}
