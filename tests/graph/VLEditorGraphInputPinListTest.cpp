#include "graph/VLEditorGraphComponentFixture.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Dialogs.h"

namespace {

// A panel's box with its settable list of two outputs, a sink box to connect to, and the
// confirmation box answering from a script.
class TPinListInput : public TVLEComponentFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        TVLEComponentFixture::SetUp();
        Previous = SetMessageDlgPresenter(Dialog);
        Graph->SetZoom(GetParam());
        Panel = NewPanel("Panel");
        Box = Show(Panel);
        Box->SetCalcPosition({64, 64});
        Box->TestCalculateSize();
        Group = Box->FInnerObjects->FPinLists->Find(&Panel->Outputs);
        ASSERT_NE(Group, nullptr);
        Side = Group->FRightSide.get();
        // The button takes its place when drawn.
        TWPXRecordingGraphics Graphics;
        Side->FButton->Draw(Graphics);
    }
    void TearDown() override {
        SetMessageDlgPresenter(Previous);
        TVLEComponentFixture::TearDown();
    }
    TPoint S(TPoint AGraph) const {
        return {static_cast<int32_t>(AGraph.X * GetParam()), static_cast<int32_t>(AGraph.Y * GetParam())};
    }
    // The middle of the side's resize button, in graph pixels.
    TPoint Button() const {
        const TPoint Origin = Box->GetAbsolutePosition();
        return {Origin.X + Side->FButton->FPosition.X + 8, Origin.Y + Side->FButton->FPosition.Y + 8};
    }
    // A drag of the resize button by ARows rows of 16 graph pixels.
    void DragButton(int32_t ARows) {
        const TPoint From = S(Button());
        const TPoint To = S({Button().X, Button().Y + 16 * ARows});
        Graph->MouseMove(From.X, From.Y);
        Graph->MouseDown(From.X, From.Y, false, true);
        Graph->MouseMove(To.X, To.Y);
        EXPECT_TRUE(Side->FInResizing);
        EXPECT_EQ(Side->FNewSize, std::max(0, 2 + ARows));
        Graph->MouseUp(To.X, To.Y, false);
    }

    std::shared_ptr<TScriptedMessageDlg> Dialog = std::make_shared<TScriptedMessageDlg>();
    std::shared_ptr<TMessageDlgPresenter> Previous;
    TVLTestPanel* Panel = nullptr;
    TVLEComponent* Box = nullptr;
    TVLEPinListProxy* Group = nullptr;
    TVLEPinListProxySide* Side = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Zoom, TPinListInput, ::testing::Values(1.0f, 0.5f));

TEST_P(TPinListInput, DraggingTheResizeButtonSetsThePinCount) {
    ASSERT_TRUE(Side->FButton->HitTest(Button()));
    const TPoint Over = S(Button());
    Graph->MouseMove(Over.X, Over.Y);
    EXPECT_EQ(Graph->FHighlightedElement, Side);
    EXPECT_EQ(Graph->SetCursor(Over), crSizeNS);
    DragButton(2);
    EXPECT_EQ(Panel->Outputs.GetPinCount(), 4);
    EXPECT_FALSE(Side->FInResizing);
    EXPECT_EQ(Graph->FMovedResizeButton, nullptr);
    EXPECT_TRUE(Dialog->GetLog().empty());
    // A drag of the button moves no box.
    EXPECT_EQ(Box->GetPosition(), (TPoint{64, 64}));
}

TEST_P(TPinListInput, ShrinkingPastAConnectedPinAsksFirst) {
    TVLTestComponent* Sink = NewComponent("Sink");
    TVLBasicPin* In = AddPin(Sink, "In", ptSink, VLTestAudio);
    ASSERT_TRUE(Panel->Outputs.GetPinAt(1)->ConnectToPin(In));
    // No keeps the connected pin: the list keeps two.
    Dialog->Answer(mrNo);
    DragButton(-2);
    ASSERT_EQ(Dialog->GetLog().size(), 1u);
    EXPECT_EQ(Dialog->GetLog()[0].Message,
              "Do you want to delete the connected pin and lose the connections?");
    EXPECT_EQ(Panel->Outputs.GetPinCount(), 2);
    EXPECT_TRUE(In->GetIsConnected());
    // Yes lets it go with its connection.
    TWPXRecordingGraphics Graphics;
    Side->FButton->Draw(Graphics);
    Dialog->Answer(mrYes);
    DragButton(-2);
    EXPECT_EQ(Panel->Outputs.GetPinCount(), 0);
    EXPECT_FALSE(In->GetIsConnected());
}

}  // namespace
