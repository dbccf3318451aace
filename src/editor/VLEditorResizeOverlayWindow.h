#pragma once

#include <memory>

#include "graph/VLEditorGraphShells.h"
#include "platform/pictal/PictalTypes.h"
#include "platform/vcl/Win32.h"

class TBitmap;
class TWinControl;

// The name of the overlay's window class.
constexpr char VLESizeOverlayWindowClass[] = "VLESizeOverlayWindow";

// Registers the overlay's window class (once; later calls do nothing) and makes the graph's
// resize overlays windows of it. Called when the package is loaded. Main thread.
void RegisterOverlayWindowClass();

// The translucent red frame shown on the screen over a hosted editor while its edge is dragged:
// a layered top-level window that ignores the mouse and never takes the focus, hidden until
// shown. Owns its window and its bitmap. Main thread only.
class TVLESizeOverlayWindow : public TVLEResizeOverlayWindow {
public:
    // The window is owned by AOwner's window (it stays above it).
    explicit TVLESizeOverlayWindow(TWinControl* AOwner);
    ~TVLESizeOverlayWindow() override;

    // ARect in screen pixels (X, Y, width, height). An empty rectangle hides the overlay.
    void Show(const TWPXRect& ARect) override;
    void Hide() override;

    HWND GetHandle() const noexcept { return FHWnd; }

private:
    std::unique_ptr<TBitmap> FBitmap;
    HWND FHWnd = 0;
};
