/*
 * Implements a hosted editor and window that take their look and answers from an options record
 * and write down calls made on them. Create picks the editor class, CreateHostedWindow makes a
 * window, and both objects append to one shared call log that also points at the editor's latest
 * window. That pointer is not counted: the window's destructor clears it, and sharing the log lets
 * window and editor be freed in either order. Closing a window detaches it from its surface and
 * notify objects but does not free it.
 */
#include "platform/inplace/DunrakInplaceHosted.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Hex(TAlphaColor AColor) {
    char Text[16];
    std::snprintf(Text, sizeof Text, "%08X", AColor);
    return Text;
}

std::string Args(std::initializer_list<int> AValues) {
    std::string Result;
    for (int Value : AValues)
        Result += (Result.empty() ? "" : ", ") + std::to_string(Value);
    return Result;
}

// Adds the interfaces as real base classes, so an editor has the auto-show mark or the mode filter
// only when it was built for it.
template <class... B>
class TInplaceHostedEditorWith : public TInplaceHostedEditor, public B... {
public:
    explicit TInplaceHostedEditorWith(const THostedEditorOptions& AOptions)
        : TInplaceHostedEditor(AOptions) {}
};

class TFilteredEditor : public TInplaceHostedEditorWith<IHostedComponentEditorModeFilter> {
public:
    using TInplaceHostedEditorWith::TInplaceHostedEditorWith;
    bool SupportsMode(TDesignMode AMode) override { return Supports(AMode); }
};

class TFilteredAutoShowEditor
    : public TInplaceHostedEditorWith<IHostedComponentEditorModeFilter, IHostedComponentEditorAutoShow> {
public:
    using TInplaceHostedEditorWith::TInplaceHostedEditorWith;
    bool SupportsMode(TDesignMode AMode) override { return Supports(AMode); }
};

}  // namespace

// The surface starts as the parent, so a first ShowOnSurface with that same parent logs nothing.
// The options are copied, so the window's setters do not change the editor's.
TInplaceHostedWindow::TInplaceHostedWindow(std::shared_ptr<TInplaceCallLog> ALog,
                                           const THostedEditorOptions& AOptions, TControl* AParent,
                                           TDesignMode AMode)
    : FLog(std::move(ALog)),
      FOptions(AOptions),
      FParent(AParent),
      FSurface(AParent),
      FMode(AMode),
      FSize(AOptions.WindowSize) {}

TInplaceHostedWindow::~TInplaceHostedWindow() {
    // A newer window may have taken the slot by now; only the current one may clear it.
    if (FLog->Window == this) FLog->Window = nullptr;
}

void TInplaceHostedWindow::Log(std::string AText) {
    FLog->Calls.push_back(std::move(AText));
}

void TInplaceHostedWindow::SetWindowSize(const TSize& ASize) {
    FSize = ASize;
    Log("SetWindowSize(" + Args({ASize.cx, ASize.cy}) + ")");
}

bool TInplaceHostedWindow::ShowOnSurface(TControl* ASurface) {
    // Asked at every paint: only a change of surface is worth a log line.
    if (ASurface != FSurface) {
        FSurface = ASurface;
        Log(ASurface ? "ShowOnSurface(adopted)" : "ShowOnSurface(none)");
    }
    // FClosed is needed beside the surface test, because a paint after Close can adopt a surface
    // again.
    return FOptions.ShowsOnSurface && FSurface != nullptr && !FClosed;
}

void TInplaceHostedWindow::SetBackgroundColor(TAlphaColor AColor) {
    FBackground = AColor;
    Log("SetBackgroundColor(" + Hex(AColor) + ")");
}

void TInplaceHostedWindow::SetWindowPosition(int X, int Y) {
    FPosition = {X, Y};
    Log("SetWindowPosition(" + Args({X, Y}) + ")");
}

void TInplaceHostedWindow::SetWindowBounds(const TWPXRect& ABounds) {
    FBounds = ABounds;
    // Moves the position along but not FSize: GetWindowSize answers the last SetWindowSize, or the
    // size from the options, whatever bounds are set.
    FPosition = {ABounds.X, ABounds.Y};
    Log("SetWindowBounds(" + Args({ABounds.X, ABounds.Y, ABounds.Width, ABounds.Height}) + ")");
}

void TInplaceHostedWindow::BeginPaint(TAlphaColor AColor, bool AIgnorePainted) {
    Log("BeginPaint(" + Hex(AColor) + ", " + (AIgnorePainted ? "True" : "False") + ")");
}

void TInplaceHostedWindow::PaintTo(const TPoint& APosition, const TSize& ASize, WPXGraphics& AGraphics,
                                   TAlphaColor AColor) {
    Log("PaintTo(" + Args({APosition.X, APosition.Y, ASize.cx, ASize.cy}) + ")");
    const auto X = static_cast<float>(APosition.X);
    const auto Y = static_cast<float>(APosition.Y);
    AGraphics.FillRectangle(WPXSolidBrush(FBackground), X, Y, static_cast<float>(ASize.cx),
                            static_cast<float>(ASize.cy));
    // The one-pixel frame is drawn one short so that it stays in the filled area: at X 10 and
    // width 96 the fill covers columns 10 to 105 and the right edge lies on 105.
    AGraphics.DrawRectangle(WPXPen(AColor, 1.0f), X, Y, static_cast<float>(ASize.cx - 1),
                            static_cast<float>(ASize.cy - 1));
}

