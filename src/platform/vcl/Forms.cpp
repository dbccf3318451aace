/*
 * Gives forms, frames and the scroll box their Qt widgets, and runs the event loop with its idle
 * handlers. In the scroll box a bar action becomes a WM_HSCROLL or WM_VSCROLL message, the message
 * sets the bar's value, and Qt's answer to the new value moves the children. Child bounds and
 * viewport size feed back into the bar ranges, with FInScroll and FInUpdateRange guarding against
 * re-entry. Input events arm one zero-delay timer, whose RunIdle calls the registered handlers.
 */
#include "platform/vcl/Forms.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/HandlersQt.h"

VL_CLASS(TControl, TComponent) VL_END_CLASS VL_CLASS(TWinControl, TControl)
VL_END_CLASS
VL_CLASS(TCustomControl, TWinControl) VL_END_CLASS VL_CLASS(TForm, TCustomControl)
VL_END_CLASS
VL_CLASS(TFrame, TWinControl) VL_END_CLASS VL_CLASS(TDockableForm, TForm)
VL_END_CLASS

TForm::TForm(TComponent* AOwner) : TForm(AOwner, new TControlWidget<QWidget>()) {}

TForm::TForm(TComponent* AOwner, QWidget* AWidget) : TCustomControl(AOwner, AWidget) {
    SetVisible(false);
}

void TForm::AfterConstruction() {
    TCustomControl::AfterConstruction();
    if (OnCreate) OnCreate(this);
}

void TForm::SetCaption(const std::string& AValue) {
    FCaption = AValue;
    GetWidget()->setWindowTitle(QString::fromStdString(AValue));
}

void TForm::SetBorderStyle(TFormBorderStyle AValue) {
    FBorderStyle = AValue;
    GetWidget()->setWindowFlag(Qt::FramelessWindowHint, AValue == bsNone);
    // Qt hides a widget when its window flags change, so visibility has to be applied again, or an
    // open form would vanish on a change of style.
    ApplyVisibility();
}

void TForm::Paint() {
    if (OnPaint) OnPaint(this);
}

TFrame::TFrame(TComponent* AOwner) : TWinControl(AOwner, new TControlWidget<QWidget>()) {}

TDockableForm::TDockableForm(TComponent* AOwner) : TForm(AOwner) {
    GetWidget()->setWindowFlag(Qt::Tool, true);
}

// The scroll box's widget: scrolling moves the children, the viewport's size is the client size,
// and the wheel is left to the parent.
class TScrollBoxWidget : public TControlWidget<QAbstractScrollArea, true> {
public:
    explicit TScrollBoxWidget(TScrollBox* ABox) : FBox(ABox) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        viewport()->setMouseTracking(true);
    }
    void Detach() { FBox = nullptr; }

protected:
    void scrollContentsBy(int ADX, int ADY) override {
        if (FBox) FBox->ScrollContentsBy(ADX, ADY);
    }
    bool viewportEvent(QEvent* AEvent) override {
        // The viewport's wheel goes to the box's control, which offers it to its parents.
        if (AEvent->type() == QEvent::Wheel)
            return Control && TControlEvents::Dispatch(Control, this, AEvent);
        if (AEvent->type() == QEvent::Resize && FBox) FBox->ViewportResized();
        return QAbstractScrollArea::viewportEvent(AEvent);
    }

private:
    TScrollBox* FBox;
};

namespace {

// AWidget must be a scroll box's widget: the cast is unchecked.
QScrollBar* BarOf(QWidget* AWidget, bool AVertical) {
    auto* Area = static_cast<QAbstractScrollArea*>(AWidget);
    return AVertical ? Area->verticalScrollBar() : Area->horizontalScrollBar();
}

int ScrollCodeOf(int AAction) {
    switch (AAction) {
        case QAbstractSlider::SliderSingleStepSub:
            return SB_LINEUP;
        case QAbstractSlider::SliderSingleStepAdd:
            return SB_LINEDOWN;
        case QAbstractSlider::SliderPageStepSub:
            return SB_PAGEUP;
        case QAbstractSlider::SliderPageStepAdd:
            return SB_PAGEDOWN;
        case QAbstractSlider::SliderToMinimum:
            return SB_TOP;
        case QAbstractSlider::SliderToMaximum:
            return SB_BOTTOM;
        default:
            // SliderMove, a drag of the thumb, lands here.
            return SB_THUMBTRACK;
    }
}

}  // namespace

int TControlScrollBar::GetPosition() const {
    return BarOf(FBox.GetWidget(), FVertical)->value();
}

void TControlScrollBar::SetPosition(int AValue) {
    // The clamp needs a maximum of at least 0, which UpdateRange keeps. With a maximum of 100, 130
    // becomes 100 and -5 becomes 0. A changed value makes Qt call scrollContentsBy, which moves
    // the children.
    BarOf(FBox.GetWidget(), FVertical)->setValue(std::clamp(AValue, 0, GetMaxPosition()));
}

