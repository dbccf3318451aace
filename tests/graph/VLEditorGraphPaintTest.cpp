/*
 * Checks what the graph editor paints and prints by reading recorded graphics calls and printed
 * pages instead of comparing pictures. Boxes that log each request to draw are placed on the
 * fixture's graph, which is then painted until a paint is accepted, and the tests look at the
 * order, arguments, pens and brushes of that paint's calls. The printing tests build on the same
 * helpers and add a printer with a fixed page size and resolution, writing to a temporary folder.
 * A paint can be refused while a change is pending, so a single direct call to Draw is not enough
 * to get a picture. The draw colours and the printer are reached globally, so tests set them up or
 * put them back themselves.
 */
#include <filesystem>

#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"
#include "support/TempFolder.h"

namespace {

using K = TPointKind;
using Op = TWPXGraphicsOp;

// A box that draws one rectangle and remembers how it was asked to draw.
class TPaintedBox : public TVLETestBox {
public:
    using TVLETestBox::TVLETestBox;

    // Each Draw call adds one entry here and one to Rects. Tests that count the draws of a single
    // print job clear Rects first.
    std::vector<TVLEDrawStarte> States;
    std::vector<TRect> Rects;

    void Draw(WPXGraphics& AGraphics, bool, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
              bool) override {
        States.push_back(ADrawState);
        Rects.push_back(ADrawRect);
        const TPoint P = GetPosition();
        // The pen and brush come from the table entry of the requested state, so a test can tell
        // from the recorded call alone in which state the box was drawn.
        AGraphics.Rectangle(FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)].Body.Pen,
                            FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)].Body.Brush,
                            static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(FSize.cx),
                            static_cast<float>(FSize.cy));
    }
};

class TPaint : public TVLEPinsFixture {
protected:
    // AContained makes a box that belongs inside another one; the graph does not paint such a box
    // itself.
    TPaintedBox* Box(const std::string& AName, TPoint APosition, TSize ASize = {64, 48},
                     bool AContained = false) {
        auto* Result = Make<TPaintedBox>(AName, ASize, AContained);
        Result->SetCalcPosition(APosition);
        return Result;
    }
    // Paints until a paint goes through, as the drawing form does; the calls of that paint.
    std::vector<TWPXGraphicsCall> Paint(bool AApplyZoom = false, bool AShowGrid = true,
                                        TRect ARect = {0, 0, 800, 600}) {
        // Each attempt gets a fresh recorder, so calls made by a refused paint never reach the
        // caller. The limit of five keeps a graph that never settles from hanging the test; the
        // failure is then reported and the list is empty, which makes a caller's at() throw.
        for (int Attempt = 0; Attempt < 5; ++Attempt) {
            TWPXRecordingGraphics Graphics;
            if (Graph->Draw(Graphics, ARect, AApplyZoom, AShowGrid, true, true)) return Graphics.GetCalls();
        }
        ADD_FAILURE() << "no paint went through";
        return {};
    }
    // Drops arguments, pens and brushes, for tests where only the kind and order of the calls
    // matter.
    static std::vector<Op> Ops(const std::vector<TWPXGraphicsCall>& ACalls) {
        std::vector<Op> Result;
        for (const TWPXGraphicsCall& Call : ACalls)
            Result.push_back(Call.Op);
        return Result;
    }
};

