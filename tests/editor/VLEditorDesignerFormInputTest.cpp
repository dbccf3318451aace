#include <gtest/gtest.h>

#include <cmath>

#include "editor/VLEDragComponent.h"
#include "editor/VLEditorToolFormUnit.h"
#include "graph/VLEditorGraphComponentFixture.h"
#include "graph/VLEditorGraphPinLists.h"
#include "platform/vcl/ExtCtrls.h"
#include "support/ControlsTestSupport.h"

namespace {

// The real tool form with its drawing form on a graph of real component boxes, driven by
// synthetic Qt events sent to the drawing form's widget. Points are given in graph pixels and
// sent in surface pixels at the graph's zoom.
class FormInput : public TVLEComponentFixture {
protected:
    void SetUp() override {
        TVLEComponentFixture::SetUp();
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
    QPoint S(TPoint AGraph) const {
        const float Zoom = Graph->GetZoom();
        return {static_cast<int>(std::lround(AGraph.X * Zoom)),
                static_cast<int>(std::lround(AGraph.Y * Zoom))};
    }
    void Mouse(QEvent::Type AType, TPoint AGraph, Qt::MouseButton AButton = Qt::LeftButton,
               Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
        SendMouse(Form, AType, S(AGraph), AButton, AModifiers);
    }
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
    void Click(TPoint AAt, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) { Drag(AAt, AAt, AModifiers); }
    void DoubleClick(TPoint AAt) {
        Click(AAt);
        Mouse(QEvent::MouseButtonDblClick, AAt);
        Mouse(QEvent::MouseButtonRelease, AAt);
    }
    TPoint Centre(const std::string& APin, TVLEComponent* ABox) {
        TVLEPinProxyPoint* Point = PointOf(ABox, APin);
        return {Point->GetAbsoluteX(), Point->GetAbsoluteY()};
    }
    std::vector<TVLESelectableObject*> Selection() {
        std::vector<TVLESelectableObject*> Result;
        for (int32_t I = 0; I < Graph->FSelectedObjects->GetCount(); ++I)
            Result.push_back(Graph->FSelectedObjects->GetItem(I));
        return Result;
    }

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
    for (float Zoom : {0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(Zoom);
        Graph->SetZoom(Zoom);
        Place();
        // (30, 20) graph pixels: (94, 84) snaps to (96, 80).
        Drag(FilterBody, {FilterBody.X + 30, FilterBody.Y + 20});
        EXPECT_EQ(FilterBox->GetPosition(), (TPoint{96, 80}));
        EXPECT_EQ(Selection(), std::vector<TVLESelectableObject*>{FilterBox});
        EXPECT_EQ(Designer->Selection, std::vector<TPersistent*>{Filter});
        // Shift adds the panel; a press on empty space clears both.
        Click({300, 80}, Qt::ShiftModifier);
        EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{FilterBox, PanelBox}));
        Click({1000, 600});
        EXPECT_TRUE(Selection().empty());
    }
}

TEST_F(FormInput, DraggingOrClickingFromPinToPinConnectsThem) {
    TVLEComponent* Second = ShowAt(NewFilter("Filter2"), {448, 64});
    for (float Zoom : {0.5f, 1.0f}) {
        SCOPED_TRACE(Zoom);
        Graph->SetZoom(Zoom);
        TVLEPinProxyPoint* Output = PointOf(PanelBox, "Outputs.Pin0");
        TVLEPinProxyPoint* Input = PointOf(Second, "In");
        Input->Disconnect();
        Drag(Centre("Outputs.Pin0", PanelBox), Centre("In", Second));
        EXPECT_TRUE(Input->IsConnected());
        EXPECT_TRUE(Output->IsConnected());
        EXPECT_NE(Graph->FLinksList->GetLink(Output, Input), nullptr);
        EXPECT_FALSE(Graph->InConnecting());

        // Click one pin, then the other.
        Input->Disconnect();
        Click(Centre("Outputs.Pin0", PanelBox));
        EXPECT_TRUE(Graph->InConnecting());
        Click(Centre("In", Second));
        EXPECT_TRUE(Input->IsConnected());
        EXPECT_FALSE(Graph->InConnecting());
    }
    EXPECT_NE(std::find(Designer->Log.begin(), Designer->Log.end(), "Modified"), Designer->Log.end());
}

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
        Graph->Unselect();
        SendKey(Case.Target, Qt::Key_Right);  // nothing selected: nothing moves
        EXPECT_EQ(FilterBox->GetPosition(), (TPoint{64, 64}));
        Click(FilterBody);
        SendKey(Case.Target, Qt::Key_Right);
        SendKey(Case.Target, Qt::Key_Down);
        SendKey(Case.Target, Qt::Key_Down);
        SendKey(Case.Target, Qt::Key_Left);
        SendKey(Case.Target, Qt::Key_Up);
        EXPECT_EQ(FilterBox->GetPosition(), (TPoint{64, 80}));

