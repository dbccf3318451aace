/*
 * Drives the hosted inplace editor and its window and checks their behaviour through a call log, a
 * recording graphics object and a notify that writes its events down. A test creates an editor
 * from an options aggregate, asks it for a window through the IHostedWindow interface, and then
 * reads state back through the concrete window that GetWindow returns. The caller's IPtr keeps
 * that window alive, so the raw pointer from GetWindow may be used only while the IPtr is held.
 * The cases cover lifetime, size and position, adopting a surface, painting, optional interfaces
 * and mouse delivery.
 */
#include "platform/inplace/DunrakInplaceHosted.h"

#include <gtest/gtest.h>

namespace {

// Surfaces are only compared, never used.
char GSurface1, GSurface2;
// Two separate variables give two distinct, non-null addresses, which is what the tests need to
// tell one surface from another.
TControl* const Surface1 = reinterpret_cast<TControl*>(&GSurface1);
TControl* const Surface2 = reinterpret_cast<TControl*>(&GSurface2);

// Several notifies can write into one shared vector, so a test sees the order of events across all
// of them. The vector is held by reference and must outlive each notify.
class TLoggingNotify : public TInterfacedObject, public IHostedWindowNotify {
public:
    static IPtr<TLoggingNotify> Create(std::vector<std::string>& ALog, std::string AName) {
        return IPtr<TLoggingNotify>(new TLoggingNotify(ALog, std::move(AName)));
    }
    // Optional hook that runs inside a delivery, which lets a test change the notify list while
    // the window is still walking through it.
    std::function<void()> OnEvent;

    void MouseEnter() override { Log("Enter"); }
    void MouseLeave() override { Log("Leave"); }
    void MouseDown(int B, int S, int X, int Y) override { Log("Down", B, S, X, Y); }
    void MouseDownNoMove(int B, int S, int X, int Y) override { Log("DownNoMove", B, S, X, Y); }
    void MouseDownNoCapture(int B, int S, int X, int Y) override { Log("DownNoCapture", B, S, X, Y); }
    void MouseUp(int B, int S, int X, int Y) override { Log("Up", B, S, X, Y); }
    void MouseMove(int S, int X, int Y) override { Log("Move", -1, S, X, Y); }

private:
    TLoggingNotify(std::vector<std::string>& ALog, std::string AName) : FLog(ALog), FName(std::move(AName)) {}
    // The value -1 means "no such argument" and is left out of the text. MouseMove passes -1 as
    // its button, so a move with shift 0 at 5, 6 becomes "A:Move 0 5 6". A real coordinate of -1
    // would vanish in the same way, so tests must use other values.
    void Log(const char* AEvent, int B = -1, int S = -1, int X = -1, int Y = -1) {
        std::string Text = FName + ":" + AEvent;
        for (int V : {B, S, X, Y})
            if (V != -1) Text += " " + std::to_string(V);
        FLog.push_back(Text);
        // The entry is pushed before the hook runs, so the event is on record whatever the hook
        // does to the window.
        if (OnEvent) OnEvent();
    }
    std::vector<std::string>& FLog;
    std::string FName;
};

}  // namespace

TEST(InplaceHosted, AWindowLivesOnlyAsLongAsItsCallersHoldIt) {
    auto Editor = TInplaceHostedEditor::Create({.Name = "Curve"});
    IPtr<IHostedWindow> Window = Editor->CreateHostedWindow(nullptr, TDesignMode::Debug);
    ASSERT_TRUE(Window);
    // A borrowed pointer that adds no reference; after Window.reset() below it dangles, which is
    // why the test then asks the editor and no longer touches Live.
    auto* Live = Editor->GetWindow();
    ASSERT_EQ(static_cast<IHostedWindow*>(Live), Window.get());
    EXPECT_EQ(Live->GetParent(), nullptr);
    EXPECT_EQ(Live->GetMode(), TDesignMode::Debug);
    // Drops the last reference. The editor must notice this and report null, not a stale pointer.
    Window.reset();
    EXPECT_EQ(Editor->GetWindow(), nullptr);
    // The call is still logged although no window is left, hence the second entry in the expected
    // log.
    Editor->CloseHostedWindow();  // nothing left to close
    EXPECT_EQ(Editor->GetLog(),
              (std::vector<std::string>{"CreateHostedWindow(nil, 1)", "CloseHostedWindow"}));
}

TEST(InplaceHosted, SizesAreKeptAndPositionsFollowTheBounds) {
    auto Editor = TInplaceHostedEditor::Create(
        {.Name = "Size", .WindowSize = {100, 50}, .MinWindowSize = {20, 10}, .Resizable = false});
    IPtr<IHostedWindow> Window = Editor->CreateHostedWindow(Surface1, TDesignMode::Design);
    EXPECT_FALSE(Window->IsResizable());
    EXPECT_EQ(Window->GetWindowSize(), (TSize{100, 50}));
    EXPECT_EQ(Window->GetMinWindowSize(), (TSize{20, 10}));
    Window->SetWindowSize({140, 70});
    // Of these bounds just the first two numbers show up afterwards, as position 30, 40. The size
    // stays at the 140 by 70 set one line earlier.
    Window->SetWindowBounds({30, 40, 280, 140});
    EXPECT_EQ(Window->GetWindowSize(), (TSize{140, 70}));  // bounds are zoomed pixels, not the size
    EXPECT_EQ(Editor->GetWindow()->GetPosition(), (TPoint{30, 40}));
    Window->SetWindowPosition(5, 6);
    EXPECT_EQ(Editor->GetWindow()->GetPosition(), (TPoint{5, 6}));
}

