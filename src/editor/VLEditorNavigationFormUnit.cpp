/*
 * Paints one graph, scaled to fit, by way of a bitmap and turns drags on the marked view rectangle
 * into scroll calls on the editor view. Painting needs just the graph, dragging needs the view
 * too. GetScale is the common factor from which FormPaint, GetViewRect and MouseMove derive their
 * coordinates. The editor view reports its scrolling through the event set in SetMainViewForm,
 * which repaints the preview. Graph and view both refer back to this form, so ForgetGraphAndView
 * has to undo both links before it goes.
 */
#include "editor/VLEditorNavigationFormUnit.h"

#include <algorithm>

#include "graph/VLEditorGraph.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/SysUtils.h"

TVLEditorNavigationForm::TVLEditorNavigationForm(TComponent* AOwner)
    : TForm(AOwner), FDrawBmp(std::make_unique<TBitmap>()) {
    SetBorderStyle(bsNone);
    SetColor(clBtnFace);
    GetFont().SetName("Tahoma");
    GetFont().SetHeight(-11);
    OnPaint = [this](TObject* Sender) { FormPaint(Sender); };
    OnResize = [this](TObject*) { Invalidate(); };
    // Taken here on the main thread, so that RequestInvalidate, which other threads may call,
    // reads a stored handle and touches no other state of the form.
    FWindowHandle = GetHandle();
}

TVLEditorNavigationForm::~TVLEditorNavigationForm() {
    // Deleted without Free: unlink at the latest now.
    TVLEditorNavigationForm::ForgetGraphAndView();
}

void TVLEditorNavigationForm::BeforeDestruction() {
    ForgetGraphAndView();
    TForm::BeforeDestruction();
}

// Detaches the view first, because its event captures this form, then the graph. A second run,
// from the destructor after BeforeDestruction, finds both pointers null and does nothing.
void TVLEditorNavigationForm::ForgetGraphAndView() noexcept {
    try {
        SetMainViewForm(nullptr);
        if (FGraph) std::exchange(FGraph, nullptr)->Unlink(IPtr<IDefignerForm>(this));
    } catch (...) {
    }
}

void TVLEditorNavigationForm::RequestInvalidate() {
    InvalidateRect(FWindowHandle, nullptr, false);
}

void TVLEditorNavigationForm::UnlinkFromGraph() {
    if (!FGraph) return;
    // FGraph is cleared before Unlink runs, so a call back into this method would find nothing
    // left to unlink.
    if (TVLEGraph* Graph = std::exchange(FGraph, nullptr)) {
        try {
            Graph->Unlink(IPtr<IDefignerForm>(this));
            Invalidate();
        } catch (...) {
        }
    }
}

void TVLEditorNavigationForm::LinkToGraph(TVLEGraph* AGraph) {
    if (AGraph == FGraph) return;
    try {
        if (FGraph) std::exchange(FGraph, nullptr)->Unlink(IPtr<IDefignerForm>(this));
        FGraph = AGraph;
        if (FGraph) FGraph->Link(IPtr<IDefignerForm>(this), false);
        Invalidate();
    } catch (...) {
    }
}

bool TVLEditorNavigationForm::RemoveGraph(TVLEGraph* AGraph) {
    if (!AGraph || AGraph != FGraph) return false;
    FGraph = nullptr;
    AGraph->Unlink(IPtr<IDefignerForm>(this));
    Invalidate();
    return true;
}

void TVLEditorNavigationForm::SetMainViewForm(const IPtr<IVLEditorDesignForm>& AForm) {
    if (AForm == FMainViewForm) return;
    if (FMainViewForm) FMainViewForm->SetInvalidate(nullptr);
    FMainViewForm = AForm;
    if (FMainViewForm)
        FMainViewForm->SetInvalidate([this](TObject* Sender) { DoMainViewInvalidate(Sender); });
    Invalidate();
}

// The smaller of the two ratios makes the whole drawing fit. A client area of 201 by 101 and a
// drawing of 1000 by 1000 give min(0.2, 0.1) = 0.1.
double TVLEditorNavigationForm::GetScale() {
    if (!FGraph) return 0;
    const TSize Size = FGraph->GetDrawingSize();
    if (Size.cx <= 0 || Size.cy <= 0) return 0;
    const double S = std::min((GetClientWidth() - 1) / static_cast<double>(Size.cx),
                              (GetClientHeight() - 1) / static_cast<double>(Size.cy));
    // A window of one pixel or less has no room to show anything.
    return S > 0 ? S : 0;
}

