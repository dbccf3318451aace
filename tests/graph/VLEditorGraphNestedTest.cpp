#include <algorithm>
#include <string>
#include <vector>

#include "graph/VLEditorGraphNestedFixture.h"
#include "platform/inplace/DunrakInplaceHosted.h"
#include "platform/pictal/PictalGraphics.h"

// A box nested in a box, and the pin lists inside property groups, on the fixture's rack. Text is
// measured with the fixture's fixed numbers (6 pixels a character, the bold caption 7).
//
// The strip alone: Mutes (states, two-sided) rows 48 and 64; Sends (outputs, right) caption at 74,
// rows 96 and 112; the Tap group (one output, right) caption at 122, row 144; own Input on the
// left at 80, Output on the right at 160. L = w(Input) + 6 = 36, R = w(Output) + 6 = 42, width
// 80. The rack: caption w(MainStageRack1) 98 + 16 + 8 = 122 -> 128; the Patch group with Returns
// (inputs, left, L = w(Returns) + 6 = 48) at rows 64 and 80; the Slot group holds the strip at
// (0, 112); own Input at 304.

namespace {
TPoint Centre(TVLESelectableObject* AObject) {
    const TPoint At = AObject->GetAbsolutePosition();
    const TSize Size = AObject->GetSize();
    return {At.X + Size.cx / 2, At.Y + Size.cy / 2};
}

std::vector<const TWPXGraphicsCall*> HalfTransparentImages(const TWPXRecordingGraphics& AGraphics) {
    std::vector<const TWPXGraphicsCall*> Result;
    for (const TWPXGraphicsCall& Call : AGraphics.GetCalls())
        if (Call.Op == TWPXGraphicsOp::DrawImage && Call.Args.size() == 3 && Call.Args[2] == 0.5f)
            Result.push_back(&Call);
    return Result;
}
}  // namespace

TEST_F(TVLENestedFixture, AWidenedNestedBoxMovesWhatStandsOnItsRightEdge) {
    ASSERT_EQ(RackBox->GetSize().cx, 128);
    EXPECT_EQ(StripBox->GetSize(), (TSize{128, 176}));
    EXPECT_EQ(StripBox->GetPosition(), (TPoint{0, 112}));
    // The strip's outputs, its groups' and its Tap group's, stand on its new right edge.
    for (const char* Name : {"Sends.Pin0", "Sends.Pin1", "Tap.Output", "Output"}) {
        TVLEPinProxyPoint* Point = PointOf(StripBox, Name);
        ASSERT_NE(Point, nullptr) << Name;
        EXPECT_EQ(Point->GetRelativePosition().X, 128) << Name;
        EXPECT_EQ(Point->GetAbsoluteX(), 320 + 128) << Name;
    }
    EXPECT_EQ(PointOf(StripBox, "Input")->GetRelativePosition(), (TPoint{0, 80}));
    // Bands across the strip reach its edge with their captions centred: (128 - w(Mutes) 30) / 2.
    // Bands on the right keep their width R = 42 against the edge, captions 1 inside them.
    TVLEPropertyList& Properties = *StripBox->FInnerObjects->FPropertyList;
    ASSERT_EQ(Properties.GetCount(), 1);
    TVLEPropertyProxy* Tap = Properties.GetItem(0);
    TVLEPinListProxy* Mutes = StripBox->FInnerObjects->FPinLists->Find(&Strip->Mutes);
    TVLEPinListProxy* Sends = StripBox->FInnerObjects->FPinLists->Find(&Strip->Sends);
    ASSERT_TRUE(Mutes && Sends);
    struct TBand {
        const char* Name;
        TRect Rect, ExpectedRect;
        TPoint Caption, ExpectedCaption;
    } const Bands[] = {
        {"Mutes", Mutes->FRectangle, {0, 25, 128, 71}, Mutes->FTextRelativePosition, {49, 26}},
        {"Sends", Sends->FRectangle, {86, 73, 128, 119}, Sends->FTextRelativePosition, {87, 74}},
        {"Tap", Tap->FRectangle, {86, 121, 128, 151}, Tap->FTextRelativePosition, {87, 122}},
    };
    for (const TBand& Band : Bands) {
        EXPECT_EQ(Band.Rect, Band.ExpectedRect) << Band.Name;
        EXPECT_EQ(Band.Caption, Band.ExpectedCaption) << Band.Name;
    }
}

