#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "containers/DunrakContainersList.h"
#include "platform/pictal/PictalBitmap.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/pictal/PictalTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Interface.h"
#include "platform/rtl/Types.h"

// The in-place editor library (unit Dunrak.Inplace): hosted editors, windows a component offers
// to show inside its box on the design surface, and the registry through which component classes
// offer them. Sizes are in graph pixels; positions and bounds in zoomed surface pixels. The last
// reference to a window or a list frees it. Main thread only.

class TControl;
class IBasicDesigner;

// Where the designed form runs.
enum class TDesignMode : int { Design = 0, Debug = 1, Run = 2 };

// Mouse events inside a hosted window, in surface pixels relative to the window; sent only
// between AddNotify and RemoveNotify. Buttons and shift states are the class library's
// ordinals. IID {8E8F7A42-8DE6-4A6C-9D17-8A84F8721A5F}.
class IHostedWindowNotify : public virtual IInterface {
public:
    virtual void MouseEnter() = 0;
    virtual void MouseLeave() = 0;
    virtual void MouseDown(int Button, int Shift, int X, int Y) = 0;
    virtual void MouseDownNoMove(int Button, int Shift, int X, int Y) = 0;
    virtual void MouseDownNoCapture(int Button, int Shift, int X, int Y) = 0;
    virtual void MouseUp(int Button, int Shift, int X, int Y) = 0;
    virtual void MouseMove(int Shift, int X, int Y) = 0;
};

// A hosted window. It keeps its size until SetWindowSize. ShowOnSurface answers True when the
// window shows itself on that surface (the box then does not paint it); it is cheap, asked at
// every paint, and may adopt a new surface. Otherwise the box calls BeginPaint before and
// PaintTo during its drawing; PaintTo also works without BeginPaint. The window holds a counted
// reference to each notify object until RemoveNotify.
class IHostedWindow : public virtual IInterface {
public:
    virtual bool IsResizable() = 0;
    virtual TSize GetMinWindowSize() = 0;
    virtual TSize GetWindowSize() = 0;
    virtual void SetWindowSize(const TSize& ASize) = 0;
    virtual bool ShowOnSurface(TControl* ASurface) = 0;
    virtual void SetBackgroundColor(TAlphaColor AColor) = 0;
    virtual void SetWindowPosition(int X, int Y) = 0;
    virtual void SetWindowBounds(const TWPXRect& ABounds) = 0;
    virtual void BeginPaint(TAlphaColor AColor, bool AIgnorePainted) = 0;
    virtual void PaintTo(const TPoint& APosition, const TSize& ASize, WPXGraphics& AGraphics,
                         TAlphaColor AColor) = 0;
    virtual void AddNotify(const IPtr<IHostedWindowNotify>& ANotify) = 0;
    virtual void RemoveNotify(const IPtr<IHostedWindowNotify>& ANotify) = 0;
};

// One editor a component offers. It holds no counted reference to the window it made, so the
// box's last release frees the window. AParent (the primary surface) may be nullptr; the result
// may be nullptr. The name is unique among the editors of one component (it is saved).
class IHostedComponentEditor : public virtual IInterface {
public:
    virtual IPtr<IHostedWindow> CreateHostedWindow(TControl* AParent, TDesignMode AMode) = 0;
    virtual void CloseHostedWindow() = 0;
    // 16 x 16 with alpha.
    virtual WPXBitmap GetButtonImage() = 0;
    virtual std::string GetEditorName() = 0;
};

// Marks an editor that is shown without being chosen. IID {4254EE3B-4597-400C-A44A-C785A085EEB7}.
class IHostedComponentEditorAutoShow : public virtual IInterface {};

// An editor offered only in some modes; False hides its button.
// IID {625129F9-6A1A-4DAD-BD89-9251707AD807}.
class IHostedComponentEditorModeFilter : public virtual IInterface {
public:
    virtual bool SupportsMode(TDesignMode AMode) = 0;
};

using IHostedComponentEditors = IReadArrayList<IPtr<IHostedComponentEditor>>;

// Makes one editor for AComponent, or nullptr when it offers none to this component. The
// designer is only lent for the call.
using THostedEditorFactory = std::function<IPtr<IHostedComponentEditor>(
    TComponent* AComponent, IBasicDesigner* ADesigner, bool AIsContained)>;

// Offers an editor to every component of AClass and its descendants; answers the registration's
// id for UnregisterHostedComponentEditor. A nullptr class or an empty factory registers nothing
// and answers 0.
int RegisterHostedComponentEditor(TClass AClass, THostedEditorFactory AFactory);
// An unknown id does nothing.
void UnregisterHostedComponentEditor(int AId);

// The editors offered to AComponent, in registration order; nullptr when none is (also for a
// nullptr component). ADesigner may be nullptr.
IPtr<IHostedComponentEditors> GetHostedComponentEditors(TComponent* AComponent, IBasicDesigner* ADesigner,
                                                        bool AIsContained);
