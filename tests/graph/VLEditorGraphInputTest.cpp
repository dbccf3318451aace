#include <algorithm>
#include <typeinfo>

#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/framework/VLPinsFaults.h"
#include "platform/pictal/PictalGraphics.h"

namespace {

using K = TPointKind;

const char* KindName(K AKind) {
    static const char* const Names[] = {"Source", "Sink", "MultiSink", "State", "Dispatcher"};
    return Names[static_cast<int>(AKind)];
}

// A component's box of a set size that is hit inside its rectangle; stored as component boxes
// are, so that undo restores it.
class THitBox : public TVLETestComponentBox {
public:
    THitBox(TVLEGraph* AContainer, TComponent* AComponent, TSize ASize)
        : TVLETestComponentBox(AContainer, AComponent), FSize(ASize) {}
    TSize GetSize() override { return FSize; }
    bool HitTest(const TPoint& Point) override {
        const TPoint P = GetPosition();
        return Point.X >= P.X && Point.X < P.X + FSize.cx && Point.Y >= P.Y && Point.Y < P.Y + FSize.cy;
    }

private:
    TSize FSize;
};

// Synthetic mouse and key events at a zoom: points are given in graph pixels and sent as the
// drawing form sends them, in surface pixels.
class TInput : public TVLEPinsFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        TVLEPinsFixture::SetUp();
        static const bool Registered = [] {
            RegisterStorageItem(typeid(THitBox), TVLEComponentStorageItem::ClassRef());
            return true;
        }();
        (void)Registered;
        Graph->SetZoom(GetParam());
        Surface.LinkTo(Graph.get(), true);
    }
    void TearDown() override {
        Surface.UnlinkNow();
        TVLEPinsFixture::TearDown();
    }

    TPoint S(TPoint AGraph) const {
        return {static_cast<int32_t>(AGraph.X * GetParam()), static_cast<int32_t>(AGraph.Y * GetParam())};
    }
    void Down(TPoint P, bool Shift = false) {
        const TPoint Q = S(P);
        Graph->MouseDown(Q.X, Q.Y, Shift, true);
    }
    std::string Move(TPoint P) {
        const TPoint Q = S(P);
        return Graph->MouseMove(Q.X, Q.Y);
    }
    void Up(TPoint P, bool Shift = false) {
        const TPoint Q = S(P);
        Graph->MouseUp(Q.X, Q.Y, Shift);
    }
    void Drag(TPoint AFrom, TPoint ATo, bool Shift = false) {
        Down(AFrom, Shift);
        Move(ATo);
        Up(ATo, Shift);
    }
    void Click(TPoint P, bool Shift = false) {
        Down(P, Shift);
        Up(P, Shift);
    }

    THitBox* Box(const std::string& AName, TPoint APosition, TSize ASize = {64, 48}) {
        auto* Result = Make<THitBox>(NewComponent(AName), ASize);
        Result->SetCalcPosition(APosition);
        return Result;
    }
    // A point of AKind on a box of its own at APosition; the point sits at (0, 8) in the box.
    TVLEPinProxyPoint* PointAt(K AKind, TPoint APosition) {
        TVLEPinProxyPoint* Point = MakePoint(AKind);
        Point->GetOwner()->SetCalcPosition(APosition);
        return Point;
    }
    static TPoint Centre(TVLEPinProxyPoint* APoint) {
        return {APoint->GetAbsoluteX(), APoint->GetAbsoluteY()};
    }
    std::vector<TVLESelectableObject*> Selection() { return SelectedObjects(*Graph); }

    TVLERecordingSurface Surface;
};

INSTANTIATE_TEST_SUITE_P(Zoom, TInput, ::testing::Values(1.0f, 0.5f, 1.5f, 2.0f));

TEST_P(TInput, ClickSelectsShiftClickTogglesAndEmptySpaceClears) {
    THitBox* A = Box("A", {64, 64});
    THitBox* B = Box("B", {256, 64});
    Click({80, 80});
    EXPECT_EQ(Selection(), std::vector<TVLESelectableObject*>{A});
    Click({270, 80}, true);
    EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{A, B}));
    // The designer selects the boxes' components.
    EXPECT_EQ(Designer->Selection, (std::vector<TPersistent*>{A->GetComponent(), B->GetComponent()}));
    // A press on a selected box keeps the selection, so that all of it can be dragged.
    Down({80, 80});
    EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{A, B}));
    Up({80, 80});
    Click({270, 80}, true);
    EXPECT_EQ(Selection(), std::vector<TVLESelectableObject*>{A});
    Click({600, 400});
    EXPECT_TRUE(Selection().empty());
    EXPECT_TRUE(Designer->Selection.empty());
    Graph->SelectAll();
    EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{A, B}));
    Graph->Unselect();
    EXPECT_TRUE(Selection().empty());
}

