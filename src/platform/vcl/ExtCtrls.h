#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

// Paint boxes, panels, timers and colour boxes. Main thread only.

// Paints through OnPaint into a back image of its size, which its widget shows. Repaint runs
// OnPaint at once (also during another control's paint) and then asks the widget to show it.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* AOwner);
    ~TPaintBox() override;

    TCanvas* GetCanvas() const;
    void Invalidate() override;
    void Repaint() override;

    TNotifyEvent OnPaint;

private:
    friend class TPaintBoxWidget;
    // Runs OnPaint into the back image, sized to the control.
    void PaintBack();

    std::unique_ptr<TBitmap> FBack;
    bool FBackValid = false;
};

// A plain container filled with its colour, without bevel.
class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner) : TCustomControl(AOwner) {}
};

// Raises OnTimer every Interval milliseconds while enabled; exceptions of the handler are
// discarded.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    unsigned GetInterval() const noexcept { return FInterval; }
    void SetInterval(unsigned AValue);
    bool GetEnabled() const noexcept { return FEnabled; }
    void SetEnabled(bool AValue);
    // Raises OnTimer as the timer would, when enabled.
    void FireForTest();

    TNotifyEvent OnTimer;

private:
    void Update();
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    unsigned FInterval = 1000;
    bool FEnabled = true;
};

using TColorBoxStyle = uint32_t;
constexpr TColorBoxStyle cbStandardColors = 1 << 0;
constexpr TColorBoxStyle cbExtendedColors = 1 << 1;
constexpr TColorBoxStyle cbSystemColors = 1 << 2;
constexpr TColorBoxStyle cbCustomColor = 1 << 3;
constexpr TColorBoxStyle cbCustomColors = 1 << 4;

// A drop-down list of colour swatches. With cbCustomColor its first entry "Custom..." asks the
// colour dialog (Dialogs.h) for a colour. Selected accepts any colour: one not in the list is
// shown as the custom entry. OnChange comes only from the user's choice.
class TColorBox : public TWinControl {
public:
    explicit TColorBox(TComponent* AOwner);

    TColorBoxStyle GetStyle() const noexcept { return FStyle; }
    void SetStyle(TColorBoxStyle AValue);
    TColor GetSelected() const;
    void SetSelected(TColor AValue);
    int GetItemCount() const;
    TColor GetColor(int AIndex) const;
    std::string GetColorName(int AIndex) const;

    TNotifyEvent OnChange;

protected:
    bool HasNativeInput() const override { return true; }

private:
    void Fill();
    void UserPicked(int AIndex);
    int IndexOfColor(TColor AColor) const;
    void SetCustomEntry(TColor AColor);

    TColorBoxStyle FStyle = cbStandardColors | cbExtendedColors | cbSystemColors;
    int FLastIndex = -1;
};
