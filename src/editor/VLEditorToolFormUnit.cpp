/*
 * Hosts the drawing form in a scroll box, with two rulers and a status bar around it, and switches
 * it between graphs. Mouse moves in the drawing form reach DrawMouseMove, which stores the
 * position and repaints the rulers; PaintRuler then derives ticks and marks from that position,
 * the drawing form's offset and the zoom. Scrolling and resizing the scroll box both end in
 * ScrollBoxResize, which tells the listener registered through SetInvalidate. GetRect and MoveTo
 * let another window read and scroll the view.
 */
#include "editor/VLEditorToolFormUnit.h"

#include <array>
#include <cmath>
#include <string>

#include "graph/VLEditorGraph.h"
#include "platform/rtl/SysUtils.h"

void TVLEditorScrollBox::WMHScroll(int ACode) {
    // The base call scrolls first, so a handler that reads the view finds it already moved.
    TScrollBox::WMHScroll(ACode);
    if (ACode != SB_ENDSCROLL) DOHSCroll();
}

void TVLEditorScrollBox::WMVScroll(int ACode) {
    TScrollBox::WMVScroll(ACode);
    if (ACode != SB_ENDSCROLL) DoVScroll();
}

void TVLEditorScrollBox::DOHSCroll() {
    if (FHScrollEvent) FHScrollEvent(this);
}

void TVLEditorScrollBox::DoVScroll() {
    if (FVScrollEvent) FVScrollEvent(this);
}

TVLERulerTicks RulerTicks(int AOrigin, float AStep) {
    // Counted from the drawing's origin with the unrounded step, so no tick drifts off the grid.
    const auto First = static_cast<int>(Trunc(-AOrigin / static_cast<double>(AStep)));
    return {AOrigin + First * static_cast<double>(AStep), First};
}

