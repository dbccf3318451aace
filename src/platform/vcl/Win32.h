#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