void TInplaceHostedWindow::AddNotify(const IPtr<IHostedWindowNotify>& ANotify) {
    // Refusing duplicates keeps one entry per object, so an event reaches it once and one
    // RemoveNotify is enough.
    if (!ANotify || std::find(FNotifies.begin(), FNotifies.end(), ANotify) != FNotifies.end()) return;
    FNotifies.push_back(ANotify);
    Log("AddNotify");
}

void TInplaceHostedWindow::RemoveNotify(const IPtr<IHostedWindowNotify>& ANotify) {
    auto It = std::find(FNotifies.begin(), FNotifies.end(), ANotify);
    if (It == FNotifies.end()) return;
    FNotifies.erase(It);
    Log("RemoveNotify");
}

template <class F>
void TInplaceHostedWindow::Fire(const F& AFn) {
    // The copy keeps the loop valid and its objects alive while a handler adds or removes entries.
    // The second look in FNotifies skips one removed meanwhile; one added meanwhile waits for the
    // next event.
    const std::vector<IPtr<IHostedWindowNotify>> Snapshot = FNotifies;
    for (const auto& Notify : Snapshot)
        if (std::find(FNotifies.begin(), FNotifies.end(), Notify) != FNotifies.end()) AFn(*Notify);
}

void TInplaceHostedWindow::FireMouseEnter() {
    Fire([](IHostedWindowNotify& N) { N.MouseEnter(); });
}
void TInplaceHostedWindow::FireMouseLeave() {
    Fire([](IHostedWindowNotify& N) { N.MouseLeave(); });
}
void TInplaceHostedWindow::FireMouseDown(int Button, int Shift, int X, int Y) {
    Fire([&](IHostedWindowNotify& N) { N.MouseDown(Button, Shift, X, Y); });
}
void TInplaceHostedWindow::FireMouseDownNoMove(int Button, int Shift, int X, int Y) {
    Fire([&](IHostedWindowNotify& N) { N.MouseDownNoMove(Button, Shift, X, Y); });
}
void TInplaceHostedWindow::FireMouseDownNoCapture(int Button, int Shift, int X, int Y) {
    Fire([&](IHostedWindowNotify& N) { N.MouseDownNoCapture(Button, Shift, X, Y); });
}
void TInplaceHostedWindow::FireMouseUp(int Button, int Shift, int X, int Y) {
    Fire([&](IHostedWindowNotify& N) { N.MouseUp(Button, Shift, X, Y); });
}
void TInplaceHostedWindow::FireMouseMove(int Shift, int X, int Y) {
    Fire([&](IHostedWindowNotify& N) { N.MouseMove(Shift, X, Y); });
}

// Clearing the list releases the counted references. When a handler closes the window in
// mid-event, Fire finds the list empty and skips the remaining objects.
void TInplaceHostedWindow::Close() {
    FClosed = true;
    FSurface = nullptr;
    FNotifies.clear();
}

TInplaceHostedEditor::TInplaceHostedEditor(const THostedEditorOptions& AOptions)
    : FOptions(AOptions),
      FImage(AOptions.Image ? AOptions.Image : WPXBitmap(16, 16)),
      FLog(std::make_shared<TInplaceCallLog>()) {}

IPtr<TInplaceHostedEditor> TInplaceHostedEditor::Create(const THostedEditorOptions& AOptions) {
    // An empty mode list means no filter at all: Modes {Debug} without AutoShow gives
    // TFilteredEditor, an empty list with AutoShow only the mark.
    const bool Filtered = !AOptions.Modes.empty();
    if (AOptions.AutoShow && Filtered)
        return IPtr<TInplaceHostedEditor>(new TFilteredAutoShowEditor(AOptions));
    if (AOptions.AutoShow)
        return IPtr<TInplaceHostedEditor>(
            new TInplaceHostedEditorWith<IHostedComponentEditorAutoShow>(AOptions));
    if (Filtered) return IPtr<TInplaceHostedEditor>(new TFilteredEditor(AOptions));
    return IPtr<TInplaceHostedEditor>(new TInplaceHostedEditor(AOptions));
}

IPtr<IHostedWindow> TInplaceHostedEditor::CreateHostedWindow(TControl* AParent, TDesignMode AMode) {
    FLog->Calls.push_back("CreateHostedWindow(" + std::string(AParent ? "parent" : "nil") + ", " +
                          std::to_string(static_cast<int>(AMode)) + ")");
    IPtr<IHostedWindow> Window(new TInplaceHostedWindow(FLog, FOptions, AParent, AMode));
    // Replaces an earlier window without closing it; CloseHostedWindow then no longer reaches that
    // one.
    FLog->Window = static_cast<TInplaceHostedWindow*>(Window.get());
    return Window;
}

void TInplaceHostedEditor::CloseHostedWindow() {
    FLog->Calls.push_back("CloseHostedWindow");
    if (FLog->Window) FLog->Window->Close();
}

bool TInplaceHostedEditor::Supports(TDesignMode AMode) const {
    return FOptions.Modes.empty() ||
           std::find(FOptions.Modes.begin(), FOptions.Modes.end(), AMode) != FOptions.Modes.end();
}

THostedEditorFactory HostedEditorFactory(THostedEditorOptions AOptions) {
    return
        [Options = std::move(AOptions)](TComponent*, IBasicDesigner*, bool) -> IPtr<IHostedComponentEditor> {
            // Each call makes a fresh editor with its own log from the options the factory holds;
            // component, designer and containment play no part.
            return TInplaceHostedEditor::Create(Options);
        };
}
