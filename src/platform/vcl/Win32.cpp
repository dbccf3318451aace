/*
 * Backs the window-handle, message, font, blit and mouse calls of Win32.h with Qt. A handle is a
 * key in a mutex-guarded table whose entry points to a receiver object on the main thread. Posting
 * looks the receiver up and queues a Qt event on it; the event loop later runs the window's
 * handler from there. Repaint requests from other threads take the same road, while those of the
 * main thread go straight to the widget. Mouse queries go through a replaceable state object. A
 * window must be registered before anything can be posted to it.
 */
#include "platform/vcl/Win32.h"

#include <mutex>
#include <thread>
#include <unordered_map>

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/HandlersQt.h"
#include "platform/vcl/Win32Qt.h"

namespace {

// The static registers the number once. A new number per call would leave TWindowReceiver::event
// unable to recognise the events.
QEvent::Type MessageEventType() {
    static const auto Type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return Type;
}

QEvent::Type InvalidateEventType() {
    static const auto Type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return Type;
}

class TMessageEvent : public QEvent {
public:
    // The message is copied into the event, because the poster's own is gone by the time the event
    // loop delivers it.
    explicit TMessageEvent(const TMessage& AMessage) : QEvent(MessageEventType()), Message(AMessage) {}
    TMessage Message;
};

class TInvalidateEvent : public QEvent {
public:
    explicit TInvalidateEvent(const QRect& ARect) : QEvent(InvalidateEventType()), Rect(ARect) {}
    QRect Rect;  // null: the whole window
};

class TWindowReceiver;

// Posting threads and the main thread meet only under this mutex: a post happens before the entry
// leaves the table, or it finds no entry.
struct TWindowTable {
    std::mutex Mutex;
    // The pointers don't own: a receiver belongs to its widget as a QObject child and takes its
    // own entry out when destroyed.
    std::unordered_map<HWND, TWindowReceiver*> Entries;
    // Counts up before use, so the first handle is 1 and 0 never names a window.
    HWND LastHandle = 0;
    // Set by RegisterWindow; InvalidateRect compares with it to choose between a direct and a
    // posted repaint.
    std::thread::id MainThread;
};

TWindowTable& Table() {
    static TWindowTable Instance;
    return Instance;
}

void UpdateWidget(QWidget* AWidget, const QRect& ARect) {
    if (ARect.isNull())
        AWidget->update();
    else
        AWidget->update(ARect);
}

// Lives on the main thread as a child of its widget and hands posted messages to the handler.
class TWindowReceiver : public QObject {
public:
    TWindowReceiver(HWND AHandle, QWidget* AWidget, TWndMethod AWndProc)
        : QObject(AWidget), FHandle(AHandle), FWidget(AWidget), FWndProc(std::move(AWndProc)) {}

    // Covers a widget destroyed without UnregisterWindow. After UnregisterWindow the entry is
    // already out and the erase does nothing.
    ~TWindowReceiver() override {
        std::lock_guard Lock(Table().Mutex);
        Table().Entries.erase(FHandle);
    }

    QWidget* GetWidget() const { return FWidget; }

    bool event(QEvent* AEvent) override {
        if (AEvent->type() == MessageEventType()) {
            // Pairs with the poster's unlock, so that what it wrote is visible here.
            { std::lock_guard Lock(Table().Mutex); }
            // A copy, as the handler takes a changeable reference. A Result it writes goes
            // nowhere, since the poster has long moved on.
            TMessage Message = static_cast<TMessageEvent*>(AEvent)->Message;
            // The mutex is free again here, so the handler may itself post, invalidate or
            // unregister windows.
            GuardHandler("a message handler", [this, &Message] { FWndProc(Message); });
            return true;
        }
        if (AEvent->type() == InvalidateEventType()) {
            { std::lock_guard Lock(Table().Mutex); }
            UpdateWidget(FWidget, static_cast<TInvalidateEvent*>(AEvent)->Rect);
            return true;
        }
        return QObject::event(AEvent);
    }

private:
    HWND FHandle;
    QWidget* FWidget;
    TWndMethod FWndProc;
};

class TPlatformMouseState : public TMouseState {
public:
    // Knows the three mouse buttons only; a keyboard key answers false. Qt reports the state as of
    // the events it has processed so far.
    bool IsButtonDown(int AVirtualKey) const override {
        const Qt::MouseButtons Buttons = QGuiApplication::mouseButtons();
        switch (AVirtualKey) {
            case VK_LBUTTON:
                return Buttons & Qt::LeftButton;
            case VK_RBUTTON:
                return Buttons & Qt::RightButton;
            case VK_MBUTTON:
                return Buttons & Qt::MiddleButton;
            default:
                return false;
        }
    }
    TPoint GetCursorPos() const override {
        const QPoint Pos = QCursor::pos();
        return {Pos.x(), Pos.y()};
    }
};

std::shared_ptr<TMouseState>& InstalledMouseState() {
    static std::shared_ptr<TMouseState> State;
    return State;
}

// The reference may refer to the installed object, so use it at once and don't keep it across
// SetMouseState.
const TMouseState& MouseState() {
    static const TPlatformMouseState Platform;
    const auto& State = InstalledMouseState();
    if (State) return *State;
    return Platform;
}

}  // namespace

// Locks twice: once to draw the number, once to enter the receiver. Nobody else knows the handle
// in between, so the gap can't be noticed.
HWND RegisterWindow(QWidget* AWidget, TWndMethod AWndProc) {
    TWindowTable& T = Table();
    HWND Handle;
    {
        std::lock_guard Lock(T.Mutex);
        T.MainThread = std::this_thread::get_id();
        Handle = ++T.LastHandle;
    }
    // Made outside the lock: joining the widget sends it an event, whose handler may post.
    auto* Receiver = new TWindowReceiver(Handle, AWidget, std::move(AWndProc));
    std::lock_guard Lock(T.Mutex);
    T.Entries[Handle] = Receiver;
    return Handle;
}

