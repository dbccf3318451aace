/*
 * Drives the drawing form inside the editor's tool form against a fixture graph and checks its
 * context menu, grid switch, drops, size, zoom and scrolling. A scripted presenter stands in for
 * the menu on screen: a test names a choice first, ShowMenu then opens the menu and carries that
 * choice out, and the presenter's log keeps what was shown. The form has no graph until a test
 * calls Show or SetGraphInfo, so settings made before that rest on the form alone. Link paths are
 * handed straight to a link, and mouse positions are in zoomed form pixels, not graph units.
 */
#include <gtest/gtest.h>

#include <set>

#include "editor/VLEDragComponent.h"
#include "editor/VLEditorToolFormUnit.h"
#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/vcl/GraphicsQt.h"
#include "routing/VLEPathFinderTypes.h"
#include "support/ControlsTestSupport.h"

namespace {

using K = TPointKind;

// The tool form is built anew for each test but left without a graph, so that a test can arrange
// zoom, boxes and settings before the form first sees them.
class DrawForm : public TVLEPinsFixture {
protected:
    void SetUp() override {
        TVLEPinsFixture::SetUp();
        // The presenter is global state, so the earlier one is kept here and put back in TearDown;
        // otherwise later tests would open their menus in this one.
        Previous = SetMenuPresenter(Menus);
        Tool = New<TVLEditorToolForm>(nullptr);
        Tool->SetBounds(0, 0, 400, 300);
        Form = Tool->DrawForm;
    }
    void TearDown() override {
        // The tool form goes before the base fixture is torn down, because it may still be linked
        // to the fixture's graph.
        Free(Tool);
        SetMenuPresenter(Previous);
        TVLEPinsFixture::TearDown();
    }
    void Show() { Tool->SetGraphInfo(TVLEGraphViewInfo::Create(Graph.get(), nullptr)); }
    const TShownMenu& OpenMenu(int X, int Y) {
        Form->ShowMenu(X, Y);
        EXPECT_FALSE(Menus->GetLog().empty());
        return Menus->GetLog().back();
    }
    // Gives a link its route by hand. A link can be hit by the mouse along its path, so a test
    // that opens a menu on one has to deliver the path first: with (100, 200) to (300, 200), the
    // point (200, 200) lies in the middle of the line.
    static void Deliver(TVLELink* ALink, const std::vector<TPoint>& APoints) {
        TGPoints Points;
        for (const TPoint& P : APoints)
            Points.Add(new TPFPoint(P.X, P.Y, dRight));
        ALink->DoPathFound(Points);
    }

