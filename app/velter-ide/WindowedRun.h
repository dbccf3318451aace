#pragma once

#include <string>
#include <vector>

// What `velter-ide [--screenshot OUT.png] [FILE.vmod...]` was asked to do.
struct TWindowedOptions {
    std::vector<std::string> ModuleFiles;
    std::string ScreenshotFile;  // empty: none
};

// Reads the options from the whole command line; Exception says what is wrong.
TWindowedOptions ParseWindowedOptions(int argc, char** argv);

// Shows the IDE's main window with the editor package loaded and each module opened (a module
// that cannot be opened is told in the window), and runs until the window closes. With a
// screenshot file, the window's picture is written there as it closes, once its diagram has
// settled. Answers the program's exit code; what fails before the window shows goes to stderr.
int RunWindowed(const TWindowedOptions& AOptions);
