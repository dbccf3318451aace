#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/Colors.h"
#include "platform/rtl/Types.h"

// The few operating-system calls the editor makes, over Qt. Window handles are ids in a
// process-wide table (see Win32Qt.h for how a window joins it); an id is never reused.

class TBitmap;
class TCanvas;

using HWND = intptr_t;
using HDC = TCanvas*;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr UINT WM_APP = 0x8000;
constexpr int HTCLIENT = 1;
constexpr int HTTRANSPARENT = -1;
constexpr int DLGC_WANTARROWS = 1;

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// A window's message handler; runs on the main thread.
using TWndMethod = std::function<void(TMessage&)>;

// Any thread, never blocks on the main thread: queues the message for the window's handler. A
// window that is gone (or was never there) drops it and the answer is false.
bool PostMessage(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam);
bool IsWindow(HWND AWnd);
// Any thread: asks for a repaint of the window (ARect nullptr: all of it). On the main thread the
// request is made at once, elsewhere it is posted; the paint itself always comes later.
bool InvalidateRect(HWND AWnd, const TRect* ARect, bool AErase);

// Device capabilities of a canvas: pixels per inch (96, or the printer's resolution).
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC ADC, int AIndex);

constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_BOLD = 700;
constexpr uint32_t DEFAULT_CHARSET = 1;
constexpr uint32_t OUT_DEFAULT_PRECIS = 0;
constexpr uint32_t CLIP_DEFAULT_PRECIS = 0;
constexpr uint32_t DEFAULT_QUALITY = 0;
constexpr uint32_t DEFAULT_PITCH = 0;

// A logical font. Height < 0 is the em height in pixels; angles are tenths of a degree.
struct TLogFont {
    int Height = 0;
    int Width = 0;
    int Escapement = 0;
    int Orientation = 0;
    int Weight = FW_NORMAL;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::string FaceName;
};
using HFONT = std::shared_ptr<const TLogFont>;

HFONT CreateFont(int AHeight, int AWidth, int AEscapement, int AOrientation, int AWeight, uint32_t AItalic,
                 uint32_t AUnderline, uint32_t AStrikeOut, uint32_t ACharSet, uint32_t AOutputPrecision,
                 uint32_t AClipPrecision, uint32_t AQuality, uint32_t APitchAndFamily,
                 const std::string& AFaceName);

// Copies the part (XSrc, YSrc, SrcWidth, SrcHeight) of a device-independent bitmap, stretched to
// (XDest, YDest, DestWidth, DestHeight) on ADC. Answers the number of source lines, 0 on failure.
int StretchDIBits(HDC ADC, int XDest, int YDest, int DestWidth, int DestHeight, int XSrc, int YSrc,
                  int SrcWidth, int SrcHeight, TBitmap* ABits);

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;

// Mouse buttons and cursor position. The platform's comes from Qt; tests install a TFixedMouseState.
class TMouseState {
public:
    virtual ~TMouseState() = default;
    virtual bool IsButtonDown(int AVirtualKey) const = 0;
    virtual TPoint GetCursorPos() const = 0;
};

class TFixedMouseState : public TMouseState {
public:
    bool IsButtonDown(int AVirtualKey) const override;
    TPoint GetCursorPos() const override { return FCursorPos; }
    void SetButtonDown(int AVirtualKey, bool ADown);
    void SetCursorPos(const TPoint& APos) { FCursorPos = APos; }

private:
    int FButtons = 0;
    TPoint FCursorPos;
};

// Installs AState (nullptr restores the platform's) and returns the previous one. Main thread.
std::shared_ptr<TMouseState> SetMouseState(std::shared_ptr<TMouseState> AState);

// High bit set while the key (here: a mouse button) is down.
int16_t GetKeyState(int AVirtualKey);
// Screen coordinates of the mouse.
bool GetCursorPos(TPoint& APoint);

// Top-level windows of a registered class. Only what the resize overlay uses: a layered window
// (per-pixel alpha, shown from a bitmap with UpdateLayeredWindow) that ignores the mouse and never
// takes the focus. Where the window system cannot blend a window with what lies below (X11
// without a compositing manager), it shows only its pixels that are at least half opaque.
// Main thread only.
using DWORD = uint32_t;
using ATOM = uint16_t;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_LAYERED = 0x00080000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr int COLOR_WINDOW = 5;
constexpr int IDC_ARROW = 32512;

struct TWndClass {
    UINT Style = 0;
    std::string ClassName;
    int Cursor = IDC_ARROW;
    int Background = COLOR_WINDOW + 1;
};

// Registers a window class; 0 when a class of that name is registered already.
ATOM RegisterClass(const TWndClass& AClass);
bool IsClassRegistered(const std::string& AClassName);
// A hidden top-level window of a registered class (0 for an unknown class), owned by AOwner's
// window when AOwner is a window: it stays above it.
HWND CreateWindowEx(DWORD AExStyle, const std::string& AClassName, const std::string& AWindowName,
                    DWORD AStyle, int X, int Y, int AWidth, int AHeight, HWND AOwner);
bool DestroyWindow(HWND AWnd);

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNOACTIVATE = 4;

// Moves and sizes (unless SWP_NOMOVE / SWP_NOSIZE) and shows or hides the window; it is never
// activated.
bool SetWindowPos(HWND AWnd, HWND AInsertAfter, int X, int Y, int ACx, int ACy, UINT AFlags);
bool ShowWindow(HWND AWnd, int ACmdShow);

constexpr uint8_t AC_SRC_OVER = 0;
constexpr uint8_t AC_SRC_ALPHA = 1;
constexpr DWORD ULW_ALPHA = 2;

struct TBlendFunction {
    uint8_t BlendOp = AC_SRC_OVER;
    uint8_t BlendFlags = 0;
    uint8_t SourceConstantAlpha = 255;
    uint8_t AlphaFormat = AC_SRC_ALPHA;
};

// Shows the bitmap's pixels (from ASrcPos, ASize of them) as the layered window's contents at
// ADstPos (screen; nullptr keeps the place), with per-pixel alpha. The window copies them.
bool UpdateLayeredWindow(HWND AWnd, const TPoint* ADstPos, const TSize* ASize, TBitmap* ASource,
                         const TPoint* ASrcPos, TColor AColorKey, const TBlendFunction* ABlend, DWORD AFlags);
