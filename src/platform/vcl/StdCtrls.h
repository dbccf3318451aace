#pragma once

#include <string>

#include "platform/vcl/Controls.h"

// A text label; "&" marks the accelerator key that focuses FocusControl. Main thread only.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    const std::string& GetCaption() const noexcept { return FCaption; }
    void SetCaption(const std::string& AValue);
    TWinControl* GetFocusControl() const noexcept { return FFocusControl; }
    void SetFocusControl(TWinControl* AValue);

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
    std::string FCaption;
    TWinControl* FFocusControl = nullptr;
};