// The entry goes first, so that no new post finds the receiver. The delete waits until the lock is
// released, because the destructor locks the same non-recursive mutex and would deadlock.
void UnregisterWindow(HWND AWnd) {
    TWindowReceiver* Receiver = nullptr;
    {
        std::lock_guard Lock(Table().Mutex);
        auto It = Table().Entries.find(AWnd);
        if (It == Table().Entries.end()) return;
        Receiver = It->second;
        Table().Entries.erase(It);
    }
    delete Receiver;  // drops its queued messages
}

bool PostMessage(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    std::lock_guard Lock(Table().Mutex);
    auto It = Table().Entries.find(AWnd);
    if (It == Table().Entries.end()) return false;
    // Posted while the lock is held: the receiver's destructor needs that lock, so the receiver
    // can't vanish between lookup and post. Qt takes ownership of the event.
    QCoreApplication::postEvent(It->second, new TMessageEvent(TMessage{AMsg, AWParam, ALParam, 0}));
    return true;
}

// The lock protects the lookup, not the widget returned, which stays valid only until the main
// thread destroys it.
QWidget* WidgetOfWindow(HWND AWnd) {
    std::lock_guard Lock(Table().Mutex);
    auto It = Table().Entries.find(AWnd);
    return It == Table().Entries.end() ? nullptr : It->second->GetWidget();
}

bool IsWindow(HWND AWnd) {
    std::lock_guard Lock(Table().Mutex);
    return Table().Entries.count(AWnd) != 0;
}

bool InvalidateRect(HWND AWnd, const TRect* ARect, bool /*AErase*/) {
    // Passes origin and size, since QRect counts its right and bottom edges as inside. A null
    // QRect stands for the whole window.
    const QRect Rect = ARect ? QRect(ARect->Left, ARect->Top, ARect->Width(), ARect->Height()) : QRect();
    QWidget* Widget = nullptr;
    {
        std::lock_guard Lock(Table().Mutex);
        auto It = Table().Entries.find(AWnd);
        if (It == Table().Entries.end()) return false;
        if (std::this_thread::get_id() != Table().MainThread) {
            QCoreApplication::postEvent(It->second, new TInvalidateEvent(Rect));
            return true;
        }
        Widget = It->second->GetWidget();
    }
    // Outside the lock, so that no Qt code runs under it. The widget can't disappear meanwhile, as
    // this is the thread that destroys it.
    UpdateWidget(Widget, Rect);
    return true;
}

// Without a canvas the answer is the screen's 96; an index other than the two LOGPIXELS ones gives
// 0.
int GetDeviceCaps(HDC ADC, int AIndex) {
    if (AIndex != LOGPIXELSX && AIndex != LOGPIXELSY) return 0;
    return ADC ? ADC->GetPixelsPerInch() : 96;
}

// Character set, precision, quality and pitch are accepted but ignored. The font is shared and
// constant, so copies of the handle refer to one object and the last one frees it.
HFONT CreateFont(int AHeight, int AWidth, int AEscapement, int AOrientation, int AWeight, uint32_t AItalic,
                 uint32_t AUnderline, uint32_t AStrikeOut, uint32_t /*ACharSet*/,
                 uint32_t /*AOutputPrecision*/, uint32_t /*AClipPrecision*/, uint32_t /*AQuality*/,
                 uint32_t /*APitchAndFamily*/, const std::string& AFaceName) {
    return std::make_shared<const TLogFont>(TLogFont{AHeight, AWidth, AEscapement, AOrientation, AWeight,
                                                     AItalic != 0, AUnderline != 0, AStrikeOut != 0,
                                                     AFaceName});
}

int StretchDIBits(HDC ADC, int XDest, int YDest, int DestWidth, int DestHeight, int XSrc, int YSrc,
                  int SrcWidth, int SrcHeight, TBitmap* ABits) {
    if (!ADC || !ABits) return 0;
    // Turns origin and size into edges: XDest 10 with DestWidth 100 gives a right edge of 110.
    ADC->StretchDraw(TRect{XDest, YDest, XDest + DestWidth, YDest + DestHeight}, ABits,
                     TRect{XSrc, YSrc, XSrc + SrcWidth, YSrc + SrcHeight});
    return SrcHeight;
}

// The key code is the bit number: VK_MBUTTON (4) is tested with 1 << 4 = 16. Codes must therefore
// stay below the width of an int.
bool TFixedMouseState::IsButtonDown(int AVirtualKey) const {
    return (FButtons & (1 << AVirtualKey)) != 0;
}

void TFixedMouseState::SetButtonDown(int AVirtualKey, bool ADown) {
    if (ADown)
        FButtons |= 1 << AVirtualKey;
    else
        FButtons &= ~(1 << AVirtualKey);
}

// Handing back the previous state lets a test restore it by passing it in again.
std::shared_ptr<TMouseState> SetMouseState(std::shared_ptr<TMouseState> AState) {
    return std::exchange(InstalledMouseState(), std::move(AState));
}

// 0x8000 becomes -32768 in 16 bits, so callers can test the high bit or a negative value. The low
// bit is never set.
int16_t GetKeyState(int AVirtualKey) {
    return MouseState().IsButtonDown(AVirtualKey) ? static_cast<int16_t>(0x8000) : 0;
}

bool GetCursorPos(TPoint& APoint) {
    APoint = MouseState().GetCursorPos();
    return true;
}
