/*
 * Drives controls, forms and popup menus with synthetic Qt events and posted messages, and checks
 * which handlers run, in what order and with what values. A recording control adds a line to its
 * log for each handler reached, so comparing whole logs also catches missing and surplus calls.
 * Input sent by the helpers takes effect at once, while posted messages and repaints wait until
 * the test lets Qt process its events. Ownership, layout, capture, cursor and painting are read
 * from the controls and their Qt widgets.
 */
#include <gtest/gtest.h>
#include <QPointer>

#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Win32.h"
#include "support/ControlsTestSupport.h"

namespace {

// Records the handlers that the class library's message handling reaches.
class TRecordingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<std::string> Log;
    // crDefault leaves the choice to the base class; another value makes WMSetCursor show that
    // cursor itself.
    TCursor CursorToShow = crDefault;
    int Paints = 0;
    bool InvalidateInPaint = false;

protected:
    void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) override {
        Log.push_back("down " + std::to_string(AButton) + ((AShift & ssDouble) ? " double" : "") + " " +
                      std::to_string(X) + "," + std::to_string(Y));
        // Only MouseDown and KeyDown pass on to the base class. DblClick and KeyPress end at the
        // log entry.
        TCustomControl::MouseDown(AButton, AShift, X, Y);
    }
    void DblClick() override { Log.push_back("dblclick"); }
    void KeyDown(uint16_t& AKey, TShiftState AShift) override {
        Log.push_back("key " + std::to_string(AKey));
        TCustomControl::KeyDown(AKey, AShift);
    }
    void KeyPress(char& AKey) override { Log.push_back("char " + std::to_string(static_cast<int>(AKey))); }
    bool WMSetCursor() override {
        if (CursorToShow == crDefault) return TCustomControl::WMSetCursor();
        ShowCursor(CursorToShow);
        // True reports that the cursor has been chosen, so the control's own one is not applied
        // over it.
        return true;
    }
    // Messages are recorded and go no further. The mouse and key tests find no "message" entries,
    // so Qt input does not come through here.
    void WndProc(TMessage& AMessage) override { Log.push_back("message " + std::to_string(AMessage.Msg)); }
    void Paint() override {
        ++Paints;
        // Limited to the first paint; asking again in each one would keep the control repainting
        // without end.
        if (InvalidateInPaint && Paints == 1) Invalidate();
        GetCanvas()->GetBrush().SetColor(clRed);
        // Covers only the top left corner, so the rest of the control shows what the background
        // was erased with.
        GetCanvas()->FillRect({0, 0, 5, 5});
    }
};

TEST(Controls, WindowedControlFreesItsChildrenAndTheirWidgets) {
    auto* Form = New<TForm>(nullptr);
    auto* Panel = New<TPanel>(Form);
    Panel->SetParent(Form);
    auto* Label = New<TLabel>(nullptr);  // no owner: only its parent frees it
    Label->SetParent(Panel);
    // A QPointer turns null when its widget is destroyed, so it can be asked after the control is
    // gone.
    QPointer<QWidget> LabelWidget = Label->GetWidget();
    EXPECT_EQ(LabelWidget->parentWidget(), Panel->GetWidget());

    auto* Other = New<TLabel>(Form);
    Other->SetParent(Panel);
    Free(Other);  // freeing a child takes it out of its parent
    // Only Label is left. A freed child that stayed in the list would be freed a second time with
    // the panel.
    EXPECT_EQ(Panel->GetControlCount(), 1);

    // The form frees the panel, and the panel frees Label as its parent, although nobody owns
    // Label.
    Free(Form);
    EXPECT_TRUE(LabelWidget.isNull());
}

