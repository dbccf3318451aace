/*
 * Implements a tool bar that lays out its buttons in a row, and buttons that take their look from
 * an action. The bar holds plain pointers in FButtons, so each way a button can leave, by being
 * freed or by a control change message, has to end in ButtonGone. UpdateFromAction copies the
 * action's state into the Qt widget; it is called again after each change made here, since nothing
 * in this code listens to the action itself.
 */
#include "platform/vcl/ToolBars.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/ImgListQt.h"

namespace {
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 22;

QToolButton* ButtonWidget(const TToolButton* AButton) {
    return static_cast<QToolButton*>(AButton->GetWidget());
}
}  // namespace

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner, new TControlWidget<QToolButton>()) {
    ButtonWidget(this)->setAutoRaise(true);
    SetBounds(0, 0, ButtonWidth, ButtonHeight);
}

TToolButton::~TToolButton() {
    if (auto* Bar = dynamic_cast<TToolBar*>(GetParent())) Bar->ButtonGone(this);
}

void TToolButton::SetCaption(const std::string& AValue) {
    FCaption = AValue;
    ButtonWidget(this)->setText(QString::fromStdString(AValue));
}

void TToolButton::SetStyle(TToolButtonStyle AValue) {
    FStyle = AValue;
    // Comes before the update because Qt ignores setChecked on a button that is not checkable.
    ButtonWidget(this)->setCheckable(AValue == tbsCheck);
    UpdateFromAction();
}

void TToolButton::SetAction(TCustomAction* AValue) {
    FAction = AValue;
    UpdateFromAction();
}

void TToolButton::Click() {
    if (FAction) FAction->Execute();
    // Executing the action may have changed its checked or enabled state, so the widget is brought
    // up to date again.
    UpdateFromAction();
}

void TToolButton::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    TGraphicControl::MouseUp(AButton, AShift, X, Y);
    // A press that is dragged off the button does not click. At the default size X must be 0..22
    // and Y 0..21.
    if (AButton == mbLeft && X >= 0 && Y >= 0 && X < GetWidth() && Y < GetHeight()) Click();
}

void TToolButton::UpdateFromAction() {
    QToolButton* Widget = ButtonWidget(this);
    if (FAction == nullptr) return;
    Widget->setToolTip(QString::fromStdString(FAction->GetHint()));
    Widget->setEnabled(FAction->GetEnabled());
    if (FStyle == tbsCheck) Widget->setChecked(FAction->GetChecked());
    auto* Bar = dynamic_cast<TToolBar*>(GetParent());
    TImageList* Images = Bar ? Bar->GetImages() : nullptr;
    const int Index = FAction->GetImageIndex();
    // Images come from the parent bar, so a button outside a bar gets no icon. With 3 images, an
    // index of -1 or 3 sets none either.
    if (Images && Index >= 0 && Index < Images->GetCount())
        Widget->setIcon(QIcon(QPixmap::fromImage(Images->Impl().Images[static_cast<size_t>(Index)])));
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner, new TControlWidget<QWidget>()) {
    SetBounds(0, 0, 200, ButtonHeight + 4);
}

TToolBar::~TToolBar() {
    // Emptying the list first means that a control change message sent while the buttons are
    // detached finds nothing to remove. The buttons are detached here, not freed.
    const std::vector<TToolButton*> Buttons = FButtons;
    FButtons.clear();
    for (TToolButton* B : Buttons)
        B->SetParent(nullptr);
}

void TToolBar::SetImages(TImageList* AValue) {
    FImages = AValue;
    for (TToolButton* B : FButtons)
        B->UpdateFromAction();
}

TToolButton* TToolBar::GetButton(int AIndex) const {
    if (AIndex < 0 || AIndex >= GetButtonCount()) throw EListError(AIndex);
    return FButtons[static_cast<size_t>(AIndex)];
}

void TToolBar::AddButton(TToolButton* AButton) {
    if (AButton == nullptr || std::find(FButtons.begin(), FButtons.end(), AButton) != FButtons.end()) return;
    // The parent is set before the button joins FButtons, since WndProc would take a control
    // change message for a listed button as its removal. UpdateFromAction comes last because it
    // needs the parent's images.
    AButton->SetParent(this);
    FButtons.push_back(AButton);
    LayoutButtons();
    AButton->UpdateFromAction();
}

void TToolBar::ButtonGone(TToolButton* AButton) {
    FButtons.erase(std::remove(FButtons.begin(), FButtons.end(), AButton), FButtons.end());
    LayoutButtons();
}

void TToolBar::LayoutButtons() {
    // Buttons stand edge to edge at X = 2, 25, 48 and so on, so removing one closes the gap.
    int X = 2;
    for (TToolButton* B : FButtons) {
        B->SetBounds(X, 2, ButtonWidth, ButtonHeight);
        X += ButtonWidth;
    }
}

void TToolBar::WndProc(TMessage& AMessage) {
    if (AMessage.Msg == CM_CONTROLCHANGE) {
        auto* Button = dynamic_cast<TToolButton*>(reinterpret_cast<TControl*>(AMessage.WParam));
        if (Button && std::find(FButtons.begin(), FButtons.end(), Button) != FButtons.end()) {
            // Leaving the list before SetParent keeps a nested message for the same button from
            // getting here again.
            ButtonGone(Button);
            Button->SetParent(nullptr);
        }
        return;
    }
    TWinControl::WndProc(AMessage);
}