namespace {

constexpr TColor RulerMarkColor(bool AOnGrid) {
    return AOnGrid ? RGB(0, 0, 255) : RGB(255, 0, 0);
}

// Seven points in device pixels, 9 at 96 dpi; the minus sign asks for character height instead of
// cell height. The escapement is in tenths of a degree, so 900 turns the left ruler's text to read
// upwards.
HFONT RulerFont(TCanvas* ACanvas, int AEscapement) {
    return CreateFont(-MulDiv(7, GetDeviceCaps(ACanvas->GetHandle(), LOGPIXELSY), 72), 0, AEscapement,
                      AEscapement, FW_MEDIUM, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
}

// Fills ARect with the form colour, then the grey inner part, ADX and ADY moving its edges.
void FillCorner(TCanvas* ACanvas, TColor AFormColor, TRect ARect, const TRect& AShift) {
    ACanvas->GetBrush().SetColor(AFormColor);
    ACanvas->FillRect(ARect);
    // AShift is added to an inset of two pixels: {-1, 0, 0, 2} leaves one pixel at the left, two
    // at the top and right, and none at the bottom.
    ARect = {ARect.Left + 2 + AShift.Left, ARect.Top + 2 + AShift.Top, ARect.Right - 2 + AShift.Right,
             ARect.Bottom - 2 + AShift.Bottom};
    ACanvas->GetBrush().SetColor(RGB(128, 128, 128));
    ACanvas->FillRect(ARect);
}

}  // namespace

TVLEditorToolForm::TVLEditorToolForm(TComponent* AOwner)
    : TForm(AOwner), TopRullerBmp(std::make_unique<TBitmap>()), LeftRullerBmp(std::make_unique<TBitmap>()) {
    SetBorderStyle(bsNone);
    SetColor(clBtnFace);
    GetFont().SetName("Tahoma");
    GetFont().SetHeight(-11);
    OnMouseWheelDown = [this](TObject* S, TShiftState Shift, const TPoint& P, bool& H) {
        FrameMouseWheelDown(S, Shift, P, H);
    };
    OnMouseWheelUp = [this](TObject* S, TShiftState Shift, const TPoint& P, bool& H) {
        FrameMouseWheelUp(S, Shift, P, H);
    };
    OnResize = [this](TObject* S) { FrameResize(S); };

    RullerTopPaintBox = New<TPaintBox>(this);
    RullerTopPaintBox->SetName("RullerTopPaintBox");
    RullerTopPaintBox->SetBounds(0, 0, 100, 24);
    RullerTopPaintBox->SetAlign(alTop);
    RullerTopPaintBox->SetParent(this);
    RullerTopPaintBox->OnPaint = [this](TObject* S) { RullerTopPaintBoxPaint(S); };
    StatusBar = New<TStatusBar>(this);
    StatusBar->SetName("StatusBar");
    StatusBar->SetParent(this);
    StatusBar->AddPanel(70);
    StatusBar->AddPanel(40);
    RullerLeftPaintBox = New<TPaintBox>(this);
    RullerLeftPaintBox->SetName("RullerLeftPaintBox");
    RullerLeftPaintBox->SetBounds(0, 0, 25, 100);
    RullerLeftPaintBox->SetAlign(alLeft);
    RullerLeftPaintBox->SetParent(this);
    RullerLeftPaintBox->OnPaint = [this](TObject* S) { RullerLeftPaintBoxPaint(S); };

    FScrollBox = New<TVLEditorScrollBox>(this);
    FScrollBox->SetParent(this);
    FScrollBox->SetAlign(alClient);
    FScrollBox->OnResize = [this](TObject* S) { ScrollBoxResize(S); };
    // The scroll events take copies of the resize handler, so OnResize has to be assigned before
    // them.
    FScrollBox->FVScrollEvent = FScrollBox->OnResize;
    FScrollBox->FHScrollEvent = FScrollBox->OnResize;
    for (TControlScrollBar* Bar : {&FScrollBox->GetHorzScrollBar(), &FScrollBox->GetVertScrollBar()}) {
        // With tracking the view follows the thumb while it is dragged. The increment of 16 equals
        // the ruler step at zoom 1.
        Bar->SetTracking(true);
        Bar->SetIncrement(16);
    }

    LeftRullerBmp->GetCanvas()->GetFont().SetHandle(RulerFont(LeftRullerBmp->GetCanvas(), 900));
    TopRullerBmp->GetCanvas()->GetFont().SetHandle(RulerFont(TopRullerBmp->GetCanvas(), 0));

    DrawForm = New<TVLDrawForm>(this);
    DrawForm->MainFrame = this;
    DrawForm->SetParent(FScrollBox);
    DrawForm->SetBounds(0, 0, 10, 10);
    DrawForm->Show();
    DrawForm->OnDrawMouseMove = [this](TObject* S, int X, int Y, const std::string& T) {
        DrawMouseMove(S, X, Y, T);
    };
    DrawForm->OnDrawMouseLeave = [this](TObject* S) { DrawMouseLeave(S); };
    DrawForm->OnRullerPaint = [this](TObject* S) { DrawFormRullerPaint(S); };
}

TVLEditorToolForm::~TVLEditorToolForm() {
    // The scroll box's handlers must not run while the form's parts go.
    FScrollBox->OnResize = nullptr;
    FScrollBox->FVScrollEvent = nullptr;
    FScrollBox->FHScrollEvent = nullptr;
    DrawForm->OnRullerPaint = nullptr;
    DrawForm->OnDrawMouseLeave = nullptr;
}

// Scrolling moves the drawing form to negative offsets inside the box, so negating them gives the
// scroll position: Left -300 means X 300.
TWPXRectF TVLEditorToolForm::GetRect() {
    return {static_cast<float>(-DrawForm->GetLeft()), static_cast<float>(-DrawForm->GetTop()),
            static_cast<float>(FScrollBox->GetClientWidth()),
            static_cast<float>(FScrollBox->GetClientHeight())};
}

void TVLEditorToolForm::MoveTo(int X, int Y) {
    FScrollBox->GetHorzScrollBar().SetPosition(X);
    FScrollBox->GetVertScrollBar().SetPosition(Y);
}

// The order matters: the old position goes to the old notifier before the box is reset and
// FNotifier replaced, and the new position is set after the new graph is linked. FNotifier is not
// owned and is called at the next switch, so it must live until then; after an empty AValue the
// next switch saves nothing.
void TVLEditorToolForm::SetGraphInfo(const TVLEGraphViewInfo& AValue) {
    if (FNotifier)
        FNotifier->SetViewInfo(
            {{FScrollBox->GetHorzScrollBar().GetPosition(), FScrollBox->GetVertScrollBar().GetPosition()}});
    try {
        MoveTo(0, 0);
    } catch (...) {
    }
    FNotifier = AValue.Notifier;
    DrawForm->LinkToGraph(AValue.Graph);
    try {
        MoveTo(AValue.ViewInfo.ScrollPos.X, AValue.ViewInfo.ScrollPos.Y);
    } catch (...) {
    }
}

void TVLEditorToolForm::SetShowRullers(bool Value) {
    if (Value == RullerTopPaintBox->GetVisible()) return;
    RullerTopPaintBox->SetVisible(Value);
    RullerLeftPaintBox->SetVisible(Value);
    DrawForm->DrawingResize();
}

void TVLEditorToolForm::DrawMouseMove(TObject*, int X, int Y, const std::string& ComponentText) {
    FMouseIsIn = true;
    FMousePos = {X, Y};
    StatusBar->GetPanel(0).SetText(std::to_string(X) + ":" + std::to_string(Y));
    StatusBar->GetPanel(1).SetText(ComponentText);
    DrawFormRullerPaint(this);
}

void TVLEditorToolForm::DrawMouseLeave(TObject*) {
    FMouseIsIn = false;
    StatusBar->GetPanel(0).SetText("");
    StatusBar->GetPanel(1).SetText("");
    DrawFormRullerPaint(this);
}

void TVLEditorToolForm::DrawFormRullerPaint(TObject*) {
    // SetShowRullers shows and hides both rulers together, so testing one is enough.
    if (!RullerLeftPaintBox->GetVisible()) return;
    RullerLeftPaintBox->Repaint();
    RullerTopPaintBox->Repaint();
}

void TVLEditorToolForm::ScrollBoxResize(TObject*) {
    if (FInvaidateNotify) FInvaidateNotify(this);
}

void TVLEditorToolForm::FrameResize(TObject*) {
    DrawForm->DrawingResize();
}

// Without a graph Handled keeps the caller's value. OnZoomChange runs last, so its handler reads
// the new zoom.
void TVLEditorToolForm::WheelZoom(float ADelta, bool& Handled) {
    TVLEGraph* Graph = GetGraph();
    if (!Graph) return;
    Graph->SetZoom(Graph->GetZoom() + ADelta);
    DrawForm->Invalidate();
    Handled = true;
    if (OnZoomChange) OnZoomChange(this);
}

void TVLEditorToolForm::FrameMouseWheelDown(TObject*, TShiftState Shift, const TPoint&, bool& Handled) {
    // Ctrl is tested as a bit, so Ctrl with other keys zooms too, while scrolling needs no
    // modifier at all; other combinations stay unhandled.
    if (Shift & ssCtrl) {
        WheelZoom(-0.1f, Handled);
    } else if (Shift == 0) {
        // Sent as a scroll message so that WMVScroll runs and its event reaches the preview as
        // well.
        FScrollBox->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
        Handled = true;
    }
}

void TVLEditorToolForm::FrameMouseWheelUp(TObject*, TShiftState Shift, const TPoint&, bool& Handled) {
    if (Shift & ssCtrl) {
        WheelZoom(0.1f, Handled);
    } else if (Shift == 0) {
        FScrollBox->Perform(WM_VSCROLL, SB_LINEUP, 0);
        Handled = true;
    }
}

void TVLEditorToolForm::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TForm::KeyDown(AKey, AShift);
    DrawForm->DoKeyDown(AKey);
}