TEST_F(TPaint, ColourTableGivesEachStateItsPensAndBrushes) {
    Graph->InitColors();
    const TVLEFilterDrawingItems& Over = Graph->FFilterDrawingItems[3];
    EXPECT_EQ(Over.Caption.Brush.GetData().Color, 0xFF0000FFu);
    EXPECT_EQ(Over.CaptionBrush.GetData().Color, 0xFFFFFFFFu);
    EXPECT_EQ(Over.Body.Brush.GetData().Color, 0xFFFFFF00u);
    EXPECT_EQ(Over.Body.BackgroundColor, 0xFFFFFF00u);
    EXPECT_EQ(Over.PinList.BackgroundColor, 0u);
    // One pen outlines body, groups and caption.
    EXPECT_EQ(Over.Body.Pen, Over.PinList.Pen);
    EXPECT_EQ(Over.Body.Pen, Over.Caption.Pen);
    EXPECT_EQ(Graph->FFilterDrawingItems[0].Body.Pen.GetColor(), 0xFF000000u);
    // Entry 4 has no outline pen, so code that uses the table must cope with an empty pen.
    EXPECT_FALSE(Graph->FFilterDrawingItems[4].Body.Pen);
    // Built once per change of the colours, not per paint.
    const WPXPen Before = Over.Body.Pen;
    Paint();
    EXPECT_EQ(Graph->FFilterDrawingItems[3].Body.Pen, Before);
    // The graph keeps pens already built from this table, so writing a colour has no effect on
    // them until ColorsChanged is called and the graph paints again.
    GVLEDrawColors[3][vlecBorder] = 0xFF00FF00;
    Graph->ColorsChanged();
    Paint();
    // The table is global and must be back to its defaults for later tests. The graph is not told
    // of this second change, so its built pen is still the green one checked next.
    GVLEDrawColors = VLEDefaultDrawColors;
    EXPECT_EQ(Graph->FFilterDrawingItems[3].Body.Pen.GetColor(), 0xFF00FF00u);
}

TEST_F(TPaint, ItemStateFollowsSelectionHoverAndPinListResizing) {
    TPaintedBox* A = Box("A", {64, 64});
    auto* Owner = Make<TVLEComponent>(NewComponent("Owner"));
    // The group is only here to provide a side that can be hovered and resized.
    TVLEPinListProxy& Group = *New<TVLEPinListProxy>(Owner, "G", nullptr);
    Owner->FInnerObjects->FPinLists->Add(&Group);
    struct TCase {
        bool Selected;
        TVLEObject* Component;
        TVLEObject* Element;
        bool Resizing;
        // Expected bits: 1 for selected, 2 for hovered, 3 for both.
        uint8_t State;
    };
    // Hovering an element inside the box takes the hover bit away from the box: selected with A
    // hovered gives 3, but with an element hovered as well it gives 1. While the hovered side is
    // being resized the selected bit goes too, which leaves 0.
    const TCase Cases[] = {
        {false, nullptr, nullptr, false, 0},
        {true, nullptr, nullptr, false, 1},
        {false, A, nullptr, false, 2},
        {true, A, nullptr, false, 3},
        {true, A, A, false, 1},
        {true, A, Group.FLeftSide.get(), false, 1},
        {true, A, Group.FLeftSide.get(), true, 0},
    };
    for (const TCase& Case : Cases) {
        Graph->FSelectedObjects->Clear();
        if (Case.Selected) Graph->FSelectedObjects->Add(A);
        Graph->FHighlightedComponent = Case.Component;
        Graph->FHighlightedElement = Case.Element;
        Group.FLeftSide->FInResizing = Case.Resizing;
        // The pointer difference is the index of the case, so a failure names its row.
        EXPECT_EQ(Graph->GetItemState(A).Bits, Case.State) << int(&Case - Cases);
    }
    Graph->FHighlightedComponent = nullptr;
    Graph->FHighlightedElement = nullptr;
}

