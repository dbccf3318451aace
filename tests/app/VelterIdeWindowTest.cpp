// The program as a user drives it, on a real X server: velter-ide opens a copy of the example,
// real input events (xdotool) move two boxes, connect two pins, undo twice, redo once, save and
// quit; then the saved module and its layout file say what was done. The window's last picture is
// kept in the build tree (VelterIdeWindow.png). A second program on the same settings is refused.
// And the IDE of the test's own process under real input: zoom, scrolling, shortcuts, views and
// the preview.

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QWindow>

#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "editor/VLSubViewFrameUnit.h"
#include "editor/VelterEditorDsnD18.h"
#include "graph/VLEditorGraph.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/components/dsn/VLExamplesDsn.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeMainWindow.h"
#include "platform/ide/IdeMenusAndBars.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ToolBars.h"
#include "support/SettledDiagram.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

constexpr auto Patience = std::chrono::seconds(60);

// What the IDE shows of the module: where its drawing form sits in the main window, and the
// boxes and pins the steps use, in graph pixels (the program shows them at zoom 1, unscrolled).
struct TShown {
    QPoint DrawOrigin;
    TPoint Sine, Sweep;  // box positions
    TPoint SineCaption, SweepCaption;
    TPoint BandOutput, MixerInputs;  // pin centres
    TPoint ScopeInput, ScopeCaption;
    bool Connected = false;  // Equalizer's Bands[2].Output feeds Mixer's Inputs
};

TPoint Centre(TVLESelectableObject* AObject) {
    const TPoint At = AObject->GetAbsolutePosition();
    const TSize Size = AObject->GetSize();
    return {At.X + Size.cx / 2, At.Y + Size.cy / 2};
}

// Opens the module as the program does, in an IDE of this process with its own settings, and
// hands AReader the graph, shown as the program shows it (measured, placed and routed), and the
// module's root; the drawing form's place in the main window goes to ADrawOrigin.
template <class F>
void OpenShown(const std::string& AModule, const std::string& AConfigDir, QPoint& ADrawOrigin,
               const F& AReader) {
    ide::Host Host(AConfigDir);
    VLInstallExamplesPackage(Host);
    Host.LoadPackage(VelterEditorDsnD18());
    ide::TIDEMainWindow Window(Host);
    Window.QuietMessages = true;
    Window.show();
    EXPECT_TRUE(Window.Open(AModule)) << Window.GetLastMessage();
    EXPECT_TRUE(
        HandleEventsUntil([&] { return Window.windowHandle() && Window.windowHandle()->isExposed(); }));
    ide::TIDEModule* Module = Window.GetShownModule();
    auto* Frame = dynamic_cast<TVLSubViewFrame*>(Host.GetEditorWindow().GetFrame(Module, "Velter"));
    if (Frame == nullptr) {
        ADD_FAILURE() << "no Velter tab";
        return;
    }
    TVLEditorToolForm* Tool = Frame->GetToolsForm();
    ADrawOrigin = Tool->DrawForm->GetWidget()->mapTo(&Window, QPoint(0, 0));
    TVLEGraph* Graph = Tool->GetGraph();
    EXPECT_TRUE(HandleEventsUntilSettled(*Graph, [&] { Window.repaint(); }));
    AReader(*Graph, Module->GetRoot());
    Window.CloseModule();
}