TEST(Controls, AlignLaysOutTopBottomLeftThenClientAndAnchorsFollowTheParent) {
    auto* Form = New<TForm>(nullptr);
    Form->SetBounds(0, 0, 200, 100);
    // Only one of the two sizes matters for an aligned panel: the height for top and bottom, the
    // width for left. The sizes of 1 are stretched by the layout, which runs once the parent is
    // set.
    auto Make = [Form](TAlign AAlign, int W, int H) {
        auto* C = New<TPanel>(Form);
        C->SetBounds(0, 0, W, H);
        C->SetAlign(AAlign);
        C->SetParent(Form);
        return C;
    };
    // Made in an order that differs from the order they are laid out in.
    TPanel* Client = Make(alClient, 1, 1);
    TPanel* Left = Make(alLeft, 25, 1);
    TPanel* Bottom = Make(alBottom, 1, 19);
    TPanel* Top = Make(alTop, 1, 24);
    auto* Anchored = New<TPanel>(Form);
    Anchored->SetParent(Form);
    Anchored->SetBounds(80, 40, 100, 10);
    // Anchoring to both sides keeps both distances: 80 on the left and 200 - 180 = 20 on the
    // right. At a form width of 300 the right edge moves to 280 and the panel grows from 100 to
    // 200.
    Anchored->SetAnchors(akLeft | akTop | akRight);

    // Top takes 24 rows and bottom 19, so bottom starts at 100 - 19 = 81. Left gets the rows from
    // 24 to 81, and the client panel what remains from column 25 on.
    EXPECT_EQ(Top->GetBoundsRect(), (TRect{0, 0, 200, 24}));
    EXPECT_EQ(Bottom->GetBoundsRect(), (TRect{0, 81, 200, 100}));
    EXPECT_EQ(Left->GetBoundsRect(), (TRect{0, 24, 25, 81}));
    EXPECT_EQ(Client->GetBoundsRect(), (TRect{25, 24, 200, 81}));

    Form->SetBounds(0, 0, 300, 120);
    EXPECT_EQ(Client->GetBoundsRect(), (TRect{25, 24, 300, 101}));
    EXPECT_EQ(Anchored->GetBoundsRect(), (TRect{80, 40, 280, 50}));

    Top->Hide();
    // A hidden panel gives up its space, so the left one moves up by the 24 rows.
    EXPECT_EQ(Left->GetTop(), 0);
    Free(Form);
}

TEST(Controls, MouseAndKeysReachTheHandlersInClassLibraryOrder) {
    auto* Control = New<TRecordingControl>(nullptr);
    Control->SetBounds(0, 0, 50, 50);
    SendMouse(Control, QEvent::MouseButtonPress, {3, 4});
    SendMouse(Control, QEvent::MouseButtonRelease, {3, 4});
    // One Qt double-click gives two entries: DblClick first, then MouseDown with ssDouble. The
    // release before it leaves none.
    SendMouse(Control, QEvent::MouseButtonDblClick, {3, 4});
    SendMouse(Control, QEvent::MouseButtonPress, {7, 8}, Qt::RightButton);
    // An arrow key carries no text and so reaches KeyDown only. Escape brings the character 27
    // along and reaches KeyPress too.
    SendKey(Control->GetWidget(), Qt::Key_Left);
    SendKey(Control->GetWidget(), Qt::Key_Escape, "\x1b");
    EXPECT_EQ(Control->Log, (std::vector<std::string>{"down 0 3,4", "dblclick", "down 0 double 3,4",
                                                      "down 1 7,8", "key 37", "key 27", "char 27"}));
    Free(Control);
}

TEST(Controls, AKeyPreviewFormSeesItsControlsKeysFirstAndMayDiscardThem) {
    auto* Form = New<TForm>(nullptr);
    auto* Child = New<TRecordingControl>(Form);
    Child->SetParent(Form);
    std::vector<std::string> Log;
    Form->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
        Log.push_back("form key " + std::to_string(AKey));
        // Zeroing the key, passed by reference, keeps it from the focused control.
        if (AKey == VK_DOWN) AKey = 0;
    };
    Form->OnKeyPress = [&](TObject*, char& AKey) {
        Log.push_back("form char " + std::to_string(static_cast<int>(AKey)));
        AKey = 0;
    };
    SendKey(Child->GetWidget(), Qt::Key_Left);  // without key preview the form hears nothing
    Form->SetKeyPreview(true);
    SendKey(Child->GetWidget(), Qt::Key_Left);
    SendKey(Child->GetWidget(), Qt::Key_Down);
    SendKey(Child->GetWidget(), Qt::Key_Escape, "\x1b");
    EXPECT_EQ(Log, (std::vector<std::string>{"form key 37", "form key 40", "form key 27", "form char 27"}));
    // Left arrives twice, before and after the preview is switched on. Down and the character of
    // Escape are missing because the form zeroed them; Escape's key itself was let through.
    EXPECT_EQ(Child->Log, (std::vector<std::string>{"key 37", "key 37", "key 27"}));
    Free(Form);
}