TEST_P(TInput, PressesAndTheRubberBandReachTheDesignerThroughTheBridge) {
    THitBox* A = Box("A", {64, 64});
    Box("B", {256, 64});
    TVLEBasicProxi* State = MakePoint(K::Dispatcher)->GetOwner();
    State->SetCalcPosition({384, 64});
    const TPoint OnState{384 + 7, 64 + 24};
    ASSERT_EQ(Graph->PinHitTest(OnState), nullptr);
    // A dispatcher box stands for its dispatcher in the designer.
    Click(OnState);
    EXPECT_EQ(Designer->Selection, std::vector<TPersistent*>{Dispatchers.back().get()});
    Click({80, 80}, true);
    EXPECT_EQ(Designer->Selection, (std::vector<TPersistent*>{Dispatchers.back().get(), A->GetComponent()}));
    // The press on empty space clears both selections; the band tells the designer once.
    Designer->Log.clear();
    Drag({32, 32}, {340, 130});
    EXPECT_EQ(Designer->Log, (std::vector<std::string>{"ClearSelection", "SelectComponents(2)"}));
    Graph->SelectAll();
    EXPECT_EQ(Designer->Selection.size(), 3u);
}

TEST_P(TInput, RubberBandSelectsTheBoxesWhollyInside) {
    THitBox* A = Box("A", {64, 64});
    THitBox* B = Box("B", {256, 64});
    THitBox* Cut = Box("Cut", {64, 256});
    // Dragged up and to the left: the rectangle is normalised.
    Drag({400, 200}, {32, 32});
    EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{A, B}));
    EXPECT_FALSE(Graph->FInRectSelection);
    // With Shift the boxes inside are added; a box cut by the rectangle is not.
    Graph->Unselect();
    Graph->AddSelection(B);
    Drag({32, 32}, {140, 290}, true);
    EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{B, A}));
    EXPECT_FALSE(Graph->FSelectedObjects->Contains(Cut));
}

TEST_P(TInput, DraggedBoxesLandOnTheGridAndUndoRedoRestoreThem) {
    THitBox* A = Box("A", {64, 64});
    THitBox* B = Box("B", {256, 64});
    Graph->GetStorage();
    Click({80, 80});
    Click({270, 80}, true);
    Down({80, 80});
    Move({80 + 23, 80 + 9});
    // The shadows stand at the snapped offset while dragging.
    EXPECT_EQ(Graph->FOffset, (TPoint{16, 16}));
    EXPECT_EQ(A->GetPosition(), (TPoint{64, 64}));
    Up({80 + 23, 80 + 9});
    EXPECT_EQ(A->GetPosition(), (TPoint{80, 80}));
    EXPECT_EQ(B->GetPosition(), (TPoint{272, 80}));
    EXPECT_EQ(Graph->FOffset, TPoint{});
    ASSERT_TRUE(Graph->HasUndo());
    EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetCaption(), "Move 2 Items");
    Graph->Undo();
    EXPECT_EQ(A->GetPosition(), (TPoint{64, 64}));
    EXPECT_EQ(B->GetPosition(), (TPoint{256, 64}));
    Graph->Redo();
    EXPECT_EQ(A->GetPosition(), (TPoint{80, 80}));
    EXPECT_EQ(B->GetPosition(), (TPoint{272, 80}));
}

TEST_P(TInput, ArrowKeysMoveTheSelectionByOneCell) {
    THitBox* A = Box("A", {64, 64});
    Graph->GetStorage();
    Graph->RightKey();
    EXPECT_FALSE(Graph->HasUndo());
    EXPECT_EQ(A->GetPosition(), (TPoint{64, 64}));
    Graph->AddSelection(A);
    Graph->RightKey();
    Graph->DownKey();
    EXPECT_EQ(A->GetPosition(), (TPoint{80, 80}));
    Graph->UpKey();
    Graph->LeftKey();
    EXPECT_EQ(A->GetPosition(), (TPoint{64, 64}));
    EXPECT_EQ(Graph->FUndoList->GetCount(), 4);
    Graph->Undo();
    EXPECT_EQ(A->GetPosition(), (TPoint{80, 64}));
}

