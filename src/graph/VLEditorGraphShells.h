#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graph/VLEditorDesignerIntf.h"
#include "platform/pictal/PictalTypes.h"
#include "platform/rtl/Interface.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"

class TControl;

// The graph's pieces that its construction and destruction make and free, declared here with
// the least behaviour that keeps a graph sound until each is completed.

// The 7 x 7 grip shown at the corner of a hosted editor on the primary surface; owned by the
// graph, parented to the primary surface's control while one is linked. Bounds in surface
// pixels; they keep counting for hit tests while the grip is hidden.
class TVLEResizePoint : public TObject {
public:
    void SetParent(TControl* AParent) { FParent = AParent; }
    TControl* GetParent() const { return FParent; }
    void Show() { FVisible = true; }
    void Hide() { FVisible = false; }
    bool GetVisible() const { return FVisible; }
    // Centres the grip on (X, Y).
    void MoveTo(int32_t X, int32_t Y) {
        FLeft = X - 3;
        FTop = Y - 3;
    }
    // Left, top in; right, bottom out.
    TRect GetBoundsRect() const { return {FLeft, FTop, FLeft + 7, FTop + 7}; }

private:
    TControl* FParent = nullptr;
    bool FVisible = false;
    int32_t FLeft = 0;
    int32_t FTop = 0;
};

// The translucent overlay over a hosted editor being resized; owned by the graph while a
// primary surface is linked, with that surface's control as its owner. The window itself belongs
// to the editor windows, which install its maker; without one an overlay only keeps what it was
// asked to show. Main thread only.
class TVLEResizeOverlayWindow : public TObject {
public:
    using TFactory = std::function<std::unique_ptr<TVLEResizeOverlayWindow>(TControl* AOwner)>;
    // Installs the maker of the overlays of later links; an empty one makes plain overlays.
    static void SetFactory(TFactory AFactory);
    static std::unique_ptr<TVLEResizeOverlayWindow> Create(TControl* AOwner);

    explicit TVLEResizeOverlayWindow(TControl* AOwner) : FOwner(AOwner) {}
    TControl* GetOwner() const { return FOwner; }
    // ARect in screen pixels (X, Y, width, height); each call moves and redraws the overlay.
    virtual void Show(const TWPXRect& ARect) {
        FRect = ARect;
        FVisible = true;
    }
    virtual void Hide() { FVisible = false; }
    bool GetVisible() const { return FVisible; }
    const TWPXRect& GetRect() const { return FRect; }

private:
    TControl* FOwner;
    TWPXRect FRect;
    bool FVisible = false;
};