TEST(Controls, ACapturedMouseIsReleasedWithTheButtonAndMovesCanBeReplayed) {
    auto* Control = New<TRecordingControl>(nullptr);
    std::vector<TPoint> Moves;
    Control->OnMouseMove = [&](TObject*, TShiftState, int X, int Y) { Moves.push_back({X, Y}); };
    Control->SetMouseCapture(true);
    EXPECT_TRUE(Control->GetMouseCapture());
    // A point outside the control is handled like any other.
    Control->PerformMouseMove(0, -20, 300);
    // The coordinates arrive unclipped, negative ones included.
    EXPECT_EQ(Moves, (std::vector<TPoint>{{-20, 300}}));
    // The release alone ends the capture; no press has to come before it.
    SendMouse(Control, QEvent::MouseButtonRelease, {3, 4});
    EXPECT_FALSE(Control->GetMouseCapture());
    // A control freed while capturing leaves no capture behind.
    Control->SetMouseCapture(true);
    Free(Control);
    // The mouse grabber is shared by the whole application, so a grab left behind would outlive
    // this test.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(Controls, UnhandledWheelGoesToTheParentAndHandledStops) {
    auto* Form = New<TForm>(nullptr);
    Form->SetBounds(0, 0, 100, 100);
    auto* Child = New<TRecordingControl>(Form);
    Child->SetParent(Form);
    Child->SetBounds(10, 10, 50, 50);
    std::vector<std::string> Log;
    Form->OnMouseWheelDown = [&](TObject*, TShiftState AShift, const TPoint&, bool& AHandled) {
        Log.push_back((AShift & ssCtrl) ? "form down ctrl" : "form down");
        AHandled = true;
    };
    // A negative step is wheel down. The child has no handler yet, so the event goes on to the
    // form, with the Ctrl state intact.
    SendWheel(Child->GetWidget(), {5, 5}, -1, Qt::ControlModifier);
    Child->OnMouseWheelDown = [&](TObject*, TShiftState, const TPoint&, bool& AHandled) {
        Log.push_back("child down");
        AHandled = true;
    };
    // The child now reports the event as handled, so the form's handler must stay silent.
    SendWheel(Child->GetWidget(), {5, 5}, -1);
    SendWheel(Child->GetWidget(), {5, 5}, 1);  // nobody handles wheel up
    EXPECT_EQ(Log, (std::vector<std::string>{"form down ctrl", "child down"}));
    Free(Form);
}

TEST(Controls, SetCursorHandlerChoosesTheCursorAndTheControlsOwnIsTheDefault) {
    auto* Control = New<TRecordingControl>(nullptr);
    Control->SetBounds(0, 0, 50, 50);
    Control->SetCursor(crSizeWE);
    // The cursor is chosen on a mouse move, so a move has to follow each change before the result
    // can be read.
    SendMouse(Control, QEvent::MouseMove, {1, 1});
    EXPECT_EQ(Control->GetShownCursor(), crSizeWE);
    Control->CursorToShow = crSizeAll;
    SendMouse(Control, QEvent::MouseMove, {2, 2});
    EXPECT_EQ(Control->GetShownCursor(), crSizeAll);
    EXPECT_EQ(Control->GetWidget()->cursor().shape(), Qt::SizeAllCursor);
    Free(Control);
}

