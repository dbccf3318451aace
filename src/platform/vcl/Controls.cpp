/*
 * Wraps a Qt widget in each control and keeps the parent's FControls list in step with the Qt
 * widget tree. SetBounds feeds GeometryChanged, which lays out the control's own children, runs
 * the resize and move hooks and then tells the parent. AlignControls places docked and anchored
 * children, and FInAlign keeps the notices they send back from starting it again. Input methods
 * pass events on to whatever handlers are assigned. A control deletes its widget, and a windowed
 * control frees its children before that.
 */
#include "platform/vcl/Controls.h"

#include <algorithm>

#include <QPainter>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/CursorsQt.h"
#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/Win32Qt.h"

TControl::TControl(TComponent* AOwner, QWidget* AWidget) : TComponent(AOwner), FWidget(AWidget) {
    if (auto* Link = dynamic_cast<TControlWidgetLink*>(FWidget)) Link->Control = this;
    FWidget->setMouseTracking(true);
    FWidget->setAcceptDrops(true);
    FWidget->hide();
}

TControl::~TControl() {
    // The parent is left first, while the align value that RemoveControl reads still exists. The
    // widget's link is cut before the delete, so nothing that happens during deletion finds its
    // way back to a half-destroyed control.
    if (FParent) FParent->RemoveControl(this);
    if (auto* Link = dynamic_cast<TControlWidgetLink*>(FWidget)) Link->Control = nullptr;
    delete FWidget;
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw Exception("A control cannot be its own parent");
    // Qt moves a reparented widget to (0, 0) and hides it, so the geometry is put back and
    // ApplyVisibility shows it again at the end.
    const QRect Geometry = FWidget->geometry();
    if (FParent) FParent->RemoveControl(this);
    FParent = AParent;
    FWidget->setParent(AParent ? AParent->GetClientWidget() : nullptr);
    FWidget->setGeometry(Geometry);
    if (FParent) FParent->InsertControl(this);
    ApplyVisibility();
}

void TControl::ApplyVisibility() {
    FWidget->setVisible(FVisible && (FParent != nullptr || CanShowAsWindow()));
}

int TControl::GetLeft() const {
    return FWidget->x();
}
int TControl::GetTop() const {
    return FWidget->y();
}
int TControl::GetWidth() const {
    return FWidget->width();
}
int TControl::GetHeight() const {
    return FWidget->height();
}

int TControl::GetClientWidth() const {
    return GetClientWidget()->width();
}

int TControl::GetClientHeight() const {
    return GetClientWidget()->height();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FWidget->setGeometry(ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0));
    // Recorded before GeometryChanged, which may start a layout in the parent that reads these
    // distances.
    UpdateAnchorDistances();
    GeometryChanged();
}

void TControl::GeometryChanged() {
    const TRect Bounds = GetBoundsRect();
    if (Bounds == FLastBounds) return;
    const bool Moved = Bounds.Left != FLastBounds.Left || Bounds.Top != FLastBounds.Top;
    const bool Resized = Bounds.Width() != FLastBounds.Width() || Bounds.Height() != FLastBounds.Height();
    // Stored before the hooks run, so a nested call with the same bounds ends at the check above.
    FLastBounds = Bounds;
    if (Resized) {
        // Children are placed before Resize, so OnResize sees their new layout.
        if (auto* Win = dynamic_cast<TWinControl*>(this)) Win->AlignControls();
        Resize();
    }
    if (Moved) WMMove();
    if (FParent) FParent->ChildBoundsChanged(this);
}

// Remembers the gaps to the parent's right and bottom edges. In a client width of 300, Left 180
// and Width 100 give 20; at width 400, akRight alone moves Left to 280, while akLeft with akRight
// widens the control to 200. Nothing is recorded during a layout, so a control squeezed to zero
// width regains its size when the parent grows back.
void TControl::UpdateAnchorDistances() {
    if (!FParent || FParent->FInAlign) return;
    FAnchorRight = FParent->GetClientWidth() - (GetLeft() + GetWidth());
    FAnchorBottom = FParent->GetClientHeight() - (GetTop() + GetHeight());
}

void TControl::SetAlign(TAlign AValue) {
    if (AValue == FAlign) return;
    FAlign = AValue;
    if (FParent) FParent->AlignControls();
}

void TControl::SetAnchors(TAnchors AValue) {
    FAnchors = AValue;
    UpdateAnchorDistances();
}

void TControl::SetVisible(bool AValue) {
    if (AValue == FVisible) return;
    FVisible = AValue;
    ApplyVisibility();
    if (FParent) {
        // AlignControls skips hidden children, so the siblings take over this control's space or
        // give it back.
        if (FAlign != alNone) FParent->AlignControls();
        FParent->ChildBoundsChanged(this);
    }
}

