#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/inplace/DunrakInplace.h"

// The library's own hosted editor and window: an editor described by THostedEditorOptions that
// makes windows painting a framed panel. Windows keep a call log (shared with their editor) and
// raise mouse events on request (Fire*), so that a host can be driven without a real window.

struct THostedEditorOptions {
    std::string Name{};
    // The button image; a null one gives a transparent 16 x 16 bitmap.
    WPXBitmap Image{};
    // Shown without being chosen (IHostedComponentEditorAutoShow).
    bool AutoShow = false;
    // The modes it is offered in (IHostedComponentEditorModeFilter); empty: every mode, no filter.
    std::vector<TDesignMode> Modes{};
    TSize WindowSize{96, 48};
    TSize MinWindowSize{32, 16};
    bool Resizable = true;
    // The answer of ShowOnSurface: True for a window that shows itself.
    bool ShowsOnSurface = false;
};

class TInplaceHostedEditor;

// Calls on an editor and its windows, as text ("SetWindowSize(120, 60)"), in call order.
struct TInplaceCallLog {
    std::vector<std::string> Calls;
    class TInplaceHostedWindow* Window = nullptr;  // the editor's current window, not counted
};

class TInplaceHostedWindow : public TInterfacedObject, public IHostedWindow {
public:
    ~TInplaceHostedWindow() override;

    bool IsResizable() override { return FOptions.Resizable; }
    TSize GetMinWindowSize() override { return FOptions.MinWindowSize; }
    TSize GetWindowSize() override { return FSize; }
    void SetWindowSize(const TSize& ASize) override;
    bool ShowOnSurface(TControl* ASurface) override;
    void SetBackgroundColor(TAlphaColor AColor) override;
    void SetWindowPosition(int X, int Y) override;
    void SetWindowBounds(const TWPXRect& ABounds) override;
    void BeginPaint(TAlphaColor AColor, bool AIgnorePainted) override;
    // Fills the rectangle with the background colour and frames it with AColor.
    void PaintTo(const TPoint& APosition, const TSize& ASize, WPXGraphics& AGraphics,
                 TAlphaColor AColor) override;
    void AddNotify(const IPtr<IHostedWindowNotify>& ANotify) override;
    void RemoveNotify(const IPtr<IHostedWindowNotify>& ANotify) override;

    // Mouse events as the window would see them; each goes to the notify objects added and not
    // removed, one removed during the delivery included.
    void FireMouseEnter();
    void FireMouseLeave();
    void FireMouseDown(int Button, int Shift, int X, int Y);
    void FireMouseDownNoMove(int Button, int Shift, int X, int Y);
    void FireMouseDownNoCapture(int Button, int Shift, int X, int Y);
    void FireMouseUp(int Button, int Shift, int X, int Y);
    void FireMouseMove(int Shift, int X, int Y);

    // Test controls and readings.
    void SetResizable(bool AValue) { FOptions.Resizable = AValue; }
    void SetMinWindowSize(const TSize& ASize) { FOptions.MinWindowSize = ASize; }
    void SetShowsOnSurface(bool AValue) { FOptions.ShowsOnSurface = AValue; }
    TControl* GetParent() const noexcept { return FParent; }
    TControl* GetSurface() const noexcept { return FSurface; }
    TDesignMode GetMode() const noexcept { return FMode; }
    TPoint GetPosition() const noexcept { return FPosition; }
    TWPXRect GetBounds() const noexcept { return FBounds; }
    TAlphaColor GetBackgroundColor() const noexcept { return FBackground; }
    int GetNotifyCount() const noexcept { return static_cast<int>(FNotifies.size()); }
    bool GetClosed() const noexcept { return FClosed; }

private:
    friend class TInplaceHostedEditor;
    TInplaceHostedWindow(std::shared_ptr<TInplaceCallLog> ALog, const THostedEditorOptions& AOptions,
                         TControl* AParent, TDesignMode AMode);
    void Log(std::string AText);
    void Close();
    template <class F>
    void Fire(const F& AFn);

    std::shared_ptr<TInplaceCallLog> FLog;
    THostedEditorOptions FOptions;
    TControl* FParent;
    TControl* FSurface;
    TDesignMode FMode;
    TSize FSize;
    TPoint FPosition;
    TWPXRect FBounds;
    TAlphaColor FBackground = 0xFFFFFFFF;
    bool FClosed = false;
    std::vector<IPtr<IHostedWindowNotify>> FNotifies;
};

class TInplaceHostedEditor : public TInterfacedObject, public IHostedComponentEditor {
public:
    // Of the class the options call for: with the auto-show mark, the mode filter, both or none.
    static IPtr<TInplaceHostedEditor> Create(const THostedEditorOptions& AOptions);

    // A new window each time; it becomes the one CloseHostedWindow closes.
    IPtr<IHostedWindow> CreateHostedWindow(TControl* AParent, TDesignMode AMode) override;
    // Closes the current window (it drops its notify objects and surface); nothing without one.
    void CloseHostedWindow() override;
    WPXBitmap GetButtonImage() override { return FImage; }
    std::string GetEditorName() override { return FOptions.Name; }

    // The current window while it lives; not counted.
    TInplaceHostedWindow* GetWindow() const noexcept { return FLog->Window; }
    const std::vector<std::string>& GetLog() const noexcept { return FLog->Calls; }
    bool Supports(TDesignMode AMode) const;

protected:
    explicit TInplaceHostedEditor(const THostedEditorOptions& AOptions);

private:
    THostedEditorOptions FOptions;
    WPXBitmap FImage;
    std::shared_ptr<TInplaceCallLog> FLog;
};

// A factory for RegisterHostedComponentEditor that offers one editor of AOptions to every
// component of the class.
THostedEditorFactory HostedEditorFactory(THostedEditorOptions AOptions);