TEST_F(TPaint, PaintsBackgroundThenBoxesThenLinksThenOverlays) {
    TPaintedBox* A = Box("A", {64, 64});
    TPaintedBox* B = Box("B", {256, 64});
    // Lies within A's area. TPaintedBox draws no children, so any entry in Inner's States could
    // only come from the graph painting it directly.
    TPaintedBox* Inner = Box("Inner", {80, 80}, {16, 16}, true);
    // The points sit on facing edges: the source at (128, 88) on A's right side, the sink at (256,
    // 88) on B's left side.
    TVLEPinProxyPoint* Out =
        MakePoint(A, K::Source, AddPin(NewOutsideComponent("SA"), "P", TVLPinType(0), VLTestAudio), {64, 24});
    TVLEPinProxyPoint* In =
        MakePoint(B, K::Sink, AddPin(NewOutsideComponent("SB"), "P", TVLPinType(1), VLTestAudio), {0, 24});
    ASSERT_TRUE(Out->Connect(In));
    Graph->FSelectedObjects->Add(B);
    Graph->FInRectSelection = true;
    Graph->FMouseDownPoint = {300, 200};
    // A drag up to the left gives a negative offset. From (300, 200) by (-40, 30) the rectangle
    // must be normalised to left 260, top 200, width 40, height 30.
    Graph->FMouseOffsetNoGrid = {-40, 30};

    const std::vector<TWPXGraphicsCall> Calls = Paint();
    ASSERT_GE(Calls.size(), 6u);
    EXPECT_EQ(Calls[0].Op, Op::SetSmoothingMode);
    EXPECT_EQ(Calls[0].Args, std::vector<float>{2});
    EXPECT_EQ(Calls[1].Op, Op::SetTextRenderingHint);
    EXPECT_EQ(Calls[1].Args, std::vector<float>{1});
    // The whole drawing, outlined, with the grid texture.
    const TSize Size = Graph->GetDrawingSize();
    EXPECT_EQ(Calls[2].Op, Op::Rectangle);
    EXPECT_EQ(Calls[2].Args, (std::vector<float>{0, 0, float(Size.cx + 1), float(Size.cy + 1)}));
    EXPECT_EQ(Calls[2].Brush.GetData().Kind, WPXBrush::Texture);
    EXPECT_EQ(Calls[2].Pen.GetColor(), 0xFF000000u);
    // Each top-level box once, in list order, in its state; the contained one by its owner only.
    EXPECT_EQ(Calls[3].Pen, Graph->FFilterDrawingItems[0].Body.Pen);
    EXPECT_EQ(Calls[4].Pen, Graph->FFilterDrawingItems[1].Body.Pen);
    // One entry, however many attempts Paint needed: a refused attempt does not get as far as the
    // boxes.
    EXPECT_EQ(A->States.size(), 1u);
    EXPECT_EQ(B->States.back().Bits, vledsSelected);
    EXPECT_TRUE(Inner->States.empty());
    // The link lies above the boxes, and the selection rectangle above everything.
    size_t FirstPath = 0;
    while (FirstPath < Calls.size() && Calls[FirstPath].Op != Op::DrawPath)
        ++FirstPath;
    // Two settings, the background and two top-level boxes take indexes 0 to 4, so the first link
    // stroke must be at 5.
    EXPECT_EQ(FirstPath, 5u);
    const TWPXGraphicsCall& Last = Calls.back();
    EXPECT_EQ(Last.Op, Op::Rectangle);
    EXPECT_EQ(Last.Args, (std::vector<float>{260, 200, 40, 30}));
    EXPECT_EQ(Last.Brush.GetData().Color, 0x0AFF0000u);
    EXPECT_EQ(Last.Pen.GetColor(), 0xFFFF0000u);
    // Painting started the routing pass.
    EXPECT_TRUE(Graph->FLinksArranged);
}

TEST_F(TPaint, GridShowsOnlyWhenAllowedOutsideRunMode) {
    Box("A", {64, 64});
    // ShowGrid is the graph's own setting and Allowed is the argument of the paint; both must be
    // true, and mode 2 hides the grid regardless.
    struct TCase {
        bool ShowGrid;
        int32_t Mode;
        bool Allowed;
        bool Texture;
    };
    for (const TCase& Case :
         {TCase{true, 0, true, true}, TCase{true, 1, true, true}, TCase{true, 2, true, false},
          TCase{true, 0, false, false}, TCase{false, 0, true, false}}) {
        Graph->FShowGrid = Case.ShowGrid;
        Graph->FMode = Case.Mode;
        // Index 2 is the background, after the two settings calls. It is copied because the list
        // returned by Paint is a temporary.
        const TWPXGraphicsCall Background = Paint(false, Case.Allowed).at(2);
        EXPECT_EQ(Background.Brush.GetData().Kind == WPXBrush::Texture, Case.Texture) << Case.Mode;
        if (!Case.Texture) {
            EXPECT_EQ(Background.Brush.GetData().Color, 0xFFFFFFFFu);
        }
    }
    Graph->FMode = 0;
}

TEST_F(TPaint, GridDotsFallOnMultiplesOfSixteen) {
    Box("A", {64, 64});
    Graph->GetDrawingSize();
    WPXBitmap Image(100, 100);
    {
        // Paints into a real bitmap, since the grid is a texture and a recorded call would not
        // show where its dots land.
        auto Graphics = WPXGraphics::FromImage(Image);
        for (int Attempt = 0;
             Attempt < 5 && !Graph->Draw(*Graphics, {0, 0, 100, 100}, false, true, false, true); ++Attempt) {
        }
    }
    // 32 and 48 are multiples of 16, so a dot is there. The next pixel and the midpoint between
    // dots at (40, 40) must stay white. All three probes lie clear of the box, which starts at 64.
    EXPECT_EQ(Image.GetPixel(32, 48), 0xFF808080u);
    EXPECT_EQ(Image.GetPixel(33, 48), 0xFFFFFFFFu);
    EXPECT_EQ(Image.GetPixel(40, 40), 0xFFFFFFFFu);
}