void TControl::BringToFront() {
    FWidget->raise();
}

void TControl::SetEnabled(bool AValue) {
    FEnabled = AValue;
    FWidget->setEnabled(AValue);
}

void TControl::SetColor(TColor AValue) {
    FColor = AValue;
    Invalidate();
}

void TControl::SetCursor(TCursor AValue) {
    FCursor = AValue;
    ShowCursor(AValue);
}

// Changes only what is displayed; FCursor keeps the value set through SetCursor.
void TControl::ShowCursor(TCursor ACursor) {
    FShownCursor = ACursor;
    if (ACursor == crDefault)
        FWidget->unsetCursor();
    else
        FWidget->setCursor(CursorShape(ACursor));
}

// Coordinates are relative to the client widget, which a descendant may replace: in a tab control
// it is the page below the tabs.
TPoint TControl::ClientToScreen(const TPoint& APoint) const {
    const QPoint P = GetClientWidget()->mapToGlobal(QPoint(APoint.X, APoint.Y));
    return {P.x(), P.y()};
}

TPoint TControl::ScreenToClient(const TPoint& APoint) const {
    const QPoint P = GetClientWidget()->mapFromGlobal(QPoint(APoint.X, APoint.Y));
    return {P.x(), P.y()};
}

void TControl::Invalidate() {
    if (FInPaint) FPaintAgain = true;
    FWidget->update();
}

void TControl::Repaint() {
    FWidget->repaint();
}

bool TControl::GetMouseCapture() const {
    return QWidget::mouseGrabber() == FWidget;
}

void TControl::SetMouseCapture(bool AValue) {
    if (AValue)
        FWidget->grabMouse();
    else if (GetMouseCapture())
        FWidget->releaseMouse();
}

bool TControl::GetMouseTransparent() const {
    return FWidget->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void TControl::SetMouseTransparent(bool AValue) {
    FWidget->setAttribute(Qt::WA_TransparentForMouseEvents, AValue);
}

void TControl::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, AButton, AShift, X, Y);
}

void TControl::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, AButton, AShift, X, Y);
}

void TControl::MouseMove(TShiftState AShift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, AShift, X, Y);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::CMMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::CMMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::WMNCHitTest(const TPoint&) {}

bool TControl::WMSetCursor() {
    return false;
}

bool TControl::DoMouseWheelDown(TShiftState AShift, const TPoint& AMousePos) {
    bool Handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, AShift, AMousePos, Handled);
    return Handled;
}

bool TControl::DoMouseWheelUp(TShiftState AShift, const TPoint& AMousePos) {
    bool Handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, AShift, AMousePos, Handled);
    return Handled;
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::WMMove() {}

void TControl::DragOver(TObject* ASource, int X, int Y, TDragState AState, bool& AAccept) {
    AAccept = false;
    if (OnDragOver) {
        // With a handler the answer starts as yes and the handler must clear it to refuse; without
        // one the drag is refused.
        AAccept = true;
        OnDragOver(this, ASource, X, Y, AState, AAccept);
    }
}

void TControl::DragDrop(TObject* ASource, int X, int Y) {
    if (OnDragDrop) OnDragDrop(this, ASource, X, Y);
}

TWinControl::TWinControl(TComponent* AOwner, QWidget* AWidget) : TControl(AOwner, AWidget) {
    AWidget->setFocusPolicy(Qt::ClickFocus);
}

TWinControl::~TWinControl() {
    // Set first, so that RemoveControl still takes each freed child off the list, which is what
    // ends the loop below, but no longer starts a layout.
    FDestroying = true;
    if (FHandle) UnregisterWindow(FHandle);
    FHandle = 0;
    // Children must go before this control's widget: Qt would delete their widgets along with it,
    // and their own destructors would then delete them again.
    while (!FControls.empty())
        Free(FControls.back());
}

TControl* TWinControl::GetControl(int AIndex) const {
    if (AIndex < 0 || AIndex >= GetControlCount()) throw EListError(AIndex);
    return FControls[static_cast<size_t>(AIndex)];
}

void TWinControl::SetFocus() {
    GetWidget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
    return GetWidget()->hasFocus();
}

void TWinControl::SetTabStop(bool AValue) {
    FTabStop = AValue;
    GetWidget()->setFocusPolicy(AValue ? Qt::StrongFocus : Qt::ClickFocus);
}

HWND TWinControl::GetHandle() {
    // Registered on first use; later calls return the same handle until the destructor unregisters
    // it.
    if (!FHandle) FHandle = RegisterWindow(GetWidget(), [this](TMessage& AMessage) { WndProc(AMessage); });
    return FHandle;
}

