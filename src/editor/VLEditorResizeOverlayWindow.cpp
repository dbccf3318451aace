/*
 * Keeps a layered popup window filled from a 32-bit bitmap. RegisterOverlayWindowClass registers
 * the window class and installs the factory for the graph's overlays, so it has to run before the
 * first one is made. Each Show with a non-empty rectangle moves the window, redraws the bitmap at
 * the new size and hands it over with UpdateLayeredWindow.
 */
#include "editor/VLEditorResizeOverlayWindow.h"

#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

void RegisterOverlayWindowClass() {
    if (IsClassRegistered(VLESizeOverlayWindowClass)) return;
    TWndClass Class;
    Class.Style = CS_HREDRAW | CS_VREDRAW;
    Class.ClassName = VLESizeOverlayWindowClass;
    Class.Cursor = IDC_ARROW;
    Class.Background = COLOR_WINDOW + 1;
    RegisterClass(Class);
    TVLEResizeOverlayWindow::SetFactory([](TControl* AOwner) -> std::unique_ptr<TVLEResizeOverlayWindow> {
        // The cast gives null for a control that is no TWinControl, and the constructor then
        // creates the overlay without an owner window.
        return std::make_unique<TVLESizeOverlayWindow>(dynamic_cast<TWinControl*>(AOwner));
    });
}

TVLESizeOverlayWindow::TVLESizeOverlayWindow(TWinControl* AOwner)
    : TVLEResizeOverlayWindow(AOwner), FBitmap(std::make_unique<TBitmap>()) {
    FHWnd =
        CreateWindowEx(WS_EX_LAYERED | WS_EX_TRANSPARENT, VLESizeOverlayWindowClass, "",
                       WS_POPUP | WS_BORDER | WS_SYSMENU, 10, 10, 10, 10, AOwner ? AOwner->GetHandle() : 0);
    // The alpha channel of this format carries the translucency that ULW_ALPHA blends with.
    FBitmap->SetPixelFormat(pf32bit);
}

TVLESizeOverlayWindow::~TVLESizeOverlayWindow() {
    DestroyWindow(FHWnd);
}

void TVLESizeOverlayWindow::Show(const TWPXRect& ARect) {
    // A zero-sized request (a clamped drag) would make an empty bitmap: nothing to show.
    if (ARect.Width <= 0 || ARect.Height <= 0) {
        Hide();
        return;
    }
    TVLEResizeOverlayWindow::Show(ARect);
    SetWindowPos(FHWnd, 0, ARect.X, ARect.Y, ARect.Width, ARect.Height, SWP_NOACTIVATE | SWP_NOZORDER);
    FBitmap->SetSize(ARect.Width, ARect.Height);
    {
        TWPXGraphicsHelper Helper(FBitmap->GetCanvas());
        WPXGraphics& Graphics = Helper.GetGraphics();
        // Alpha 0x64 is 100 of 255, so the fill covers about 39 percent.
        Graphics.Clear(0x64FF0000);
        // One pixel less than the bitmap each way, since a rectangle of the full size would put
        // its right and bottom lines outside.
        Graphics.DrawRectangle(WPXPen(0xFFFF0000, 1), 0, 0, static_cast<float>(ARect.Width - 1),
                               static_cast<float>(ARect.Height - 1));
    }
    SetWindowPos(FHWnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const TPoint Dest{ARect.X, ARect.Y};
    const TSize Size{ARect.Width, ARect.Height};
    const TPoint Source{0, 0};
    const TBlendFunction Blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(FHWnd, &Dest, &Size, FBitmap.get(), &Source, 0, &Blend, ULW_ALPHA);
}

void TVLESizeOverlayWindow::Hide() {
    TVLEResizeOverlayWindow::Hide();
    ShowWindow(FHWnd, SW_HIDE);
}