void TVLEditorToolForm::KeyPress(char& AKey) {
    TForm::KeyPress(AKey);
    DrawForm->DoKeyPress(AKey);
}

void TVLEditorToolForm::CMMouseEnter() {
    TVLEGraph* Graph = GetGraph();
    if (!Graph) return;
    try {
        Graph->MouseInForm = true;
        TForm::Invalidate();
    } catch (...) {
    }
    TForm::CMMouseEnter();
}

void TVLEditorToolForm::CMMouseLeave() {
    // Done before the graph test, so that the status texts and the mouse mark go even when no
    // graph is shown.
    DrawMouseLeave(this);
    TVLEGraph* Graph = GetGraph();
    if (!Graph) return;
    try {
        Graph->MouseInForm = false;
        TForm::Invalidate();
    } catch (...) {
    }
    TForm::CMMouseLeave();
}

float TVLEditorToolForm::RulerStep() const {
    TVLEGraph* Graph = GetGraph();
    return Graph ? Graph->GetZoom() * 16.0f : 16.0f;
}

// Adds the drawing form's offset: Left -300 and mouse X 350 give 50. APos is also written when the
// result is false because the point is scrolled out of view.
bool TVLEditorToolForm::MouseInView(TPoint& APos) const {
    if (!FMouseIsIn) return false;
    APos = {DrawForm->GetLeft() + FMousePos.X, DrawForm->GetTop() + FMousePos.Y};
    return APos.X >= 0 && APos.Y >= 0 && APos.X < FScrollBox->GetClientWidth() &&
           APos.Y < FScrollBox->GetClientHeight();
}

void TVLEditorToolForm::RullerLeftPaintBoxPaint(TObject*) {
    PaintRuler(true);
}

void TVLEditorToolForm::RullerTopPaintBoxPaint(TObject*) {
    PaintRuler(false);
}

