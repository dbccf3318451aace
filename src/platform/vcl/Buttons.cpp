/*
 * Keeps a Qt tool button in step with the control's own down state, its group and a bound action.
 * A Qt click reaches Click, which settles the down state and then runs the action, or OnClick when
 * there is none. The action's enabled and checked state comes back through UpdateFromAction, both
 * after a click and on each idle pass. FDown is the authority on whether the button is down, and
 * the widget's check mark is set from it.
 */
#include "platform/vcl/Buttons.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/HandlersQt.h"

namespace {
QToolButton* ToolButton(QWidget* AWidget) {
    return static_cast<QToolButton*>(AWidget);
}
}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner, new TControlWidget<QToolButton>()) {
    SetBounds(0, 0, 23, 22);
    ToolButton(GetWidget())->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Qt toggles a checkable button before it emits clicked, so Click runs with the mark already
    // changed.
    QObject::connect(ToolButton(GetWidget()), &QToolButton::clicked, GetWidget(),
                     [this] { GuardHandler("a click handler", [this] { Click(); }); });
    FIdleHandler = Application->AddIdleHandler([this] { UpdateFromAction(); });
}

TSpeedButton::~TSpeedButton() {
    // The idle handler captures this, so it must go before the button does.
    Application->RemoveIdleHandler(FIdleHandler);
    if (FAction) FAction->RemoveFreeNotification(this);
}

void TSpeedButton::SetCaption(const std::string& AValue) {
    FCaption = AValue;
    ToolButton(GetWidget())->setText(QString::fromStdString(AValue));
    UpdateGlyph();
}

void TSpeedButton::SetGlyph(TBitmap* AValue) {
    if (AValue) {
        FGlyph = std::make_unique<TBitmap>();
        FGlyph->SetPixelFormat(AValue->GetPixelFormat());
        FGlyph->SetSize(AValue->GetWidth(), AValue->GetHeight());
        // copy() detaches the pixels, so later drawing on the caller's bitmap leaves the glyph
        // alone.
        FGlyph->Impl().Image = AValue->Impl().Image.copy();
    } else {
        FGlyph.reset();
    }
    UpdateGlyph();
}

void TSpeedButton::SetNumGlyphs(int AValue) {
    // The lower bound also keeps the division in UpdateGlyph from dividing by zero.
    FNumGlyphs = std::clamp(AValue, 1, 2);
    UpdateGlyph();
}

void TSpeedButton::UpdateGlyph() {
    QToolButton* Button = ToolButton(GetWidget());
    if (!FGlyph) {
        Button->setIcon({});
        Button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    const QImage& Strip = FGlyph->Impl().Image;
    // A 32 by 16 strip with two glyphs gives 16 by 16 images starting at x 0 and x 16. With one
    // glyph, Qt derives the disabled look from the normal image.
    const int Width = Strip.width() / FNumGlyphs;
    QIcon Icon;
    Icon.addPixmap(QPixmap::fromImage(Strip.copy(0, 0, Width, Strip.height())), QIcon::Normal);
    if (FNumGlyphs > 1)
        Icon.addPixmap(QPixmap::fromImage(Strip.copy(Width, 0, Width, Strip.height())), QIcon::Disabled);
    Button->setIcon(Icon);
    Button->setIconSize(QSize(Width, Strip.height()));
    Button->setToolButtonStyle(FCaption.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetHint(const std::string& AValue) {
    FHint = AValue;
    GetWidget()->setToolTip(QString::fromStdString(AValue));
}

void TSpeedButton::SetGroupIndex(int AValue) {
    FGroupIndex = AValue;
    ToolButton(GetWidget())->setCheckable(AValue != 0);
    ToolButton(GetWidget())->setChecked(AValue != 0 && FDown);
}

void TSpeedButton::SetDown(bool AValue) {
    // Only a grouped button stays down.
    if (FGroupIndex == 0) AValue = false;
    if (AValue == FDown) return;
    FDown = AValue;
    ToolButton(GetWidget())->setChecked(AValue);
    if (!AValue || !GetParent()) return;
    for (int I = 0; I < GetParent()->GetControlCount(); ++I) {
        auto* Other = dynamic_cast<TSpeedButton*>(GetParent()->GetControl(I));
        // FDown is already set here, and the nested call returns before its own loop because it
        // passes false, so the recursion is one level deep.
        if (Other && Other != this && Other->FGroupIndex == FGroupIndex) Other->SetDown(false);
    }
}

void TSpeedButton::SetFlat(bool AValue) {
    FFlat = AValue;
    ToolButton(GetWidget())->setAutoRaise(AValue);
}

void TSpeedButton::SetAction(TCustomAction* AValue) {
    // Passing nullptr only unbinds: the caption, hint and states taken from the old action stay.
    if (FAction) FAction->RemoveFreeNotification(this);
    FAction = AValue;
    if (!AValue) return;
    AValue->FreeNotification(this);
    SetCaption(AValue->GetCaption());
    SetHint(AValue->GetHint());
    SetEnabled(AValue->GetEnabled());
    SetDown(AValue->GetChecked());
}

void TSpeedButton::Click() {
    if (FGroupIndex != 0) {
        // Qt has already toggled the check mark; the group rules decide what stays.
        SetDown(FDown ? !FAllowAllUp : true);
        // A click on a down button without AllowAllUp asks for down again, so SetDown returns
        // early while Qt has cleared the mark. This line restores it.
        ToolButton(GetWidget())->setChecked(FDown);
    }
    if (FAction) {
        FAction->Execute();
        // The action's Checked has the last word over the group rules, without waiting for the
        // next idle pass.
        UpdateFromAction();
    } else if (OnClick) {
        OnClick(this);
    }
}

void TSpeedButton::UpdateFromAction() {
    if (!FAction) return;
    FAction->Update();
    SetEnabled(FAction->GetEnabled());
    SetDown(FAction->GetChecked());
}

void TSpeedButton::Notification(TComponent* AComponent, TOperation AOperation) {
    TGraphicControl::Notification(AComponent, AOperation);
    // Clearing the pointer keeps the idle handler and the destructor from using a freed action.
    if (AOperation == opRemove && AComponent == FAction) FAction = nullptr;
}