TEST(Controls, PostedMessagesReachTheHandlerUntilTheControlIsFreed) {
    auto* Control = New<TRecordingControl>(nullptr);
    // Taken while the control lives, because the checks after Free need the value of a handle that
    // is no longer valid.
    const HWND Handle = Control->GetHandle();
    EXPECT_TRUE(PostMessage(Handle, WM_APP + 100, 0, 0));
    EXPECT_TRUE(Control->Log.empty());  // posted, not sent
    QCoreApplication::sendPostedEvents();
    // WM_APP is 0x8000, or 32768, so adding 100 gives 32868.
    EXPECT_EQ(Control->Log, (std::vector<std::string>{"message 32868"}));
    // Perform calls the handler directly, so its entry is there without any events being
    // processed.
    Control->Perform(WM_APP + 1, 0, 0);
    EXPECT_EQ(Control->Log.back(), "message 32769");
    Free(Control);
    EXPECT_FALSE(IsWindow(Handle));
    EXPECT_FALSE(PostMessage(Handle, WM_APP + 100, 0, 0));
}

TEST(Controls, PaintDrawsThroughTheCanvasAndAnInvalidationDuringItPaintsAgain) {
    auto* Form = New<TForm>(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 40, 40);
    auto* Control = New<TRecordingControl>(Form);
    Control->SetParent(Form);
    Control->SetBounds(0, 0, 20, 20);
    Control->SetColor(clWhite);
    // Set before Show, because the very first paint has to be the one that invalidates.
    Control->InvalidateInPaint = true;
    Form->Show();
    // A repaint asked for during a paint is queued for later, so a single round might end before
    // it.
    for (int I = 0; I < 5; ++I)
        QCoreApplication::processEvents();
    // Read before the grab below, which renders the widget and would raise the count itself.
    const int Paints = Control->Paints;
    EXPECT_GE(Paints, 2);  // the window's first paint and the one asked for during it
    const QImage Shot = Control->GetWidget()->grab().toImage();
    // (2, 2) lies inside the 5 by 5 red square and (10, 10) outside it.
    EXPECT_EQ(Shot.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(Shot.pixelColor(10, 10), QColor(Qt::white));  // erased with Color
    Free(Form);
}

}  // namespace

namespace {

TEST(Controls, PopupMenusTakeTheirShortcutsWhileTheirControlHasTheFocus) {
    auto* Form = New<TForm>(nullptr);
    auto* Focused = New<TRecordingControl>(Form);  // holds the focus, as a tool form does
    Focused->SetParent(Form);
    auto* Inner = New<TRecordingControl>(Form);  // the control with the menu, inside it
    Inner->SetParent(Focused);
    auto* Menu = New<TPopupMenu>(Form);
    Inner->SetPopupMenu(Menu);
    std::vector<std::string> Clicks;
    const auto Add = [&](const char* AName, TShortCut AShortCut, bool AVisible, bool AEnabled) {
        auto* Item = New<TMenuItem>(Menu);
        Item->SetCaption(AName);
        Item->SetShortCut(AShortCut);
        Item->SetVisible(AVisible);
        Item->SetEnabled(AEnabled);
        // The handler runs long after Add has returned, so it keeps its own copy of the name
        // pointer, which points to a literal; a reference to the parameter would dangle.
        Item->OnClick = [&Clicks, AName](TObject*) { Clicks.push_back(AName); };
        Menu->GetItems()->Add(Item);
    };
    Add("Grid", ShortCut('G', ssCtrl), true, true);
    Add("Delete", ShortCut(VK_DELETE, 0), false, true);  // hidden items act too
    Add("Off", ShortCut('H', ssCtrl), true, false);      // disabled ones do not
    // The keys go to the outer control, while the menu belongs to the one inside it, so the search
    // for a shortcut must look into child controls.
    SendKey(Focused->GetWidget(), Qt::Key_G, "\x07", Qt::ControlModifier);
    SendKey(Focused->GetWidget(), Qt::Key_Delete);
    // The item for Ctrl+H is disabled, so the control receives the key as usual: "key 72" and then
    // "char 8".
    SendKey(Focused->GetWidget(), Qt::Key_H, "\x08", Qt::ControlModifier);
    SendKey(Focused->GetWidget(), Qt::Key_G);  // without Ctrl: a key for the control
    EXPECT_EQ(Clicks, (std::vector<std::string>{"Grid", "Delete"}));
    // A key a menu took goes no further.
    EXPECT_EQ(Focused->Log, (std::vector<std::string>{"key 72", "char 8", "key 71"}));
    Free(Form);
}

}  // namespace
