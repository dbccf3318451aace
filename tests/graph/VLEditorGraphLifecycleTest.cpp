/*
 * Checks a graph's state from construction to teardown by reading its fields directly, so the
 * tests pin internal bookkeeping as well as visible results. The fixture supplies Graph, Root and
 * Designer, and the tests put boxes, pin points, links and buttons into that graph. Recording
 * surfaces stand in for forms: they count repaint requests and unlink notices, which is how
 * linking and invalidation are observed. Update brackets, the mode and the pending modification
 * flag act together, so tests that write those fields directly set them back at the end.
 */
#include <gtest/gtest.h>

#include "graph/VLEditorGraphFixture.h"

namespace {

using TLifecycle = TVLEGraphFixture;

TEST_F(TLifecycle, ANewGraphStartsInDesignModeWithItsResources) {
    EXPECT_EQ(Graph->ModuleName, "/work/Unit1");
    EXPECT_EQ(Graph->GetZoom(), 1.0f);
    EXPECT_TRUE(Graph->GetShowGrid());
    EXPECT_EQ(Graph->FMode, 0);
    EXPECT_FALSE(Graph->IsModified());
    EXPECT_TRUE(Graph->FWeNeedCalculateDrawingRect);
    EXPECT_EQ(Graph->FLeftZone, 64);
    EXPECT_EQ(Graph->GetEditRoot(), Root);
    EXPECT_EQ(Graph->FDrawResources.FConnectBitmap.GetWidth(), 16);
    EXPECT_EQ(Graph->FDrawResources.FConnectBitmap.GetPixel(3, 3), 0u);
    EXPECT_TRUE(Graph->FDrawResources.FAutoSizePinListBitmap);
    // Colours carry alpha in the top byte, so this is opaque blue.
    EXPECT_EQ(Graph->FBodyResizerPen.GetColor(), 0xFF0000FFu);
    // The initial placement is captured: a unit item named after the file, no boxes yet.
    ASSERT_TRUE(Graph->FCurrentStorage);
    EXPECT_EQ(Graph->FCurrentStorage->Instance()->GetTypeName(), "UNIT");
    EXPECT_EQ(Graph->FCurrentStorage->Instance()->GetName(), "Unit1");
    // The last extension alone is cut: the dot in the directory and the first dot in the file name
    // both survive, and the directory stays.
    Graph->SetUnitName("dir.v2/Main.Unit.cpp");
    EXPECT_EQ(Graph->ModuleName, "dir.v2/Main.Unit");
}

TEST_F(TLifecycle, TheTenPinBrushesAndTheTwoFontsHaveTheirDefaults) {
    const TVLEDrawResources& R = Graph->FDrawResources;
    // The table holds pointers, so the graph's own brushes are checked and not copies of them.
    const std::pair<const WPXBrush*, TAlphaColor> Brushes[] = {
        {&R.FPinBrush, 0xFFFFFFFF},
        {&R.FHighlightedPinBrush, 0xFFFF0000},
        {&R.FOwnedByLinkPinBrush, 0xFF8A2BE2},
        {&R.FHighlightedByOwnerPinBrush, 0xFFFFC0CB},
        {&R.FCanConnectDirectToOwnerPinBrush, 0xFF90EE90},
        {&R.FCanConnectConverterToOwnerPinBrush, 0xFFBDB76B},
        {&R.FSelectedLinkBrush, 0xFF0000FF},
        {&R.FCanConnectDirectPinBrush, 0xFF00FF00},
        {&R.FCanConnectConverterPinBrush, 0xFF808000},
        {&R.FHighlightedByLinkPinBrush, 0xFFFF0000}};
    int Index = 0;
    for (const auto& [Brush, Color] : Brushes) {
        // Raised before the checks, so the number in a failure message is the row counted from 1.
        ++Index;
        // An empty brush stops the test here, before GetData is asked for its contents.
        ASSERT_TRUE(*Brush) << Index;
        EXPECT_EQ(Brush->GetData().Kind, WPXBrush::Solid) << Index;
        EXPECT_EQ(Brush->GetData().Color, Color) << Index;
    }
    const std::pair<const WPXFont*, TWPXFontStyle> Fonts[] = {{&Graph->FFilterCaptionFont, FontStyleBold},
                                                              {&Graph->FFilterTextFont, FontStyleRegular}};
    for (const auto& [Font, Style] : Fonts) {
        ASSERT_TRUE(*Font);
        EXPECT_EQ(Font->GetData().Family, "Microsoft Sans Serif");
        EXPECT_EQ(Font->GetData().EmSize, 8.0f);
        EXPECT_EQ(Font->GetData().Style, Style);
        EXPECT_EQ(Font->GetData().Unit, UnitPoint);
    }
}

TEST_F(TLifecycle, DestructionUnlinksEverySurfaceAndFreesEveryObject) {
    // The surfaces are locals and outlive the graph, which is freed inside the test, so their
    // counters can still be read afterwards.
    TVLERecordingSurface Primary, Preview;
    Primary.LinkTo(Graph.get(), true);
    Preview.LinkTo(Graph.get(), false);
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestPinPoint* In = New<TVLETestPinPoint>(Box, "In");
    TVLETestBox* Other = Make<TVLETestBox>("Other");
    TVLETestPinPoint* Out = New<TVLETestPinPoint>(Other, "Out", 0);
    New<TVLELink>(Out, In);
    // The box is now held by the selection as well as by the graph, and it carries a linked pin,
    // so teardown meets objects that refer to each other.
    Graph->FSelectedObjects->Add(Box);
    FreeGraph();
    EXPECT_EQ(Primary.UnlinkFromGraphCount, 1);
    EXPECT_EQ(Preview.UnlinkFromGraphCount, 1);
    // The count belongs to the class and not to one graph, so zero means that no graph object is
    // left anywhere, not just that the lists were emptied.
    EXPECT_EQ(TVLEObject::GetClassCount(), 0);
    // Gives the fixture a graph again, so the test ends in the state it started from.
    MakeGraph();
}

TEST_F(TLifecycle, FreedObjectsLeaveNoGraphFieldBehind) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestPinPoint* Main = New<TVLETestPinPoint>(Box, "Main");
    TVLETestPinPoint* Second = New<TVLETestPinPoint>(Box, "Second");
    TVLETestPinPoint* Third = New<TVLETestPinPoint>(Box, "Third");
    // The bitmaps and the click procedure are left empty because the button is only referred to
    // here, not drawn or clicked.
    auto* Button = New<TVLEButton>(Make<TVLEComponent>(NewComponent("Owner")), "Setup", TPoint{3, 3},
                                   TSize{18, 18}, TVLEButtonBitmaps{}, TVLEButton::TProcedureLambda{});
    // The same object is put into more than one field on purpose: freeing it has to clear each of
    // them, not just the first match.
    Graph->FHighlightedComponent = Box;
    Graph->FHighlightedElement = Button;
    Graph->FMouseDownHitItem = Box;
    Graph->FMouseDownHitSubItem = Second;
    Graph->FButtonClicked = Button;
    for (TVLEPinProxyPoint* Point : {Main, Second, Third})
        Graph->FConnectingPoints->Add(Point);