// What the IDE shows of the example module.
TShown Show(const std::string& AModule, const std::string& AConfigDir) {
    TShown Result;
    OpenShown(AModule, AConfigDir, Result.DrawOrigin, [&](TVLEGraph& Graph, TComponent* Root) {
        const auto Box = [&](const char* AName) {
            return Graph.FProxiesList->GetComponentProxy(Root->FindComponent(AName), false);
        };
        Result.Sine = Box("Sine")->GetPosition();
        Result.Sweep = Box("Sweep")->GetPosition();
        // The caption is the top row of a box.
        Result.SineCaption = {Result.Sine.X + Box("Sine")->GetSize().cx / 2, Result.Sine.Y + 6};
        Result.SweepCaption = {Result.Sweep.X + Box("Sweep")->GetSize().cx / 2, Result.Sweep.Y + 6};
        Result.BandOutput = Centre(Box("Equalizer")->GetAllPins()->GetPinByName("Bands[2].Output"));
        Result.MixerInputs = Centre(Box("Mixer")->GetAllPins()->GetPinByName("Inputs"));
        Result.ScopeInput = Centre(Box("Scope")->GetAllPins()->GetPinByName("Input"));
        Result.ScopeCaption = {Box("Scope")->GetPosition().X + 30, Box("Scope")->GetPosition().Y + 6};
        auto* Equalizer = static_cast<TVLEqualizer*>(Root->FindComponent("Equalizer"));
        auto* Mixer = static_cast<TVLMixer*>(Root->FindComponent("Mixer"));
        Result.Connected = static_cast<TVLEqualizerBand*>(Equalizer->Bands.GetItem(2))
                               ->Output.IsConnectedToPin(&Mixer->Inputs);
    });
    return Result;
}

// Runs a command of the shell; its output.
std::string Shell(const std::string& ACommand) {
    std::string Output;
    FILE* Pipe = popen(ACommand.c_str(), "r");
    if (Pipe == nullptr) return Output;
    char Buffer[256];
    while (fgets(Buffer, sizeof Buffer, Pipe) != nullptr)
        Output += Buffer;
    pclose(Pipe);
    return Output;
}

std::string Xdotool(const std::string& AArguments) {
    return Shell("timeout 60 xdotool " + AArguments);
}

