// velter-ide: the stand-in IDE as a program. So far it runs headless only:
//   velter-ide --headless FILE.vmod --png OUT.png [--pdf OUT.pdf] [--zoom Z]

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include <QApplication>

#include "HeadlessRun.h"
#include "platform/rtl/Exceptions.h"

namespace {
constexpr const char* Usage =
    "usage: velter-ide --headless FILE.vmod --png OUT.png [--pdf OUT.pdf] [--zoom Z]\n";
}

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "--headless") {
        std::cerr << Usage;
        return 2;
    }
    // No window is shown: the run needs no display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication Application(argc, argv);
    THeadlessOptions Options;
    try {
        Options = ParseHeadlessOptions(argc, argv);
    } catch (const Exception& E) {
        std::cerr << "velter-ide: " << E.what() << "\n" << Usage;
        return 2;
    }
    try {
        RunHeadless(Options);
    } catch (const std::exception& E) {
        std::cerr << "velter-ide: " << E.what() << "\n";
        return 1;
    }
    std::cout << "velter-ide: diagram of " << Options.ModuleFile << " written to " << Options.PngFile;
    if (!Options.PdfFile.empty()) std::cout << " and " << Options.PdfFile;
    std::cout << "\n";
    return 0;
}
