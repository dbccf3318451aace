#pragma once

#include <functional>
#include <string>

#include "platform/rtl/Classes.h"

// Actions: a command with its caption, hint, image, checked and enabled state, run by menu items
// and tool buttons. OnUpdate runs when the application is idle (Update), OnExecute on Execute.
// An AutoCheck action flips Checked before OnExecute. Main thread only.

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TCustomAction : public TComponent {
public:
    explicit TCustomAction(TComponent* AOwner) : TComponent(AOwner) {}

    const std::string& GetCaption() const noexcept { return FCaption; }
    void SetCaption(const std::string& AValue) { FCaption = AValue; }
    const std::string& GetCategory() const noexcept { return FCategory; }
    void SetCategory(const std::string& AValue) { FCategory = AValue; }
    const std::string& GetHint() const noexcept { return FHint; }
    void SetHint(const std::string& AValue) { FHint = AValue; }
    int GetImageIndex() const noexcept { return FImageIndex; }
    void SetImageIndex(int AValue) { FImageIndex = AValue; }
    bool GetChecked() const noexcept { return FChecked; }
    void SetChecked(bool AValue) { FChecked = AValue; }
    bool GetEnabled() const noexcept { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    bool GetAutoCheck() const noexcept { return FAutoCheck; }
    void SetAutoCheck(bool AValue) { FAutoCheck = AValue; }

    // Runs OnExecute when enabled; answers whether it ran.
    bool Execute();
    // Runs OnUpdate; answers whether there is one.
    bool Update();

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

private:
    std::string FCaption, FCategory, FHint;
    int FImageIndex = -1;
    bool FChecked = false;
    bool FEnabled = true;
    bool FAutoCheck = false;
};

class TAction : public TCustomAction {
public:
    using TCustomAction::TCustomAction;
};