// The program, started in the background.
class TProgram {
public:
    explicit TProgram(const std::vector<std::string>& AArguments) {
        std::vector<char*> Argv;
        std::vector<std::string> Copy = AArguments;
        for (std::string& A : Copy)
            Argv.push_back(A.data());
        Argv.push_back(nullptr);
        if (posix_spawn(&FPid, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0) FPid = -1;
    }
    ~TProgram() {
        if (FPid > 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
    }
    bool Started() const { return FPid > 0; }
    pid_t Pid() const { return FPid; }
    // Its exit code once it ended in time; -1 otherwise.
    int Wait() {
        const auto Deadline = std::chrono::steady_clock::now() + Patience;
        while (std::chrono::steady_clock::now() < Deadline) {
            int Status = 0;
            if (waitpid(FPid, &Status, WNOHANG) == FPid) {
                FPid = -1;
                return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    pid_t FPid = -1;
};

// The id of the program's main window once it shows: searched by the program's process, so
// that a window this process showed the module in, which may not have left the X server yet,
// is never taken for it.
std::string MainWindowOf(const TProgram& AProgram) {
    const std::string Found = Xdotool("search --sync --all --onlyvisible --pid " +
                                      std::to_string(AProgram.Pid()) + " --name 'Velter IDE - '");
    return Found.substr(0, Found.find('\n'));
}

// Where the program's window AId stands on the screen.
TPoint WindowAt(const std::string& AId) {
    const std::string Geometry = Xdotool("getwindowgeometry --shell " + AId);
    TPoint At;
    const size_t X = Geometry.find("X=");
    EXPECT_TRUE(X != std::string::npos && std::sscanf(Geometry.c_str() + X, "X=%d\nY=%d", &At.X, &At.Y) == 2)
        << Geometry;
    return At;
}

// Where a graph point shown at zoom 1, unscrolled, on a drawing form at ADrawOrigin in the
// program's window AId stands on the screen, as xdotool takes a point.
std::function<std::string(const TPoint&)> ScreenOf(const std::string& AId, const QPoint& ADrawOrigin) {
    const TPoint Window = WindowAt(AId);
    return [Window, ADrawOrigin](const TPoint& AGraphPoint) {
        return std::to_string(Window.X + ADrawOrigin.x() + AGraphPoint.X) + " " +
               std::to_string(Window.Y + ADrawOrigin.y() + AGraphPoint.Y);
    };
}

// Each test drives windows on a real X server, with the example palette registered, in a folder
// of its own.
class VelterIdeWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs a real X server";
        VLRegisterExampleComponents();
    }
    // A copy of the example module in the folder.
    std::string CopyOfExample() {
        const std::string Module = Folder.PathOf("Filters.vmod");
        TTempFolder::Put(Module, TTempFolder::Bytes(VELTER_EXAMPLES "/Filters.vmod"));
        return Module;
    }

    TTempFolder Folder;
};

TEST_F(VelterIdeWindow, MovesConnectsUndoesRedoesAndSavesWithRealInput) {
    const std::string Module = CopyOfExample();
    const TShown Before = Show(Module, Folder.PathOf("measure"));
    ASSERT_FALSE(Before.Connected);
    ASSERT_FALSE(std::filesystem::exists(Folder.PathOf("Filters.vld")));

    // The program keeps its settings in a folder of its own.
    setenv("XDG_CONFIG_HOME", Folder.PathOf("config").c_str(), 1);
    const std::string Screenshot = VELTER_ARTIFACTS_DIR "/VelterIdeWindow.png";
    std::filesystem::remove(Screenshot);
    TProgram Program({VELTER_IDE, "--screenshot", Screenshot, Module});
    ASSERT_TRUE(Program.Started());
    const std::string Id = MainWindowOf(Program);
    ASSERT_FALSE(Id.empty()) << "the window did not show";
    // A second program on the same settings is refused and says why.
    const std::string Second = Shell("'" VELTER_IDE "' 2>&1; echo \"exit $?\"");
    EXPECT_NE(Second.find("already running"), std::string::npos) << Second;
    EXPECT_NE(Second.find("exit 1"), std::string::npos) << Second;
    const auto Screen = ScreenOf(Id, Before.DrawOrigin);
    const auto Drag = [&](const TPoint& AFrom, const TPoint& ATo) {
        const TPoint Half{(AFrom.X + ATo.X) / 2, (AFrom.Y + ATo.Y) / 2};
        Xdotool("mousemove " + Screen(AFrom) + " mousedown 1 mousemove " + Screen(Half) + " mousemove " +
                Screen(ATo) + " mouseup 1");
    };
    // A free source of the equalizer to the mixer's inputs, which take any number of sources.
    Drag(Before.BandOutput, Before.MixerInputs);
    // Moves on the grid: two cells right and one down, and one cell up.
    Drag(Before.SineCaption, {Before.SineCaption.X + 32, Before.SineCaption.Y + 16});
    Drag(Before.SweepCaption, {Before.SweepCaption.X, Before.SweepCaption.Y - 16});
    // Undo takes back both moves, redo the first again; connections are not undone.
    // Typed at a person's pace: a move or an undo counts as a change of the layout once the
    // diagram has been painted after it, and only then does saving write the layout file.
    Xdotool("windowfocus --sync " + Id + " key --delay 150 ctrl+z ctrl+z ctrl+shift+z ctrl+s ctrl+q");
    EXPECT_EQ(Program.Wait(), 0);
    EXPECT_TRUE(std::filesystem::exists(Screenshot));
    EXPECT_TRUE(std::filesystem::exists(Folder.PathOf("Filters.vld")));

    const TShown After = Show(Module, Folder.PathOf("check"));
    EXPECT_TRUE(After.Connected);
    EXPECT_EQ(After.Sine.X, Before.Sine.X + 32);
    EXPECT_EQ(After.Sine.Y, Before.Sine.Y + 16);
    EXPECT_EQ(After.Sweep.X, Before.Sweep.X);
    EXPECT_EQ(After.Sweep.Y, Before.Sweep.Y);
}

// The visible windows of the program's class.
int VisibleWindows() {
    const std::string Ids = Shell("xdotool search --onlyvisible --class velter-ide 2>/dev/null");
    return static_cast<int>(std::count(Ids.begin(), Ids.end(), '\n'));
}

// Waits until a popup (a menu) has joined the program's windows.
bool PopupShown(int AWindowsBefore) {
    const auto Deadline = std::chrono::steady_clock::now() + Patience;
    while (VisibleWindows() <= AWindowsBefore)
        if (std::chrono::steady_clock::now() > Deadline) return false;
    return true;
}

// The ids of the visible windows whose name matches the pattern.
std::vector<std::string> WindowsNamed(const std::string& APattern, bool AWait) {
    const std::string Found = Xdotool(std::string("search ") + (AWait ? "--sync " : "") +
                                      "--onlyvisible --name '" + APattern + "'");
    std::vector<std::string> Result;
    for (size_t At = 0; At < Found.size();) {
        const size_t End = Found.find('\n', At);
        Result.push_back(Found.substr(At, End - At));
        At = End == std::string::npos ? Found.size() : End + 1;
    }
    return Result;
}

// Waits for the program's question box to show, answers it with AKey and waits for it to go.
bool AnswerTheQuestion(const std::string& AKey) {
    // The question's box is titled "Confirm"; the main window "Velter IDE - ...".
    const std::vector<std::string> Boxes = WindowsNamed("^Confirm$", true);
    if (Boxes.empty()) return false;
    Xdotool("windowfocus --sync " + Boxes.front() + " key " + AKey);
    const auto Deadline = std::chrono::steady_clock::now() + Patience;
    while (!WindowsNamed("^Confirm$", false).empty())
        if (std::chrono::steady_clock::now() > Deadline) return false;
    return true;
}

TEST_F(VelterIdeWindow, AComponentsVerbAndEditConnectionsOpenTheirWindowsFromTheContextMenu) {
    const std::string Module = CopyOfExample();
    const TShown Shown = Show(Module, Folder.PathOf("measure"));
    setenv("XDG_CONFIG_HOME", Folder.PathOf("config").c_str(), 1);
    TProgram Program({VELTER_IDE, Module});
    ASSERT_TRUE(Program.Started());
    const std::string Id = MainWindowOf(Program);
    ASSERT_FALSE(Id.empty()) << "the window did not show";
    const auto Screen = ScreenOf(Id, Shown.DrawOrigin);
    // The first item of the scope's menu is its first verb.
    int Before = VisibleWindows();
    Xdotool("mousemove " + Screen(Shown.ScopeCaption) + " click 3");
    ASSERT_TRUE(PopupShown(Before)) << "no context menu";
    Xdotool("key Down Return");
    EXPECT_FALSE(Xdotool("search --sync --onlyvisible --name 'Scope - Trace'").empty());
    // On the scope's input: the two verbs, then "Edit connections...".
    Before = VisibleWindows();
    Xdotool("mousemove " + Screen(Shown.ScopeInput) + " click 3");
    ASSERT_TRUE(PopupShown(Before)) << "no context menu";
    Xdotool("key Down Down Down Return");
    const std::string Dialog = Xdotool("search --sync --onlyvisible --name 'Connections of Scope.Input'");
    ASSERT_FALSE(Dialog.empty()) << "the connections dialog did not show";
    Xdotool("windowfocus --sync " + Dialog.substr(0, Dialog.find('\n')) + " key Escape");
    Xdotool("windowfocus --sync " + Id + " key ctrl+q");
    EXPECT_EQ(Program.Wait(), 0);
}

TEST_F(VelterIdeWindow, ClosingAMovedModuleAsksCancelKeepsItOpenAndSaveWritesItsLayout) {
    const std::string Module = CopyOfExample();
    const TShown Before = Show(Module, Folder.PathOf("measure"));
    ASSERT_FALSE(std::filesystem::exists(Folder.PathOf("Filters.vld")));

    setenv("XDG_CONFIG_HOME", Folder.PathOf("config").c_str(), 1);
    TProgram Program({VELTER_IDE, Module});
    ASSERT_TRUE(Program.Started());
    const std::string Id = MainWindowOf(Program);
    ASSERT_FALSE(Id.empty()) << "the window did not show";
    const auto Screen = ScreenOf(Id, Before.DrawOrigin);
    // The generator two cells right and one down.
    const TPoint To{Before.SineCaption.X + 32, Before.SineCaption.Y + 16};
    Xdotool("mousemove " + Screen(Before.SineCaption) + " mousedown 1 mousemove " + Screen(To) +
            " mouseup 1");
    // The move shows as a change once it is drawn: the mark follows the name.
    EXPECT_FALSE(WindowsNamed("Filters\\.vmod\\*$", true).empty());

    // Ctrl+W asks; Escape cancels and the module stays open, still modified.
    Xdotool("windowfocus --sync " + Id + " key ctrl+w");
    ASSERT_TRUE(AnswerTheQuestion("Escape"));
    EXPECT_FALSE(WindowsNamed("Filters\\.vmod\\*$", false).empty());
    // Asked again, Return saves (the default button) and the module closes.
    Xdotool("windowfocus --sync " + Id + " key ctrl+w");
    ASSERT_TRUE(AnswerTheQuestion("Return"));
    EXPECT_FALSE(WindowsNamed("^Velter IDE$", true).empty());
    // Nothing is left to ask about: Ctrl+Q quits at once.
    Xdotool("windowfocus --sync " + Id + " key ctrl+q");
    EXPECT_EQ(Program.Wait(), 0);

    EXPECT_TRUE(std::filesystem::exists(Folder.PathOf("Filters.vld")));
    const TShown After = Show(Module, Folder.PathOf("check"));
    EXPECT_EQ(After.Sine.X, Before.Sine.X + 32);
    EXPECT_EQ(After.Sine.Y, Before.Sine.Y + 16);
}

}  // namespace

namespace {

// A generator and a rack, whose pin list Returns stands inside its Patch group.
constexpr const char* RackModule = R"({
    "class": "TCustomForm",
    "components": [
        {"class": "TVLSineGenerator", "name": "Sine", "properties": {"Frequency": 440}},
        {"class": "TVLRack", "name": "Rack", "properties": {}}
    ],
    "connections": [],
    "name": "Patches",
    "properties": {}
})";

struct TRackShown {
    QPoint DrawOrigin;
    TPoint SineOutput;       // pin centre, graph pixels
    TPoint ReturnsBand;      // a point on the band of the rack's Returns, off its pins
    bool Connected = false;  // Sine's Output feeds the first of Returns
};

// What the IDE shows of the rack module.
TRackShown ShowRack(const std::string& AModule, const std::string& AConfigDir) {
    TRackShown Result;
    OpenShown(AModule, AConfigDir, Result.DrawOrigin, [&](TVLEGraph& Graph, TComponent* Root) {
        auto* Sine = static_cast<TVLSineGenerator*>(Root->FindComponent("Sine"));
        auto* Rack = static_cast<TVLRack*>(Root->FindComponent("Rack"));
        TVLEComponent* SineBox = Graph.FProxiesList->GetComponentProxy(Sine, false);
        TVLEComponent* RackBox = Graph.FProxiesList->GetComponentProxy(Rack, false);
        Result.SineOutput = Centre(SineBox->GetAllPins()->GetPinByName("Output"));
        TVLEPropertyProxy* Patch = RackBox->FInnerObjects->FPropertyList->GetItem(0);
        const TRect Band = Patch->FInnerObjects->FPinLists->Find(&Rack->Patch.Returns)->FRectangle;
        const TPoint At = RackBox->GetAbsolutePosition();
        Result.ReturnsBand = {At.X + (Band.Left + Band.Right) / 2 + 8, At.Y + Band.Top + 6};
        Result.Connected = Sine->Output.IsConnectedToPin(Rack->Patch.Returns.GetPinAt(0));
    });
    return Result;
}

}  // namespace