    std::shared_ptr<TScriptedMenuPresenter> Menus = std::make_shared<TScriptedMenuPresenter>();
    std::shared_ptr<TMenuPresenter> Previous;
    TVLEditorToolForm* Tool = nullptr;
    // Belongs to Tool and is freed with it.
    TVLDrawForm* Form = nullptr;
};

TEST_F(DrawForm, WithoutAGraphTheMenuDoesNothingAndTheGridSettingWaitsForTheNextGraph) {
    Form->ShowMenu(10, 10);
    EXPECT_TRUE(Menus->GetLog().empty());
    Form->SetShowGrid(false);
    EXPECT_FALSE(Form->GetShowGrid());
    // The graph is set to the opposite value, so the final check can pass only if linking carries
    // the form's waiting value over to the graph.
    Graph->SetShowGrid(true);
    Show();
    EXPECT_FALSE(Graph->GetShowGrid());
}

TEST_F(DrawForm, TheGridToggleAndTheFormAgreeOnTheGraphsValue) {
    Show();
    ASSERT_TRUE(Form->GetShowGrid());
    // The choice is named before the menu opens; it takes effect during the ShowMenu call that
    // follows.
    Menus->Choose("Showgrid1");
    Form->ShowMenu(1000, 1000);
    EXPECT_FALSE(Graph->GetShowGrid());
    Form->SetShowGrid(true);  // the toolbar's toggle, after the menu's
    EXPECT_TRUE(Graph->GetShowGrid());
    EXPECT_TRUE(Form->GetShowGrid());
}

TEST_F(DrawForm, ContextMenuShowsTheItemsOfWhatIsUnderTheMouse) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);  // centre (64, 72), as every first point
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    TVLEPinProxyPoint* Loose = MakePoint(K::Sink);
    Show();
    ASSERT_TRUE(Source->Connect(Sink));
    Deliver(LinkOf(Source, Sink), {{100, 200}, {300, 200}});
    const std::vector<std::string> Common{"&Grid", "Select &All", "Arrange Filters"};
    struct TCase {
        const char* State;
        float Zoom;
        TPoint Point;
        std::function<void()> Prepare;
        std::vector<std::string> Visible;
        bool DisconnectPinEnabled;
    };
    const std::vector<std::string> PinItems{
        "-", "Edit connections...", "Disconnect pin", "&Grid", "Select &All", "Arrange Filters", "-"};
    // The cases run in order on one graph and each inherits the state the last one left: the
    // fourth disconnects the pin, the fifth connects it again. The connecting case comes last
    // because it leaves Loose in the graph's connecting points, which replaces the pin's items
    // with the cancel item even though the mouse is over a pin. At 50% the pin centred at (64, 72)
    // is found at (32, 36).
    const TCase Cases[] = {
        {"empty space", 1.0f, {1000, 1000}, [] {}, Common, false},
        {"connected pin", 1.0f, {64, 72}, [] {}, PinItems, true},
        {"connected pin at 50%", 0.5f, {32, 36}, [] {}, PinItems, true},
        {"unconnected pin", 1.0f, {64, 72}, [&] { Source->Disconnect(); }, PinItems, false},
        {"link",
         1.0f,
         {200, 200},
         [&] { ASSERT_TRUE(Source->Connect(Sink)); },
         {"-", "Disconnect link", "&Grid", "Select &All", "Arrange Filters"},
         false},
        {"connecting",
         1.0f,
         {64, 72},
         [&] { Graph->FConnectingPoints->Add(Loose); },
         {"Cancel connection", "&Grid", "Select &All", "Arrange Filters", "-"},
         false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.State);
        Graph->SetZoom(Case.Zoom);
        Case.Prepare();
        // Connecting again yields a link without the earlier route, so the path is delivered after
        // Prepare and looked up afresh through LinkOf.
        if (Source->IsConnected()) Deliver(LinkOf(Source, Sink), {{100, 200}, {300, 200}});
        const TShownMenu& Shown = OpenMenu(Case.Point.X, Case.Point.Y);
        EXPECT_EQ(Shown.VisibleCaptions(), Case.Visible);
        // Checked even where the item is hidden: over empty space it must be disabled as well as
        // invisible.
        EXPECT_EQ(Shown.Item("DisconnectPinItem").Enabled, Case.DisconnectPinEnabled);
        for (const char* Hidden : {"DeleteObjectItem", "CommonActionsSeparatorItem", "DisconnectPinListItem"})
            EXPECT_FALSE(Shown.Item(Hidden).Visible) << Hidden;
    }
}

TEST_F(DrawForm, AComponentBoxsVerbsComeFirstAndAreReplacedAtEachOpening) {
    TVLTestComponent* Sine = NewComponent("Sine1");
    // The pin sits on a component's box, so one click has to bring up both the component's verbs
    // and the pin's items.
    auto* Box = Make<TVLETestComponentBox>(Sine);
    MakePoint(Box, K::Sink, AddPin(Sine, "P", TVLPinType::ptSink, VLTestAudio));
    Show();
    Designer->Verbs = {"Edit...", "Reset"};
    // The second opening would show "Edit..." and "Reset" twice if the verbs of the first were not
    // removed.
    for (int Opening = 0; Opening < 2; ++Opening) {
        const TShownMenu& Shown = OpenMenu(64, 72);
        const std::vector<std::string> Expected{
            "Edit...",     "Reset",           "-", "-", "Edit connections...", "Disconnect pin", "&Grid",
            "Select &All", "Arrange Filters", "-"};
        EXPECT_EQ(Shown.VisibleCaptions(), Expected);
    }
    Designer->Verbs = {};
    // With no verbs left, the list starts at the separator that leads the pin's items.
    EXPECT_EQ(OpenMenu(64, 72).VisibleCaptions().front(), "-");
}

