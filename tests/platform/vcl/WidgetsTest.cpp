/*
 * Builds controls of the VCL-style layer and checks them from two sides: through the properties
 * and events that program code uses, and through the Qt widget underneath, which the tests inspect
 * and feed with mouse, combo box and drop events. A recurring rule is that a value set from code
 * leaves OnChange silent, while the same change made by user input raises it. Controls come from
 * New and go with Free; freeing an owner also takes the controls created with it as owner, so
 * those tests free just the outermost one.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QTabBar>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/ImgListQt.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ControlsTestSupport.h"

namespace {

TEST(PaintBox, RepaintRunsOnPaintAtOnceIntoTheShownImage) {
    auto* Box = New<TPaintBox>(nullptr);
    Box->SetBounds(0, 0, 30, 20);
    int Paints = 0;
    Box->OnPaint = [&](TObject*) {
        ++Paints;
        // (29, 19) is the last pixel of a 30 by 20 image; it still reads black because nothing is
        // drawn before the fill below.
        EXPECT_EQ(Box->GetCanvas()->GetPixel(29, 19), clBlack);  // sized to the box
        Box->GetCanvas()->GetBrush().SetColor(clBlue);
        Box->GetCanvas()->FillRect({0, 0, 30, 20});
    };
    Box->Repaint();
    EXPECT_EQ(Paints, 1);
    // grab() makes the widget render itself, so the blue must come from the image that Repaint
    // left behind; a second OnPaint call would raise the count checked next.
    EXPECT_EQ(Box->GetWidget()->grab().toImage().pixelColor(15, 10), QColor(Qt::blue));
    EXPECT_EQ(Paints, 1);  // showing does not paint again while the image is current
    Free(Box);
}

TEST(ColorBox, SelectedTakesAnyColourAndOnChangeComesOnlyFromTheUser) {
    auto Dialog = std::make_shared<TScriptedColorDialog>();
    // The presenter is shared by the whole process, so the previous one is kept and put back at
    // the end; otherwise later tests would get this scripted dialog.
    auto Previous = SetColorDialogPresenter(Dialog);
    auto* Box = New<TColorBox>(nullptr);
    Box->SetStyle(cbStandardColors | cbExtendedColors | cbSystemColors | cbCustomColor | cbCustomColors);
    int Changes = 0;
    Box->OnChange = [&](TObject*) { ++Changes; };
    auto* Combo = static_cast<QComboBox*>(Box->GetWidget());

    Box->SetSelected(clRed);
    EXPECT_EQ(Box->GetSelected(), clRed);
    Box->SetSelected(RGB(1, 2, 3));  // not in the list: shown as the custom entry
    EXPECT_EQ(Box->GetSelected(), RGB(1, 2, 3));
    EXPECT_EQ(Combo->currentIndex(), 0);
    EXPECT_EQ(Changes, 0);

    Box->SetSelected(clBlue);
    // Qt emits activated for a user's choice, not for setCurrentIndex. Emitting it by hand leaves
    // the combo's own index where it was, so the new colour has to come from the index passed
    // along.
    Combo->activated(Combo->currentIndex() + 1);  // the user picks the next colour
    EXPECT_EQ(Changes, 1);

    Dialog->Answer(RGB(9, 8, 7));
    // Entry 0 is the custom colour: choosing it opens the dialog, which answers from the script
    // without waiting for anyone.
    Combo->activated(0);
    EXPECT_EQ(Box->GetSelected(), RGB(9, 8, 7));
    EXPECT_EQ(Changes, 2);
    Box->SetSelected(clRed);
    Dialog->Cancel();
    Combo->activated(0);  // cancelled: the previous colour stays, no change
    EXPECT_EQ(Box->GetSelected(), clRed);
    EXPECT_EQ(Changes, 2);
    // The log holds the colour each dialog opened with. That is the last custom colour, not the
    // selected one: the second dialog starts at RGB(9, 8, 7) although clRed was selected by then.
    EXPECT_EQ(Dialog->GetLog(), (std::vector<TColor>{RGB(1, 2, 3), RGB(9, 8, 7)}));
    Free(Box);
    SetColorDialogPresenter(Previous);
}

TEST(TabControl, ChildrenLieOnTheSharedPageAndOnChangeComesOnlyFromTheUser) {
    auto* Tabs = New<TTabControl>(nullptr);
    for (const char* Caption : {"Default", "Selected"})
        Tabs->AddTab(Caption);
    Tabs->SetBounds(0, 0, 308, 243);
    auto* Box = New<TColorBox>(Tabs);
    Box->SetParent(Tabs);
    Box->SetBounds(81, 37, 208, 22);
    Box->SetAnchors(akLeft | akTop | akRight);
    int Changes = 0;
    Tabs->OnChange = [&](TObject*) { ++Changes; };
    Tabs->SetTabIndex(1);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Tabs->GetTabIndex(), 1);
    auto* Bar = Tabs->GetWidget()->findChild<QTabBar*>();
    // The press alone switches the tab; no release is sent.
    SendMouse(Bar, QEvent::MouseButtonPress, Bar->tabRect(0).center());
    EXPECT_EQ(Tabs->GetTabIndex(), 0);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Tabs->GetTab(1), "Selected");
    EXPECT_EQ(Box->GetWidget()->parentWidget(), Tabs->GetClientWidget());
    Tabs->SetWidth(408);
    // Anchored left and right, the box keeps both margins: the tabs grow from 308 to 408, so its
    // width goes from 208 to 308.
    EXPECT_EQ(Box->GetWidth(), 308);
    Free(Tabs);
}

TEST(StatusBar, PanelsHoldTheirTextAndTheBarSitsAtTheBottom) {
    auto* Form = New<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    auto* Bar = New<TStatusBar>(Form);
    Bar->SetParent(Form);
    Bar->AddPanel(70).SetText("120:48");
    Bar->AddPanel(40).SetText("Sine1");
    EXPECT_EQ(Bar->GetPanel(0).GetText(), "120:48");
    EXPECT_EQ(Bar->GetPanel(1).GetWidth(), 40);
    EXPECT_EQ(Bar->GetBoundsRect().Bottom, 200);
    // Two panels make 0 and 1 the valid indexes; one past the end throws.
    EXPECT_THROW(Bar->GetPanel(2), EListError);
    Free(Form);
}

TEST(Label, AcceleratorFocusesItsControlAndForgetsItWhenFreed) {
    auto* Form = New<TForm>(nullptr);
    auto* Label = New<TLabel>(Form);
    auto* Box = New<TColorBox>(Form);
    Label->SetCaption("&Title:");
    Label->SetFocusControl(Box);
    EXPECT_EQ(static_cast<QLabel*>(Label->GetWidget())->buddy(), Box->GetWidget());
    // The box goes before the label that points to it, so the label must drop its pointer or it
    // would be left dangling.
    Free(Box);
    EXPECT_EQ(Label->GetFocusControl(), nullptr);
    Free(Form);
}

TEST(ImageList, MaskColourBecomesTransparentAndWideBitmapsAreCut) {
    auto* List = New<TImageList>(nullptr);
    List->SetSize(2, 2);
    TBitmap Bitmap;
    Bitmap.SetPixelFormat(pf24bit);
    Bitmap.SetSize(4, 2);
    Bitmap.GetCanvas()->GetBrush().SetColor(RGB(1, 1, 1));
    Bitmap.GetCanvas()->FillRect({0, 0, 4, 2});
    Bitmap.GetCanvas()->SetPixel(3, 1, clRed);
    // The 4 by 2 bitmap is cut into two 2 by 2 images, and the result is the index of the first.
    // The red pixel at (3, 1) lands in image 1 at (3 - 2, 1) = (1, 1).
    EXPECT_EQ(List->AddMasked(&Bitmap, RGB(1, 1, 1)), 0);
    ASSERT_EQ(List->GetCount(), 2);
    EXPECT_EQ(qAlpha(List->Impl().Images[1].pixel(0, 0)), 0);
    // QRgb is laid out as alpha, red, green, blue, so this is fully opaque red.
    EXPECT_EQ(List->Impl().Images[1].pixel(1, 1), 0xFFFF0000u);
    EXPECT_FALSE(List->SetDragImage(2, 0, 0));
    EXPECT_TRUE(List->SetDragImage(1, 0, 0));
    TIcon Icon;
    EXPECT_TRUE(List->GetIcon(1, Icon));
    EXPECT_EQ(Icon.GetWidth(), 2);
    Free(List);
}

TEST(Timer, FiresOnlyWhileEnabled) {
    auto* Timer = New<TTimer>(nullptr);
    int Fired = 0;
    Timer->OnTimer = [&](TObject*) { ++Fired; };
    // Fires by direct call, without waiting for an interval. A new timer is already enabled, so
    // this call counts and the one after SetEnabled(false) does not.
    Timer->FireForTest();
    Timer->SetEnabled(false);
    Timer->FireForTest();
    EXPECT_EQ(Fired, 1);
    Free(Timer);
}

// A drag object that counts its own end.
class TCountedDragObject : public TDragControlObjectEx {
public:
    TCountedDragObject(TControl* AControl, int& AFreed) : TDragControlObjectEx(AControl), FFreed(AFreed) {}
    ~TCountedDragObject() override { ++FFreed; }

private:
    // A reference to the test's counter, which must outlive the object because the destructor
    // writes to it.
    int& FFreed;
};

TEST(DragAndDrop, QtDragEventsReachTheTargetAndTheSelfFreeingObjectGoesAtTheEnd) {
    auto* Target = New<TPanel>(nullptr);
    Target->SetBounds(0, 0, 50, 50);
    int Freed = 0;
    // Created with plain new and not freed by the test: EndDrag below destroys it.
    auto* Source = new TCountedDragObject(nullptr, Freed);
    std::vector<std::string> Log;
    Target->OnDragOver = [&](TObject*, TObject* ASource, int X, int Y, TDragState, bool& AAccept) {
        AAccept = ASource == Source;
        Log.push_back("over " + std::to_string(X) + "," + std::to_string(Y));
    };
    Target->OnDragDrop = [&](TObject*, TObject* ASource, int X, int Y) {
        EXPECT_EQ(ASource, Source);
        Log.push_back("drop " + std::to_string(X) + "," + std::to_string(Y));
    };
    // The test owns the mime data, since Qt's drag events just point to it. It outlives the drag
    // object, which the check after EndDrag relies on.
    std::unique_ptr<QMimeData> Data(MakeDragMimeData(Source));
    QDragEnterEvent Enter(QPoint(5, 6), Qt::CopyAction, Data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target->GetWidget(), &Enter);
    EXPECT_TRUE(Enter.isAccepted());
    QDropEvent Drop(QPointF(7, 8), Qt::CopyAction, Data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target->GetWidget(), &Drop);
    EXPECT_EQ(Log, (std::vector<std::string>{"over 5,6", "drop 7,8"}));

    QMimeData Foreign;
    Foreign.setText("not a drag object");
    QDragEnterEvent Other(QPoint(5, 6), Qt::CopyAction, &Foreign, Qt::LeftButton, Qt::NoModifier);
    // Data that carries no drag object is refused before OnDragOver is called, so the log keeps
    // its two entries.
    QCoreApplication::sendEvent(Target->GetWidget(), &Other);
    EXPECT_FALSE(Other.isAccepted());
    EXPECT_EQ(Log.size(), 2u);

    EndDrag(Source);
    EXPECT_EQ(Freed, 1);
    // The data still exists but must no longer hand out the destroyed object.
    EXPECT_EQ(DragObjectOfMimeData(Data.get()), nullptr);
    Free(Target);
}

TEST(Application, IdleHandlersRunAfterInputAndCanBeRemoved) {
    int Runs = 0;
    // The handler captures a local by reference and Application outlives this test, so it must be
    // removed before the test returns.
    const int Id = Application->AddIdleHandler([&] { ++Runs; });
    auto* Control = New<TPanel>(nullptr);
    // The mouse event is delivered directly and does not run idle handlers; ProcessMessages does.
    SendMouse(Control, QEvent::MouseButtonPress, {1, 1});
    EXPECT_EQ(Runs, 0);
    Application->ProcessMessages();
    EXPECT_EQ(Runs, 1);
    Application->RemoveIdleHandler(Id);
    Application->RunIdle();
    EXPECT_EQ(Runs, 1);
    Free(Control);
}

}  // namespace

namespace {

TEST(TextThatFits, LabelsTakeTheirCaptionsSizeAndTheLastStatusPanelTheRestOfTheBar) {
    auto* Form = New<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    auto* Label = New<TLabel>(Form);
    Label->SetParent(Form);
    Label->SetBounds(16, 208, 60, 13);
    Label->SetCaption("Ne&sted text:");
    auto* Box = New<TColorBox>(Form);
    Label->SetFocusControl(Box);
    const QFontMetrics Metrics(Label->GetWidget()->font());
    // The ampersand marks the shortcut letter and is not drawn, so the width is measured against
    // the text without it.
    EXPECT_GE(Label->GetWidth(), Metrics.horizontalAdvance("Nested text:"));
    EXPECT_GE(Label->GetHeight(), Metrics.height());
    EXPECT_EQ(Label->GetLeft(), 16);
    Label->SetAutoSize(false);
    Label->SetWidth(20);
    // With auto size off, a new caption must leave the width at 20.
    Label->SetCaption("Nested");
    EXPECT_EQ(Label->GetWidth(), 20);

    auto* Bar = New<TStatusBar>(Form);
    Bar->SetParent(Form);
    Bar->AddPanel(70);
    Bar->AddPanel(40).SetText("Link: Equalizer.Bands[2].Output");
    // Each panel's label is found by its object name, which is the panel's index.
    const auto* Last = Bar->GetWidget()->findChild<QLabel*>("1");
    ASSERT_NE(Last, nullptr);
    // QRect::right() is left + width - 1, hence the + 1 to get the edge. The last panel ignores
    // its own width of 40 and reaches to 2 pixels before the end of the bar: 298 here, 398 once
    // the form is 400 wide.
    EXPECT_EQ(Last->geometry().right() + 1, 300 - 2);
    Form->SetWidth(400);
    EXPECT_EQ(Last->geometry().right() + 1, 400 - 2);
    Free(Form);
}

}  // namespace