LRESULT TWinControl::Perform(UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    // Result starts at 0, which is the answer when WndProc sets nothing.
    TMessage Message{AMsg, AWParam, ALParam, 0};
    WndProc(Message);
    return Message.Result;
}

void TWinControl::KeyDown(uint16_t& AKey, TShiftState AShift) {
    if (OnKeyDown) OnKeyDown(this, AKey, AShift);
}

void TWinControl::KeyPress(char& AKey) {
    if (OnKeyPress) OnKeyPress(this, AKey);
}

void TWinControl::WndProc(TMessage&) {}

void TWinControl::InsertControl(TControl* AControl) {
    FControls.push_back(AControl);
    AControl->UpdateAnchorDistances();
    if (AControl->GetAlign() != alNone) AlignControls();
    ChildBoundsChanged(AControl);
}

void TWinControl::RemoveControl(TControl* AControl) {
    // Taken off the list before the layout, so the remaining children can close the gap.
    std::erase(FControls, AControl);
    if (FDestroying) return;
    if (AControl->GetAlign() != alNone) AlignControls();
}

void TWinControl::ChildBoundsChanged(TControl* AChild) {
    if (!FInAlign && AChild->GetAlign() != alNone) AlignControls();
}

// Docked children cut strips off Rest in a fixed order, top and bottom before the sides, so those
// two span the full width. In a 200 by 100 client area, an alTop child 20 high and an alLeft child
// 50 wide leave 150 by 80 at (50, 20) for alClient. If the strips use up more than there is, Rest
// turns negative and SetBounds clamps the size to 0. Undocked children then follow their anchors.
void TWinControl::AlignControls() {
    if (FInAlign || FDestroying) return;
    FInAlign = true;
    const int ClientWidth = GetClientWidth();
    const int ClientHeight = GetClientHeight();
    TRect Rest{0, 0, ClientWidth, ClientHeight};
    for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
        // Iterates over a copy because SetBounds runs handlers that may add or remove controls,
        // which would invalidate iterators into FControls.
        for (TControl* Child : std::vector<TControl*>(FControls)) {
            if (Child->GetAlign() != Align || !Child->GetVisible()) continue;
            const int W = Child->GetWidth();
            const int H = Child->GetHeight();
            switch (Align) {
                case alTop:
                    Child->SetBounds(Rest.Left, Rest.Top, Rest.Width(), H);
                    Rest.Top += H;
                    break;
                case alBottom:
                    Child->SetBounds(Rest.Left, Rest.Bottom - H, Rest.Width(), H);
                    Rest.Bottom -= H;
                    break;
                case alLeft:
                    Child->SetBounds(Rest.Left, Rest.Top, W, Rest.Height());
                    Rest.Left += W;
                    break;
                case alRight:
                    Child->SetBounds(Rest.Right - W, Rest.Top, W, Rest.Height());
                    Rest.Right -= W;
                    break;
                default:
                    // Rest is not reduced here, so several alClient children cover the same area.
                    Child->SetBounds(Rest.Left, Rest.Top, Rest.Width(), Rest.Height());
                    break;
            }
        }
    }
    for (TControl* Child : std::vector<TControl*>(FControls)) {
        if (Child->GetAlign() != alNone) continue;
        const TAnchors A = Child->GetAnchors();
        int L = Child->GetLeft(), T = Child->GetTop(), W = Child->GetWidth(), H = Child->GetHeight();
        // Without akRight the horizontal placement stays as it is; the bottom anchor works the
        // same way vertically.
        if (A & akRight) {
            if (A & akLeft)
                W = ClientWidth - L - Child->FAnchorRight;
            else
                L = ClientWidth - W - Child->FAnchorRight;
        }
        if (A & akBottom) {
            if (A & akTop)
                H = ClientHeight - T - Child->FAnchorBottom;
            else
                T = ClientHeight - H - Child->FAnchorBottom;
        }
        if (L != Child->GetLeft() || T != Child->GetTop() || W != Child->GetWidth() ||
            H != Child->GetHeight())
            Child->SetBounds(L, T, W, H);
    }
    FInAlign = false;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TCustomControl(AOwner, new TControlWidget<QWidget>()) {}

TCustomControl::TCustomControl(TComponent* AOwner, QWidget* AWidget)
    : TWinControl(AOwner, AWidget),
      FCanvas(std::make_unique<TCanvas>(std::make_unique<TPainterCanvasTarget>(nullptr, VclPixelsPerInch))) {
    // Tells Qt that painting covers the whole widget, so Qt clears nothing beforehand and the
    // paint code must fill every pixel.
    AWidget->setAttribute(Qt::WA_OpaquePaintEvent);
    AWidget->setAttribute(Qt::WA_NoSystemBackground);
}

TCustomControl::~TCustomControl() = default;