TEST_F(TPaint, PendingModificationPaintsNothingAndIsSentOnce) {
    TPaintedBox* A = Box("A", {64, 64});
    // Settles everything left over from creating the box, so that the log cleared next can only
    // receive the notice of the move.
    Paint();
    Designer->Log.clear();
    A->SetPosition({128, 64});
    TWPXRecordingGraphics Graphics;
    // Draw is called directly because Paint would retry and hide the refusal. The refused paint
    // gets no further than its two settings calls.
    EXPECT_FALSE(Graph->Draw(Graphics, {0, 0, 800, 600}, false, true, true, true));
    EXPECT_EQ(Ops(Graphics.GetCalls()), (std::vector<Op>{Op::SetSmoothingMode, Op::SetTextRenderingHint}));
    EXPECT_EQ(Designer->Log, std::vector<std::string>{"Modified"});
    EXPECT_TRUE(Graph->IsModified());
    Paint();
    EXPECT_EQ(Designer->Log, std::vector<std::string>{"Modified"});
}

TEST_F(TPaint, ZoomScalesTheGraphicsAndTheRectangleHandedToBoxes) {
    TPaintedBox* A = Box("A", {64, 64});
    Graph->SetZoom(0.5f);
    const std::vector<TWPXGraphicsCall> Calls = Paint(true, true, {10, 21, 400, 301});
    EXPECT_EQ(Calls.at(2).Transform.M11, 0.5f);
    EXPECT_EQ(Calls.at(2).Transform.M22, 0.5f);
    // Halves round to even: 10.5 -> 10, 602 stays.
    EXPECT_EQ(A->Rects.back(), (TRect{20, 42, 800, 602}));
}

TEST_F(TPaint, DragShadowsFollowTheOffset) {
    TPaintedBox* A = Box("A", {64, 64});
    Box("B", {256, 64});
    Graph->DrawShadow({16, 16});
    EXPECT_EQ(Graph->FOffset, TPoint{});  // nothing selected
    Graph->FSelectedObjects->Add(A);
    Graph->DrawShadow({16, 32});
    const std::vector<TWPXGraphicsCall> Calls = Paint();
    ASSERT_EQ(Calls.back().Op, Op::DrawImage);
    // The shadow image starts 20 pixels left of and above the moved box: 64 + 16 - 20 = 60 and 64
    // + 32 - 20 = 76. The last argument is its opacity.
    EXPECT_EQ(Calls.back().Args, (std::vector<float>{64 + 16 - 20, 64 + 32 - 20, 0.3f}));
}

TEST(TPaintPaths, LinkCurveIsStraightWhenShortAndBowsOutOtherwise) {
    WPXGraphicsPath Path;
    MakeLinkCurvePath(100, 100, 104, 100, false, Path);
    ASSERT_EQ(Path.GetCalls().size(), 1u);
    EXPECT_EQ(Path.GetCalls()[0].Op, WPXGraphicsPath::TOp::Line);
    MakeLinkCurvePath(100, 100, 300, 180, false, Path);
    // The same path object is used again, and one call in it shows that the function replaces
    // earlier content instead of adding to it.
    ASSERT_EQ(Path.GetCalls().size(), 1u);
    // The control points lie 132 pixels to the side of their ends and 20 above them: 100 + 132 =
    // 232 and 300 - 132 = 168. With the flag set the sides swap, giving 100 - 132 = -32 and 300 +
    // 132 = 432.
    EXPECT_EQ(Path.GetCalls()[0].Args, (std::array<float, 8>{100, 100, 232, 80, 168, 160, 300, 180}));
    MakeLinkCurvePath(100, 100, 300, 180, true, Path);
    EXPECT_EQ(Path.GetCalls()[0].Args, (std::array<float, 8>{100, 100, -32, 80, 432, 160, 300, 180}));
}