int TControlScrollBar::GetRange() const {
    return FVertical ? FBox.FExtentY : FBox.FExtentX;
}

int TControlScrollBar::GetMaxPosition() const {
    return BarOf(FBox.GetWidget(), FVertical)->maximum();
}

void TControlScrollBar::SetIncrement(int AValue) {
    FIncrement = AValue;
    BarOf(FBox.GetWidget(), FVertical)->setSingleStep(AValue);
}

bool TControlScrollBar::GetTracking() const {
    return BarOf(FBox.GetWidget(), FVertical)->hasTracking();
}

void TControlScrollBar::SetTracking(bool AValue) {
    BarOf(FBox.GetWidget(), FVertical)->setTracking(AValue);
}

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner, new TScrollBoxWidget(this)) {
    SetColor(clBtnFace);
    for (bool Vertical : {false, true}) {
        QScrollBar* Bar = BarOf(GetWidget(), Vertical);
        Bar->setSingleStep(Vertical ? FVertScrollBar.GetIncrement() : FHorzScrollBar.GetIncrement());
        const UINT Msg = Vertical ? WM_VSCROLL : WM_HSCROLL;
        // Qt emits actionTriggered after moving the slider position but before changing the value,
        // so Scroll still finds the old value to step from. Actions that arrive while children are
        // being moved raise no message.
        QObject::connect(Bar, &QAbstractSlider::actionTriggered, GetWidget(), [this, Msg](int AAction) {
            if (!FInScroll) Perform(Msg, static_cast<WPARAM>(ScrollCodeOf(AAction)), 0);
        });
        // Scroll ignores SB_ENDSCROLL; the message tells overrides of WMHScroll and WMVScroll that
        // the drag is over.
        QObject::connect(Bar, &QAbstractSlider::sliderReleased, GetWidget(),
                         [this, Msg] { Perform(Msg, SB_ENDSCROLL, 0); });
    }
}

// The widget still exists here and may call back later, so its pointer to the box is cleared and
// the bar lambdas, which capture this, are disconnected.
TScrollBox::~TScrollBox() {
    static_cast<TScrollBoxWidget*>(GetWidget())->Detach();
    for (bool Vertical : {false, true})
        QObject::disconnect(BarOf(GetWidget(), Vertical), nullptr, GetWidget(), nullptr);
}

QWidget* TScrollBox::GetClientWidget() const {
    return static_cast<QAbstractScrollArea*>(GetWidget())->viewport();
}

void TScrollBox::WndProc(TMessage& AMessage) {
    if (AMessage.Msg == WM_HSCROLL)
        WMHScroll(static_cast<int>(AMessage.WParam));
    else if (AMessage.Msg == WM_VSCROLL)
        WMVScroll(static_cast<int>(AMessage.WParam));
    else
        TWinControl::WndProc(AMessage);
}

void TScrollBox::WMHScroll(int ACode) {
    Scroll(FHorzScrollBar, ACode);
}

void TScrollBox::WMVScroll(int ACode) {
    Scroll(FVertScrollBar, ACode);
}

// ABar is told apart by address, so it must be one of the box's two members. At value 40 with
// increment 8, SB_LINEDOWN sets both value and slider position to 48; Qt then applies that slider
// position, so the step is not taken twice.
void TScrollBox::Scroll(TControlScrollBar& ABar, int ACode) {
    QScrollBar* Bar = BarOf(GetWidget(), &ABar == &FVertScrollBar);
    const int Position = Bar->value();
    switch (ACode) {
        case SB_LINEUP:
            ABar.SetPosition(Position - ABar.GetIncrement());
            break;
        case SB_LINEDOWN:
            ABar.SetPosition(Position + ABar.GetIncrement());
            break;
        case SB_PAGEUP:
            ABar.SetPosition(Position - Bar->pageStep());
            break;
        case SB_PAGEDOWN:
            ABar.SetPosition(Position + Bar->pageStep());
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            ABar.SetPosition(Bar->sliderPosition());
            break;
        case SB_TOP:
            ABar.SetPosition(0);
            break;
        case SB_BOTTOM:
            ABar.SetPosition(ABar.GetMaxPosition());
            break;
        default:
            break;
    }
}

void TScrollBox::ChildBoundsChanged(TControl* AChild) {
    TWinControl::ChildBoundsChanged(AChild);
    // In mid-scroll the bar has its new value but some children have not moved yet, so adding the
    // two would give a wrong extent.
    if (!FInScroll) UpdateRange();
}

