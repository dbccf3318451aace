#pragma once

#include <memory>
#include <string>

#include "platform/vcl/ActnList.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

// A flat tool button. With a GroupIndex it stays down when clicked and releases the other
// buttons of its group under the same parent; with AllowAllUp a click on a down button releases
// it. A button bound to an action runs the action when clicked and follows the action's caption,
// hint, enabled and checked state (Down, for a grouped button) whenever the application idles,
// after asking the action to update itself. Its glyph is a strip of NumGlyphs square images, the
// first shown while enabled and the second, when there is one, while disabled; with a glyph the
// caption, when any, stands beside it. Main thread only.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    const std::string& GetCaption() const noexcept { return FCaption; }
    void SetCaption(const std::string& AValue);
    const std::string& GetHint() const noexcept { return FHint; }
    void SetHint(const std::string& AValue);
    int GetGroupIndex() const noexcept { return FGroupIndex; }
    void SetGroupIndex(int AValue);
    bool GetAllowAllUp() const noexcept { return FAllowAllUp; }
    void SetAllowAllUp(bool AValue) { FAllowAllUp = AValue; }
    bool GetDown() const noexcept { return FDown; }
    void SetDown(bool AValue);
    bool GetFlat() const noexcept { return FFlat; }
    void SetFlat(bool AValue);
    // Copies the bitmap; nullptr removes the glyph.
    void SetGlyph(TBitmap* AValue);
    TBitmap* GetGlyph() const noexcept { return FGlyph.get(); }
    int GetNumGlyphs() const noexcept { return FNumGlyphs; }
    // 1 or 2.
    void SetNumGlyphs(int AValue);
    TCustomAction* GetAction() const noexcept { return FAction; }
    void SetAction(TCustomAction* AValue);

    // What a mouse click does: the group rules, then the action (or OnClick).
    void Click();

    TNotifyEvent OnClick;

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override;
    bool HasNativeInput() const override { return true; }

private:
    void UpdateFromAction();
    void UpdateGlyph();

    std::string FCaption;
    std::string FHint;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FFlat = false;
    TCustomAction* FAction = nullptr;
    int FIdleHandler = 0;
    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
};
