// Top-level windows of registered classes, over Qt widgets.

#include <cstdlib>
#include <set>

#include <xcb/xcb.h>

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>

#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/Win32Qt.h"

namespace {

// Whether the window system blends a window's alpha with what lies below. On X11 that takes a
// compositing manager, which owns the selection _NET_WM_CM_S0 (screen 0, the one used here);
// other platforms compose their windows.
bool WindowsCanBeTranslucent() {
    auto* X11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!X11 || !X11->connection()) return true;
    xcb_connection_t* Connection = X11->connection();
    static constexpr char Name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* Atom =
        xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, sizeof Name - 1, Name), nullptr);
    if (!Atom) return false;
    xcb_get_selection_owner_reply_t* Owner =
        xcb_get_selection_owner_reply(Connection, xcb_get_selection_owner(Connection, Atom->atom), nullptr);
    const bool Owned = Owner && Owner->owner != XCB_NONE;
    std::free(Owner);
    std::free(Atom);
    return Owned;
}

// Keeps the names only; the other fields of TWndClass are not stored. Names are never removed, so
// each can be registered once per process.
std::set<std::string>& Classes() {
    static std::set<std::string> Registered;
    return Registered;
}

// Shows the pixels last handed to UpdateLayeredWindow, alpha and all.
class TLayeredWindow : public QWidget {
public:
    TLayeredWindow(QWidget* AOwner, Qt::WindowFlags AFlags) : QWidget(AOwner, AFlags) {}
    // Null until the first UpdateLayeredWindow, and until then painting draws nothing.
    QImage Image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter Painter(this);
        // Replaces the pixels, alpha included. The default mode would blend the image over what is
        // already there.
        Painter.setCompositionMode(QPainter::CompositionMode_Source);
        Painter.drawImage(0, 0, Image);
    }
};

}  // namespace

// Refuses an empty or repeated name. The atom is the number of classes after the insert: 1 for the
// first, 2 for the second.
ATOM RegisterClass(const TWndClass& AClass) {
    if (AClass.ClassName.empty() || !Classes().insert(AClass.ClassName).second) return 0;
    return static_cast<ATOM>(Classes().size());
}

bool IsClassRegistered(const std::string& AClassName) {
    return Classes().count(AClassName) != 0;
}

// AStyle is ignored and the Qt flags are the same for all styles. The window stays hidden until
// SetWindowPos or ShowWindow shows it.
HWND CreateWindowEx(DWORD AExStyle, const std::string& AClassName, const std::string& AWindowName,
                    DWORD /*AStyle*/, int X, int Y, int AWidth, int AHeight, HWND AOwner) {
    if (!IsClassRegistered(AClassName)) return 0;
    // An AOwner of 0 or a handle that is gone finds no widget, and the window is then made without
    // an owner.
    QWidget* Owner = WidgetOfWindow(AOwner);
    Qt::WindowFlags Flags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint;
    if (AExStyle & WS_EX_TRANSPARENT) Flags |= Qt::WindowTransparentForInput;
    // With an owner the window is transient for it (and goes when the owner's window goes, which
    // takes it out of the window table first).
    auto* Window = new TLayeredWindow(Owner ? Owner->window() : nullptr, Flags);
    Window->setWindowTitle(QString::fromStdString(AWindowName));
    Window->setAttribute(Qt::WA_ShowWithoutActivating);
    if (AExStyle & WS_EX_TRANSPARENT) Window->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Has to be set before Qt creates the native window, thus before the first show.
    if (AExStyle & WS_EX_LAYERED) Window->setAttribute(Qt::WA_TranslucentBackground);
    Window->setGeometry(X, Y, AWidth, AHeight);
    // The empty handler discards posted messages; the handle serves to find the widget again.
    return RegisterWindow(Window, [](TMessage&) {});
}

bool DestroyWindow(HWND AWnd) {
    QWidget* Widget = WidgetOfWindow(AWnd);
    if (!Widget) return false;
    // Taken out of the table first, so that no thread can post to a window that is being torn
    // down.
    UnregisterWindow(AWnd);
    delete Widget;
    return true;
}

// Places and sizes before showing, so the window doesn't appear at its old position. With both the
// show and the hide flag set, it ends up hidden.
bool SetWindowPos(HWND AWnd, HWND /*AInsertAfter*/, int X, int Y, int ACx, int ACy, UINT AFlags) {
    QWidget* Widget = WidgetOfWindow(AWnd);
    if (!Widget) return false;
    if (!(AFlags & SWP_NOMOVE)) Widget->move(X, Y);
    if (!(AFlags & SWP_NOSIZE)) Widget->resize(std::max(ACx, 0), std::max(ACy, 0));
    if (AFlags & SWP_SHOWWINDOW) Widget->show();
    if (AFlags & SWP_HIDEWINDOW) Widget->hide();
    return true;
}

// The answer is whether the window was visible before, not success: false comes back for a hidden
// window as well as for an unknown handle.
bool ShowWindow(HWND AWnd, int ACmdShow) {
    QWidget* Widget = WidgetOfWindow(AWnd);
    if (!Widget) return false;
    const bool WasVisible = Widget->isVisible();
    Widget->setVisible(ACmdShow != SW_HIDE);
    return WasVisible;
}

bool UpdateLayeredWindow(HWND AWnd, const TPoint* ADstPos, const TSize* ASize, TBitmap* ASource,
                         const TPoint* ASrcPos, TColor /*AColorKey*/, const TBlendFunction* /*ABlend*/,
                         DWORD /*AFlags*/) {
    auto* Window = dynamic_cast<TLayeredWindow*>(WidgetOfWindow(AWnd));
    if (!Window || !ASource) return false;
    const QImage& Source = ASource->Impl().Image;
    const QPoint From = ASrcPos ? QPoint(ASrcPos->X, ASrcPos->Y) : QPoint();
    const QSize Size = ASize ? QSize(ASize->cx, ASize->cy) : Source.size();
    Window->Image = Source.copy(QRect(From, Size)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Without translucency the window shows only its pixels that are at least half opaque.
    if (WindowsCanBeTranslucent())
        Window->clearMask();
    else
        Window->setMask(QBitmap::fromImage(Window->Image.createAlphaMask(Qt::ThresholdAlphaDither)));
    if (ADstPos) Window->move(ADstPos->X, ADstPos->Y);
    Window->resize(Size);
    Window->update();
    return true;
}

// An empty image for a handle that is gone or isn't a layered window.
QImage LayeredWindowImage(HWND AWnd) {
    auto* Window = dynamic_cast<TLayeredWindow*>(WidgetOfWindow(AWnd));
    return Window ? Window->Image : QImage();
}
