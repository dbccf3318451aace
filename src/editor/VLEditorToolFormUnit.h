#pragma once

#include <memory>

#include "editor/VLEditorDesignerFormUnit.h"
#include "platform/pictal/PictalTypes.h"
#include "platform/rtl/Interface.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

class TVLEGraph;

// The scroll position of a graph's view, in zoomed pixels.
struct TVLEViewInfo {
    TPoint ScrollPos;
};

// Keeps the view information of one graph's view; the module notifiers derive from it.
class TVLEBasicNotifier : public TInterfacedObject {
public:
    virtual void SetViewInfo(const TVLEViewInfo& /*AViewInfo*/) {}

protected:
    TVLEBasicNotifier() = default;
};

// A graph with its view's notifier and view information; a plain value that owns nothing.
struct TVLEGraphViewInfo {
    TVLEGraph* Graph = nullptr;
    TVLEBasicNotifier* Notifier = nullptr;
    TVLEViewInfo ViewInfo;

    static TVLEGraphViewInfo Create(TVLEGraph* AGraph, TVLEBasicNotifier* ANotifier) {
        return {AGraph, ANotifier, {}};
    }
    void Clear() { *this = {}; }
};

// An editor view whose visible part another window reads and moves (the preview).
// {3B3DDE69-7223-4B02-8C00-C563E53D6CAA}
class IVLEditorDesignForm : public virtual IInterface {
public:
    // The visible part of the drawing, in zoomed pixels.
    virtual TWPXRectF GetRect() = 0;
    // Scrolls to (X, Y), zoomed pixels.
    virtual void MoveTo(int X, int Y) = 0;
    // Called when the view scrolled or was resized; an empty event clears it.
    virtual void SetInvalidate(const TNotifyEvent& AEvent) = 0;
};

// The tool form's scroll box: tells after each scroll step (not at the end of a scroll).
class TVLEditorScrollBox : public TScrollBox {
public:
    using TScrollBox::TScrollBox;
    TNotifyEvent FVScrollEvent;
    TNotifyEvent FHScrollEvent;

protected:
    void WMHScroll(int ACode) override;
    void WMVScroll(int ACode) override;
    void DOHSCroll();
    void DoVScroll();
};

// The borderless form below the sub-view frame's toolbar: rulers, a status bar and the scroll box
// in which the drawing form shows one graph at a time. Zooms with Ctrl and the wheel. Owned by
// the sub-view frame; its interface count does not govern its life. Main thread only.
class TVLEditorToolForm : public TForm, public IVLEditorDesignForm {
public:
    explicit TVLEditorToolForm(TComponent* AOwner);
    ~TVLEditorToolForm() override;

    int32_t AddRef() noexcept override { return 1; }
    int32_t Release() noexcept override { return 1; }

    // IVLEditorDesignForm.
    TWPXRectF GetRect() override;
    void MoveTo(int X, int Y) override;
    void SetInvalidate(const TNotifyEvent& AEvent) override { FInvaidateNotify = AEvent; }

    // Shows the graph of AValue at its scroll position; the view left gets its own position.
    void SetGraphInfo(const TVLEGraphViewInfo& AValue);
    // The graph shown; read from the drawing form, which lets go of a graph that goes.
    TVLEGraph* GetGraph() const { return DrawForm->GetGraph(); }
    bool GetShowRullers() const { return RullerTopPaintBox->GetVisible(); }
    void SetShowRullers(bool Value);
    bool GetShowGrid() { return DrawForm->GetShowGrid(); }
    void SetShowGrid(bool Value) { DrawForm->SetShowGrid(Value); }

    void DrawMouseMove(TObject* Sender, int X, int Y, const std::string& ComponentText);
    void DrawMouseLeave(TObject* Sender);
    void DrawFormRullerPaint(TObject* Sender);
    void ScrollBoxResize(TObject* Sender);
    void FrameResize(TObject* Sender);
    void FrameMouseWheelDown(TObject* Sender, TShiftState Shift, const TPoint& MousePos, bool& Handled);
    void FrameMouseWheelUp(TObject* Sender, TShiftState Shift, const TPoint& MousePos, bool& Handled);
    void RullerLeftPaintBoxPaint(TObject* Sender);
    void RullerTopPaintBoxPaint(TObject* Sender);

    // The components.
    TPaintBox* RullerLeftPaintBox;
    TPaintBox* RullerTopPaintBox;
    TStatusBar* StatusBar;
    TVLEditorScrollBox* FScrollBox;
    TVLDrawForm* DrawForm;

    std::unique_ptr<TBitmap> TopRullerBmp;
    std::unique_ptr<TBitmap> LeftRullerBmp;
    // The mouse is over the drawing form, at FMousePos (drawing-form pixels).
    bool FMouseIsIn = false;
    TPoint FMousePos;
    TVLEBasicNotifier* FNotifier = nullptr;
    TNotifyEvent FInvaidateNotify;
    TNotifyEvent OnZoomChange;

protected:
    bool WMEraseBkgnd() override { return false; }
    int WMGetDlgCode() override { return DLGC_WANTARROWS; }
    void CMMouseEnter() override;
    void CMMouseLeave() override;
    // The diagram's keys: the drawing form hands the focus here whenever it is pressed.
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(char& AKey) override;

private:
    void WheelZoom(float ADelta, bool& Handled);
    // Paints the left (AVertical) or the top ruler into its bitmap and copies it to its box.
    void PaintRuler(bool AVertical);
    // The ruler scale's step: 16 graph pixels, zoomed.
    float RulerStep() const;
    // Position of the mouse in scroll-box client pixels, when it is over the visible drawing.
    bool MouseInView(TPoint& APos) const;
};

// The ticks of a ruler: the first tick at or after AOrigin's start (AOrigin is the drawing form's
// Left or Top, zero or negative), at AFirst pixels, numbered AFirstNumber; later ticks follow at
// the unrounded step, so that tick n always lies on graph pixel 16 n.
struct TVLERulerTicks {
    double First;
    int FirstNumber;
};
TVLERulerTicks RulerTicks(int AOrigin, float AStep);