TEST_P(TInput, EveryPairOfKindsConnectsByDragAndByTwoClicksOrLeavesNothing) {
    const K Kinds[] = {K::Source, K::Sink, K::MultiSink, K::State, K::Dispatcher};
    for (const K From : Kinds) {
        for (const K To : Kinds) {
            for (const bool TwoClicks : {false, true}) {
                SCOPED_TRACE(std::string(KindName(From)) + " to " + KindName(To) +
                             (TwoClicks ? " clicks" : " drag"));
                TVLEPinProxyPoint* A = PointAt(From, {64, 64});
                TVLEPinProxyPoint* B = PointAt(To, {320, 192});
                const bool Connects = A->CanConnectTo(B, true);
                const int32_t LinksBefore = Graph->FLinksList->GetCount();
                Designer->Log.clear();
                if (TwoClicks) {
                    Click(Centre(A));
                    EXPECT_TRUE(Graph->InConnecting());
                    Move(Centre(B));
                    Click(Centre(B));
                } else {
                    Drag(Centre(A), Centre(B));
                }
                EXPECT_EQ(LinkOf(A, B) != nullptr, Connects);
                EXPECT_EQ(Graph->FLinksList->GetCount(), LinksBefore + (Connects ? 1 : 0));
                // A refused connection leaves the drag on, to be ended by a later click or Escape.
                EXPECT_EQ(Graph->InConnecting(), !Connects);
                EXPECT_EQ(std::count(Designer->Log.begin(), Designer->Log.end(), "Modified"),
                          Connects ? 1 : 0);
                Graph->Escape();
                Free(A->GetOwner());
                Free(B->GetOwner());
            }
        }
    }
}

TEST_P(TInput, ShiftKeepsTheConnectDragForMoreTargets) {
    TVLEPinProxyPoint* Source = PointAt(K::Source, {64, 64});
    TVLEPinProxyPoint* First = PointAt(K::Sink, {320, 64});
    TVLEPinProxyPoint* Second = PointAt(K::Sink, {320, 192});
    Drag(Centre(Source), Centre(First), true);
    EXPECT_TRUE(Graph->InConnecting());
    Click(Centre(Second), true);
    EXPECT_NE(LinkOf(Source, First), nullptr);
    EXPECT_NE(LinkOf(Source, Second), nullptr);
    Graph->Escape();
    EXPECT_FALSE(Graph->InConnecting());
}

TEST_P(TInput, SeveralDraggedPointsEndTheDropWhenAnyConnectedElseOnlyTheMouseCounts) {
    // Each dragged point tries the pin at its own distance below the mouse. One connects: the
    // drop ends there, and the refused pin below starts no new drag.
    TVLEPinProxyPoint* First = PointAt(K::Source, {64, 64});
    TVLEPinProxyPoint* Second = PointAt(K::Source, {64, 96});
    TVLEPinProxyPoint* Target = PointAt(K::Sink, {320, 64});
    PointAt(K::Source, {320, 96});  // refused by the second point
    Graph->BeginLink(First);
    Graph->BeginLink(Second);
    Designer->Log.clear();
    Move(Centre(Target));
    Up(Centre(Target));
    EXPECT_NE(LinkOf(First, Target), nullptr);
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
    EXPECT_FALSE(Graph->InConnecting());
    EXPECT_EQ(std::count(Designer->Log.begin(), Designer->Log.end(), "Modified"), 1);

    // None connects: only what lies under the mouse itself may take the main point, so the
    // pin below, which the second point refused, is not connected to the first.
    TVLEPinProxyPoint* Audio = PointAt(K::Source, {64, 256});
    TVLEPinProxyPoint* Video = MakePoint(K::Source, VLTestVideo);
    Video->GetOwner()->SetCalcPosition({64, 288});
    TVLEPinProxyPoint* Below = PointAt(K::Sink, {320, 288});
    Graph->BeginLink(Audio);
    Graph->BeginLink(Video);
    Move({320, 264});
    Up({320, 264});
    EXPECT_EQ(LinkOf(Audio, Below), nullptr);
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
    EXPECT_EQ(Graph->FConnectingPoints->GetMainPoint(), Audio);
}