void TScrollBox::UpdateRange() {
    // setRange can clamp the value or resize the viewport, and both can lead back here.
    if (FInUpdateRange) return;
    FInUpdateRange = true;
    const int H = FHorzScrollBar.GetPosition();
    const int V = FVertScrollBar.GetPosition();
    int ExtentX = 0;
    int ExtentY = 0;
    for (int I = 0; I < GetControlCount(); ++I) {
        TControl* Child = GetControl(I);
        if (!Child->GetVisible()) continue;
        // Adding the position undoes the scroll: a child 50 wide with Left 150 at position 100
        // ends at 300 in content coordinates.
        ExtentX = std::max(ExtentX, Child->GetLeft() + H + Child->GetWidth());
        ExtentY = std::max(ExtentY, Child->GetTop() + V + Child->GetHeight());
    }
    FExtentX = ExtentX;
    FExtentY = ExtentY;
    for (bool Vertical : {false, true}) {
        QScrollBar* Bar = BarOf(GetWidget(), Vertical);
        const int Client = Vertical ? GetClientHeight() : GetClientWidth();
        Bar->setPageStep(std::max(Client, 1));
        // An extent of 300 in a client size of 200 gives a maximum of 100; a client size of 400
        // gives 0, and the bar hides.
        Bar->setRange(0, std::max(0, (Vertical ? ExtentY : ExtentX) - Client));
    }
    FInUpdateRange = false;
}

void TScrollBox::ScrollContentsBy(int ADX, int ADY) {
    FInScroll = true;
    bool Resized = false;
    for (int I = 0; I < GetControlCount(); ++I) {
        TControl* Child = GetControl(I);
        const int Width = Child->GetWidth();
        const int Height = Child->GetHeight();
        Child->SetBounds(Child->GetLeft() + ADX, Child->GetTop() + ADY, Width, Height);
        // A child may size itself when it is moved; the range follows that once all have moved.
        Resized = Resized || Child->GetWidth() != Width || Child->GetHeight() != Height;
    }
    FInScroll = false;
    if (Resized) UpdateRange();
}

void TScrollBox::Resize() {
    // Qt lays out the bars and the viewport only once a hidden box is shown; the client size
    // must follow the bounds at once.
    if (!GetWidget()->isVisible()) {
        // Sent directly rather than posted, so the scroll area has laid out its viewport before
        // the base Resize runs. Old and new size are the same because only the layout is wanted.
        QResizeEvent Event(GetWidget()->size(), GetWidget()->size());
        QCoreApplication::sendEvent(GetWidget(), &Event);
    }
    TWinControl::Resize();
}

// Children are aligned first, because the range is computed from their bounds. UpdateRange must
// run even if no child moved, since the client size has changed.
void TScrollBox::ViewportResized() {
    AlignControls();
    UpdateRange();
    Resize();
}

// Arms the idle timer after input events; one per application.
class TIdleEventFilter : public QObject {
public:
    explicit TIdleEventFilter(TApplication& AApplication) : QObject(qApp), FApplication(AApplication) {}
    // Qt deletes the filter with its parent, the application object; clearing the flag lets
    // AddIdleHandler install a new one for a later application object.
    ~TIdleEventFilter() override { FApplication.FFilterInstalled = false; }

protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override {
        switch (AEvent->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Shortcut:
                FApplication.ArmIdleTimer();
                break;
            default:
                break;
        }
        return QObject::eventFilter(AObject, AEvent);
    }

private:
    TApplication& FApplication;
};

void TApplication::Run() {
    QApplication::exec();
}

void TApplication::ProcessMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TApplication::RunIdle() {
    // Cleared first, so that a handler that adds another can arm the next run.
    FIdlePending = false;
    std::vector<int> Ids;
    for (const auto& Entry : FIdleHandlers)
        Ids.push_back(Entry.first);
    // Works from a copy of the ids because handlers may add or remove entries. If handler 1 of
    // three removes 2 and adds 4, this pass runs 1 and 3, and 4 waits for the next.
    for (int Id : Ids) {
        auto It = FIdleHandlers.find(Id);
        if (It == FIdleHandlers.end()) continue;
        // A copy, so a handler that removes itself does not destroy the function being run.
        std::function<void()> Handler = It->second;
        GuardHandler("an idle handler", Handler);
    }
}

int TApplication::AddIdleHandler(std::function<void()> AHandler) {
    if (!FFilterInstalled && qApp) {
        qApp->installEventFilter(new TIdleEventFilter(*this));  // owned by the application
        FFilterInstalled = true;
    }
    // Ids start at 1 and are not reused, and the map's order makes handlers run in order of
    // registration.
    FIdleHandlers[++FLastId] = std::move(AHandler);
    // The application goes idle once it has handled what is pending, the first time too.
    ArmIdleTimer();
    return FLastId;
}

void TApplication::RemoveIdleHandler(int AId) {
    FIdleHandlers.erase(AId);
}

void TApplication::ArmIdleTimer() {
    // However many input events come before the timer fires, they give one RunIdle.
    if (FIdlePending || FIdleHandlers.empty() || !qApp) return;
    FIdlePending = true;
    QTimer::singleShot(0, qApp, [this] { RunIdle(); });
}

namespace {
TApplication ApplicationInstance;
}
TApplication* const Application = &ApplicationInstance;