    // Removing a point from the middle keeps the drag alive: Third moves from index 2 to 1 and
    // Main stays the main point.
    Free(Second);
    EXPECT_EQ(Graph->FMouseDownHitSubItem, nullptr);
    ASSERT_EQ(Graph->FConnectingPoints->GetCount(), 2);
    EXPECT_EQ(Graph->FConnectingPoints->GetItem(1), Third);
    // Without its main point the connect drag ends.
    Free(Main);
    EXPECT_EQ(Graph->FConnectingPoints->GetCount(), 0);
    EXPECT_EQ(Graph->FConnectingPoints->GetMainPoint(), nullptr);
    Free(Button);
    EXPECT_EQ(Graph->FHighlightedElement, nullptr);
    EXPECT_EQ(Graph->FButtonClicked, nullptr);
    Free(Box);
    EXPECT_EQ(Graph->FHighlightedComponent, nullptr);
    EXPECT_EQ(Graph->FMouseDownHitItem, nullptr);
}

TEST_F(TLifecycle, SurfacesLinkOnceAndUnlinkQuietly) {
    TVLERecordingSurface Primary, Preview;
    Primary.LinkTo(Graph.get(), true);
    // Taken after the first link, which itself asks for a repaint, so the second call can be
    // compared with it.
    const int32_t Requests = Primary.RequestCount;
    EXPECT_GT(Requests, 0);
    Primary.LinkTo(Graph.get(), true);  // already linked: nothing
    EXPECT_EQ(Primary.RequestCount, Requests);
    Preview.LinkTo(Graph.get(), false);
    EXPECT_EQ(Graph->FDefignerForms->GetCount(), 2);
    ASSERT_TRUE(Graph->FResizeOverlayWindow);
    EXPECT_EQ(Graph->FPrimaryDesignerForm, IPtr<IDefignerForm>(&Primary));

    // Counted afresh, so requests made while the second surface was linked do not blur the check
    // for exactly one per Invalidate.
    const int32_t BeforeInvalidate = Primary.RequestCount;
    Graph->Invalidate();
    EXPECT_EQ(Primary.RequestCount, BeforeInvalidate + 1);

    // The overlay goes with the primary surface, so unlinking a secondary one must leave it in
    // place.
    Preview.UnlinkNow();
    Preview.UnlinkNow();  // not linked: nothing
    const int32_t PreviewRequests = Preview.RequestCount;
    Graph->Invalidate();
    EXPECT_EQ(Preview.RequestCount, PreviewRequests);
    EXPECT_TRUE(Graph->FResizeOverlayWindow);

    // Losing the primary takes down what hangs on it: the overlay, the primary form reference and
    // the resize point's parent.
    Primary.UnlinkNow();
    EXPECT_FALSE(Graph->FResizeOverlayWindow);
    EXPECT_FALSE(Graph->FPrimaryDesignerForm);
    EXPECT_EQ(Graph->FResizePoint->GetParent(), nullptr);
    EXPECT_EQ(Graph->GetPrimarySurface(), nullptr);
    EXPECT_EQ(Graph->FDefignerForms->GetCount(), 0);
}

