#include "platform/vcl/StdCtrls.h"

#include <QLabel>

#include "platform/vcl/ControlsQt.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner, new TControlWidget<QLabel>()) {}

void TLabel::SetCaption(const std::string& AValue) {
    FCaption = AValue;
    static_cast<QLabel*>(GetWidget())->setText(QString::fromStdString(AValue));
}

void TLabel::SetFocusControl(TWinControl* AValue) {
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = AValue;
    if (AValue) AValue->FreeNotification(this);
    static_cast<QLabel*>(GetWidget())->setBuddy(AValue ? AValue->GetWidget() : nullptr);
}

void TLabel::Notification(TComponent* AComponent, TOperation AOperation) {
    TGraphicControl::Notification(AComponent, AOperation);
    if (AOperation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}