// Callers check first that graph and view exist, as both are dereferenced here. The view's
// rectangle is in zoomed pixels, so dividing by the zoom gives graph pixels: at zoom 2 and scale
// 0.1 the factor is 0.05, and X 400 lands at 20.
TWPXRectF TVLEditorNavigationForm::GetViewRect() {
    const TWPXRectF View = FMainViewForm->GetRect();
    const auto Factor = static_cast<float>(GetScale() / FGraph->GetZoom());
    return {View.X * Factor, View.Y * Factor, View.Width * Factor, View.Height * Factor};
}

void TVLEditorNavigationForm::FormPaint(TObject*) {
    if (!FGraph) return;
    try {
        const double Scale = GetScale();
        if (Scale <= 0) return;
        const int Width = GetClientWidth();
        const int Height = GetClientHeight();
        FDrawBmp->SetSize(Width, Height);
        FDrawBmp->GetCanvas()->GetFont().Assign(GetCanvas()->GetFont());
        FGraph->BeginDraw(false);
        const TSize Size = FGraph->GetDrawingSize();
        bool Drawn;
        {
            TWPXGraphicsHelper Helper(FDrawBmp->GetCanvas());
            WPXGraphics& Graphics = Helper.GetGraphics();
            Graphics.FillRectangle(WPXSolidBrush(0xFFD3D3D3), 0, 0, static_cast<float>(Width),
                                   static_cast<float>(Height));
            Graphics.ScaleTransform(static_cast<float>(Scale), static_cast<float>(Scale));
            Drawn = FGraph->Draw(Graphics, {0, 0, Size.cx, Size.cy}, false, false, true, false);
            if (Drawn && FMainViewForm) {
                const TWPXRectF View = FMainViewForm->GetRect();
                const float Zoom = FGraph->GetZoom();
                const TWPXRectF R{View.X / Zoom, View.Y / Zoom, View.Width / Zoom, View.Height / Zoom};
                Graphics.FillRectangle(WPXSolidBrush(0x1E00FF00), R.X, R.Y, R.Width, R.Height);
                Graphics.DrawRectangle(WPXPen(0xFF008000, 1), R.X, R.Y, R.Width, R.Height);
            }
        }
        // When Draw returns false the bitmap is not shown and another paint is requested, which
        // tries again.
        if (Drawn)
            GetCanvas()->Draw(0, 0, FDrawBmp.get());
        else
            Invalidate();
    } catch (...) {
    }
}

void TVLEditorNavigationForm::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    TForm::MouseDown(AButton, AShift, X, Y);
    if (AButton != mbLeft || !FGraph || !FMainViewForm || GetScale() <= 0) return;
    try {
        FMouseDownRect = FMainViewForm->GetRect();
        const TWPXRectF R = GetViewRect();
        if (X > R.X && Y > R.Y && X < R.X + R.Width && Y < R.Y + R.Height) {
            FMouseDownPoint = {X, Y};
            FMouseIsDown = true;
        }
    } catch (...) {
    }
}

void TVLEditorNavigationForm::MouseMove(TShiftState AShift, int X, int Y) {
    TForm::MouseMove(AShift, X, Y);
    const double Scale = GetScale();
    if (!FGraph || !FMainViewForm || Scale <= 0) {
        SetCursor(crDefault);
        return;
    }
    try {
        if (FMouseIsDown) {
            SetCursor(crSizeAll);
            const double Zoom = FGraph->GetZoom();
            // Measured from the press and not from the last move, so rounding does not add up. At
            // scale 0.1 and zoom 2, five preview pixels move the view by 5 / 0.1 * 2 = 100 zoomed
            // pixels.
            const int64_t DX = Round((X - FMouseDownPoint.X) / Scale * Zoom);
            const int64_t DY = Round((Y - FMouseDownPoint.Y) / Scale * Zoom);
            FMainViewForm->MoveTo(static_cast<int>(Round(DX + FMouseDownRect.X)),
                                  static_cast<int>(Round(DY + FMouseDownRect.Y)));
            Invalidate();
            return;
        }
        const TWPXRectF R = GetViewRect();
        const bool Inside = X > R.X && Y > R.Y && X < R.X + R.Width && Y < R.Y + R.Height;
        SetCursor(Inside ? crSizeAll : crDefault);
    } catch (...) {
    }
}

void TVLEditorNavigationForm::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    TForm::MouseUp(AButton, AShift, X, Y);
    // Tests neither graph nor view, so a drag ends even when one of them was dropped during it.
    if (AButton == mbLeft) FMouseIsDown = false;
}
