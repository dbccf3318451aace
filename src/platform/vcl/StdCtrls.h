#pragma once

#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

// A text label; "&" marks the accelerator key that focuses FocusControl. With AutoSize (the
// default) it takes the size of its caption at the font it shows, keeping its left and top.
// Main thread only.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    const std::string& GetCaption() const noexcept { return FCaption; }
    void SetCaption(const std::string& AValue);
    TWinControl* GetFocusControl() const noexcept { return FFocusControl; }
    void SetFocusControl(TWinControl* AValue);
    bool GetAutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool AValue);

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
    void AdjustSize();

    std::string FCaption;
    TWinControl* FFocusControl = nullptr;
    bool FAutoSize = true;
};

// An editable drop-down list (csDropDown). OnChange follows every change of the text: typing,
// pasting, picking an item and setting Text or ItemIndex; a caller that sets the text without a
// change notice detaches OnChange around it. Typed text stays as typed, never completed from the
// items. OnKeyPress sees each typed character first and discards it by setting it to 0. OnExit
// runs when the box loses the focus.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);

    std::vector<std::string> GetItems() const;
    void SetItems(const std::vector<std::string>& AItems);
    // The item the text equals, -1 for none; setting it shows that item's text.
    int GetItemIndex() const;
    void SetItemIndex(int AValue);
    std::string GetText() const;
    void SetText(const std::string& AValue);

    TNotifyEvent OnChange;
    TNotifyEvent OnExit;

protected:
    bool HasNativeInput() const override { return true; }

private:
    friend class TComboBoxWidget;
};