        Graph->BeginLink(PointOf(FilterBox, "In"));
        SendKey(Case.Target, Qt::Key_Escape, "\x1b");
        EXPECT_FALSE(Graph->InConnecting());
    }
}

TEST_F(FormInput, TheRightButtonOpensTheMenuWhoseCommandsActOnTheGraph) {
    Menus->Choose("SelectAll1");
    Mouse(QEvent::MouseButtonPress, {1000, 600}, Qt::RightButton);
    ASSERT_EQ(Menus->GetLog().size(), 1u);
    EXPECT_EQ(Selection(), (std::vector<TVLESelectableObject*>{FilterBox, PanelBox}));

    Click(Centre("In", FilterBox));
    ASSERT_TRUE(Graph->InConnecting());
    Menus->Choose("CancelConnectionItem");
    Mouse(QEvent::MouseButtonPress, {1000, 600}, Qt::RightButton);
    EXPECT_FALSE(Graph->InConnecting());

    // A handler of the editor's press may take it over.
    Form->OnEditorMouseDown = [](TObject*, int32_t, int32_t, int32_t, int32_t, bool& AHandled) {
        AHandled = true;
    };
    Mouse(QEvent::MouseButtonPress, {1000, 600}, Qt::RightButton);
    EXPECT_EQ(Menus->GetLog().size(), 2u);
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
        Edits();
        DoubleClick(Centre("In", FilterBox));
        EXPECT_FALSE(Graph->InConnecting());  // the first click's connection is ended
        DoubleClick(FilterBody);
        EXPECT_EQ(Edits(), (std::vector<std::string>{"EditPin(In)", "ComponentEditorExecute(Filter1)"}));
    }
    // While another pin's connection is in progress a double click does nothing.
    Click(Centre("Outputs.Pin0", PanelBox));
    DoubleClick(Centre("Out", FilterBox));
    EXPECT_TRUE(Edits().empty());
    EXPECT_TRUE(Graph->InConnecting());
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
    EXPECT_EQ(Form->GetOverRectObjectRect(), Graph->GetOverRectObjectRect());

    // Over the resize button of the panel's outputs, drawn while the side is hovered: the
    // vertical sizing cursor.
    Mouse(QEvent::MouseMove, {312, 154});
    Form->GetWidget()->grab();
    TVLEPinListProxySide* Side = PanelBox->FInnerObjects->FPinLists->Find(&Panel->Outputs)->FRightSide.get();
    const TPoint Origin = PanelBox->GetAbsolutePosition();
    const TPoint Button{Origin.X + Side->FButton->FPosition.X + 8, Origin.Y + Side->FButton->FPosition.Y + 8};
    Mouse(QEvent::MouseMove, Button);
    Mouse(QEvent::MouseMove, Button);  // the cursor is chosen before the move is handled
    EXPECT_EQ(Form->GetShownCursor(), crSizeNS);
    Mouse(QEvent::MouseMove, {1000, 600});
    Mouse(QEvent::MouseMove, {1000, 600});
    EXPECT_EQ(Form->GetShownCursor(), crDefault);
    EXPECT_EQ(Tool->StatusBar->GetPanel(1).GetText(), "");
}

TEST_F(FormInput, ADropOfAPaletteComponentCreatesItAtTheDropPoint) {
    TVLTestFilter* Made = nullptr;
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

}  // namespace