TEST(InplaceHosted, ShowOnSurfaceIsIdempotentAndAdoptsNewSurfaces) {
    auto Editor = TInplaceHostedEditor::Create({.Name = "Live", .ShowsOnSurface = true});
    IPtr<IHostedWindow> Window = Editor->CreateHostedWindow(Surface1, TDesignMode::Design);
    // The first two calls pass the surface the window was created with, so they return true and
    // log nothing. The third brings a different surface and is the one that adds
    // "ShowOnSurface(adopted)".
    EXPECT_TRUE(Window->ShowOnSurface(Surface1));
    EXPECT_TRUE(Window->ShowOnSurface(Surface1));
    EXPECT_TRUE(Window->ShowOnSurface(Surface2));
    EXPECT_EQ(Editor->GetWindow()->GetSurface(), Surface2);
    EXPECT_EQ(Editor->GetLog(),
              (std::vector<std::string>{"CreateHostedWindow(parent, 0)", "ShowOnSurface(adopted)"}));

    auto Painted = TInplaceHostedEditor::Create({.Name = "Painted"});
    // The temporary window lives until the end of this full expression, long enough for the call.
    // Without ShowsOnSurface the answer is false even for the surface it was created on.
    EXPECT_FALSE(Painted->CreateHostedWindow(Surface1, TDesignMode::Design)->ShowOnSurface(Surface1));
}

TEST(InplaceHosted, PaintToFillsAndFramesWithoutBeginPaint) {
    auto Editor = TInplaceHostedEditor::Create({.Name = "Paint"});
    IPtr<IHostedWindow> Window = Editor->CreateHostedWindow(nullptr, TDesignMode::Design);
    Window->SetBackgroundColor(0xFF102030);
    TWPXRecordingGraphics Graphics;
    Window->PaintTo({10, 20}, {30, 40}, Graphics, 0xFF000000);
    // An ASSERT, because the lines below index into the list and would read past its end if fewer
    // calls were recorded.
    ASSERT_EQ(Graphics.GetCalls().size(), 2u);
    EXPECT_EQ(Graphics.GetCalls()[0].Op, TWPXGraphicsOp::FillRectangle);
    // The two pairs arrive as given, position first and size second: {10, 20} and {30, 40} become
    // 10, 20, 30, 40.
    EXPECT_EQ(Graphics.GetCalls()[0].Args, (std::vector<float>{10, 20, 30, 40}));
    EXPECT_EQ(Graphics.GetCalls()[1].Op, TWPXGraphicsOp::DrawRectangle);
}

TEST(InplaceHosted, MarkersFollowTheOptions) {
    struct TCase {
        bool AutoShow;
        std::vector<TDesignMode> Modes;
        bool IsAutoShow, IsFiltered, InRun;
    };
    // An empty Modes list means the editor offers no mode filter at all, so InRun in the first two
    // rows is never compared. Rows three and four differ in whether Run is listed, and the
    // filter's answer follows that.
    const TCase Cases[] = {
        {false, {}, false, false, true},
        {true, {}, true, false, true},
        {false, {TDesignMode::Design}, false, true, false},
        {true, {TDesignMode::Design, TDesignMode::Run}, true, true, true},
    };
    for (const TCase& C : Cases) {
        // Held as the plain interface, so the optional abilities can be found only by asking
        // Supports, the way a host would.
        IPtr<IHostedComponentEditor> Editor =
            TInplaceHostedEditor::Create({.Name = "E", .AutoShow = C.AutoShow, .Modes = C.Modes});
        EXPECT_EQ(static_cast<bool>(Supports<IHostedComponentEditorAutoShow>(Editor)), C.IsAutoShow);
        auto Filter = Supports<IHostedComponentEditorModeFilter>(Editor);
        ASSERT_EQ(static_cast<bool>(Filter), C.IsFiltered);
        if (Filter) {
            EXPECT_TRUE(Filter->SupportsMode(TDesignMode::Design));
            EXPECT_EQ(Filter->SupportsMode(TDesignMode::Run), C.InRun);
        }
        EXPECT_EQ(Editor->GetButtonImage().GetWidth(), 16);
    }
}

TEST(InplaceHosted, MouseEventsReachNotifiesBetweenAddAndRemove) {
    auto Editor = TInplaceHostedEditor::Create({.Name = "Mouse"});
    IPtr<IHostedWindow> Window = Editor->CreateHostedWindow(Surface1, TDesignMode::Design);
    TInplaceHostedWindow* Live = Editor->GetWindow();
    std::vector<std::string> Log;
    auto A = TLoggingNotify::Create(Log, "A");
    auto B = TLoggingNotify::Create(Log, "B");

    // Fired before a notify is added, so no "Enter" appears in the expected log.
    Live->FireMouseEnter();
    Window->AddNotify(A);
    Window->AddNotify(B);
    // A was added first and is reached first. Its hook removes B before B's turn comes, and B must
    // then be skipped in the same delivery: the log has "A:Down 1 2 3 4" but no line from B.
    A->OnEvent = [&] { Window->RemoveNotify(B); };  // B leaves during a delivery
    Live->FireMouseDown(1, 2, 3, 4);
    A->OnEvent = nullptr;
    Live->FireMouseMove(0, 5, 6);
    Live->FireMouseUp(1, 0, 5, 6);
    // Closing empties the notify list, so the MouseLeave below reaches nobody. Window still holds
    // a reference, which keeps Live valid for the checks that follow, and a closed window refuses
    // to be shown.
    Editor->CloseHostedWindow();
    Live->FireMouseLeave();
    EXPECT_EQ(Log, (std::vector<std::string>{"A:Down 1 2 3 4", "A:Move 0 5 6", "A:Up 1 0 5 6"}));
    EXPECT_EQ(Live->GetNotifyCount(), 0);
    EXPECT_TRUE(Live->GetClosed());
    EXPECT_FALSE(Window->ShowOnSurface(Surface1));
}
