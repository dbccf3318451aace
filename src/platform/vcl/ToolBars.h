#pragma once

#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

// Tool bars and their buttons. A button runs its action when clicked and shows its image from the
// tool bar's image list. Sending a tool bar the control-change message with a button takes that
// button off the bar (it is not freed). Main thread only.

class TCustomAction;
class TImageList;

constexpr UINT CM_CONTROLCHANGE = 0xB036;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDivider };

class TToolBar;

class TToolButton : public TGraphicControl {
public:
    explicit TToolButton(TComponent* AOwner);
    ~TToolButton() override;

    const std::string& GetCaption() const noexcept { return FCaption; }
    void SetCaption(const std::string& AValue);
    TToolButtonStyle GetStyle() const noexcept { return FStyle; }
    void SetStyle(TToolButtonStyle AValue);
    TCustomAction* GetAction() const noexcept { return FAction; }
    void SetAction(TCustomAction* AValue);
    // Runs the action.
    void Click();
    // Shows the action's state (enabled, checked, image) again.
    void UpdateFromAction();

protected:
    // A left click released over the button runs it.
    void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) override;

private:
    std::string FCaption;
    TToolButtonStyle FStyle = tbsButton;
    TCustomAction* FAction = nullptr;
};

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;

    const std::string& GetCaption() const noexcept { return FCaption; }
    void SetCaption(const std::string& AValue) { FCaption = AValue; }
    TImageList* GetImages() const noexcept { return FImages; }
    void SetImages(TImageList* AValue);
    int GetButtonCount() const noexcept { return static_cast<int>(FButtons.size()); }
    TToolButton* GetButton(int AIndex) const;  // EListError for a bad index
    // Appends the button (made with the bar as parent) after the last one.
    void AddButton(TToolButton* AButton);

protected:
    void WndProc(TMessage& AMessage) override;

private:
    friend class TToolButton;
    void ButtonGone(TToolButton* AButton);
    void LayoutButtons();

    std::string FCaption;
    TImageList* FImages = nullptr;
    std::vector<TToolButton*> FButtons;
};