TEST_F(TLifecycle, ASecondPrimarySurfaceDemotesTheFirst) {
    TVLERecordingSurface First, Clone;
    First.LinkTo(Graph.get(), true);
    Clone.LinkTo(Graph.get(), true);
    // The surface linked last as primary wins, while the first stays in the list as an ordinary
    // one, which is why the count is 2.
    EXPECT_EQ(Graph->FPrimaryDesignerForm, IPtr<IDefignerForm>(&Clone));
    EXPECT_EQ(Graph->FDefignerForms->GetCount(), 2);
    First.UnlinkNow();  // a plain surface now: the primary keeps its overlay
    EXPECT_TRUE(Graph->FResizeOverlayWindow);
    Clone.UnlinkNow();
    EXPECT_FALSE(Graph->FResizeOverlayWindow);
}

TEST_F(TLifecycle, BracketsCountAndModifiedNoticesRunInsideAnUndoBracket) {
    Graph->BeginUpdate();
    Graph->BeginUpdate();
    EXPECT_EQ(Graph->FInUpdateLevel, 2);
    {
        // The guard takes the level from 2 to 3 and gives it back at the end of its scope, leaving
        // two levels for the two EndUpdate calls.
        TVLEUpdateGuard Guard(*Graph);
        EXPECT_EQ(Graph->FInUpdateLevel, 3);
    }
    Graph->EndUpdate();
    Graph->EndUpdate();
    EXPECT_EQ(Graph->FInUpdateLevel, 0);

    Designer->FailModified = true;
    Graph->GraphModified();  // the designer's failure is discarded
    EXPECT_TRUE(Graph->IsModified());
    ASSERT_EQ(Designer->ModifiedUndoLevels.size(), 1u);
    // The designer records the undo level it sees during the notice: 1 means that exactly one
    // bracket was open around the call.
    EXPECT_EQ(Designer->ModifiedUndoLevels[0], 1);
    // The counter has to come back to zero even though the notice failed.
    EXPECT_EQ(Graph->FInModified, 0);
    Graph->ClearModified();
    EXPECT_FALSE(Graph->IsModified());
    Graph->SetModified();
    EXPECT_TRUE(Graph->IsModified());
}

TEST_F(TLifecycle, InvalidateFormLeavesAPendingModificationOutsideBracketsAndRunMode) {
    TVLERecordingSurface Surface;
    Surface.LinkTo(Graph.get(), false);
    struct TCase {
        int32_t UpdateLevel;
        int32_t Mode;
        bool Pending;
        bool Repaints;
    };
    // Columns are update level, mode, pending, repaints. An open bracket suppresses both effects,
    // mode 2 suppresses only the pending modification, and mode 1 behaves like mode 0.
    const TCase Cases[] = {{0, 0, true, true}, {1, 0, false, false}, {0, 2, false, true}, {0, 1, true, true}};
    for (const TCase& Case : Cases) {
        // Both flags are set to the opposite of what InvalidateForm writes, so a change in either
        // one can be seen in each row.
        Graph->FNeedsModifi = false;
        Graph->FLinksArranged = true;
        Graph->FInUpdateLevel = Case.UpdateLevel;
        Graph->FMode = Case.Mode;
        const int32_t Requests = Surface.RequestCount;
        Graph->InvalidateForm();
        EXPECT_EQ(Graph->FNeedsModifi, Case.Pending) << Case.UpdateLevel << "/" << Case.Mode;
        // A repaint also drops the arranged state of the links, so the two expectations move
        // together.
        EXPECT_EQ(Graph->FLinksArranged, !Case.Repaints);
        EXPECT_EQ(Surface.RequestCount > Requests, Case.Repaints);
        // A pending modification is not the modified flag.
        EXPECT_FALSE(Graph->IsModified());
    }
    // The fields were written directly, so no EndUpdate will bring them back.
    Graph->FInUpdateLevel = 0;
    Graph->FMode = 0;
}

TEST_F(TLifecycle, AFreedBoxLeavesAPendingModificationUnlessInsideAnUpdate) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    Graph->BeginUpdate();
    Free(Box);
    Graph->EndUpdate();
    EXPECT_FALSE(Graph->FNeedsModifi);
    // With no bracket open, the same make and free does raise the flag.
    Free(Make<TVLETestBox>("Box"));
    EXPECT_TRUE(Graph->FNeedsModifi);
}

}  // namespace
