#pragma once

#include <cstdint>

#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"

class TCanvas;
class TControl;
class TVLEResizePointWindow;

// The 7 x 7 grip shown at the corner of a hosted editor on the primary surface; owned by the
// graph. Its window is made when it is first parented to a windowed control, so a graph without
// surface needs no window system. Bounds in surface pixels; they keep counting for hit tests
// while the grip is hidden. Main thread only.
class TVLEResizePoint : public TObject {
public:
    TVLEResizePoint() = default;
    TVLEResizePoint(const TVLEResizePoint&) = delete;
    TVLEResizePoint& operator=(const TVLEResizePoint&) = delete;
    ~TVLEResizePoint() override;

    void SetParent(TControl* AParent);
    TControl* GetParent() const { return FParent; }
    void Show();
    void Hide();
    bool GetVisible() const { return FVisible; }
    // Centres the grip on (X, Y).
    void MoveTo(int32_t X, int32_t Y);
    // Left, top in; right, bottom out.
    TRect GetBoundsRect() const { return {FLeft, FTop, FLeft + 7, FTop + 7}; }
    // The window on the parent, nullptr while there is none.
    TControl* GetWindow() const;

    // The grip's picture: blue, lit on the top and left, shaded on the right and bottom.
    static void Paint(TCanvas& ACanvas);

private:
    friend class TVLEResizePointWindow;
    void UpdateWindow();

    TControl* FParent = nullptr;
    // Not owned alone: a parent freed first frees it, and it then clears this field.
    TVLEResizePointWindow* FWindow = nullptr;
    bool FVisible = false;
    int32_t FLeft = 0;
    int32_t FTop = 0;
};