TEST_F(TVLENestedFixture, TheHostedEditorOfANestedBoxStandsOnTheBox) {
    ClickMeter();
    auto* Window = dynamic_cast<TInplaceHostedWindow*>(StripBox->FHostedWindow.get());
    ASSERT_NE(Window, nullptr);
    // The window stands between the strip's columns below Mutes: (36 + 5, 71 + 1) in the strip,
    // at graph (320 + 0 + 41, 320 + 112 + 72) = (361, 504).
    ASSERT_EQ(StripBox->FHostedPosition, (TPoint{41, 72}));
    ASSERT_EQ(StripBox->GetAbsolutePosition(), (TPoint{320, 432}));
    Graph->FZoom = 1.5f;
    StripBox->RefreshSize(vledsOver);
    // 361 * 1.5 = 541.5 -> 542, 504 * 1.5 = 756; 96 x 48 at 1.5.
    EXPECT_EQ(Window->GetBounds(), (TWPXRect{542, 756, 144, 72}));
    // The grip is centred on the window's corner (457 * 1.5 = 685.5 -> 686, 552 * 1.5 = 828).
    EXPECT_EQ(Graph->FResizePoint->GetBoundsRect(), (TRect{683, 825, 690, 832}));
    // The window's mouse events reach the graph where the window stands.
    Window->FireMouseDown(mbLeft, 0, 10, 4);
    EXPECT_EQ(Graph->FMouseDownPoint, (TPoint{552, 760}));
    Window->FireMouseUp(mbLeft, 0, 10, 4);
    Control->SetMouseCapture(false);
    Graph->FZoom = 1.0f;
    StripBox->RefreshSize(vledsOver);
    // The edges are found at the window's bottom (552) and right (457) edges.
    EXPECT_EQ(StripBox->GetHitTestInfo({400, 552}), TVLEHitInfo::VSize);
    EXPECT_EQ(StripBox->GetHitTestInfo({457, 520}), TVLEHitInfo::HSize);
    EXPECT_EQ(StripBox->GetHitTestInfo({400, 440}), TVLEHitInfo::None);
    // Moving the rack moves the strip's window with it.
    RackBox->SetCalcPosition({352, 336});
    EXPECT_EQ(Window->GetPosition(), (TPoint{352 + 41, 336 + 112 + 72}));
}

TEST_F(TVLENestedFixture, TheHostedEditorOfANestedBoxIsResizedByItsEdges) {
    ClickMeter();
    ASSERT_EQ(StripBox->FHostedSize, (TSize{96, 48}));
    const TPoint RackAt = RackBox->GetPosition();
    // The window's right edge at x 457, then its bottom edge at y 552 (graph pixels, zoom 1);
    // each drag is by (16, 16).
    const struct {
        TPoint Press;
        TCursor Cursor;
        TSize Size;
    } Cases[] = {
        {{457, 520}, crSizeWE, {112, 48}},
        {{400, 552}, crSizeNS, {112, 64}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Press.X) + ", " + std::to_string(Case.Press.Y));
        const TPoint Press = Case.Press;
        Graph->MouseMove(Press.X, Press.Y);
        EXPECT_EQ(Graph->SetCursor(Press), Case.Cursor);
        Graph->MouseDown(Press.X, Press.Y, false, true);
        Graph->MouseMove(Press.X + 16, Press.Y + 16);
        Graph->MouseUp(Press.X + 16, Press.Y + 16, false);
        EXPECT_EQ(StripBox->FHostedSize, Case.Size);
        // The container is neither moved nor resized.
        EXPECT_EQ(RackBox->GetPosition(), RackAt);
    }
}