// A connection dragged from a pin and dropped on the band of a pin list inside a property group
// goes to the list's first pin, and is saved with the module.
TEST_F(VelterIdeWindow, DropsAConnectionOnAPinListInsideAPropertyGroup) {
    const std::string Module = Folder.PathOf("Patches.vmod");
    TTempFolder::Put(Module, RackModule);
    const TRackShown Before = ShowRack(Module, Folder.PathOf("measure"));
    ASSERT_FALSE(Before.Connected);

    setenv("XDG_CONFIG_HOME", Folder.PathOf("config").c_str(), 1);
    TProgram Program({VELTER_IDE, Module});
    ASSERT_TRUE(Program.Started());
    const std::string Id = MainWindowOf(Program);
    ASSERT_FALSE(Id.empty()) << "the window did not show";
    const auto Screen = ScreenOf(Id, Before.DrawOrigin);
    // From the generator's output onto the band of Returns, not onto one of its pins.
    const TPoint Half{(Before.SineOutput.X + Before.ReturnsBand.X) / 2,
                      (Before.SineOutput.Y + Before.ReturnsBand.Y) / 2};
    Xdotool("mousemove " + Screen(Before.SineOutput) + " mousedown 1 mousemove " + Screen(Half) +
            " mousemove " + Screen(Before.ReturnsBand) + " mouseup 1");
    Xdotool("windowfocus --sync " + Id + " key --delay 150 ctrl+s ctrl+q");
    EXPECT_EQ(Program.Wait(), 0);

    EXPECT_TRUE(ShowRack(Module, Folder.PathOf("check")).Connected);
}