TEST(TPaintPaths, RoundedShapesRoundTheirCornersAndCloseTheFigure) {
    using C = WPXGraphicsPath::TCall;
    using O = WPXGraphicsPath::TOp;
    WPXGraphicsPath Path;
    // The rectangle is given as x, y, width and height here. A radius of 5 gives arcs in 10 x 10
    // squares. This shape ignores the origin and starts at (0, 0), and 22 replaces the height of
    // 60.
    MakeTopRoundedPath({30, 40, 100, 60}, Path, 5, 22);
    EXPECT_EQ(Path.GetCalls(), (std::vector<C>{{O::Arc, {0, 0, 10, 10, 180, 90}},
                                               {O::Arc, {90, 0, 10, 10, 270, 90}},
                                               {O::Line, {100, 22, 0, 22}},
                                               {O::CloseFigure, {}}}));
    // Unlike the top shape this one keeps the origin: the arcs start at 30 + 100 - 10 = 120 and 40
    // + 60 - 10 = 90. With 0 as the last argument the full height is used.
    MakeRightRoundedPath({30, 40, 100, 60}, Path, 5, 0);
    EXPECT_EQ(Path.GetCalls(), (std::vector<C>{{O::Arc, {120, 40, 10, 10, 270, 90}},
                                               {O::Arc, {120, 90, 10, 10, 0, 90}},
                                               {O::Line, {30, 100, 30, 40}},
                                               {O::CloseFigure, {}}}));
    MakeLeftRoundedPath({30, 40, 100, 60}, Path, 5, 0);
    EXPECT_EQ(Path.GetCalls(), (std::vector<C>{{O::Arc, {30, 90, 10, 10, 90, 90}},
                                               {O::Arc, {30, 40, 10, 10, 180, 90}},
                                               {O::Line, {130, 40, 130, 100}},
                                               {O::CloseFigure, {}}}));
    EXPECT_EQ(Path.GetFillMode(), FillModeAlternate);
}

// Connect rubber bands: three strokes where the drop would connect, two where it would not.
TEST_F(TPaint, RubberBandShowsWhetherTheDropWouldConnect) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    Sink->GetOwner()->SetCalcPosition({320, 64});
    Paint();
    Graph->FConnectingPoints->Add(Source);
    Graph->MouseInForm = true;
    // Returns the pen widths of the path strokes in drawing order. No link exists in this test, so
    // each stroke belongs to the rubber band.
    const auto Bands = [&](TPoint AMouse) {
        Graph->FRealMousePos = AMouse;
        std::vector<float> Widths;
        for (const TWPXGraphicsCall& Call : Paint())
            if (Call.Op == Op::DrawPath) Widths.push_back(Call.Pen.GetWidth());
        return Widths;
    };
    const TPoint OverSink{Sink->GetAbsoluteX(), Sink->GetAbsoluteY()};
    // The widest stroke comes first, so the narrower ones painted over it leave its edges visible.
    EXPECT_EQ(Bands(OverSink), (std::vector<float>{7, 5, 4}));
    EXPECT_EQ(Bands({600, 500}), (std::vector<float>{3, 2}));
    Graph->MouseInForm = false;
    EXPECT_TRUE(Bands(OverSink).empty());
    Graph->FConnectingPoints->Clear();
}

// A palette icon cache that knows one class, whose icon is a red square.
class TOneIconCache : public TBLEBasicComponentImages {
public:
    bool GetSmallComponentIcon(const std::string& AComponentName, TIcon* AIcon) override {
        // For an unknown class the icon is left untouched and the result alone tells the caller
        // there is none.
        if (AComponentName != "TVLTestComponent") return false;
        TBitmap Bitmap;
        Bitmap.SetPixelFormat(pf32bit);
        Bitmap.SetSize(16, 16);
        Bitmap.GetCanvas()->GetBrush().SetColor(clRed);
        Bitmap.GetCanvas()->FillRect({0, 0, 16, 16});
        AIcon->Assign(Bitmap);
        return true;
    }
};