TEST_F(TVLENestedFixture, PinListsInPropertyGroupsAreReachedWithTheMouse) {
    TVLEPinListProxy* Group = Returns();
    ASSERT_NE(Group, nullptr);
    // Returns' band: (0, 41)-(48, 87) in the rack, graph (320, 361)-(368, 407); its pins stand
    // at its left edge, rows 384 and 400.
    ASSERT_EQ(Group->FRectangle, (TRect{0, 41, 48, 87}));
    TVLEPinListProxySide* Side = Group->FLeftSide.get();
    const TPoint OnBand{340, 370};
    TVLEHitTestObject* Hit = nullptr;
    EXPECT_TRUE(RackBox->HitTestElement(OnBand, Hit));
    EXPECT_EQ(Hit, Side);

    // Hovered, then pressed: a press on the band drags all its pins.
    Graph->MouseMove(OnBand.X, OnBand.Y);
    EXPECT_EQ(Graph->FHighlightedElement, Side);
    Graph->MouseDown(OnBand.X, OnBand.Y, false, true);
    ASSERT_EQ(Graph->FConnectingPoints->GetCount(), 2);
    EXPECT_EQ(Graph->FConnectingPoints->GetItem(0), PointOf(RackBox, "Patch.Returns.Pin0"));
    Graph->MouseUp(OnBand.X, OnBand.Y, false);
    Graph->Escape();

    // A source dragged onto the band connects to its first pin.
    auto* Sine = New<TVLSineGenerator>(Root);
    Sine->SetName("Sine");
    TVLEComponent* SineBox = Show(Sine);
    SineBox->SetCalcPosition({64, 64});
    SineBox->TestCalculateSize();
    const TPoint Output = Centre(PointOf(SineBox, "Output"));
    Graph->MouseMove(Output.X, Output.Y);
    Graph->MouseDown(Output.X, Output.Y, false, true);
    Graph->MouseMove(OnBand.X, OnBand.Y);
    EXPECT_EQ(Graph->FHighlightedElement, Side);
    Graph->MouseUp(OnBand.X, OnBand.Y, false);
    EXPECT_TRUE(Sine->Output.IsConnectedToPin(Rack->Patch.Returns.GetPinAt(0)));
    EXPECT_FALSE(Graph->InConnecting());

    // The resize button of the hovered band, drawn at its bottom right (32, 71) in the rack,
    // dragged two rows down: the preview of four rows is drawn, and the release sets the count.
    Graph->MouseMove(OnBand.X, OnBand.Y);
    TWPXRecordingGraphics Graphics;
    RackBox->Draw(Graphics, true, {0, 0, 4000, 4000}, {}, true);
    ASSERT_EQ(Side->FButton->FPosition, (TPoint{32, 71}));
    const TPoint Button{320 + 32 + 8, 320 + 71 + 8};
    Graph->MouseMove(Button.X, Button.Y);
    Graph->MouseDown(Button.X, Button.Y, false, true);
    Graph->MouseMove(Button.X, Button.Y + 32);
    EXPECT_TRUE(Side->FInResizing);
    Graphics.ClearCalls();
    RackBox->Draw(Graphics, true, {0, 0, 4000, 4000}, {}, true);
    const std::vector<const TWPXGraphicsCall*> Previews = HalfTransparentImages(Graphics);
    ASSERT_EQ(Previews.size(), 1u);
    EXPECT_EQ(Previews[0]->Bitmap.GetHeight(), 4 * 16 + 16 + 10);
    Graph->MouseUp(Button.X, Button.Y + 32, false);
    EXPECT_EQ(Rack->Patch.Returns.GetPinCount(), 4);
}

TEST_F(TVLENestedFixture, UndoStepsThatWouldChangeNothingAreNotRecorded) {
    // The graph was made before these boxes: its last captured state names none of them.
    auto* Scope = New<TVLScope>(Root);
    Scope->SetName("Scope");
    TVLEComponent* ScopeBox = Show(Scope);
    ScopeBox->SetCalcPosition({64, 64});
    ScopeBox->TestCalculateSize();
    const auto Click = [&](TVLEComponent* ABox, const std::string& AEditor) {
        for (TVLEButton* Button : ABox->FInnerObjects->FButtonList->Items())
            if (Button->GetName() == AEditor) Button->Click();
        ABox->InvalidateSize();
        ABox->TestCalculateSize();
        LayOut();
    };
    // Undo cannot close an editor its state does not name, nor redo one it does: opening and
    // closing an editor, on a box of its own or on a nested one, take no entry.
    struct TStep {
        TVLEComponent* Box;
        const char* Editor;
        bool Shown;
    } const Steps[] = {
        {ScopeBox, "Trace", true},  {ScopeBox, "Trace", false}, {StripBox, "Meter", true},
        {StripBox, "Meter", false}, {ScopeBox, "Trace", true},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(std::string(Step.Editor) + (Step.Shown ? " shown" : " closed"));
        Designer->Log.clear();
        Click(Step.Box, Step.Editor);
        EXPECT_EQ(static_cast<bool>(Step.Box->FHostedWindow), Step.Shown);
        EXPECT_FALSE(Graph->HasUndo());
        EXPECT_TRUE(Graph->IsModified());
        // The designer hears of it, so that the module shows as changed and closing it asks.
        EXPECT_NE(std::find(Designer->Log.begin(), Designer->Log.end(), "Modified"), Designer->Log.end());
    }
    // A drag that snaps back moves nothing and takes no entry; one past half a cell does.
    const TPoint Caption{64 + 20, 64 + 6};
    const auto Drag = [&](int32_t ADx) {
        Graph->MouseDown(Caption.X, Caption.Y, false, true);
        Graph->MouseMove(Caption.X + ADx, Caption.Y);
        Graph->MouseUp(Caption.X + ADx, Caption.Y, false);
    };
    Drag(5);
    EXPECT_EQ(ScopeBox->GetPosition(), (TPoint{64, 64}));
    EXPECT_FALSE(Graph->HasUndo());
    Drag(12);
    EXPECT_EQ(ScopeBox->GetPosition(), (TPoint{80, 64}));
    ASSERT_TRUE(Graph->HasUndo());
    Graph->Undo();
    EXPECT_EQ(ScopeBox->GetPosition(), (TPoint{64, 64}));
    // Arranging takes an entry when it moves a box, and none when everything stays.
    Graph->ArrangeFilters(true);
    ASSERT_EQ(Graph->FUndoList->GetCount(), 1);
    EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetCaption(), "Arrange");
    Graph->ArrangeFilters(true);
    EXPECT_EQ(Graph->FUndoList->GetCount(), 1);
}