namespace {

// The centre of a widget on the screen, as xdotool takes it.
std::string ScreenCentre(const QWidget* AWidget) {
    const QPoint P = AWidget->mapToGlobal(AWidget->rect().center());
    return std::to_string(P.x()) + " " + std::to_string(P.y());
}

// The IDE of this process driven by real input: a typed zoom of 10, the scroll bars after
// zooming out, the menu's grid shortcut, undo and redo after the Edit menu was opened and
// closed, the editor's view command from the Code tab, and the preview opened from its button.
TEST_F(VelterIdeWindow, ZoomScrollShortcutsViewsAndPreviewWithRealInput) {
    const std::string Module = CopyOfExample();
    ide::Host Host(Folder.PathOf("config"));
    Host.LoadPackage(VelterEditorDsnD18());
    {
        ide::TIDEMainWindow Window(Host);
        Window.QuietMessages = true;
        Window.resize(1000, 700);
        Window.show();
        ASSERT_TRUE(Window.Open(Module)) << Window.GetLastMessage();
        ASSERT_TRUE(
            HandleEventsUntil([&] { return Window.windowHandle() && Window.windowHandle()->isExposed(); }));
        auto* Frame = dynamic_cast<TVLSubViewFrame*>(
            Host.GetEditorWindow().GetFrame(Window.GetShownModule(), "Velter"));
        ASSERT_NE(Frame, nullptr);
        TVLEditorToolForm* Tool = Frame->GetToolsForm();
        TVLEGraph* Graph = Tool->GetGraph();
        ASSERT_TRUE(HandleEventsUntilSettled(*Graph, [&] { Window.repaint(); }));
        const std::string Id = std::to_string(Window.winId());
        Xdotool("windowfocus --sync " + Id);
        ASSERT_TRUE(HandleEventsUntil([&] { return Window.isActiveWindow(); }));
        TControlScrollBar& Vert = Tool->FScrollBox->GetVertScrollBar();
        TControlScrollBar& Horz = Tool->FScrollBox->GetHorzScrollBar();
        QWidget* Drawing = Tool->FScrollBox->GetClientWidget();
        ASSERT_GT(Vert.GetMaxPosition(), 48) << "the drawing is taller than the view at 100 %";

        // Three notches down, a typed zoom of 10, three notches up: the drawing fits, nothing scrolls.
        Xdotool("mousemove " + ScreenCentre(Drawing) + " click 5 click 5 click 5");
        ASSERT_TRUE(HandleEventsUntil([&] { return Vert.GetPosition() == 48; }));
        QWidget* ZoomBox = Frame->ZoomComboBox->GetWidget();
        Xdotool("mousemove " + ScreenCentre(ZoomBox) + " click 1");
        ASSERT_TRUE(HandleEventsUntil([&] { return ZoomBox->hasFocus(); }));
        Xdotool("key ctrl+a BackSpace type 10");
        ASSERT_TRUE(HandleEventsUntil([&] { return Frame->ZoomComboBox->GetText().size() >= 2; }));
        Application->ProcessMessages();
        EXPECT_EQ(Frame->ZoomComboBox->GetText(), "10");  // as typed, not completed to 100%
        Xdotool("key Return");
        ASSERT_TRUE(HandleEventsUntil([&] { return Graph->GetZoom() < 0.11f; }));
        EXPECT_FLOAT_EQ(Graph->GetZoom(), 0.1f);
        EXPECT_EQ(Frame->ZoomComboBox->GetText(), "10%");
        Xdotool("mousemove " + ScreenCentre(Drawing) + " click 4 click 4 click 4");
        ASSERT_TRUE(HandleEventsUntil([&] { return Vert.GetPosition() == 0; }));
        EXPECT_TRUE(HandleEventsUntil([&] {
            return Vert.GetMaxPosition() == 0 && Horz.GetMaxPosition() == 0;
        })) << Vert.GetMaxPosition()
            << " " << Horz.GetMaxPosition();
        EXPECT_EQ(Tool->DrawForm->GetTop(), 0);
        EXPECT_EQ(Tool->DrawForm->GetLeft(), 0);

        // The context menu's Ctrl+G, the drawing clicked first (outside the small drawing).
        ASSERT_TRUE(Graph->GetShowGrid());
        Xdotool("click 1 key ctrl+g");
        EXPECT_TRUE(HandleEventsUntil([&] { return !Graph->GetShowGrid(); })) << "Ctrl+G did nothing";

        // Arranged; the Edit menu opened and closed with Esc; then Ctrl+Z undoes and Ctrl+Shift+Z
        // redoes, whatever the commands' state was while the menu showed.
        Xdotool("mousemove " + ScreenCentre(Frame->AutoArrangeButton->GetWidget()) + " click 1");
        ASSERT_TRUE(HandleEventsUntil([&] { return Graph->HasUndo(); }));
        QMenu* Edit = nullptr;
        QAction* EditTitle = nullptr;
        for (QAction* Title : Window.menuBar()->actions())
            if (Title->text() == "&Edit") {
                EditTitle = Title;
                Edit = Title->menu();
            }
        ASSERT_NE(Edit, nullptr);
        const QPoint EditAt =
            Window.menuBar()->mapToGlobal(Window.menuBar()->actionGeometry(EditTitle).center());
        Xdotool("mousemove " + std::to_string(EditAt.x()) + " " + std::to_string(EditAt.y()) + " click 1");
        ASSERT_TRUE(HandleEventsUntil([&] { return Edit->isVisible(); }));
        Xdotool("key Escape");
        ASSERT_TRUE(HandleEventsUntil([&] { return !Edit->isVisible(); }));
        Xdotool("key ctrl+z");
        ASSERT_TRUE(HandleEventsUntil([&] { return Graph->HasRedo(); })) << "Ctrl+Z did nothing";
        Xdotool("key ctrl+shift+z");
        EXPECT_TRUE(HandleEventsUntil([&] { return !Graph->HasRedo(); })) << "Ctrl+Shift+Z did nothing";

        // From the Code tab, the editor's button shows the editor tab.
        auto* ViewTabs = Window.findChildren<QTabBar*>()[1];
        ASSERT_EQ(ViewTabs->tabText(0), "Code");
        const QPoint CodeAt = ViewTabs->mapToGlobal(ViewTabs->tabRect(0).center());
        Xdotool("mousemove " + std::to_string(CodeAt.x()) + " " + std::to_string(CodeAt.y()) + " click 1");
        ASSERT_TRUE(HandleEventsUntil([&] { return Host.GetEditorWindow().GetShownTab() == "Code"; }));
        TToolBar* ViewBar = Host.GetMenusAndBars().GetToolBar("ViewToolBar");
        ASSERT_NE(ViewBar, nullptr);
        Xdotool("mousemove " + ScreenCentre(ViewBar->GetButton(2)->GetWidget()) + " click 1");
        ASSERT_TRUE(HandleEventsUntil([&] { return Host.GetEditorWindow().GetShownTab() == "Velter"; }));
        Application->ProcessMessages();
        EXPECT_EQ(ViewTabs->tabText(ViewTabs->currentIndex()).toStdString(), "Velter");
        EXPECT_TRUE(Frame->GetWidget()->isVisible());

        // The preview's button: filled at once, below the menu bar, a tool window of the main one.
        Xdotool("mousemove " + ScreenCentre(ViewBar->GetButton(3)->GetWidget()) + " click 1");
        ASSERT_TRUE(HandleEventsUntil([&] {
            return TVLEditorNavigationDockToolForm::Instance() &&
                   TVLEditorNavigationDockToolForm::Instance()->GetWidget()->isVisible();
        }));
        TVLEditorNavigationDockToolForm* Preview = TVLEditorNavigationDockToolForm::Instance();
        EXPECT_EQ(Preview->FNavigationForm->GetGraph(), Graph);
        EXPECT_GT(Preview->GetWidget()->geometry().top(),
                  Window.menuBar()->mapToGlobal(QPoint(0, 0)).y() + Window.menuBar()->height() - 1);
        const std::string Transient =
            Shell("xprop -id " + std::to_string(Preview->GetWidget()->winId()) + " WM_TRANSIENT_FOR");
        char Hex[32];
        std::snprintf(Hex, sizeof Hex, "0x%llx", static_cast<unsigned long long>(Window.winId()));
        EXPECT_NE(Transient.find(Hex), std::string::npos) << Transient;
        // The arrangement left the module modified: closing asks, and is told not to save.
        auto Answers = std::make_shared<TScriptedMessageDlg>();
        Answers->Answer(mrDontSave);
        const auto Previous = SetMessageDlgPresenter(Answers);
        EXPECT_TRUE(Window.CloseModule());
        SetMessageDlgPresenter(Previous);
        EXPECT_EQ(Answers->GetLog().size(), 1u);
    }
}

// A layout file that cannot be read, then cannot be written, is told in a message box each
// time; the module still opens and saves, and once the name is free the next save writes it.
TEST_F(VelterIdeWindow, ALayoutFileThatCannotBeReadOrWrittenIsToldInAMessageBox) {
    const std::string Module = CopyOfExample();
    const TShown Before = Show(Module, Folder.PathOf("measure"));
    // A folder in the layout file's place.
    const std::string Layout = Folder.PathOf("Filters.vld");
    std::filesystem::create_directories(Layout + "/inner");
    setenv("XDG_CONFIG_HOME", Folder.PathOf("config").c_str(), 1);
    TProgram Program({VELTER_IDE, Module});
    ASSERT_TRUE(Program.Started());
    // Answers the message box of that title with its default button.
    const auto Answer = [](const std::string& ATitle) {
        const std::string Box = Xdotool("search --sync --onlyvisible --name '^" + ATitle + "'");
        if (Box.empty()) return false;
        Xdotool("windowfocus --sync " + Box.substr(0, Box.find('\n')) + " key Return");
        return true;
    };
    ASSERT_TRUE(Answer("Warning")) << "the layout file that cannot be read was not told";
    const std::string Id = MainWindowOf(Program);
    ASSERT_FALSE(Id.empty()) << "the window did not show";
    const auto Screen = ScreenOf(Id, Before.DrawOrigin);
    // A box takes its size as it is first painted: the drag waits until the program painted
    // the generator's caption (orange) at its left end.
    const QPoint CaptionEnd = Before.DrawOrigin + QPoint(Before.Sine.X + 3, Before.Sine.Y + 6);
    const auto Painted = [&] {
        const QColor Colour =
            QGuiApplication::primaryScreen()->grabWindow(std::stoul(Id)).toImage().pixelColor(CaptionEnd);
        return Colour.red() > Colour.green() + 40 && Colour.red() > Colour.blue() + 60;
    };
    const auto Deadline = std::chrono::steady_clock::now() + Patience;
    while (!Painted() && std::chrono::steady_clock::now() < Deadline) {
    }
    ASSERT_TRUE(Painted()) << "the program did not paint the diagram";
    const TPoint From = Before.SineCaption;
    Xdotool("mousemove " + Screen(From) + " mousedown 1 mousemove " + Screen({From.X + 16, From.Y + 8}) +
            " mousemove " + Screen({From.X + 32, From.Y + 16}) + " mouseup 1");
    Xdotool("windowfocus --sync " + Id + " key ctrl+s");
    ASSERT_TRUE(Answer("Error")) << "the layout file that cannot be written was not told";
    EXPECT_TRUE(std::filesystem::is_directory(Layout + "/inner"));
    std::filesystem::remove_all(Layout);
    Xdotool("windowfocus --sync " + Id + " key --delay 150 ctrl+s ctrl+q");
    EXPECT_EQ(Program.Wait(), 0);
    ASSERT_TRUE(std::filesystem::is_regular_file(Layout));
    const TShown After = Show(Module, Folder.PathOf("check"));
    EXPECT_EQ(After.Sine.X, Before.Sine.X + 32);
    EXPECT_EQ(After.Sine.Y, Before.Sine.Y + 16);
}

}  // namespace
