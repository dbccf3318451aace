// The program as a user drives it, on a real X server: velter-ide opens a copy of the example,
// real input events (xdotool) move two boxes, connect two pins, undo twice, redo once, save and
// quit; then the saved module and its layout file say what was done. The window's last picture is
// kept in the build tree (VelterIdeWindow.png). A second program on the same settings is refused.

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "editor/VLSubViewFrameUnit.h"
#include "editor/VelterEditorDsnD18.h"
#include "graph/VLEditorGraph.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeMainWindow.h"
#include "platform/vcl/Forms.h"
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
    bool Connected = false;          // Equalizer's Bands[2].Output feeds Mixer's Inputs
};

TPoint Centre(TVLESelectableObject* AObject) {
    const TPoint At = AObject->GetAbsolutePosition();
    const TSize Size = AObject->GetSize();
    return {At.X + Size.cx / 2, At.Y + Size.cy / 2};
}

// Opens the module as the program does, in an IDE of this process with its own settings, and
// reads what it shows.
TShown Show(const std::string& AModule, const std::string& AConfigDir) {
    TShown Result;
    ide::Host Host(AConfigDir);
    Host.LoadPackage(VelterEditorDsnD18());
    {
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
            return Result;
        }
        TVLEditorToolForm* Tool = Frame->GetToolsForm();
        Result.DrawOrigin = Tool->DrawForm->GetWidget()->mapTo(&Window, QPoint(0, 0));
        TVLEGraph* Graph = Tool->GetGraph();
        // Shown as the program shows it: measured, placed and routed.
        EXPECT_TRUE(HandleEventsUntilSettled(*Graph, [&] { Window.repaint(); }));
        TComponent* Root = Module->GetRoot();
        const auto Box = [&](const char* AName) {
            return Graph->FProxiesList->GetComponentProxy(Root->FindComponent(AName), false);
        };
        Result.Sine = Box("Sine")->GetPosition();
        Result.Sweep = Box("Sweep")->GetPosition();
        // The caption is the top row of a box.
        Result.SineCaption = {Result.Sine.X + Box("Sine")->GetSize().cx / 2, Result.Sine.Y + 6};
        Result.SweepCaption = {Result.Sweep.X + Box("Sweep")->GetSize().cx / 2, Result.Sweep.Y + 6};
        Result.BandOutput = Centre(Box("Equalizer")->GetAllPins()->GetPinByName("Bands[2].Output"));
        Result.MixerInputs = Centre(Box("Mixer")->GetAllPins()->GetPinByName("Inputs"));
        auto* Equalizer = static_cast<TVLEqualizer*>(Root->FindComponent("Equalizer"));
        auto* Mixer = static_cast<TVLMixer*>(Root->FindComponent("Mixer"));
        Result.Connected = static_cast<TVLEqualizerBand*>(Equalizer->Bands.GetItem(2))
                               ->Output.IsConnectedToPin(&Mixer->Inputs);
        Window.CloseModule();
    }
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

TEST(VelterIdeWindow, MovesConnectsUndoesRedoesAndSavesWithRealInput) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs a real X server";
    VLRegisterExampleComponents();
    TTempFolder Folder;
    const std::string Module = Folder.PathOf("Filters.vmod");
    TTempFolder::Put(Module, TTempFolder::Bytes(VELTER_EXAMPLES "/Filters.vmod"));
    const TShown Before = Show(Module, Folder.PathOf("measure"));
    ASSERT_FALSE(Before.Connected);
    ASSERT_FALSE(std::filesystem::exists(Folder.PathOf("Filters.vld")));

    // The program keeps its settings in a folder of its own.
    setenv("XDG_CONFIG_HOME", Folder.PathOf("config").c_str(), 1);
    const std::string Screenshot = VELTER_ARTIFACTS_DIR "/VelterIdeWindow.png";
    std::filesystem::remove(Screenshot);
    TProgram Program({VELTER_IDE, "--screenshot", Screenshot, Module});
    ASSERT_TRUE(Program.Started());
    const std::string Window = Xdotool("search --sync --onlyvisible --name 'Velter IDE - '");
    ASSERT_FALSE(Window.empty()) << "the window did not show";
    const std::string Id = Window.substr(0, Window.find('\n'));
    // A second program on the same settings is refused and says why.
    const std::string Second = Shell("'" VELTER_IDE "' 2>&1; echo \"exit $?\"");
    EXPECT_NE(Second.find("already running"), std::string::npos) << Second;
    EXPECT_NE(Second.find("exit 1"), std::string::npos) << Second;
    const std::string Geometry = Xdotool("getwindowgeometry --shell " + Id);
    int WindowX = 0, WindowY = 0;
    ASSERT_EQ(std::sscanf(Geometry.c_str() + Geometry.find("X="), "X=%d\nY=%d", &WindowX, &WindowY), 2)
        << Geometry;
    const auto Screen = [&](const TPoint& AGraphPoint) {
        return std::to_string(WindowX + Before.DrawOrigin.x() + AGraphPoint.X) + " " +
               std::to_string(WindowY + Before.DrawOrigin.y() + AGraphPoint.Y);
    };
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

// A layout file that cannot be read, then cannot be written, is told in a message box each
// time; the module still opens and saves, and once the name is free the next save writes it.
TEST(VelterIdeWindow, ALayoutFileThatCannotBeReadOrWrittenIsToldInAMessageBox) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs a real X server";
    VLRegisterExampleComponents();
    TTempFolder Folder;
    const std::string Module = Folder.PathOf("Filters.vmod");
    TTempFolder::Put(Module, TTempFolder::Bytes(VELTER_EXAMPLES "/Filters.vmod"));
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
    // The program's window, not the one this process showed the module in (it may not have
    // left the X server yet).
    const std::string Window = Xdotool("search --sync --all --onlyvisible --pid " + std::to_string(Program.Pid()) +
                                       " --name 'Velter IDE - '");
    ASSERT_FALSE(Window.empty()) << "the window did not show";
    const std::string Id = Window.substr(0, Window.find('\n'));
    const std::string Geometry = Xdotool("getwindowgeometry --shell " + Id);
    int WindowX = 0, WindowY = 0;
    ASSERT_EQ(std::sscanf(Geometry.c_str() + Geometry.find("X="), "X=%d\nY=%d", &WindowX, &WindowY), 2)
        << Geometry;
    const auto Screen = [&](int AX, int AY) {
        return std::to_string(WindowX + Before.DrawOrigin.x() + AX) + " " +
               std::to_string(WindowY + Before.DrawOrigin.y() + AY);
    };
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
    Xdotool("mousemove " + Screen(From.X, From.Y) + " mousedown 1 mousemove " + Screen(From.X + 16, From.Y + 8) +
            " mousemove " + Screen(From.X + 32, From.Y + 16) + " mouseup 1");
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
