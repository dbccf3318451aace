// velter-ide: the stand-in IDE as a program.
//   velter-ide [--screenshot OUT.png] [FILE.vmod...]    the IDE's window with the editor
//   velter-ide --headless FILE.vmod --png OUT.png [--pdf OUT.pdf] [--zoom Z]

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include <QApplication>

#include "HeadlessRun.h"
#include "WindowedRun.h"
#include "platform/rtl/Exceptions.h"

namespace {
constexpr const char* Usage =
    "usage: velter-ide [--screenshot OUT.png] [FILE.vmod...]\n"
    "       velter-ide --headless FILE.vmod --png OUT.png [--pdf OUT.pdf] [--zoom Z]\n";

// The exit status of a headless run whose layout file could not be read.
constexpr int LayoutUnreadable = 3;

bool Set(const char* AName) {
    const char* Value = std::getenv(AName);
    return Value != nullptr && *Value != '\0';
}

int Headless(int argc, char** argv) {
    // No window is shown: the run needs no display.
    if (!Set("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication Application(argc, argv);
    THeadlessOptions Options;
    try {
        Options = ParseHeadlessOptions(argc, argv);
    } catch (const Exception& E) {
        std::cerr << "velter-ide: " << E.what() << "\n" << Usage;
        return 2;
    }
    bool LayoutRead = false;
    try {
        LayoutRead = RunHeadless(Options);
    } catch (const std::exception& E) {
        std::cerr << "velter-ide: " << E.what() << "\n";
        return 1;
    }
    std::cout << "velter-ide: diagram of " << Options.ModuleFile << " written to " << Options.PngFile;
    if (!Options.PdfFile.empty()) std::cout << " and " << Options.PdfFile;
    std::cout << "\n";
    // Written, but not as the layout file would have placed it.
    return LayoutRead ? 0 : LayoutUnreadable;
}

int Windowed(int argc, char** argv) {
    TWindowedOptions Options;
    try {
        Options = ParseWindowedOptions(argc, argv);
    } catch (const Exception& E) {
        std::cerr << "velter-ide: " << E.what() << "\n" << Usage;
        return 2;
    }
    // Without a display Qt would abort; say what to do instead.
    if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        std::cerr << "velter-ide: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                     "set); --headless paints a module's diagram to files instead\n"
                  << Usage;
        return 1;
    }
    QApplication Application(argc, argv);
    return RunWindowed(Options);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--headless") return Headless(argc, argv);
    return Windowed(argc, argv);
}