// Everything is drawn into the bitmap and copied to the box in one step at the end, so no partly
// drawn ruler appears. The ticks come before the mouse mark because its colour depends on whether
// one of them falls on it.
void TVLEditorToolForm::PaintRuler(bool AVertical) {
    TPaintBox* Box = AVertical ? RullerLeftPaintBox : RullerTopPaintBox;
    TBitmap* Bitmap = AVertical ? LeftRullerBmp.get() : TopRullerBmp.get();
    TCanvas* C = Bitmap->GetCanvas();
    const int Width = Box->GetClientWidth();
    const int Height = Box->GetClientHeight();
    Bitmap->SetSize(Width, Height);
    C->GetPen().SetStyle(psSolid);
    C->GetBrush().SetColor(GetColor());
    C->FillRect({0, 0, Width, Height});
    // The left ruler's scale ends where the horizontal bar begins; the top one's starts after
    // the left ruler and ends where the vertical bar begins.
    const int LeftWidth = RullerLeftPaintBox->GetWidth();
    const TRect Scale = AVertical ? TRect{1, 0, Width - 2, FScrollBox->GetClientHeight()}
                                  : TRect{LeftWidth, 2, LeftWidth + FScrollBox->GetClientWidth(), Height - 2};
    C->GetBrush().SetColor(clWhite);
    C->FillRect(Scale);

    // Positions along the ruler, and the scale's start and end on that axis.
    const int Start = AVertical ? Scale.Top : Scale.Left;
    const int End = AVertical ? Scale.Bottom : Scale.Right;
    const int Origin = AVertical ? DrawForm->GetTop() : DrawForm->GetLeft();
    TPoint Mouse;
    const bool MouseShown = MouseInView(Mouse);
    // Scroll-box pixels become ruler pixels by adding Start, which for the top ruler is the left
    // ruler's width: with a width of 25, 50 becomes 75.
    const int MouseAt = (AVertical ? Mouse.Y : Mouse.X) + Start;
    bool MouseOnTick = false;
    C->GetPen().SetColor(clBlack);
    const float Step = RulerStep();
    const TVLERulerTicks Ticks = RulerTicks(Origin, Step);
    int N = Ticks.FirstNumber;
    for (double Pos = Ticks.First; Round(Pos) + Start < End; Pos += Step, ++N) {
        const int At = static_cast<int>(Round(Pos)) + Start;
        // Ticks 0, 10 and 20 get 7 pixels and a number, 5 and 15 get 5, those between get 3. N
        // counts grid steps, so the label 10 stands at graph pixel 160.
        const int Length = N % 10 == 0 ? 7 : (N % 5 == 0 ? 5 : 3);
        if (AVertical) {
            C->MoveTo(Scale.Right - Length, At);
            C->LineTo(Scale.Right, At);
        } else {
            C->MoveTo(At, Scale.Bottom - Length);
            C->LineTo(At, Scale.Bottom);
        }
        if (N % 10 == 0) {
            // The left ruler's numbers read upwards left of the tick, the top one's stand above it.
            const std::string Text = std::to_string(N);
            if (AVertical)
                C->TextOut(Scale.Right - 7 - C->TextHeight(Text), At + C->TextWidth(Text) / 2, Text);
            else
                C->TextOut(At - C->TextWidth(Text) / 2, Scale.Bottom - 7 - C->TextHeight(Text), Text);
        }
        if (MouseShown && At == MouseAt) MouseOnTick = true;
    }
    // A line across the scale at At, along the ruler.
    const auto Across = [&](int At) {
        if (AVertical) {
            C->MoveTo(Scale.Left, At);
            C->LineTo(Scale.Right, At);
        } else {
            C->MoveTo(At, Scale.Top);
            C->LineTo(At, Scale.Bottom);
        }
    };
    if (MouseShown) {
        if (DrawForm->GetOverRectObject()) {
            // The edges of the object under the mouse, blue where they lie on the grid.
            const TRect R = DrawForm->GetOverRectObjectRect();
            // Recovers the graph's zoom, or 1 without a graph. The edges are in graph pixels: at
            // zoom 1.5 and origin -24, edge 32 is blue and lies at 48 - 24 = 24 plus Start; edge
            // 40 is red, as 40 % 16 is 8.
            const double Zoom = RulerStep() / 16.0;
            C->GetPen().SetStyle(psDot);
            for (const int Edge : AVertical ? std::array{R.Top, R.Bottom} : std::array{R.Left, R.Right}) {
                C->GetPen().SetColor(RulerMarkColor(Edge % 16 == 0));
                Across(Origin + static_cast<int>(Round(Edge * Zoom)) + Start);
            }
            C->GetPen().SetStyle(psSolid);
        }
        C->GetPen().SetColor(RulerMarkColor(MouseOnTick));
        Across(MouseAt);
    }
    // The corners are painted last, to cover what ticks and numbers drew past the ends of the
    // scale.
    if (AVertical) {
        FillCorner(C, GetColor(), {0, Scale.Bottom, Width, Height}, {-1, 0, 0, 2});
    } else {
        FillCorner(C, GetColor(), {Scale.Right, 0, Width, Height}, {0, 0, 2, 0});
        FillCorner(C, GetColor(), {0, 0, LeftWidth, Height}, {-1, 0, 0, 0});
    }
    Box->GetCanvas()->Draw(0, 0, Bitmap);
}
