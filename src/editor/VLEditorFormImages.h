#pragma once

#include <string>

class TBitmap;

// The images stored with the editor's forms and frames (the toolbar's glyphs, the context
// menu's images), compiled into the package: ANAME is the image's name, "ZOOMINBUTTON". Loads
// it into ABitmap, 32-bit with alpha; raises EResNotFound when there is no such image.
void LoadFormBitmap(const std::string& AName, TBitmap& ABitmap);