TEST_F(TPaint, UndoEntriesAboutTheSelectionShowItsIcon) {
    TOneIconCache Cache;
    // The cache lives on the stack, so the graph must be given the fixture's cache again before
    // this test returns.
    Graph->FComponentImages = &Cache;
    auto* Component = Make<TVLETestComponentBox>(NewComponent("Comp"));
    auto* Dispatcher = Make<TVLETestDispatcherBox>();
    auto* Label = Make<TVLETestLabelBox>();
    // Replaces the whole selection and returns the bitmap the graph picks for it.
    const auto IconOf = [&](std::vector<TVLESelectableObject*> ASelection) {
        Graph->FSelectedObjects->Clear();
        for (TVLESelectableObject* Item : ASelection)
            Graph->FSelectedObjects->Add(Item);
        return Graph->GetSelectionBitmap();
    };
    // Called only to select the component; the undo entry added next takes its icon from the
    // selection at that time.
    IconOf({Component});
    Graph->AddSelectionUndo(TVLEUndoKind::Move, "Move");
    const WPXBitmap ComponentIcon = Graph->FUndoList->GetItem(0)->GetIconBitmap();
    ASSERT_TRUE(ComponentIcon);
    EXPECT_EQ(ComponentIcon.GetPixel(8, 8), 0xFFFF0000u);
    EXPECT_EQ(IconOf({Dispatcher}), Graph->FDrawResources.FDispatcherBitmap);
    EXPECT_EQ(IconOf({Component, Dispatcher}), Graph->FDrawResources.FMultiSelectBitmap);
    // A lone label has no icon of its own and gets the same bitmap as a mixed or an empty
    // selection.
    EXPECT_EQ(IconOf({Label}), Graph->FDrawResources.FMultiSelectBitmap);
    EXPECT_EQ(IconOf({}), Graph->FDrawResources.FMultiSelectBitmap);
    // A class the cache does not know has no icon.
    EXPECT_FALSE(Graph->GetComponentClassBitmap("TUnknown"));
    Graph->FSelectedObjects->Clear();
    Graph->FComponentImages = &Images;
}

class TPrint : public TPaint {
protected:
    void SetUp() override {
        TPaint::SetUp();
        Printer()->SetFileName(Folder.PathOf("print.pdf"));
        // At 96 dots per inch one printer pixel equals one graph pixel, so expected page
        // rectangles can be read directly as graph coordinates.
        Printer()->SetResolution(96);
        Printer()->SetPageSize(700, 900);
    }
    // A drawing of 1008 x 496 graph pixels: one box with the margins of 64 around it.
    TPaintedBox* Drawing() {
        TPaintedBox* Result = Box("A", {64, 64}, {880, 368});
        Graph->GetDrawingSize();
        return Result;
    }
    TTempFolder Folder;
};

TEST_F(TPrint, PagesAreCutRowByRowWithContinuationMargins) {
    Drawing();
    ASSERT_EQ(Graph->GetDrawingSize(), (TSize{1008, 496}));
    // With false as the first argument the range is ignored: 0 to 0 still prints the whole
    // drawing.
    Graph->Print(false, 0, 0);
    const std::vector<TPrintedPage>& Pages = Printer()->GetPages();
    // The first page takes 700 of the 1008 columns and the remaining 308 fit the second. The
    // height of 496 fits one page, so there is a single row.
    ASSERT_EQ(Pages.size(), 2u);
    EXPECT_EQ(Printer()->GetTitle(), "/work/Unit1");
    ASSERT_EQ(Pages[0].Images.size(), 1u);
    EXPECT_EQ(Pages[0].Images[0].Dest, (TRect{0, 0, 700, 900}));
    EXPECT_EQ(Pages[0].Images[0].Source, (TRect{0, 0, 700, 900}));
    // The second page holds columns 700 to 1359, 40 pixels in.
    EXPECT_EQ(Pages[1].Images[0].Dest, (TRect{40, 0, 700, 900}));
    EXPECT_EQ(Pages[1].Images[0].Source, (TRect{0, 0, 660, 900}));
    EXPECT_FALSE(Printer()->GetPrinting());
    EXPECT_TRUE(std::filesystem::exists(Folder.PathOf("print.pdf")));
}

