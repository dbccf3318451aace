#pragma once

#include <string>

// What `velter-ide --headless` was asked to do.
struct THeadlessOptions {
    std::string ModuleFile;
    std::string PngFile;
    std::string PdfFile;  // empty: no PDF
    float Zoom = 1.0f;
};

// Reads the options from the command line after "--headless"; Exception says what is
// wrong.
THeadlessOptions ParseHeadlessOptions(int argc, char** argv);

// Opens the module, places its boxes (from its layout file, else arranged), routes every link,
// paints the whole diagram to the PNG file and prints it to the PDF file. Raises Exception with
// a message for the user on any failure. A layout file that cannot be read is told on stderr
// and the diagram drawn all the same; the result is then false.
bool RunHeadless(const THeadlessOptions& AOptions);
