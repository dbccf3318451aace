/*
 * Keeps the resize grip and the small child window that shows it in step. Each setter stores its
 * value and then pushes bounds and visibility to the window through one helper, so the setters may
 * come in any order and before a window exists. Grip and window point at each other, and whichever
 * goes first clears the other's pointer.
 */
#include "graph/VLEditorGraphResizePoint.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Graphics.h"

// The grip's window: the mouse passes through it to the surface, which decides by the grip's
// bounds that a press there resizes the hosted editor.
class TVLEResizePointWindow : public TCustomControl {
public:
    explicit TVLEResizePointWindow(TVLEResizePoint* AGrip) : TCustomControl(nullptr), FGrip(AGrip) {
        SetCursor(crSizeNWSE);
        SetMouseTransparent(true);
    }
    ~TVLEResizePointWindow() override {
        if (FGrip != nullptr) FGrip->FWindow = nullptr;
    }
    void Forget() { FGrip = nullptr; }

protected:
    void Paint() override { TVLEResizePoint::Paint(*GetCanvas()); }

private:
    TVLEResizePoint* FGrip;
};

TVLEResizePoint::~TVLEResizePoint() {
    if (FWindow == nullptr) return;
    // Cuts the way back first, so that the window's destructor does not write into the grip being
    // destroyed.
    FWindow->Forget();
    Free(FWindow);
}

void TVLEResizePoint::SetParent(TControl* AParent) {
    FParent = AParent;
    // A null or windowless parent gives null here: an existing window is then detached and hidden,
    // not freed.
    auto* Windowed = dynamic_cast<TWinControl*>(AParent);
    if (Windowed != nullptr && FWindow == nullptr) FWindow = New<TVLEResizePointWindow>(this);
    if (FWindow != nullptr) FWindow->SetParent(Windowed);
    UpdateWindow();
}

void TVLEResizePoint::Show() {
    FVisible = true;
    UpdateWindow();
    if (FWindow != nullptr) FWindow->BringToFront();
}

void TVLEResizePoint::Hide() {
    FVisible = false;
    UpdateWindow();
}

void TVLEResizePoint::MoveTo(int32_t X, int32_t Y) {
    // 3 is half of 7 rounded down: MoveTo(100, 50) gives the corner (97, 47).
    FLeft = X - 3;
    FTop = Y - 3;
    UpdateWindow();
}

TControl* TVLEResizePoint::GetWindow() const {
    return FWindow;
}

void TVLEResizePoint::UpdateWindow() {
    if (FWindow == nullptr) return;
    FWindow->SetBounds(FLeft, FTop, 7, 7);
    FWindow->SetVisible(FVisible && FWindow->GetParent() != nullptr);
}

void TVLEResizePoint::Paint(TCanvas& ACanvas) {
    ACanvas.GetBrush().SetColor(clBlue);
    ACanvas.FillRect({0, 0, 7, 7});
    ACanvas.GetPen().SetColor(clBtnHighlight);
    ACanvas.MoveTo(0, 6);
    ACanvas.LineTo(0, 0);
    ACanvas.LineTo(6, 0);
    ACanvas.GetPen().SetColor(clBtnShadow);
    ACanvas.MoveTo(6, 0);
    ACanvas.LineTo(6, 6);
    ACanvas.LineTo(0, 6);
}