TEST_P(TInput, AConnectTheFrameworkRaisesKeepsTheDragAndReportsWhatWasMade) {
    TVLEPinProxyPoint* Source = PointAt(K::Source, {64, 64});
    TVLEPinProxyPoint* Sink = PointAt(K::Sink, {320, 64});
    Designer->Log.clear();
    Down(Centre(Source));
    Move(Centre(Sink));
    VLFailNextCall(TVLFault::ConnectToPin);
    EXPECT_THROW(Up(Centre(Sink)), EVLInjectedFault);
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
    EXPECT_EQ(Graph->FConnectingPoints->GetMainPoint(), Source);
    EXPECT_TRUE(Designer->Log.empty());
    // The drag ends with a later click.
    Click(Centre(Sink));
    EXPECT_NE(LinkOf(Source, Sink), nullptr);
    EXPECT_FALSE(Graph->InConnecting());

    // Of two dropped points the first connects to a dispatcher, the second's connect raises:
    // the module is reported changed for the first, and the drag stays.
    TVLEPinProxyPoint* State = PointAt(K::State, {64, 192});
    TVLEPinProxyPoint* Second = PointAt(K::Source, {64, 224});
    TVLEPinProxyPoint* Dispatcher = PointAt(K::Dispatcher, {304, 184});
    PointAt(K::Sink, {320, 224});
    Graph->BeginLink(State);
    Graph->BeginLink(Second);
    Designer->Log.clear();
    Move(Centre(Dispatcher));
    VLFailNextCall(TVLFault::ConnectToPin);
    EXPECT_THROW(Up(Centre(Dispatcher)), EVLInjectedFault);
    EXPECT_NE(LinkOf(State, Dispatcher), nullptr);
    EXPECT_EQ(std::count(Designer->Log.begin(), Designer->Log.end(), "Modified"), 1);
    EXPECT_EQ(Graph->FConnectingPoints->GetCount(), 2);
    VLClearFaults();
}

TEST_P(TInput, ADragEndingOutsideTheWindowLosesNothing) {
    THitBox* A = Box("A", {64, 64});
    TVLEPinProxyPoint* Source = PointAt(K::Source, {256, 64});
    // The box dragged far up and to the left lands on the grid and stays on the drawing.
    Click({80, 80});
    Drag({80, 80}, {-300, -200});
    EXPECT_EQ(A->GetPosition().X % 16, 0);
    EXPECT_EQ(A->GetPosition().Y % 16, 0);
    TWPXRecordingGraphics Graphics;
    while (!Graph->Draw(Graphics, {0, 0, 4000, 4000}, true, true, true, true)) {
    }
    EXPECT_GE(A->GetPosition().X, 0);
    EXPECT_GE(A->GetPosition().Y, 0);
    EXPECT_LE(A->GetPosition().X + 64, Graph->GetDrawingSize().cx);
    // A connect drag released out there connects nothing and goes on.
    Drag(Centre(Source), {-40, -40});
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
    EXPECT_EQ(Graph->FConnectingPoints->GetMainPoint(), Source);
}

TEST_P(TInput, AReleaseOnTheMainPointsOwnLinkDoesNotConnect) {
    TVLEPinProxyPoint* Source = PointAt(K::Source, {64, 64});
    TVLEPinProxyPoint* Sink = PointAt(K::MultiSink, {320, 64});
    ASSERT_TRUE(Source->Connect(Sink));
    TVLELink* Link = LinkOf(Source, Sink);
    // A routed straight path between the two.
    TGPoints Points;
    Points.Add(new TPFPoint(Source->GetAbsoluteX(), Source->GetAbsoluteY(), dRight));
    Points.Add(new TPFPoint(Sink->GetAbsoluteX(), Sink->GetAbsoluteY(), dRight));
    Link->DoPathFound(Points);
    const TPoint OnLink{(Source->GetAbsoluteX() + Sink->GetAbsoluteX()) / 2, Source->GetAbsoluteY()};
    ASSERT_EQ(Graph->LinkHitTest(OnLink), Link);
    // A press on the link drags from its begin point; released on the link itself nothing happens.
    Drag(OnLink, OnLink);
    EXPECT_EQ(Graph->FConnectingPoints->GetMainPoint(), Source);
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
    Graph->Escape();
    // Dragged from another source onto the link, it also feeds the link's sink.
    TVLEPinProxyPoint* Other = PointAt(K::Source, {64, 320});
    Drag(Centre(Other), OnLink);
    EXPECT_NE(LinkOf(Other, Sink), nullptr);
}

