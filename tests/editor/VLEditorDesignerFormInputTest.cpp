/*
 * Drives the drawing form with mouse, key, menu and drop input and checks what reaches the boxes,
 * the links, the selection, the designer and the status bar. The tests start from a filter box at
 * (64, 64) and a panel box at (256, 64), and boxes land on a grid of 16 graph pixels. Mouse events
 * go through S, which applies the graph's current zoom, so a test sets the zoom before it sends
 * them. A menu command is named with Choose before the menu is opened, because the scripted
 * presenter answers while the menu is being shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "editor/VLEDragComponent.h"
#include "editor/VLEditorToolFormUnit.h"
#include "graph/VLEditorGraphComponentFixture.h"
#include "graph/VLEditorGraphPinLists.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/GraphicsQt.h"
#include "support/ControlsTestSupport.h"

namespace {

// The real tool form with its drawing form on a graph of real component boxes, driven by
// synthetic Qt events sent to the drawing form's widget. Points are given in graph pixels and
// sent in surface pixels at the graph's zoom.
class FormInput : public TVLEComponentFixture {
protected:
    // The base fixture comes first because it provides the graph the boxes are shown on. The tool
    // form receives the graph last, when both boxes already have their places and sizes.
    void SetUp() override {
        TVLEComponentFixture::SetUp();
        // The replaced presenter is kept so that TearDown can put it back; otherwise later tests
        // in the same program would go on using this script.
        Previous = SetMenuPresenter(Menus);
        Filter = NewFilter("Filter1");
        FilterBox = ShowAt(Filter, {64, 64});
        Panel = NewPanel("Panel1");
        PanelBox = ShowAt(Panel, {256, 64});
        Tool = New<TVLEditorToolForm>(nullptr);
        Tool->SetBounds(0, 0, 600, 400);
        Form = Tool->DrawForm;
        Tool->SetGraphInfo(TVLEGraphViewInfo::Create(Graph.get(), nullptr));
    }
    // The tool form goes first, while the graph it is linked to still exists; the base fixture is
    // torn down last.
    void TearDown() override {
        Free(Tool);
        SetMenuPresenter(Previous);
        TVLEComponentFixture::TearDown();
    }
    TVLEComponent* ShowAt(TComponent* AComponent, TPoint APosition) {
        TVLEComponent* Box = Show(AComponent);
        Box->SetCalcPosition(APosition);
        Box->TestCalculateSize();
        return Box;
    }
    // Rounds to the nearest surface pixel, so a point can shift slightly at small zooms. At 50%
    // the graph point (100, 80) is sent as (50, 40), at 10% as (10, 8).
    QPoint S(TPoint AGraph) const {
        const float Zoom = Graph->GetZoom();
        return {static_cast<int>(std::lround(AGraph.X * Zoom)),
                static_cast<int>(std::lround(AGraph.Y * Zoom))};
    }
    void Mouse(QEvent::Type AType, TPoint AGraph, Qt::MouseButton AButton = Qt::LeftButton,
               Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
        SendMouse(Form, AType, S(AGraph), AButton, AModifiers);
    }
    // The move before the press lets the form see what lies under the starting point, as with a
    // real mouse. The modifiers go with the press and the release only, not with the moves.
    void Drag(TPoint AFrom, TPoint ATo, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseMove, AFrom);
        Mouse(QEvent::MouseButtonPress, AFrom, Qt::LeftButton, AModifiers);
        Mouse(QEvent::MouseMove, ATo);
        Mouse(QEvent::MouseButtonRelease, ATo, Qt::LeftButton, AModifiers);
    }
    // The boxes back at their places; the extents settle at once.
    void Place() {
        FilterBox->SetPosition({64, 64});
        PanelBox->SetPosition({256, 64});
        Graph->DoCalculateDrawingRect();
    }
    // A drag of no length, so the form also gets a move to the same point between press and
    // release; that must not count as moving a box.
    void Click(TPoint AAt, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) { Drag(AAt, AAt, AModifiers); }
    // Follows the order in which Qt reports a double click: press, release, double click, release.
    // The first click therefore acts on its own before the double click arrives, and on a pin it
    // begins a connection.
    void DoubleClick(TPoint AAt) {
        Click(AAt);
        Mouse(QEvent::MouseButtonDblClick, AAt);
        Mouse(QEvent::MouseButtonRelease, AAt);
    }
    // Gives graph pixels, not surface pixels, so the result can go straight to Mouse, Click or
    // Drag, which apply the zoom themselves.
    TPoint Centre(const std::string& APin, TVLEComponent* ABox) {
        TVLEPinProxyPoint* Point = PointOf(ABox, APin);
        return {Point->GetAbsoluteX(), Point->GetAbsoluteY()};
    }
    std::vector<TVLESelectableObject*> Selection() { return SelectedObjects(*Graph); }

    std::shared_ptr<TScriptedMenuPresenter> Menus = std::make_shared<TScriptedMenuPresenter>();
    std::shared_ptr<TMenuPresenter> Previous;
    TVLTestFilter* Filter = nullptr;
    TVLEComponent* FilterBox = nullptr;
    TVLTestPanel* Panel = nullptr;
    TVLEComponent* PanelBox = nullptr;
    TVLEditorToolForm* Tool = nullptr;
    TVLDrawForm* Form = nullptr;
};

// The filter's body, clear of its pins and caption buttons.
constexpr TPoint FilterBody{100, 80};

TEST_F(FormInput, DraggingABoxSelectsItAndMovesItOnTheGridAtEachZoom) {
    // The same drag in graph pixels must give the same box position at each zoom, though the
    // distance on the surface differs: 30 graph pixels are 15 surface pixels at 50% and 45 at
    // 150%.
    for (float Zoom : {0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(Zoom);
        Graph->SetZoom(Zoom);
        // The previous round left the filter at (96, 80). Without going back, the same drag would
        // end at (128, 96) and the check below would fail.
        Place();
        // (30, 20) graph pixels: (94, 84) snaps to (96, 80).
        Drag(FilterBody, {FilterBody.X + 30, FilterBody.Y + 20});
        EXPECT_EQ(FilterBox->GetPosition(), (TPoint{96, 80}));
        EXPECT_EQ(Selection(), std::vector<TVLESelectableObject*>{FilterBox});
        // The graph selects boxes, while the designer is told of the components behind them.
        EXPECT_EQ(Designer->Selection, std::vector<TPersistent*>{Filter});
        // Shift adds the panel; a press on empty space clears both.
        Click({300, 80}, Qt::ShiftModifier);
        EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{FilterBox, PanelBox}));
        Click({1000, 600});
        EXPECT_TRUE(Selection().empty());
    }
}

TEST_F(FormInput, DraggingOrClickingFromPinToPinConnectsThem) {
    // A second filter gives the panel's output an input to connect to that is well clear of the
    // first two boxes.
    TVLEComponent* Second = ShowAt(NewFilter("Filter2"), {448, 64});
    for (float Zoom : {0.5f, 1.0f}) {
        SCOPED_TRACE(Zoom);
        Graph->SetZoom(Zoom);
        TVLEPinProxyPoint* Output = PointOf(PanelBox, "Outputs.Pin0");
        TVLEPinProxyPoint* Input = PointOf(Second, "In");
        // The round before ends with this pin connected, so it is freed first; otherwise the
        // checks after the drag could pass on the old link.
        Input->Disconnect();
        Drag(Centre("Outputs.Pin0", PanelBox), Centre("In", Second));
        EXPECT_TRUE(Input->IsConnected());
        EXPECT_TRUE(Output->IsConnected());
        // The link is looked up with the output first and the input second, so its direction is
        // checked too.
        EXPECT_NE(Graph->FLinksList->GetLink(Output, Input), nullptr);
        EXPECT_FALSE(Graph->InConnecting());

        // Click one pin, then the other.
        Input->Disconnect();
        // Press and release on the same pin leave the connection open, and the click on the second
        // pin completes it. A drag does both in one gesture.
        Click(Centre("Outputs.Pin0", PanelBox));
        EXPECT_TRUE(Graph->InConnecting());
        Click(Centre("In", Second));
        EXPECT_TRUE(Input->IsConnected());
        EXPECT_FALSE(Graph->InConnecting());
    }
    // The log is searched once after both rounds, so this asks only that the designer was told at
    // least once.
    EXPECT_NE(std::find(Designer->Log.begin(), Designer->Log.end(), "Modified"), Designer->Log.end());
}

// Keys must work from whichever window has the focus, so each case sends them to a different
// widget or at a different zoom.
TEST_F(FormInput, KeysMoveTheSelectionAtBothZoomLimitsAndEscapeEndsAConnection) {
    auto* Hosted = New<TPanel>(Form);  // a window inside the form, as a hosted editor is
    Hosted->SetParent(Form);
    struct TCase {
        float Zoom;
        QWidget* Target;
        const char* Name;
    };
    const TCase Cases[] = {{0.1f, Tool->GetWidget(), "tool form at 10%"},
                           {2.0f, Tool->GetWidget(), "tool form at 200%"},
                           {1.0f, Form->GetWidget(), "drawing form"},
                           {1.0f, Hosted->GetWidget(), "window inside the drawing form"}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Graph->SetZoom(Case.Zoom);
        Place();
        // The case before left the filter selected, and then the first Right key would move it.
        Graph->Unselect();
        SendKey(Case.Target, Qt::Key_Right);  // nothing selected: nothing moves
        EXPECT_EQ(FilterBox->GetPosition(), (TPoint{64, 64}));
        Click(FilterBody);
        SendKey(Case.Target, Qt::Key_Right);
        SendKey(Case.Target, Qt::Key_Down);
        SendKey(Case.Target, Qt::Key_Down);
        SendKey(Case.Target, Qt::Key_Left);
        SendKey(Case.Target, Qt::Key_Up);
        // Right and Left cancel out, and so do one Down and the Up, which leaves one step down: 64
        // + 16 = 80. The step is 16 graph pixels at 10% as at 200%.
        EXPECT_EQ(FilterBox->GetPosition(), (TPoint{64, 80}));

        // The connection is begun on the graph itself, so that only the handling of the Escape key
        // is tested here, not the mouse.
        Graph->BeginLink(PointOf(FilterBox, "In"));
        SendKey(Case.Target, Qt::Key_Escape, "\x1b");
        EXPECT_FALSE(Graph->InConnecting());
    }
}

TEST_F(FormInput, TheRightButtonOpensTheMenuWhoseCommandsActOnTheGraph) {
    // The choice must be set before the press, since the press both opens the menu and runs the
    // chosen command.
    Menus->Choose("SelectAll1");
    Mouse(QEvent::MouseButtonPress, {1000, 600}, Qt::RightButton);
    ASSERT_EQ(Menus->GetLog().size(), 1u);
    EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{FilterBox, PanelBox}));

    Click(Centre("In", FilterBox));
    // Checked as a precondition: without an open connection the cancel command would have nothing
    // to end and the last check would pass for no reason.
    ASSERT_TRUE(Graph->InConnecting());
    Menus->Choose("CancelConnectionItem");
    Mouse(QEvent::MouseButtonPress, {1000, 600}, Qt::RightButton);
    EXPECT_FALSE(Graph->InConnecting());

    // At 50% "Edit connections..." edits the pin drawn under the mouse.
    Graph->SetZoom(0.5f);
    // The clicks and commands above may have left entries, and the check below compares the whole
    // log.
    Designer->Log.clear();
    Menus->Choose("EditConnectionsItem");
    Mouse(QEvent::MouseButtonPress, Centre("In", FilterBox), Qt::RightButton);
    EXPECT_EQ(Designer->Log, std::vector<std::string>{"EditPin(In)"});

    // A handler of the editor's press may take it over.
    Form->OnEditorMouseDown = [](TObject*, int32_t, int32_t, int32_t, int32_t, bool& AHandled) {
        AHandled = true;
    };
    Mouse(QEvent::MouseButtonPress, {1000, 600}, Qt::RightButton);
    // Three presses above opened a menu; the press taken over by the handler adds no fourth.
    EXPECT_EQ(Menus->GetLog().size(), 3u);
}

TEST_F(FormInput, WithoutAGraphTheMouseOnlyReportsItsPositionAndKeysDoNothing) {
    // An empty info takes the graph away from the form only. The graph and its boxes live on in
    // the fixture, so S can still read the zoom and the checks can still read the selection and
    // the position.
    Tool->SetGraphInfo({});
    Click(FilterBody);
    Mouse(QEvent::MouseButtonPress, FilterBody, Qt::RightButton);
    Mouse(QEvent::MouseButtonDblClick, FilterBody);
    SendKey(Tool->GetWidget(), Qt::Key_Right);
    SendKey(Form->GetWidget(), Qt::Key_Escape, "\x1b");
    EXPECT_EQ(Tool->StatusBar->GetPanel(0).GetText(), "100:80");
    EXPECT_EQ(Tool->StatusBar->GetPanel(1).GetText(), "");
    EXPECT_TRUE(Menus->GetLog().empty());
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(FilterBox->GetPosition(), (TPoint{64, 64}));
    // With no graph there is nothing to hover, so the form must report no object under the mouse
    // even after moves over the place of the filter.
    EXPECT_FALSE(Form->GetOverRectObject());
}

TEST_F(FormInput, ADoubleClickEditsThePinOrRunsTheBoxsEditor) {
    // What the double clicks asked of the designer.
    auto Edits = [this] {
        std::vector<std::string> Result;
        for (const std::string& Entry : Designer->Log)
            if (Entry.starts_with("EditPin") || Entry.starts_with("ComponentEditorExecute"))
                Result.push_back(Entry);
        Designer->Log.clear();
        return Result;
    };
    for (float Zoom : {0.5f, 1.0f}) {
        SCOPED_TRACE(Zoom);
        Graph->SetZoom(Zoom);
        // Called for its clearing alone: entries from before this round are thrown away.
        Edits();
        DoubleClick(Centre("In", FilterBox));
        EXPECT_FALSE(Graph->InConnecting());  // the first click's connection is ended
        DoubleClick(FilterBody);
        EXPECT_EQ(Edits(), (std::vector<std::string>{"EditPin(In)", "ComponentEditorExecute(Filter1)"}));
    }
    // While another pin's connection is in progress a double click does nothing.
    Click(Centre("Outputs.Pin0", PanelBox));
    // The first click of the pair lands on a pin that does not complete the open connection, so
    // the double click finds the connection still in progress.
    DoubleClick(Centre("Out", FilterBox));
    EXPECT_TRUE(Edits().empty());
    EXPECT_TRUE(Graph->InConnecting());
    // The connection has to be ended here, or it would be the reason why the next double click
    // runs nothing, and run mode would go untested.
    Graph->Escape();
    // In run mode a box's editor is not run.
    Graph->FMode = 2;
    DoubleClick(FilterBody);
    EXPECT_TRUE(Edits().empty());
}

TEST_F(FormInput, TheStatusBarAndTheCursorFollowWhatIsUnderTheMouse) {
    Mouse(QEvent::MouseMove, FilterBody);
    EXPECT_EQ(Tool->StatusBar->GetPanel(0).GetText(), "100:80");
    EXPECT_EQ(Tool->StatusBar->GetPanel(1).GetText(), FilterBox->GetPanelText());
    EXPECT_EQ(Form->GetShownCursor(), crDefault);
    EXPECT_TRUE(Form->GetOverRectObject());
    // The form's hover rectangle must be the graph's own, since both describe the same object.
    EXPECT_EQ(Form->GetOverRectObjectRect(), Graph->GetOverRectObjectRect());

    // Over the resize button of the panel's outputs, drawn while the side is hovered: the
    // vertical sizing cursor.
    Mouse(QEvent::MouseMove, {312, 154});
    // Rendering the widget into an image forces a paint at once. The button gets its position when
    // the hovered side is drawn, so reading it earlier would give a wrong point.
    Form->GetWidget()->grab();
    TVLEPinListProxySide* Side = PanelBox->FInnerObjects->FPinLists->Find(&Panel->Outputs)->FRightSide.get();
    const TPoint Origin = PanelBox->GetAbsolutePosition();
    // The button's position is relative to the box, hence the box's origin is added; 8 pixels more
    // in each direction bring the point from the corner into the button.
    const TPoint Button{Origin.X + Side->FButton->FPosition.X + 8, Origin.Y + Side->FButton->FPosition.Y + 8};
    Mouse(QEvent::MouseMove, Button);
    Mouse(QEvent::MouseMove, Button);  // the cursor is chosen before the move is handled
    EXPECT_EQ(Form->GetShownCursor(), crSizeNS);
    // Leaving takes two moves as well: at the first one the cursor is still chosen from the old
    // hover state.
    Mouse(QEvent::MouseMove, {1000, 600});
    Mouse(QEvent::MouseMove, {1000, 600});
    EXPECT_EQ(Form->GetShownCursor(), crDefault);
    EXPECT_EQ(Tool->StatusBar->GetPanel(1).GetText(), "");
}

TEST_F(FormInput, ADropOfAPaletteComponentCreatesItAtTheDropPoint) {
    TVLTestFilter* Made = nullptr;
    // Stands in for the designer's creation of a component. The new component is shown on the
    // graph before it is returned, so the drop finds a box to place and select.
    Designer->OnCreateComponent = [&](TClass AClass) -> TComponent* {
        EXPECT_EQ(AClass, ClassOf<TVLTestFilter>());
        Made = NewFilter("Filter2");
        Show(Made);
        return Made;
    };
    Graph->SetZoom(0.5f);
    WPXBitmap Icon(16, 16);
    TVLEDragComponent Dragged(nullptr, ClassOf<TVLTestFilter>(), Icon);
    TDragControlObject Other(nullptr);
    Form->DragDrop(&Other, 200, 100);  // not a palette component: nothing is made
    EXPECT_EQ(Made, nullptr);
    Form->DragDrop(&Dragged, 200, 100);
    ASSERT_NE(Made, nullptr);
    TVLEComponent* Box = Graph->FProxiesList->GetComponentProxy(Made, false);
    EXPECT_EQ(Box->GetPosition(), (TPoint{400, 208}));  // (400, 200) in graph pixels, on the grid
    EXPECT_EQ(Designer->Selection, std::vector<TPersistent*>{Made});
    EXPECT_EQ(Selection(), std::vector<TVLESelectableObject*>{Box});
}

TEST_F(FormInput, TheMenuOverABoxOrAPinListSideOffersItsItems) {
    Designer->Verbs = {"Edit...", "Reset"};
    Designer->DisabledVerbs = {"Reset"};
    TVLEPinListProxy* States = PanelBox->FInnerObjects->FPinLists->Find(&Panel->States);
    ASSERT_NE(States, nullptr);
    Form->GetWidget()->grab();  // the sides take their rectangles when drawn
    // A point inside a side, in graph pixels.
    auto InSide = [this](TVLEPinListProxySide* ASide) {
        const TRect R = ASide->GetRectangle();
        const TPoint Origin = PanelBox->GetAbsolutePosition();
        return TPoint{Origin.X + (R.Left + R.Right) / 2, Origin.Y + R.Top + 4};
    };
    TVLEPinProxyPoint* Pin0 = PointOf(PanelBox, "States.Pin0");
    // The cases below rely on this pin being on the left side; if it were on the right, the two
    // sides would swap roles.
    ASSERT_EQ(Pin0->GetPinListSide(), States->FLeftSide.get());  // the right side has no pins
    const TVLDispatcherPtr Dispatcher = NewDispatcher("Running");
    struct TCase {
        const char* State;
        TPoint At;
        bool Connected;
        // Visible items (caption, enabled), in menu order.
        std::vector<std::pair<std::string, bool>> Items;
    };
    const std::vector<std::pair<std::string, bool>> Common{
        {"&Grid", true}, {"Select &All", true}, {"Arrange Filters", true}};
    // The list is taken by value, so the shared items are appended to a copy and Common stays as
    // it is for the next case.
    auto With = [&](std::vector<std::pair<std::string, bool>> AItems) {
        AItems.insert(AItems.end(), Common.begin(), Common.end());
        return AItems;
    };
    const std::vector<std::pair<std::string, bool>> Verbs{{"Edit...", true}, {"Reset", false}, {"-", true}};
    // Puts the verbs in front and the common items at the end. For the box body this gives
    // Edit..., Reset (disabled), two separators, then &Grid, Select &All and Arrange Filters.
    auto VerbsAnd = [&](std::vector<std::pair<std::string, bool>> AItems) {
        AItems.insert(AItems.begin(), Verbs.begin(), Verbs.end());
        return With(AItems);
    };
    const TCase Cases[] = {
        {"box body", FilterBody, false, VerbsAnd({{"-", true}})},
        {"side, nothing connected", InSide(States->FLeftSide.get()), false,
         VerbsAnd({{"-", true}, {"-", false}, {"Disconnect All Pins", false}})},
        {"side with a connected pin", InSide(States->FLeftSide.get()), true,
         VerbsAnd({{"-", true}, {"-", true}, {"Disconnect All Pins", true}})},
        {"other side of a group with a connected pin", InSide(States->FRightSide.get()), true,
         VerbsAnd({{"-", true}, {"-", true}, {"Disconnect All Pins", true}})},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.State);
        // The connection is made once and stays for the cases that follow, so the cases without a
        // connection have to stand before those with one.
        if (Case.Connected && !Pin0->IsConnected()) {
            ASSERT_TRUE(Pin0->GetPin()->ConnectToState(Dispatcher.get()));
        }
        Form->ShowMenu(S(Case.At).x(), S(Case.At).y());
        std::vector<std::pair<std::string, bool>> Shown;
        for (const TMenuItemState& Item : Menus->GetLog().back().Items)
            if (Item.Visible) Shown.emplace_back(Item.Caption, Item.Enabled);
        EXPECT_EQ(Shown, Case.Items);
    }

    // The side without pins disconnects nothing and tells no one; the side of the pin
    // disconnects it and tells the designer once, inside an undo bracket.
    Designer->ModifiedUndoLevels.clear();
    Menus->Choose("DisconnectPinListItem");
    // The command is enabled here because the group has a connected pin, but it works on the pins
    // of the clicked side, and this side has none.
    Form->ShowMenu(S(InSide(States->FRightSide.get())).x(), S(InSide(States->FRightSide.get())).y());
    EXPECT_TRUE(Pin0->IsConnected());
    EXPECT_TRUE(Designer->ModifiedUndoLevels.empty());
    Menus->Choose("DisconnectPinListItem");
    Form->ShowMenu(S(InSide(States->FLeftSide.get())).x(), S(InSide(States->FLeftSide.get())).y());
    EXPECT_FALSE(Pin0->IsConnected());
    EXPECT_EQ(Designer->ModifiedUndoLevels, (std::vector<int32_t>{1}));
}

// A box of a set size that is hit inside its rectangle.
class THitTestBox : public TVLETestBox {
public:
    using TVLETestBox::TVLETestBox;
    // The right and bottom edges are outside. A box of 70 x 22 at (400, 80) is hit up to (469,
    // 101) and no longer at x 470 or y 102.
    bool HitTest(const TPoint& APoint) override {
        const TPoint At = GetPosition();
        return APoint.X >= At.X && APoint.X < At.X + FSize.cx && APoint.Y >= At.Y &&
               APoint.Y < At.Y + FSize.cy;
    }
};

TEST_F(FormInput, TheRulersMarkTheEdgesOfTheObjectUnderTheMouseBlueOnTheGrid) {
    auto* Box = Make<THitTestBox>("Mark", TSize{70, 22});
    // 400 and 80 are multiples of 16, so the left and top edges are on the grid; 470 and 102 are
    // not, so the other two must be marked red.
    Box->SetCalcPosition({400, 80});  // edges at x 400 and 470, y 80 and 102
    Graph->DoCalculateDrawingRect();
    Mouse(QEvent::MouseMove, {410, 90});
    ASSERT_TRUE(Form->GetOverRectObject());
    // The dotted marks: some pixels of the line have the colour, none the other.
    auto Colours = [](const QImage& AImage, bool ARow, int AAt) {
        std::set<QRgb> Result;
        const int Length = ARow ? AImage.width() : AImage.height();
        for (int I = 0; I < Length; ++I)
            Result.insert((ARow ? AImage.pixelColor(I, AAt) : AImage.pixelColor(AAt, I)).rgb());
        return Result;
    };
    const QRgb Blue = QColor(Qt::blue).rgb();
    const QRgb Red = QColor(Qt::red).rgb();
    const QImage& Left = Tool->LeftRullerBmp->Impl().Image;
    const QImage& Top = Tool->TopRullerBmp->Impl().Image;
    // The top ruler also spans the width of the left one, so its x positions start after that
    // paint box. The left ruler needs only the form's own top as offset.
    const int Left0 = Tool->RullerLeftPaintBox->GetWidth() + Form->GetLeft();
    const struct {
        const char* Edge;
        std::set<QRgb> Shown;
        QRgb Expected;
    } Cases[] = {{"top", Colours(Left, true, Form->GetTop() + 80), Blue},
                 {"bottom", Colours(Left, true, Form->GetTop() + 102), Red},
                 {"left", Colours(Top, false, Left0 + 400), Blue},
                 {"right", Colours(Top, false, Left0 + 470), Red}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Edge);
        EXPECT_TRUE(Case.Shown.count(Case.Expected));
        // An edge must not carry the other colour as well, which would happen if a mark were drawn
        // for both states.
        EXPECT_FALSE(Case.Shown.count(Case.Expected == Blue ? Red : Blue));
    }
}

TEST_F(FormInput, ABoxsVerbsRunFromTheContextMenuAndFromItsDropDownMenu) {
    Designer->Verbs = {"Edit...", "Reset"};
    Menus->Choose("Reset");
    Form->ShowMenu(S(FilterBody).x(), S(FilterBody).y());
    Menus->Choose("Edit...");
    // The box's own drop-down menu holds the verbs alone, without the graph's common items.
    Form->ComponentMenu(FilterBox, {10, 10});
    EXPECT_EQ(Menus->GetLog().back().VisibleCaptions(), (std::vector<std::string>{"Edit...", "Reset"}));
    Designer->Verbs.clear();  // a verb the editor no longer offers runs nothing
    // Item 1 is Reset, left in the menu from the last opening. The click comes after the designer
    // has dropped its verbs, so the list below must still hold just two runs.
    Form->ComponentEditorClick(Form->DropDowmMenu->GetItems()->GetItem(1));
    std::vector<std::string> Run;
    for (const std::string& Entry : Designer->Log)
        if (Entry.starts_with("Verb(")) Run.push_back(Entry);
    EXPECT_EQ(Run, (std::vector<std::string>{"Verb(Reset)", "Verb(Edit...)"}));
}

}  // namespace