TEST_F(DrawForm, OnlyADraggedComponentMayBeDropped) {
    Show();
    TDragControlObject Other(nullptr);
    // Starts as the opposite of the expected answer, and the refusal leaves it false for the
    // second call, so DragOver has to write the flag both times.
    bool Accept = true;
    Form->DragOver(&Other, 10, 10, dsDragMove, Accept);
    EXPECT_FALSE(Accept);
    WPXBitmap Icon(16, 16);
    TVLEDragComponent Component(nullptr, ClassOf<TVLTestFilter>(), Icon);
    Form->DragOver(&Component, 10, 10, dsDragMove, Accept);
    EXPECT_TRUE(Accept);
}

TEST_F(DrawForm, DisconnectCommandsTellTheDesignerInsideAnUndoBracket) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    Show();
    ASSERT_TRUE(Source->Connect(Sink));
    Designer->Graph = Graph.get();
    // Drops whatever setting up the connection recorded, so that the list holds just the menu
    // command's notification.
    Designer->ModifiedUndoLevels.clear();
    Menus->Choose("DisconnectPinItem");
    Form->ShowMenu(64, 72);
    EXPECT_FALSE(Source->IsConnected());
    // One notification, made at undo level 1, that is, while the command's bracket was open.
    EXPECT_EQ(Designer->ModifiedUndoLevels, (std::vector<int32_t>{1}));

    ASSERT_TRUE(Source->Connect(Sink));
    Deliver(LinkOf(Source, Sink), {{100, 200}, {300, 200}});
    Menus->Choose("DisconnectLinkItem");
    Form->ShowMenu(200, 200);
    EXPECT_FALSE(Source->IsConnected());
    // The list was not cleared in between, so the second entry must come from the link command and
    // connecting again must add none.
    EXPECT_EQ(Designer->ModifiedUndoLevels, (std::vector<int32_t>{1, 1}));
    // Back at zero, which shows that the brackets were closed again.
    EXPECT_EQ(Graph->FInModified, 0);
}

TEST_F(DrawForm, TheFormCoversTheVisibleAreaAndTheZoomedDrawing) {
    Show();
    QCoreApplication::processEvents();  // the bars settle
    Form->DrawingResize();              // as the size timer does after every change
    TScrollBox* Box = Form->GetParent() == nullptr ? nullptr : static_cast<TScrollBox*>(Form->GetParent());
    ASSERT_NE(Box, nullptr);
    const TSize Zoomed = Form->GetDrawingSize();
    // In each direction the larger one wins: a small drawing still fills the visible area, and a
    // large one extends the form so that the box can scroll over it.
    EXPECT_EQ(Form->GetWidth(), std::max<int>(Box->GetClientWidth(), Zoomed.cx));
    EXPECT_EQ(Form->GetHeight(), std::max<int>(Box->GetClientHeight(), Zoomed.cy));
    Graph->SetZoom(2.0f);
    Form->DrawingResize();
    const TSize Double = Form->GetDrawingSize();
    EXPECT_EQ(Form->GetWidth(), std::max<int>(Box->GetClientWidth(), Double.cx));
    Tool->SetBounds(0, 0, 1, 1);  // a tool form of 1 x 1 pixel keeps a sound form
    Form->DrawingResize();
    // The visible area is now next to nothing, so the width has to come from the drawing at zoom
    // 2.
    EXPECT_GE(Form->GetWidth(), Double.cx);
    Tool->GetWidget()->grab();  // and paints its rulers and the drawing into no room at all
}

