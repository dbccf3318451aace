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