TEST_P(TInput, HoverFollowsTheMouseAndGivesTheStatusText) {
    THitBox* A = Box("A", {64, 64});
    TVLEPinProxyPoint* Pin = PointAt(K::Sink, {256, 64});
    std::vector<TVLEObject*> Reported;
    Graph->FOnMouseOver = [&](TObject*, TVLEObject* AObject, TVLEObject*, int32_t, int32_t) {
        Reported.push_back(AObject);
    };
    EXPECT_EQ(Move({80, 80}), A->GetPanelText());
    EXPECT_EQ(Graph->FHighlightedComponent, A);
    EXPECT_TRUE(Graph->GetOverRectObject());
    EXPECT_EQ(Graph->GetOverRectObjectRect(), (TRect{64, 64, 128, 112}));
    Move({81, 81});
    Move(Centre(Pin));
    EXPECT_EQ(Graph->FHighlightedComponent, Pin);
    EXPECT_EQ(Move({700, 500}), "");
    EXPECT_EQ(Reported, (std::vector<TVLEObject*>{A, Pin, nullptr}));
    Move({80, 80});
    Graph->MouseLeave();
    EXPECT_EQ(Graph->FHighlightedComponent, nullptr);
    EXPECT_EQ(Graph->SetCursor(S({80, 80})), 0);
}

TEST_P(TInput, EscapeOutsideAConnectDragChangesNothing) {
    const int32_t Requests = Surface.RequestCount;
    Graph->Escape();
    EXPECT_EQ(Surface.RequestCount, Requests);
}

TEST_P(TInput, APressOnEmptySpaceThatTheHandlerTakesStartsNoRubberBand) {
    Box("A", {64, 64});
    TPoint Reported;
    Graph->OnMouseDown = [&](TObject*, int32_t, int32_t, int32_t X, int32_t Y, bool& AHandled) {
        Reported = {X, Y};
        AHandled = true;
    };
    Down({400, 320});
    EXPECT_EQ(Reported, (TPoint{400, 320}));
    EXPECT_FALSE(Graph->FInRectSelection);
    Up({300, 200});
    EXPECT_TRUE(Selection().empty());
}

using TCreateComponent = TVLEGraphFixture;

TEST_F(TCreateComponent, ADroppedComponentIsPlacedOnTheGridAndSelected) {
    // A designer that makes nothing leaves nothing to place or select.
    Designer->Log.clear();
    EXPECT_EQ(Graph->CreateComponentAt(ClassOf<TVLTestFilter>(), 100, 90), nullptr);
    EXPECT_EQ(Designer->Log, std::vector<std::string>{"CreateComponent"});

    Designer->OnCreateComponent = [&](TClass) { return NewFilter("Dropped"); };
    Designer->Log.clear();
    TComponent* Made = Graph->CreateComponentAt(ClassOf<TVLTestFilter>(), 100, 90);
    ASSERT_NE(Made, nullptr);
    TVLEComponent* Box = Graph->FProxiesList->GetComponentProxy(Made, false);
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->GetPosition(), (TPoint{96, 96}));
    EXPECT_EQ(Designer->Log, (std::vector<std::string>{"CreateComponent", "SelectComponent(Dropped)"}));
    ASSERT_EQ(Graph->FSelectedObjects->GetCount(), 1);
    EXPECT_EQ(Graph->FSelectedObjects->GetItem(0), Box);
}

// The lowest zoom: a surface pixel is ten graph pixels, too coarse for pins, but boxes are still
// selected, dragged onto the grid and caught by the rubber band.
class TInputZoomedOut : public TInput {};

INSTANTIATE_TEST_SUITE_P(Zoom, TInputZoomedOut, ::testing::Values(0.1f));

TEST_P(TInputZoomedOut, BoxesAreSelectedMovedOnTheGridAndBanded) {
    THitBox* A = Box("A", {64, 64});
    THitBox* B = Box("B", {256, 64});
    Click({80, 80});
    EXPECT_EQ(Selection(), std::vector<TVLESelectableObject*>{A});
    Drag({80, 80}, {80 + 230, 80 + 90});
    EXPECT_EQ(A->GetPosition(), (TPoint{288, 160}));
    Drag({700, 400}, {0, 0});
    EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{A, B}));
}

}  // namespace