TEST_F(DrawForm, WheelZoomsWithCtrlWithinTheLimitsAndScrollsWithoutModifiers) {
    Show();
    Graph->SetZoom(1.9f);
    int Zooms = 0;
    Tool->OnZoomChange = [&](TObject*) { ++Zooms; };
    for (int I = 0; I < 3; ++I)
        SendWheel(Form->GetWidget(), {5, 5}, 1, Qt::ControlModifier);
    // Three notches up from 1.9 stop at the upper limit of 2.0; below, three down from 0.2 stop at
    // 0.1.
    EXPECT_FLOAT_EQ(Graph->GetZoom(), 2.0f);
    Graph->SetZoom(0.2f);
    for (int I = 0; I < 3; ++I)
        SendWheel(Form->GetWidget(), {5, 5}, -1, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(Graph->GetZoom(), 0.1f);
    // Matches one call for each notch, three up and three down.
    EXPECT_EQ(Zooms, 6);

    Graph->SetZoom(2.0f);
    // Fits the form to the doubled drawing first, so that there is something to scroll.
    Form->DrawingResize();
    SendWheel(Form->GetWidget(), {5, 5}, -1);
    // One notch moves the view by 16 pixels, whatever the zoom: the scrolling test at zoom 1 gets
    // 48 from three.
    EXPECT_EQ(Tool->GetRect().Y, 16.0f);
    SendWheel(Form->GetWidget(), {5, 5}, -1, Qt::ShiftModifier);  // neither zoom nor scroll
    EXPECT_EQ(Tool->GetRect().Y, 16.0f);
    EXPECT_FLOAT_EQ(Graph->GetZoom(), 2.0f);
}

TEST_F(DrawForm, SwitchingGraphsKeepsEachViewsScrollPosition) {
    // Stands for the owner of a view and records the scroll position whenever the tool form hands
    // one back.
    class TViewNotifier : public TVLEBasicNotifier {
    public:
        std::vector<TPoint> Received;
        void SetViewInfo(const TVLEViewInfo& AViewInfo) override { Received.push_back(AViewInfo.ScrollPos); }
    };
    IPtr<TViewNotifier> A(new TViewNotifier);
    Graph->SetZoom(2.0f);
    // At zoom 2 this box alone needs 4000 x 4000 pixels, so (300, 200) is well within the scroll
    // range of a 400 x 300 tool form.
    Make<TVLETestBox>("Far", TSize{2000, 2000});
    Graph->DoCalculateDrawingRect();
    Tool->SetGraphInfo(TVLEGraphViewInfo::Create(Graph.get(), A.get()));
    Tool->MoveTo(300, 200);
    Tool->SetGraphInfo({});
    // A single report, made on leaving the graph: neither linking it nor MoveTo sends one.
    ASSERT_EQ(A->Received.size(), 1u);
    EXPECT_EQ(A->Received[0], (TPoint{300, 200}));
    EXPECT_EQ(Form->GetGraph(), nullptr);
    TVLEGraphViewInfo Back = TVLEGraphViewInfo::Create(Graph.get(), A.get());
    // The tool form does not remember positions itself; the caller passes the reported one back in
    // the new view info.
    Back.ViewInfo.ScrollPos = A->Received[0];
    Tool->SetGraphInfo(Back);
    EXPECT_EQ(Tool->GetRect().X, 300.0f);
    EXPECT_EQ(Tool->GetRect().Y, 200.0f);
}

TEST_F(DrawForm, EveryContextMenuItemWithAnImageFindsItInTheMenusImageList) {
    TImageList* Images = Form->PopupMenu->GetImages();
    ASSERT_EQ(Images, Form->MenuImageList);
    ASSERT_EQ(Images->GetCount(), 10);
    // Counts the clearly opaque pixels of a 16 x 16 image, so an index that leads to a blank
    // picture is caught as well as one out of range.
    auto OpaquePixels = [&](int AIndex) {
        TIcon Icon;
        EXPECT_TRUE(Images->GetIcon(AIndex, Icon));
        int Count = 0;
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X)
                Count += qAlpha(Icon.Impl().Image.pixel(X, Y)) > 128;
        return Count;
    };
    std::set<int> Named;
    for (int I = 0; I < Form->PopupMenu->GetItems()->GetCount(); ++I) {
        TMenuItem* Item = Form->PopupMenu->GetItems()->GetItem(I);
        if (Item->IsLine()) continue;
        SCOPED_TRACE(Item->GetCaption());
        // An item other than a separator fails here if it has no image at all.
        ASSERT_GE(Item->GetImageIndex(), 0);
        ASSERT_LT(Item->GetImageIndex(), Images->GetCount());
        EXPECT_GT(OpaquePixels(Item->GetImageIndex()), 10);
        Named.insert(Item->GetImageIndex());
    }
    // A set, so items that share an image count once; adding an item with another image means
    // extending this list.
    EXPECT_EQ(Named, (std::set<int>{3, 4, 5, 7, 8, 9}));
}

}  // namespace

