#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/vcl/Controls.h"

// Forms, frames, the scroll box and the application object. Main thread only.

enum TFormBorderStyle { bsNone, bsSizeable };

// A form: a window of its own while it has no parent, embedded (and borderless) in its parent
// otherwise. Hidden until shown. OnCreate runs once construction is complete (New); OnPaint
// draws on GetCanvas. With KeyPreview, the keys of a focused control inside the form reach the
// form's key handling first (the nearest enclosing form only); a key the form sets to 0 goes no
// further.
class TForm : public TCustomControl {
public:
    explicit TForm(TComponent* AOwner);

    void AfterConstruction() override;

    const std::string& GetCaption() const noexcept { return FCaption; }
    void SetCaption(const std::string& AValue);
    TFormBorderStyle GetBorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle AValue);
    bool GetKeyPreview() const noexcept { return FKeyPreview; }
    void SetKeyPreview(bool AValue) noexcept { FKeyPreview = AValue; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;

protected:
    TForm(TComponent* AOwner, QWidget* AWidget);
    void Paint() override;
    bool CanShowAsWindow() const override { return true; }

private:
    std::string FCaption;
    TFormBorderStyle FBorderStyle = bsSizeable;
    bool FKeyPreview = false;
};

// A frame: a container of controls, made by class reference (register subclasses with VL_CLASS).
class TFrame : public TWinControl {
public:
    explicit TFrame(TComponent* AOwner);
};

// A tool window of the IDE that can float or dock; the IDE keeps its placement by Name.
class TDockableForm : public TForm {
public:
    explicit TDockableForm(TComponent* AOwner);
};

class TScrollBox;

constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

// One scroll bar of a scroll box. Range is the extent of the children in that direction;
// Position runs from 0 to Range minus the client size and clamps to it.
class TControlScrollBar {
public:
    TControlScrollBar(TScrollBox& ABox, bool AVertical) : FBox(ABox), FVertical(AVertical) {}
    int GetPosition() const;
    void SetPosition(int AValue);
    int GetRange() const;
    int GetIncrement() const noexcept { return FIncrement; }
    void SetIncrement(int AValue);
    bool GetTracking() const;
    void SetTracking(bool AValue);
    // The largest position: the range beyond the client size, 0 when everything shows.
    int GetMaxPosition() const;

private:
    TScrollBox& FBox;
    bool FVertical;
    int FIncrement = 8;
};

// Scrolls its children: at position (h, v) a child placed at content (x, y) has Left x - h and
// Top y - v. The range follows each change of a child's bounds at once, also a child's resizing
// of itself while the box moves it; the bars show only
// when needed and lie outside the client area. It scrolls by bar and by scroll messages, not by
// the wheel, which goes on to its parent.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);
    ~TScrollBox() override;

    TControlScrollBar& GetHorzScrollBar() noexcept { return FHorzScrollBar; }
    TControlScrollBar& GetVertScrollBar() noexcept { return FVertScrollBar; }

protected:
    // The scroll messages, also raised by the bars. The default scrolls by the code's amount
    // (SB_THUMB...: to the bar's thumb); overrides call it first.
    virtual void WMHScroll(int ACode);
    virtual void WMVScroll(int ACode);
    void WndProc(TMessage& AMessage) override;
    void ChildBoundsChanged(TControl* AChild) override;
    void Resize() override;

public:
    QWidget* GetClientWidget() const override;

private:
    friend class TControlScrollBar;
    friend class TScrollBoxWidget;

    void UpdateRange();
    void ScrollContentsBy(int ADX, int ADY);
    void ViewportResized();
    void Scroll(TControlScrollBar& ABar, int ACode);

    TControlScrollBar FHorzScrollBar{*this, false};
    TControlScrollBar FVertScrollBar{*this, true};
    int FExtentX = 0;
    int FExtentY = 0;
    bool FInScroll = false;
    bool FInUpdateRange = false;
};

// The application: its event loop and the idle updates that run after each burst of events.
class TApplication {
public:
    void Run();
    // Handles the pending events, posted messages included.
    void ProcessMessages();
    // Runs every idle handler now (also done by a 0 ms timer after input events, and once the
    // pending events are handled after a handler was added).
    void RunIdle();
    // Registers an idle handler; the id removes it again.
    int AddIdleHandler(std::function<void()> AHandler);
    void RemoveIdleHandler(int AId);

private:
    void ArmIdleTimer();
    friend class TIdleEventFilter;

    std::map<int, std::function<void()>> FIdleHandlers;
    int FLastId = 0;
    bool FFilterInstalled = false;
    bool FIdlePending = false;
};

extern TApplication* const Application;
