#include "graph/VLEditorGraphComponentFixture.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Dialogs.h"

namespace {

// A component box hit inside its laid-out rectangle, reporting the side of a group under the
// point, as component boxes report it.
class THitComponent : public TVLEComponent {
public:
    using TVLEComponent::TVLEComponent;
    bool HitTest(const TPoint& Point) override {
        const TPoint P = GetPosition();
        const TSize S = GetSize();
        return Point.X >= P.X && Point.X < P.X + S.cx && Point.Y >= P.Y && Point.Y < P.Y + S.cy;
    }
    bool HitTestElement(const TPoint& Point, TVLEHitTestObject*& AHitProxy) override {
        const bool Result = TVLEComponent::HitTestElement(Point, AHitProxy);
        AHitProxy = nullptr;
        if (!Result) return false;
        const TPoint Relative{Point.X - GetPosition().X, Point.Y - GetPosition().Y};
        for (TVLEPinListProxy* Group : FInnerObjects->FPinLists->Items())
            if (Group->HitTestElement(Relative, AHitProxy)) break;
        return true;
    }
};

// A panel's box with its settable list of two outputs, a sink box to connect to, and the
// confirmation box answering from a script.
class TPinListInput : public TVLEComponentFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        TVLEComponentFixture::SetUp();
        Previous = SetMessageDlgPresenter(Dialog);
        Graph->SetZoom(GetParam());
        Panel = NewPanel("Panel");
        Box = ShowAt(Panel, {64, 64});
        Group = Box->FInnerObjects->FPinLists->Find(&Panel->Outputs);
        ASSERT_NE(Group, nullptr);
        Side = Group->FRightSide.get();
        PlaceButton(Side);
    }
    // Shown as the graph shows a new component: its pin lists first, then its pins.
    TVLEComponent* ShowAt(TComponent* AComponent, TPoint APosition) {
        TVLEComponent* Result = Make<THitComponent>(AComponent);
        for (int32_t I = 0; I < VLGetPinListCount(); ++I)
            if (VLGetPinList(I)->GetOwnerComponent() == AComponent) Result->PinListAdded(VLGetPinList(I));
        for (int32_t I = 0; I < VLGetPinCount(); ++I)
            if (VLGetPin(I)->GetPinOwner() == AComponent) Result->PinAdded(VLGetPin(I));
        Result->SetCalcPosition(APosition);
        Result->TestCalculateSize();
        return Result;
    }
    // A button takes its place when drawn.
    static void PlaceButton(TVLEPinListProxySide* ASide) {
        TWPXRecordingGraphics Graphics;
        ASide->FButton->Draw(Graphics);
    }
    static TPoint ButtonOf(TVLEPinListProxySide* ASide) {
        const TPoint Origin = ASide->FPinList->FComponent->GetAbsolutePosition();
        return {Origin.X + ASide->FButton->FPosition.X + 8, Origin.Y + ASide->FButton->FPosition.Y + 8};
    }
    // The two outputs dragged from their side and dropped at ATo (graph pixels).
    void DragOutputsTo(TPoint ATo) {
        const TRect Band = Side->GetRectangle();
        const TPoint Origin = Box->GetAbsolutePosition();
        const TPoint From = S({Origin.X + Band.Left + 4, Origin.Y + Band.Top + 4});
        Graph->MouseMove(From.X, From.Y);
        Graph->MouseDown(From.X, From.Y, false, true);
        ASSERT_EQ(Graph->FConnectingPoints->GetCount(), 2);
        const TPoint To = S(ATo);
        Graph->MouseMove(To.X, To.Y);
        Graph->MouseUp(To.X, To.Y, false);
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

INSTANTIATE_TEST_SUITE_P(Zoom, TPinListInput, ::testing::Values(1.0f, 0.5f, 2.0f));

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
}

// Dropped on another group, consecutive compatible pins connect in order; dropped on its
// resize button, the group grows to take every dragged point, but never shrinks.
TEST_P(TPinListInput, DraggedGroupConnectsPairwiseAndOnlyGrowsATarget) {
    struct TCase {
        int32_t TargetPins;
        bool OnButton;
        int32_t PinsAfter;
    };
    for (const TCase& Case : {TCase{2, false, 2}, TCase{1, true, 2}, TCase{5, true, 5}}) {
        SCOPED_TRACE(std::to_string(Case.TargetPins) + (Case.OnButton ? " on the button" : " on the side"));
        TVLTestPanel* Target = NewPanel("Target" + std::to_string(Case.TargetPins));
        Target->States.SetPinCount(Case.TargetPins);
        TVLEComponent* TargetBox = ShowAt(Target, {448, 64});
        TVLEPinListProxySide* TargetSide =
            TargetBox->FInnerObjects->FPinLists->Find(&Target->States)->FLeftSide.get();
        PlaceButton(TargetSide);
        const TRect Band = TargetSide->GetRectangle();
        DragOutputsTo(Case.OnButton ? ButtonOf(TargetSide) : TPoint{448 + Band.Left + 4, 64 + Band.Top + 4});
        EXPECT_EQ(Target->States.GetPinCount(), Case.PinsAfter);
        EXPECT_TRUE(Dialog->GetLog().empty());
        // Source i feeds state pin i, for the pins the group showed at the drop.
        for (int32_t I = 0; I < std::min(Case.TargetPins, 2); ++I)
            EXPECT_TRUE(Panel->Outputs.GetPinAt(I)->IsConnectedToPin(Target->States.GetPinAt(I))) << I;
        EXPECT_FALSE(Graph->InConnecting());
        EXPECT_FALSE(Panel->Outputs.GetPinAt(1)->IsConnectedToPin(Target->States.GetPinAt(0)));
        Panel->Outputs.GetPinAt(0)->DisconnectAll();
        Panel->Outputs.GetPinAt(1)->DisconnectAll();
        Free(TargetBox);
    }
}

}  // namespace