TEST_F(DrawForm, WhenTheZoomedOutDrawingFitsNothingIsLeftToScroll) {
    Make<TVLETestBox>("Far", TSize{1200, 1200});
    Graph->DoCalculateDrawingRect();
    Show();
    QCoreApplication::processEvents();  // the bars settle
    TControlScrollBar& Vert = Tool->FScrollBox->GetVertScrollBar();
    TControlScrollBar& Horz = Tool->FScrollBox->GetHorzScrollBar();
    for (int I = 0; I < 3; ++I)
        SendWheel(Form->GetWidget(), {5, 5}, -1);
    // The view must be away from the origin in both directions before the zoom changes, since the
    // form's offset is what could survive the shrinking.
    Horz.SetPosition(48);
    ASSERT_EQ(Tool->GetRect().Y, 48.0f);
    Graph->SetZoom(0.1f);  // 120 x 120: fits
    Form->DrawingResize();
    // Takes back the three notches down, 3 x 16 = 48 pixels.
    for (int I = 0; I < 3; ++I)
        SendWheel(Form->GetWidget(), {5, 5}, 1);
    Horz.SetPosition(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(Vert.GetMaxPosition(), 0);
    EXPECT_EQ(Horz.GetMaxPosition(), 0);
    // A further notch down must have no effect now that the drawing fits.
    SendWheel(Form->GetWidget(), {5, 5}, -1);
    EXPECT_EQ(Tool->GetRect().Y, 0.0f);
    EXPECT_EQ(Form->GetTop(), 0);
}

TEST_F(DrawForm, TheMenusShortcutsWorkWhileTheToolFormHasTheFocus) {
    MakePoint(K::Source);
    Show();
    ASSERT_TRUE(Graph->GetShowGrid());
    SendMouse(Form, QEvent::MouseButtonPress, {5, 5});  // the press hands the focus to the tool form
    SendMouse(Form, QEvent::MouseButtonRelease, {5, 5});
    // Sent to the tool form, not the drawing form, and without opening the menu, so the shortcut
    // itself has to find the item.
    SendKey(Tool->GetWidget(), Qt::Key_G, "\x07", Qt::ControlModifier);
    EXPECT_FALSE(Graph->GetShowGrid());
    SendKey(Tool->GetWidget(), Qt::Key_G, "\x07", Qt::ControlModifier);
    EXPECT_TRUE(Graph->GetShowGrid());
    // Select All, then the hidden "Delete Selected" item's Del.
    Designer->Log.clear();
    SendKey(Tool->GetWidget(), Qt::Key_A, "\x01", Qt::ControlModifier);
    SendKey(Tool->GetWidget(), Qt::Key_Delete);
    // Searches the whole log, as selecting may have added entries of its own.
    EXPECT_NE(std::find(Designer->Log.begin(), Designer->Log.end(), "DeleteSelection"), Designer->Log.end());
}
