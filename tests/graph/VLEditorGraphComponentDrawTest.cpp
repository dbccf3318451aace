/*
 * Checks component boxes from paint to mouse by recording the drawing calls and surface requests
 * and comparing them with worked positions. Three coordinate systems meet here: box coordinates
 * start at the box's corner, graph coordinates add its position, and surface pixels multiply those
 * by FZoom. Panel boxes stand at (160, 96), so a mixed-up system shows as a wrong number. The
 * hosted editor tests add a window inside such a box and a primary surface with a real control,
 * and follow its placing, painting, mouse events and undoable resizing. A box must be laid out
 * before its sizes and buttons are read.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "graph/VLEditorGraphComponentFixture.h"
#include "platform/inplace/DunrakInplaceHosted.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Graphics.h"

// Component boxes: what they draw where, their hit tests, the caption buttons' clicks and the
// hosted editor's place, edges and resizing.

namespace {
// Records what the graph asks of the surface for a box.
class TMenuSurface : public TVLERecordingSurface {
public:
    using TVLERecordingSurface::TVLERecordingSurface;
    // Boxes are kept as plain pointers for comparison only; the graph owns them.
    std::vector<TVLEComponent*> Edited;
    // In surface pixels, already zoomed by the graph.
    std::vector<TPoint> MenuPoints;
    bool ComponentEditor(TVLEComponent* ABox) override {
        Edited.push_back(ABox);
        return true;
    }
    bool ComponentMenu(TVLEComponent*, const TPoint& APoint) override {
        MenuPoints.push_back(APoint);
        return true;
    }
};

// The drawing calls, without the transform changes.
std::vector<TWPXGraphicsCall> Drawn(const TWPXRecordingGraphics& AGraphics) {
    // Dropping the transform calls loses nothing, since each remaining call carries the transform
    // it was drawn with, which Origin reads.
    std::vector<TWPXGraphicsCall> Result;
    for (const TWPXGraphicsCall& Call : AGraphics.GetCalls())
        if (Call.Op != TWPXGraphicsOp::SetTransform) Result.push_back(Call);
    return Result;
}

std::vector<TWPXGraphicsOp> Ops(const std::vector<TWPXGraphicsCall>& ACalls) {
    std::vector<TWPXGraphicsOp> Result;
    for (const TWPXGraphicsCall& Call : ACalls)
        Result.push_back(Call.Op);
    return Result;
}

// Where the call's box-coordinate origin lands.
TPoint Origin(const TWPXGraphicsCall& ACall) {
    // Only the translation is read, and a fraction would be cut off, so this suits the whole-pixel
    // positions used here.
    return {static_cast<int32_t>(ACall.Transform.DX), static_cast<int32_t>(ACall.Transform.DY)};
}

// The pointers lead into the recorder's own list, so they must not be used after another draw or
// ClearCalls.
std::vector<const TWPXGraphicsCall*> DrawnImages(const TWPXRecordingGraphics& AGraphics) {
    std::vector<const TWPXGraphicsCall*> Result;
    for (const TWPXGraphicsCall& Call : AGraphics.GetCalls())
        if (Call.Op == TWPXGraphicsOp::DrawImage) Result.push_back(&Call);
    return Result;
}
}  // namespace

class TComponentDraw : public TVLEComponentFixture {
protected:
    // Registers an editor for the panel class and keeps the id for TearDown. The tests call it
    // before they make the box, so that the editor is known when the box is laid out.
    void Offer(const THostedEditorOptions& AOptions) {
        FEditorIds.push_back(
            RegisterHostedComponentEditor(ClassOf<TVLTestPanel>(), HostedEditorFactory(AOptions)));
    }
    void TearDown() override {
        TVLEComponentFixture::TearDown();
        // The registration is not tied to the fixture: an id left behind would offer its editor to
        // the panels of later tests and shift their button indexes.
        for (int Id : FEditorIds)
            UnregisterHostedComponentEditor(Id);
    }
    // A panel box at (160, 96), laid out.
    TVLEComponent* Panel(const std::string& AName = "P1") {
        TVLEComponent* Box = Show(NewPanel(AName));
        Box->SetCalcPosition({160, 96});
        Box->TestCalculateSize();
        return Box;
    }
    // Null when the box has no hosted window yet or the window is of another kind.
    TInplaceHostedWindow* Window(TVLEComponent* ABox) {
        return dynamic_cast<TInplaceHostedWindow*>(ABox->FHostedWindow.get());
    }
    // By default the rectangle is far larger than the boxes used here, so nothing is skipped
    // unless a test passes its own.
    void Draw(TVLEComponent* ABox, TWPXRecordingGraphics& AGraphics, TVLEDrawStarte AState = {},
              bool AMainView = true, TRect ARect = {0, 0, 4000, 4000}) {
        ABox->Draw(AGraphics, true, ARect, AState, AMainView);
    }

private:
    std::vector<int> FEditorIds;
};

// The order of the calls is part of the check, since later ones paint over earlier ones: body,
// caption fill, icon, text, gloss, caption outline and then the buttons.
TEST_F(TComponentDraw, BodyCaptionGlossAndButtonsAreDrawnInBoxCoordinates) {
    Designer->Verbs = {"Edit...", "Reset"};
    TVLEComponent* Box = Panel();
    // An icon is set so that the icon's DrawImage call takes place and the caption text has to
    // make room for it.
    Box->FIconBitmap = WPXBitmap(16, 16);
    // Index 1 holds the pens and brushes of the selected state, which matches the state passed to
    // Draw.
    const TVLEFilterDrawingItems& Items = Graph->FFilterDrawingItems[1];
    TWPXRecordingGraphics Graphics;
    Draw(Box, Graphics, vledsSelected);

    const std::vector<TWPXGraphicsCall> Calls = Drawn(Graphics);
    // An assertion, because the lines below index the first 8 calls.
    ASSERT_GE(Calls.size(), 8u);
    const std::vector<TWPXGraphicsOp> All = Ops(Calls);
    const std::vector<TWPXGraphicsOp> Head(All.begin(), All.begin() + 8);
    EXPECT_EQ(Head, (std::vector<TWPXGraphicsOp>{TWPXGraphicsOp::RoundRectangle, TWPXGraphicsOp::FillPath,
                                                 TWPXGraphicsOp::DrawImage, TWPXGraphicsOp::DrawString,
                                                 TWPXGraphicsOp::FillPath, TWPXGraphicsOp::DrawPath,
                                                 TWPXGraphicsOp::DrawImage, TWPXGraphicsOp::DrawImage}));
    const auto W = static_cast<float>(Box->FSize.cx);
    // The parts are placed by their arguments, not by further translations, so all eight share the
    // box's corner as origin.
    for (size_t I = 0; I < 8; ++I)
        EXPECT_EQ(Origin(Calls[I]), (TPoint{160, 96})) << I;
    EXPECT_EQ(Calls[0].Args, (std::vector<float>{0, 0, W, static_cast<float>(Box->FSize.cy), 5, 5}));
    EXPECT_EQ(Calls[0].Pen, Items.Body.Pen);
    EXPECT_EQ(Calls[0].Brush, Items.Body.Brush);
    EXPECT_EQ(Calls[1].Brush, Items.Caption.Brush);
    // The caption strip is 22 high and the gloss checked further down covers its upper half, 11.
    EXPECT_EQ(Calls[1].Path.GetBounds(), (TWPXRect{0, 0, Box->FSize.cx, 22}));
    // Position and opacity: the icon is at (3, 3) and opaque.
    EXPECT_EQ(Calls[2].Args, (std::vector<float>{3, 3, 1}));
    EXPECT_EQ(Calls[3].Text, "P1");
    // The icon ends at 3 + 16 = 19, and the text starts 3 further on.
    EXPECT_EQ(Calls[3].Args, (std::vector<float>{22, 5}));
    EXPECT_EQ(Calls[3].Brush, Items.CaptionBrush);
    EXPECT_EQ(Calls[3].Font, Graph->FFilterCaptionFont);
    EXPECT_EQ(Calls[4].Path.GetBounds(), (TWPXRect{0, 0, Box->FSize.cx, 11}));
    EXPECT_EQ(Calls[5].Pen, Items.Caption.Pen);
    EXPECT_EQ(Calls[5].Path.GetBounds(), Calls[1].Path.GetBounds());
    // Setup 15 and DropDown 3 pixels from the right edge, in their normal state.
    EXPECT_EQ(Calls[6].Args, (std::vector<float>{W - 15 - 18, 3, 1}));
    EXPECT_EQ(Calls[6].Bitmap, Graph->FDrawResources.FSetupButtonBitmaps[0]);
    EXPECT_EQ(Calls[7].Args, (std::vector<float>{W - 3 - 12, 7, 1}));
    EXPECT_EQ(Calls[7].Bitmap, Graph->FDrawResources.FDropDownButtonBitmaps[0]);
    // The pin points follow, and the transform is given back.
    EXPECT_GT(Calls.size(), 8u);
    EXPECT_EQ(Graphics.GetTransform(), TWPXMatrix{});
}

TEST_F(TComponentDraw, ButtonsShowTheirStateAndAreLeftOutInRunMode) {
    // A single verb gives a Setup button but no DropDown, so the editor's button follows at index
    // 1.
    Designer->Verbs = {"Edit..."};
    Offer({.Name = "Trace"});
    TVLEComponent* Box = Panel();
    TVLEButton* Setup = Box->FInnerObjects->FButtonList->GetItem(0);
    TVLEButton* Trace = Box->FInnerObjects->FButtonList->GetItem(1);
    // Hides the helper of the same name. It paints the box afresh and looks for the image at the
    // button's place, taking off the box's (160, 96) to get box coordinates. An empty bitmap means
    // that no image was drawn there.
    const auto Drawn = [&](TVLEButton* AButton) {
        TWPXRecordingGraphics Graphics;
        Draw(Box, Graphics);
        const TPoint At = AButton->GetAbsolutePosition();
        for (const TWPXGraphicsCall* Call : DrawnImages(Graphics))
            if (Call->Args[0] == static_cast<float>(At.X - 160) &&
                Call->Args[1] == static_cast<float>(At.Y - 96))
                return Call->Bitmap;
        return WPXBitmap();
    };
    EXPECT_EQ(Drawn(Setup), Graph->FDrawResources.FSetupButtonBitmaps[0]);
    // Set directly in place of a mouse move; the image must change from index 0 to index 1.
    Graph->FHighlightedComponent = Setup;
    EXPECT_EQ(Drawn(Setup), Graph->FDrawResources.FSetupButtonBitmaps[1]);
    Graph->FHighlightedComponent = nullptr;

    // The active editor's button stays pressed; a second click shows it unpressed again.
    const WPXBitmap Normal = Drawn(Trace);
    Trace->Click();
    const WPXBitmap Pressed = Drawn(Trace);
    EXPECT_FALSE(Pressed == Normal);
    Trace->Click();
    EXPECT_EQ(Drawn(Trace), Normal);

    Graph->FMode = 2;
    // An empty bitmap converts to false: no button is drawn at that place.
    EXPECT_FALSE(Drawn(Setup));
    // 9 pixels in is the middle of the 18 pixel wide button, so the mode causes the miss, not the
    // point.
    EXPECT_FALSE(Setup->HitTest({Setup->GetAbsolutePosition().X + 9, Setup->GetAbsolutePosition().Y + 9}));
    Graph->FMode = 0;
}

TEST_F(TComponentDraw, ABoxOutsideTheDrawRectangleAndItsMarginDrawsNothing) {
    TVLEComponent* Box = Panel();
    const int32_t R = 160 + Box->FSize.cx;
    const int32_t B = 96 + Box->FSize.cy;
    // The margin is 10 pixels and touching it is not enough. On the left it starts at 160 - 10 =
    // 150, so a rectangle ending at 150 misses and one ending at 151 draws. At the top it starts
    // at 96 - 10 = 86, so an end at 87 draws.
    struct TCase {
        TRect Rect;
        bool Drawn;
    } Cases[] = {
        {{0, 0, 150, 4000}, false},        // ends at the left margin
        {{0, 0, 151, 4000}, true},         // reaches into the margin
        {{R + 10, 0, 4000, 4000}, false},  // starts at the right margin
        {{R + 9, 0, 4000, 4000}, true},   {{0, B + 10, 4000, 4000}, false}, {{0, 0, 4000, 87}, true},
    };
    for (const TCase& Case : Cases) {
        // One number from left, top and right is enough to tell which case failed.
        SCOPED_TRACE(Case.Rect.Left + Case.Rect.Top * 10000 + Case.Rect.Right);
        TWPXRecordingGraphics Graphics;
        Draw(Box, Graphics, {}, true, Case.Rect);
        // A skipped box makes no calls at all, not even a change of transform.
        EXPECT_EQ(!Graphics.GetCalls().empty(), Case.Drawn);
    }
}

TEST_F(TComponentDraw, ANestedBoxIsDrawnAsWideAsItsContainer) {
    TVLTestComponent* Parent = NewComponent("Host");
    AddPin(Parent, "In", ptSink);
    TVLEComponent* Outer = Show(Parent);
    TVLEComponent* Inner = Show(NewChild("Child", Parent));
    ASSERT_EQ(Inner->FOwnerComponent, Outer);
    // The container is laid out again once the child has its size, so that both sizes are settled
    // before one is changed by hand.
    Outer->TestCalculateSize();
    Inner->TestCalculateSize();
    Outer->TestCalculateSize();
    // Set after the layout, so the drawn width can only be right if it is taken from the
    // container.
    Inner->FSize.cx = 48;  // narrower than its container
    TWPXRecordingGraphics Graphics;
    // Only the container is drawn; it draws the child itself, so its own body is recorded first
    // and the child's second.
    Draw(Outer, Graphics);
    std::vector<const TWPXGraphicsCall*> Bodies;
    for (const TWPXGraphicsCall& Call : Graphics.GetCalls())
        if (Call.Op == TWPXGraphicsOp::RoundRectangle) Bodies.push_back(&Call);
    ASSERT_EQ(Bodies.size(), 2u);
    EXPECT_EQ(Bodies[1]->Args[2], static_cast<float>(Outer->FSize.cx));
    // Inside the container's translation, at its own place.
    const TPoint At = Inner->GetAbsolutePosition();
    // The container's translation and the child's add up to the child's absolute position;
    // applying either one twice or not at all would miss it.
    EXPECT_EQ(Origin(*Bodies[1]), At);
}

TEST_F(TComponentDraw, AGroupBeingResizedShowsItsPreviewAboveTheBox) {
    TVLEComponent* Box = Panel();
    // Index 1 is the group of outputs, below the two-sided group at index 0.
    TVLEPinListProxy* Outputs = Box->FInnerObjects->FPinLists->GetItem(1);
    TWPXRecordingGraphics Graphics;
    Draw(Box, Graphics);
    // The images of an ordinary paint. The preview and the button must come after exactly this
    // many.
    const size_t Plain = DrawnImages(Graphics).size();
    // Dragged to 3 rows: the half-transparent preview, then the side's button, drawn last.
    Outputs->FRightSide->DragResize(3);
    // Without this the calls of the first paint would be counted again.
    Graphics.ClearCalls();
    Draw(Box, Graphics);
    const std::vector<const TWPXGraphicsCall*> Images = DrawnImages(Graphics);
    ASSERT_EQ(Images.size(), Plain + 2);
    EXPECT_EQ(Images[Plain]->Args, (std::vector<float>{29, 70, 0.5f}));
    // 48 for the three rows plus 26 gives 74: the height follows the dragged row count, not the
    // group's present size.
    EXPECT_EQ(Images[Plain]->Bitmap.GetHeight(), 3 * 16 + 16 + 10);
    EXPECT_EQ(Origin(*Images[Plain]), (TPoint{160, 96}));
    const TWPXGraphicsCall Last = Drawn(Graphics).back();
    EXPECT_EQ(Last.Op, TWPXGraphicsOp::DrawImage);
    // 73 + 64 - 16 = 121, so the button moves down with the lower end of the preview. It is
    // opaque, unlike the preview at 0.5.
    EXPECT_EQ(Last.Args, (std::vector<float>{32, 73 + 64 - 16, 1.0f}));
}

TEST_F(TComponentDraw, HitTestsExcludeTheEdgesAndFindThePinListSide) {
    TVLEComponent* Box = Panel();
    const int32_t R = 160 + Box->FSize.cx;
    const int32_t B = 96 + Box->FSize.cy;
    // A point on an edge is outside on all four sides: with the left edge at 160, x = 160 misses
    // and 161 hits, and at the right R - 1 hits and R misses.
    struct TCase {
        TPoint Point;
        bool Hit;
    } Cases[] = {{{160, 120}, false}, {{161, 120}, true}, {{R - 1, 120}, true}, {{R, 120}, false},
                 {{200, 96}, false},  {{200, 97}, true},  {{200, B - 1}, true}, {{200, B}, false}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Point.X * 10000 + Case.Point.Y);
        // Starts as the box instead of null, so that null afterwards proves that the call wrote
        // it, on a miss as well as on a hit of the plain body.
        TVLEHitTestObject* Proxy = Box;
        EXPECT_EQ(Box->HitTest(Case.Point), Case.Hit);
        EXPECT_EQ(Box->HitTestElement(Case.Point, Proxy), Case.Hit);
        EXPECT_EQ(Proxy, nullptr);
    }
    // Inside the two-sided "States" group: its left half is the input side.
    TVLEPinListProxy* States = Box->FInnerObjects->FPinLists->GetItem(0);
    // In box coordinates, which is why 160 and 96 are added to the points tested.
    const TRect G = States->FRectangle;
    TVLEHitTestObject* Proxy = nullptr;
    EXPECT_TRUE(Box->HitTestElement({160 + G.Left + 2, 96 + G.Top + 2}, Proxy));
    EXPECT_EQ(Proxy, States->FLeftSide.get());
    EXPECT_TRUE(Box->HitTestElement({160 + G.Right - 2, 96 + G.Top + 2}, Proxy));
    EXPECT_EQ(Proxy, States->FRightSide.get());
}

TEST_F(TComponentDraw, SetupAndDropDownClicksReachTheLinkedSurfaces) {
    Designer->Verbs = {"Edit...", "Reset"};
    TVLEComponent* Box = Panel();
    TMenuSurface Surface;
    Surface.LinkTo(Graph.get(), true);
    // A zoom other than 1 shows whether the menu point is scaled.
    Graph->FZoom = 1.5f;
    TVLEButton* Setup = Box->FInnerObjects->FButtonList->GetItem(0);
    TVLEButton* DropDown = Box->FInnerObjects->FButtonList->GetItem(1);
    Setup->Click();
    EXPECT_EQ(Surface.Edited, (std::vector<TVLEComponent*>{Box}));
    DropDown->Click();
    // Below the button, in surface pixels.
    const TPoint At = DropDown->GetAbsolutePosition();
    ASSERT_EQ(Surface.MenuPoints.size(), 1u);
    // The position is zoomed but the 12 pixels of the button's height are added afterwards, so the
    // menu opens 12 surface pixels below the button's top at any zoom.
    EXPECT_EQ(Surface.MenuPoints[0], (TPoint{static_cast<int32_t>(Round(At.X * 1.5)),
                                             static_cast<int32_t>(Round(At.Y * 1.5)) + 12}));
    // The click must not leave the button in its pressed state, as it does for an editor's button.
    EXPECT_FALSE(Setup->GetClicked());
    Graph->FZoom = 1.0f;
    // The surface is a local object, so it is unlinked before it goes out of scope.
    Surface.UnlinkNow();
}

// The hosted editor of an auto-shown window at (35, 72), 96 x 48, in a box at (160, 96), with a
// primary surface linked.
class THostedEditor : public TComponentDraw {
protected:
    void SetUp() override {
        TComponentDraw::SetUp();
        // The control must exist and be assigned to the surface before the surface is linked,
        // since the graph places windows and captures the mouse on it.
        Control = std::make_unique<TCustomControl>(nullptr);
        Primary.Surface = Control.get();
        Primary.LinkTo(Graph.get(), true);
        // Offered before the box is made: with AutoShow the layout in Panel then creates the
        // window.
        Offer({.Name = "Spectrum", .AutoShow = true, .WindowSize = {96, 48}, .MinWindowSize = {40, 20}});
        Box = Panel();
        // The numbers in the tests below rest on this place: 160 + 35 = 195 and 96 + 72 = 168, and
        // with 96 x 48 added the far corner is (291, 216). A failure here keeps the test body from
        // running.
        ASSERT_EQ(Box->FHostedPosition, (TPoint{35, 72}));
    }
    void TearDown() override {
        Primary.UnlinkNow();
        TComponentDraw::TearDown();
    }
    // Declared before Primary, which points to it, so it is destroyed after it.
    std::unique_ptr<TCustomControl> Control;
    TMenuSurface Primary;
    TVLEComponent* Box = nullptr;
};

TEST_F(THostedEditor, EdgesAndGripAnswerTheHitInfoAndCursor) {
    // Window at graph (195, 168)-(291, 216).
    struct TCase {
        float Zoom;
        TPoint Grip;   // where the grip is centred, surface pixels
        TPoint Point;  // surface pixels
        TVLEHitInfo Info;
        TCursor Cursor;
    } Cases[] = {
        {1, {291, 216}, {250, 214}, TVLEHitInfo::VSize, crSizeNS},
        {1, {291, 216}, {250, 217}, TVLEHitInfo::VSize, crSizeNS},
        {1, {291, 216}, {250, 218}, TVLEHitInfo::None, crDefault},
        {1, {291, 216}, {289, 190}, TVLEHitInfo::HSize, crSizeWE},
        {1, {291, 216}, {293, 190}, TVLEHitInfo::None, crDefault},
        {1, {291, 216}, {250, 190}, TVLEHitInfo::None, crDefault},
        // The grip wins where it overlaps both strips.
        {1, {291, 216}, {290, 215}, TVLEHitInfo::Size, crSizeNWSE},
        {1, {291, 216}, {288, 213}, TVLEHitInfo::Size, crSizeNWSE},
        {1, {291, 216}, {295, 220}, TVLEHitInfo::None, crDefault},
        // At zoom 2 the point is halved first; the grip's bounds are surface pixels.
        {2, {582, 432}, {500, 430}, TVLEHitInfo::VSize, crSizeNS},
        {2, {582, 432}, {579, 380}, TVLEHitInfo::HSize, crSizeWE},
        {2, {582, 432}, {584, 434}, TVLEHitInfo::Size, crSizeNWSE},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Point.X * 10000 + Case.Point.Y);
        Graph->FZoom = Case.Zoom;
        // Placed by hand, because no paint takes place here that would move it to the window's
        // corner at this zoom.
        Graph->FResizePoint->MoveTo(Case.Grip.X, Case.Grip.Y);
        Graph->FResizePoint->Hide();  // hidden, it still counts
        // The hit info and the cursor must agree at each point, or the pointer would promise a
        // different drag from the one that starts.
        EXPECT_EQ(Box->GetHitTestInfo(Case.Point), Case.Info);
        EXPECT_EQ(Box->SetCursor(Case.Point), Case.Cursor);
    }
    Graph->FZoom = 1;
    TVLEComponent* Plain = Show(NewPanel("P2"));
    // This box has no hosted window yet, so a point that counts as the grip for the other box
    // means nothing to it.
    EXPECT_EQ(Plain->GetHitTestInfo({290, 215}), TVLEHitInfo::None);
}

TEST_F(THostedEditor, TheWindowsMouseEventsReachTheGraphAtTheirSurfacePoints) {
    Graph->FZoom = 1.5f;
    // Refreshed twice on purpose: the notify object must be attached once, or each mouse event
    // would arrive twice.
    Box->RefreshSize({});
    Box->RefreshSize({});
    TInplaceHostedWindow* Hosted = Window(Box);
    EXPECT_EQ(Hosted->GetNotifyCount(), 1);
    std::vector<TPoint> Moves;
    // Moves are passed on to the surface's control, so its own handler sees them as if the mouse
    // were over the control itself.
    Control->OnMouseMove = [&](TObject*, TShiftState, int X, int Y) { Moves.push_back({X, Y}); };
    Hosted->FireMouseEnter();
    EXPECT_EQ(Graph->FHighlightedComponent, Box);
    // The window's corner is at surface ((160 + 35) * 1.5, (96 + 72) * 1.5) = (292, 252).
    Hosted->FireMouseDown(mbLeft, 0, 10, 4);
    // 292 + 10 and 252 + 4: the point inside the window is already in surface pixels and is added
    // without zooming.
    EXPECT_EQ(Graph->FMouseDownPoint, (TPoint{302, 256}));
    EXPECT_TRUE(Graph->MouseIsDown);
    EXPECT_TRUE(Graph->FSelectedObjects->Contains(Box));
    EXPECT_TRUE(Control->GetMouseCapture());
    Hosted->FireMouseMove(ssLeft, 20, 8);
    // 292 + 20 = 312 and 252 + 8 = 260, by the same sum as for the press.
    EXPECT_EQ(Moves, (std::vector<TPoint>{{312, 260}}));
    Hosted->FireMouseUp(mbLeft, 0, 20, 8);
    EXPECT_FALSE(Graph->MouseIsDown);
    EXPECT_EQ(Graph->FRealMousePos, (TPoint{312, 260}));
    // Released by hand so that a capture seen in the cases below comes from their own press.
    Control->SetMouseCapture(false);

    // A press that may not move boxes outside design mode, and one that does not capture.
    struct TCase {
        int32_t Mode;
        bool NoMove;  // else no capture
        bool MouseIsDown;
        bool Captured;
    } Cases[] = {{0, true, true, true}, {1, true, false, false}, {2, false, true, false}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Mode * 10 + Case.NoMove);
        Graph->FMode = Case.Mode;
        if (Case.NoMove)
            Hosted->FireMouseDownNoMove(mbLeft, 0, 10, 4);
        else
            Hosted->FireMouseDownNoCapture(mbLeft, 0, 10, 4);
        // The point is recorded even in the case where the press is not taken as a mouse button
        // held down.
        EXPECT_EQ(Graph->FMouseDownPoint, (TPoint{302, 256}));
        EXPECT_EQ(Graph->MouseIsDown, Case.MouseIsDown);
        EXPECT_EQ(Control->GetMouseCapture(), Case.Captured);
        Hosted->FireMouseUp(mbLeft, 0, 10, 4);
        Control->SetMouseCapture(false);
    }
    Graph->FMode = 0;
    Graph->FZoom = 1.0f;

    // The freed box leaves no notify object in a window that outlives it.
    const IPtr<IHostedWindow> Held = Box->FHostedWindow;
    Free(Box);
    EXPECT_EQ(Hosted->GetNotifyCount(), 0);
}

TEST_F(THostedEditor, AResizeKeepsTheMinimumAndRecordsItsUndoEntry) {
    // Stores the state before the change; the undo entry of the first resize goes back to it.
    Graph->GetStorage();
    const int32_t Designed = static_cast<int32_t>(Designer->Log.size());
    // 96 - 80 = 16 is raised to the minimum of 40, while the height is free to grow: 48 + 4 = 52.
    // Each direction is limited on its own.
    Box->Resize({-80, 4});  // width below the minimum
    EXPECT_EQ(Box->FHostedWindow->GetWindowSize(), (TSize{40, 52}));
    EXPECT_EQ(Box->FHostedSize, (TSize{40, 52}));
    EXPECT_TRUE(Box->GetSizeValid());
    EXPECT_TRUE(Graph->IsModified());
    EXPECT_TRUE(Graph->FWeNeedCalculateDrawingRect);
    // The designer hears of it, so that the module shows as changed and closing it asks.
    ASSERT_EQ(static_cast<int32_t>(Designer->Log.size()), Designed + 1);
    EXPECT_EQ(Designer->Log.back(), "Modified");
    ASSERT_EQ(Graph->FUndoList->GetCount(), 1);
    EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetCaption(), "Resize");
    EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetKind(), TVLEUndoKind::Resize);

    // Nothing changes at the minimum: no entry.
    Box->Resize({-10, 0});
    EXPECT_EQ(Graph->FUndoList->GetCount(), 1);

    // A second resize is undone on its own, back to the first one's size.
    Box->Resize({20, 0});
    ASSERT_EQ(Graph->FUndoList->GetCount(), 2);
    Graph->Undo();
    EXPECT_EQ(Box->FHostedWindow->GetWindowSize(), (TSize{40, 52}));
    // The older entry goes back to the size before the first resize, which shows that the two were
    // not merged.
    Graph->Undo();
    EXPECT_EQ(Box->FHostedWindow->GetWindowSize(), (TSize{96, 48}));
}

TEST_F(THostedEditor, DraggingTheGripOrAnEdgeResizesTheWindowUndoably) {
    // Window at graph (195, 168)-(291, 216); each drag is by (23, 9) graph pixels.
    struct TCase {
        float Zoom;
        TPoint Press;  // graph pixels
        TSize Size;
    } Cases[] = {
        {1, {291, 216}, {119, 57}}, {1, {250, 216}, {96, 57}}, {1, {291, 190}, {119, 48}},
        {2, {291, 216}, {119, 57}}, {2, {250, 215}, {96, 57}}, {2, {290, 190}, {119, 48}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Zoom << " " << Case.Press.X << "," << Case.Press.Y);
        Graph->FZoom = Case.Zoom;
        // As a paint lays the box out and places the grip at the window's corner.
        Box->TestCalculateSize();
        Box->RefreshSize(vledsOver);
        // Taken after the layout and before the press, so that Undo leads back to 96 x 48.
        Graph->GetStorage();
        // From graph to surface pixels. The cut to a whole number loses nothing at zoom 1 and 2.
        const auto Z = [&](int32_t V) { return static_cast<int32_t>(V * Case.Zoom); };
        const TPoint From{Z(Case.Press.X), Z(Case.Press.Y)};
        const TPoint To{From.X + Z(23), From.Y + Z(9)};
        Graph->MouseDown(From.X, From.Y, false, true);
        Graph->MouseMove(To.X, To.Y);
        // The overlay shows the window as it will be, on the screen.
        ASSERT_TRUE(Graph->FResizeOverlayWindow->GetVisible());
        // The overlay is a window on the screen, so the corner (195, 168) is zoomed first and then
        // moved to screen coordinates.
        const TPoint Screen = Control->ClientToScreen({Z(195), Z(168)});
        EXPECT_EQ(Graph->FResizeOverlayWindow->GetRect(),
                  (TWPXRect{Screen.X, Screen.Y, Z(Case.Size.cx), Z(Case.Size.cy)}));
        // During the drag only the overlay changes; the window takes its new size when the button
        // is released.
        EXPECT_EQ(Box->FHostedWindow->GetWindowSize(), (TSize{96, 48}));
        EXPECT_EQ(Box->GetPosition(), (TPoint{160, 96}));
        Graph->MouseUp(To.X, To.Y, false);
        EXPECT_FALSE(Graph->FResizeOverlayWindow->GetVisible());
        EXPECT_EQ(Box->FHostedWindow->GetWindowSize(), Case.Size);
        // The drag started on the window's edge, so it must not move the box as well.
        EXPECT_EQ(Box->GetPosition(), (TPoint{160, 96}));
        ASSERT_TRUE(Graph->HasUndo());
        EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetCaption(), "Resize");
        // Also brings the window back to its first size, on which the next case relies.
        Graph->Undo();
        EXPECT_EQ(Box->FHostedWindow->GetWindowSize(), (TSize{96, 48}));
    }
    Graph->FZoom = 1.0f;
}

TEST_F(THostedEditor, TheWindowFollowsTheBoxAtTheZoom) {
    Graph->FZoom = 1.5f;
    // Odd numbers, so that zooming by 1.5 gives a half and the rounding shows. Moving the box
    // alone must move the window, without a paint.
    Box->SetCalcPosition({161, 97});
    // (161 + 35) * 1.5 = 294, (97 + 72) * 1.5 = 253.5 -> 254 (half to even)
    EXPECT_EQ(Window(Box)->GetPosition(), (TPoint{294, 254}));
    // The hosted rectangle stays in box coordinates and takes no part in the zoom.
    EXPECT_EQ(Box->GetHostedRect(), (TWPXRect{35, 72, 96, 48}));
    Graph->FZoom = 1.0f;
    TVLEComponent* Plain = Show(NewPanel("P2"));
    EXPECT_EQ(Plain->GetHostedRect(), (TWPXRect{0, 0, 0, 0}));
}

TEST_F(THostedEditor, TheBoxPaintsAWindowThatDoesNotShowItself) {
    // The box paints the window unless it is the main view and the window shows itself there;
    // another view has no window of its own, so it is painted there in either case. The edges
    // depend on the hovered state alone.
    struct TCase {
        bool ShowsItself;
        bool MainView;
        TVLEDrawStarte State;
        bool Painted;
        bool Edges;
    } Cases[] = {
        {false, true, {}, true, false},       {true, true, {}, false, false},
        {true, false, {}, true, false},       {false, true, vledsOver, true, true},
        {true, true, vledsOver, false, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.ShowsItself * 100 + Case.MainView * 10 + Case.State.Bits);
        Window(Box)->SetShowsOnSurface(Case.ShowsItself);
        // A reference to the growing log: the entries after the present length are those of this
        // case.
        const std::vector<std::string>& WindowLog =
            dynamic_cast<TInplaceHostedEditor*>(Box->FCurrentHostedEditor.get())->GetLog();
        const size_t Logged = WindowLog.size();
        // A paint has two steps, BeginDraw and then Draw. The log must show BeginPaint and PaintTo
        // both or neither.
        Box->BeginDraw(Case.State, Case.MainView, true);
        TWPXRecordingGraphics Graphics;
        Draw(Box, Graphics, Case.State, Case.MainView);
        const std::vector<std::string> Log(WindowLog.begin() + static_cast<long>(Logged), WindowLog.end());
        // rfind with position 0 tests for a prefix, since the log entries carry more text after
        // the name.
        const bool Began = std::any_of(Log.begin(), Log.end(),
                                       [](const std::string& A) { return A.rfind("BeginPaint", 0) == 0; });
        const bool Painted = std::any_of(Log.begin(), Log.end(),
                                         [](const std::string& A) { return A.rfind("PaintTo", 0) == 0; });
        EXPECT_EQ(Began, Case.Painted);
        EXPECT_EQ(Painted, Case.Painted);
        const TWPXGraphicsCall Last = Drawn(Graphics).back();
        // The edges are drawn last, over the window's picture, and are recognised by their pen.
        const bool Edges = Last.Op == TWPXGraphicsOp::DrawPath && Last.Pen == Graph->FBodyResizerPen;
        EXPECT_EQ(Edges, Case.Edges);
        if (Edges) {
            // Under the bottom edge and right of the right edge, up to the top.
            EXPECT_EQ(Last.Path.GetBounds(), (TWPXRect{35, 72, 97, 49}));
        }
    }
    // A window that cannot be resized shows no edges.
    Window(Box)->SetResizable(false);
    TWPXRecordingGraphics Graphics;
    Draw(Box, Graphics, vledsOver);
    EXPECT_FALSE(Drawn(Graphics).back().Pen == Graph->FBodyResizerPen);
}

TEST_F(THostedEditor, APaintPlacesTheWindowAndTheGripOfTheHoveredBox) {
    Graph->FZoom = 1.5f;
    // Index 2 belongs to the hovered state; the window takes the body's colour so that it blends
    // into its box.
    const TAlphaColor Over = Graph->FFilterDrawingItems[2].Body.BackgroundColor;
    Box->RefreshSize(vledsOver);
    // (160 + 35) * 1.5 = 292.5 -> 292, (96 + 72) * 1.5 = 252, 96 * 1.5 = 144, 48 * 1.5 = 72
    EXPECT_EQ(Window(Box)->GetBounds(), (TWPXRect{292, 252, 144, 72}));
    EXPECT_EQ(Window(Box)->GetBackgroundColor(), Over);
    EXPECT_EQ(Window(Box)->GetSurface(), Control.get());
    // Centred on the window's corner: (291 * 1.5, 216 * 1.5) = (436.5 -> 436, 324).
    EXPECT_TRUE(Graph->FResizePoint->GetVisible());
    // 7 pixels around the centre: 436 - 3 = 433 to 440 and 324 - 3 = 321 to 328. The size is not
    // zoomed.
    EXPECT_EQ(Graph->FResizePoint->GetBoundsRect(), (TRect{433, 321, 440, 328}));

    // Not hovered: the grip stays where it is; a window that cannot be resized hides it.
    Box->RefreshSize({});
    EXPECT_TRUE(Graph->FResizePoint->GetVisible());
    // The grip is visible from the first paint, so the next one has to hide it actively, not
    // merely leave out showing it.
    Window(Box)->SetResizable(false);
    Box->RefreshSize(vledsOver);
    EXPECT_FALSE(Graph->FResizePoint->GetVisible());
    Graph->FZoom = 1.0f;
}

TEST_F(THostedEditor, TheGripIsAWindowOnThePrimarySurfaceThatTheMousePassesThrough) {
    Box->RefreshSize(vledsOver);
    // Hides the fixture's Window function here: this is the grip's own control, not the hosted
    // editor's window.
    const TControl* Window = Graph->FResizePoint->GetWindow();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->GetParent(), Control.get());
    EXPECT_TRUE(Window->GetVisible());
    EXPECT_EQ(Window->GetBoundsRect(), Graph->FResizePoint->GetBoundsRect());
    EXPECT_EQ(Window->GetCursor(), crSizeNWSE);
    // The mouse passes through to the surface, which is why the box itself has to answer for the
    // grip in its hit info and cursor.
    EXPECT_TRUE(Window->GetMouseTransparent());
    // Hides the grip until a hovered box places it again.
    Graph->RefreshSizes();
    EXPECT_FALSE(Window->GetVisible());
    // Unlinked, the surface no longer holds it.
    Primary.UnlinkNow();
    EXPECT_EQ(Window->GetParent(), nullptr);

    TBitmap Picture;
    Picture.SetSize(7, 7);
    // Paint needs only a canvas, so the picture can be checked on a 7 x 7 bitmap without a window.
    TVLEResizePoint::Paint(*Picture.GetCanvas());
    const TCanvas& Canvas = *Picture.GetCanvas();
    EXPECT_EQ(Canvas.GetPixel(3, 3), clBlue);
    EXPECT_NE(Canvas.GetPixel(0, 3), clBlue);  // lit edge
    EXPECT_NE(Canvas.GetPixel(6, 3), clBlue);  // shaded edge
    // The two sides must also differ from each other, or the raised look would be lost.
    EXPECT_NE(Canvas.GetPixel(0, 3), Canvas.GetPixel(6, 3));
}

TEST_F(TComponentDraw, APaintMakesTheChosenEditorsWindowAndUndoStartsFromIt) {
    // Without AutoShow the layout makes no window; the editor has to be chosen by its button.
    Offer({.Name = "Trace", .WindowSize = {96, 48}});
    TVLEComponent* Box = Panel();
    // Taken while there is no window yet. The state must be renewed when the window is made, or
    // Undo below would go back to a box without one.
    Graph->GetStorage();
    Box->FInnerObjects->FButtonList->GetItem(0)->Click();
    // The click only chooses the editor. The window is made by the next RefreshSize.
    ASSERT_FALSE(Box->FHostedWindow);
    Box->RefreshSize({});
    ASSERT_TRUE(Box->FHostedWindow);
    EXPECT_EQ(Box->FHostedSize, (TSize{96, 48}));
    // The entry of the next change holds the window as it was made.
    Box->Resize({10, 10});
    // Takes back only the resize from 96 x 48 to 106 x 58; the chosen editor and its window
    // remain.
    Graph->Undo();
    ASSERT_TRUE(Box->FHostedWindow);
    EXPECT_EQ(Box->FHostedWindow->GetWindowSize(), (TSize{96, 48}));
}