TEST_F(TPrint, PageRangePrintsOnlyThePagesAskedFor) {
    TPaintedBox* A = Drawing();
    struct TCase {
        int32_t From, To;
        size_t Pages;
    };
    for (const TCase& Case :
         {TCase{2, 2, 1}, TCase{1, 1, 1}, TCase{3, 9, 0}, TCase{2, 1, 0}, TCase{-5, 50, 2}}) {
        A->Rects.clear();
        Graph->Print(true, Case.From, Case.To);
        // A job always has its first page; only printed pages carry an image.
        size_t Printed = 0;
        for (const TPrintedPage& Page : Printer()->GetPages())
            Printed += Page.Images.size();
        EXPECT_EQ(Printed, Case.Pages) << Case.From << "-" << Case.To;
        EXPECT_EQ(Printer()->GetPages().size(), std::max<size_t>(Case.Pages, 1));
        // The box is asked to draw once for each page printed, and not at all for pages outside
        // the range.
        EXPECT_EQ(A->Rects.size(), Case.Pages);
        EXPECT_FALSE(Printer()->GetPrinting());
    }
    Graph->Print(true, 2, 2);
    // The second page starts where the first ended, at 700, and is 700 - 40 = 660 wide because of
    // the margin, so it ends at 1360.
    EXPECT_EQ(A->Rects.back(), (TRect{700, 0, 1360, 900}));
}

TEST_F(TPrint, MarginIsConvertedToPrinterPixels) {
    Drawing();
    Printer()->SetResolution(300);
    Printer()->SetPageSize(2480, 3508);
    Graph->Print(false, 0, 0);
    const std::vector<TPrintedPage>& Pages = Printer()->GetPages();
    // 2480 printer pixels are 793 graph pixels: two columns; the margin is 125 printer pixels.
    ASSERT_EQ(Pages.size(), 2u);
    // Sizes are cut down to whole graph pixels: 2480 * 96 / 300 = 793.6 gives 793, and 3508 * 96 /
    // 300 = 1122.56 gives 1122.
    EXPECT_EQ(Pages[0].Images[0].Source, (TRect{0, 0, 793, 1122}));
    EXPECT_EQ(Pages[1].Images[0].Dest, (TRect{125, 0, 2480, 3508}));
    // The margin of 40 graph pixels is 40 * 300 / 96 = 125 on the printer, which leaves 793 - 40 =
    // 753 columns for the picture.
    EXPECT_EQ(Pages[1].Images[0].Source, (TRect{0, 0, 753, 1122}));
}

TEST_F(TPrint, PendingChangesAreSettledBeforeTheFirstPage) {
    TPaintedBox* A = Drawing();
    A->SetPosition({80, 64});
    // Cleared after the move, so the one notice expected below must have been sent during Print.
    Designer->Log.clear();
    A->Rects.clear();
    Graph->Print(true, 1, 1);
    // The first page shows the box although the change was still pending.
    EXPECT_EQ(A->Rects.size(), 1u);
    EXPECT_EQ(Designer->Log, std::vector<std::string>{"Modified"});
}

TEST_F(TPrint, AFailingJobIsEndedAndReported) {
    Drawing();
    // The drawing needs two pages, so Print has to ask for a new page and runs into this fault in
    // the middle of the job. The exception must reach the caller with the job already ended.
    Printer()->GetFaults().ThrowOnNext("NewPage");
    EXPECT_THROW(Graph->Print(false, 0, 0), Exception);
    EXPECT_FALSE(Printer()->GetPrinting());
}

TEST_F(TPrint, ThePageCountIsThatOfThePagesPrinted) {
    TPaintedBox* A = Drawing();
    struct TCase {
        TPoint Position;
        int Resolution, Width, Height;
    };
    // Across, down and both ways; at another resolution; on pages barely wider than the margin.
    for (const TCase& Case :
         {TCase{{64, 64}, 96, 700, 900}, TCase{{64, 64}, 96, 300, 200}, TCase{{2000, 3000}, 96, 700, 900},
          TCase{{2000, 3000}, 300, 2480, 3508}, TCase{{64, 64}, 96, 120, 100}}) {
        A->SetPosition(Case.Position);
        Printer()->SetResolution(Case.Resolution);
        Printer()->SetPageSize(Case.Width, Case.Height);
        // Asked before printing and right after the box was moved, so the count cannot rely on an
        // earlier paint having settled the new position.
        const int64_t Count = Graph->GetPrintPageCount();
        Graph->Print(false, 0, 0);
        EXPECT_EQ(Count, static_cast<int64_t>(Printer()->GetPages().size()))
            << Case.Position.X << " " << Case.Width << "x" << Case.Height;
    }
}

}  // namespace
