#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Colors.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Win32.h"

// The class library's controls over Qt widgets. Main thread only, except where a member says so.
//
// Each control is a component and owns exactly one QWidget (GetWidget, for Qt code of the editor
// windows; ControlsQt.h). Ownership follows the class library: the component owner frees a
// control; a windowed control frees its child controls, last first, before its own widget; a
// control deletes its widget itself, so Qt's parent deletion never reaches a control's widget.
// Handlers that throw are caught at the widget and discarded (with a warning), as the
// application's event loop does.

class QWidget;
class TPopupMenu;
class TWinControl;
class TDragObject;
class TControlEvents;

using TNotifyEvent = std::function<void(TObject* Sender)>;

using TShiftState = int;
constexpr TShiftState ssShift = 1 << 0;
constexpr TShiftState ssAlt = 1 << 1;
constexpr TShiftState ssCtrl = 1 << 2;
constexpr TShiftState ssLeft = 1 << 3;
constexpr TShiftState ssRight = 1 << 4;
constexpr TShiftState ssMiddle = 1 << 5;
constexpr TShiftState ssDouble = 1 << 6;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Virtual keys the editor reads.
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_DELETE = 0x2E;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TAnchors = uint8_t;
constexpr TAnchors akLeft = 1;
constexpr TAnchors akTop = 2;
constexpr TAnchors akRight = 4;
constexpr TAnchors akBottom = 8;

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, const TPoint& MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;

// A control: bounds relative to its parent's client area, visibility, colour, font, cursor and
// the mouse, key and drag events. The message handlers are virtual; an override calls the
// inherited one for the default handling.
class TControl : public TComponent {
public:
    ~TControl() override;

    QWidget* GetWidget() const noexcept { return FWidget; }
    // The widget a parent puts its children's widgets in (the viewport of a scroll box).
    virtual QWidget* GetClientWidget() const { return FWidget; }

    TWinControl* GetParent() const noexcept { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    int GetLeft() const;
    int GetTop() const;
    int GetWidth() const;
    int GetHeight() const;
    void SetLeft(int AValue) { SetBounds(AValue, GetTop(), GetWidth(), GetHeight()); }
    void SetTop(int AValue) { SetBounds(GetLeft(), AValue, GetWidth(), GetHeight()); }
    void SetWidth(int AValue) { SetBounds(GetLeft(), GetTop(), AValue, GetHeight()); }
    void SetHeight(int AValue) { SetBounds(GetLeft(), GetTop(), GetWidth(), AValue); }
    // Negative sizes become 0. The parent realigns and updates its scroll range at once.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect GetBoundsRect() const {
        return {GetLeft(), GetTop(), GetLeft() + GetWidth(), GetTop() + GetHeight()};
    }
    virtual int GetClientWidth() const;
    virtual int GetClientHeight() const;
    TRect GetClientRect() const { return {0, 0, GetClientWidth(), GetClientHeight()}; }
    TAlign GetAlign() const noexcept { return FAlign; }
    void SetAlign(TAlign AValue);
    TAnchors GetAnchors() const noexcept { return FAnchors; }
    void SetAnchors(TAnchors AValue);

    bool GetVisible() const noexcept { return FVisible; }
    void SetVisible(bool AValue);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void BringToFront();
    bool GetEnabled() const noexcept { return FEnabled; }
    void SetEnabled(bool AValue);
    TColor GetColor() const noexcept { return FColor; }
    void SetColor(TColor AValue);
    TFont& GetFont() { return FFont; }
    TCursor GetCursor() const noexcept { return FCursor; }
    void SetCursor(TCursor AValue);
    // The cursor the widget shows now (the control's own or one a set-cursor handler chose).
    TCursor GetShownCursor() const noexcept { return FShownCursor; }
    // Only recorded: nothing pops it up by itself.
    TPopupMenu* GetPopupMenu() const noexcept { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* AValue) { FPopupMenu = AValue; }

    // While set, the control receives the mouse's events wherever the mouse is; releasing a
    // button over it ends the capture.
    bool GetMouseCapture() const;
    void SetMouseCapture(bool AValue);
    // A transparent control lets the mouse through to what lies below it, as a non-client hit
    // test answering HTTRANSPARENT does.
    bool GetMouseTransparent() const;
    void SetMouseTransparent(bool AValue);
    // The control's own mouse-move handling, as if the mouse moved over it at (X, Y).
    void PerformMouseMove(TShiftState AShift, int X, int Y) { MouseMove(AShift, X, Y); }

    TPoint ClientToScreen(const TPoint& APoint) const;
    TPoint ScreenToClient(const TPoint& APoint) const;
    // Asks for a repaint; the paint comes later. An invalidation during a paint gives one more.
    virtual void Invalidate();
    // Paints at once.
    virtual void Repaint();

    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TNotifyEvent OnResize;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

    // The drag-target half of drag and drop: DragOver answers whether ASource may be dropped at
    // (X, Y) (client coordinates); DragDrop drops it. Drags from other windows arrive through Qt.
    virtual void DragOver(TObject* ASource, int X, int Y, TDragState AState, bool& AAccept);
    virtual void DragDrop(TObject* ASource, int X, int Y);

protected:
    // AWidget becomes the control's own widget (deleted by the control).
    TControl(TComponent* AOwner, QWidget* AWidget);

    virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y);
    virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y);
    // Callable with any point, also outside the control.
    virtual void MouseMove(TShiftState AShift, int X, int Y);
    virtual void DblClick();
    // Handlers of the mouse entering and leaving the control.
    virtual void CMMouseEnter();
    virtual void CMMouseLeave();
    // The non-client hit test with the mouse's screen position; it runs before each set-cursor.
    virtual void WMNCHitTest(const TPoint& AScreenPos);
    // Chooses the cursor when the mouse moves over the control; true when it showed one itself
    // (ShowCursor), false for the control's own cursor.
    virtual bool WMSetCursor();
    void ShowCursor(TCursor ACursor);
    // A wheel turn: Handled stops it, otherwise it goes on to the parent.
    virtual bool DoMouseWheelDown(TShiftState AShift, const TPoint& AMousePos);
    virtual bool DoMouseWheelUp(TShiftState AShift, const TPoint& AMousePos);
    virtual void Resize();
    // The control moved within its parent.
    virtual void WMMove();
    // The canvas that paint events draw through; nullptr for controls whose widget paints itself.
    virtual TCanvas* GetPaintCanvas() const { return nullptr; }
    virtual void PaintControl() {}
    // The widget acts on mouse and keys itself (combo boxes, tab bars) after the handlers ran.
    virtual bool HasNativeInput() const { return false; }
    // A parentless control of this kind shows as a window of its own (forms).
    virtual bool CanShowAsWindow() const { return false; }
    void ApplyVisibility();
    // Fills the background with Color before a paint; false when the control paints it all.
    virtual bool WMEraseBkgnd() { return true; }

private:
    friend class TWinControl;
    friend class TControlEvents;

    void UpdateAnchorDistances();
    // Runs the size and move handlers when the widget's geometry differs from the last seen.
    void GeometryChanged();

    QWidget* FWidget;
    TWinControl* FParent = nullptr;
    TAlign FAlign = alNone;
    TAnchors FAnchors = akLeft | akTop;
    int FAnchorRight = 0;   // parent client width - right edge, kept for akRight
    int FAnchorBottom = 0;  // parent client height - bottom edge, kept for akBottom
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clBtnFace;
    TFont FFont;
    TCursor FCursor = crDefault;
    TCursor FShownCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    TRect FLastBounds{0, 0, -1, -1};
    bool FInPaint = false;
    bool FPaintAgain = false;
};

// A control with a window of its own: children, the keyboard focus, a window handle for posted
// messages.
class TWinControl : public TControl {
public:
    ~TWinControl() override;

    int GetControlCount() const noexcept { return static_cast<int>(FControls.size()); }
    TControl* GetControl(int AIndex) const;
    void SetFocus();
    bool Focused() const;
    bool GetTabStop() const noexcept { return FTabStop; }
    void SetTabStop(bool AValue);
    // The window handle (Win32.h): made on first use, gone before the widget dies. Call it once
    // on the main thread before other threads post to it.
    HWND GetHandle();
    // Runs the message handler at once.
    LRESULT Perform(UINT AMsg, WPARAM AWParam, LPARAM ALParam);

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    TWinControl(TComponent* AOwner, QWidget* AWidget);

    // Key handling; Key 0 (or char 0) discards the key.
    virtual void KeyDown(uint16_t& AKey, TShiftState AShift);
    virtual void KeyPress(char& AKey);
    // The dialog-code query: DLGC_WANTARROWS keeps the arrow keys for this control.
    virtual int WMGetDlgCode() { return 0; }
    // Posted and performed messages.
    virtual void WndProc(TMessage& AMessage);
    // Lays out the aligned children (top, bottom, left, right, then client) and the anchored ones.
    virtual void AlignControls();
    // A child changed its bounds or visibility.
    virtual void ChildBoundsChanged(TControl* AChild);

private:
    friend class TControl;
    friend class TControlEvents;

    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);

    std::vector<TControl*> FControls;
    bool FTabStop = false;
    bool FInAlign = false;
    bool FDestroying = false;
    HWND FHandle = 0;
};

// A control without a window of its own in the class library; here it still owns a widget.
class TGraphicControl : public TControl {
protected:
    using TControl::TControl;
};

// A windowed control that paints itself: override Paint and draw on GetCanvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    // Draws only during a paint; calls outside one do nothing.
    TCanvas* GetCanvas() const noexcept { return FCanvas.get(); }

protected:
    TCustomControl(TComponent* AOwner, QWidget* AWidget);
    virtual void Paint() {}
    TCanvas* GetPaintCanvas() const override { return FCanvas.get(); }
    void PaintControl() override { Paint(); }

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// The drag sources of drag and drop. A drag object is made when a drag starts and handed to the
// targets as Source.
class TImageList;
using TDragImageList = TImageList;

class TDragObject : public TObject {
public:
    // The image shown while dragging; nullptr for none.
    virtual TDragImageList* GetDragImages() { return nullptr; }
    // True for drag objects that the platform frees after the drop or cancel.
    virtual bool FreesItself() const { return false; }
};

class TDragControlObject : public TDragObject {
public:
    explicit TDragControlObject(TControl* AControl) : FControl(AControl) {}
    TControl* GetControl() const noexcept { return FControl; }

private:
    TControl* FControl;
};

// Freed by the platform once its drag ends.
class TDragControlObjectEx : public TDragControlObject {
public:
    using TDragControlObject::TDragControlObject;
    bool FreesItself() const override { return true; }
};

// Runs a drag of ADragObject from ASource (modal until dropped or cancelled); a self-freeing
// object is freed afterwards.
void BeginDrag(TControl* ASource, TDragObject* ADragObject);
// Ends a drag the way the platform does after the drop or cancel: frees a self-freeing object.
void EndDrag(TDragObject* ADragObject);
