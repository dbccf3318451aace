#pragma once

#include <string>

#include "platform/rtl/Object.h"

class TIcon;

// Base of the palette icon caches handed to a graph; boxes take their 16x16 icons from it. This
// base knows no icons.
class TBLEBasicComponentImages : public TObject {
public:
    virtual bool GetSmallComponentIcon(const std::string& AComponentName, TIcon* AIcon);
};
