#pragma once

#include "platform/rtl/Colors.h"
#include "platform/rtl/Types.h"

// Design-package routines (unit VLDesignTypes): how links of a connection type are drawn.

// Sets the colour and thickness registered for the stream type (or VLStateConnectionID) and
// answers True; False, with both left alone, for a type without an entry.
bool VLGetStreamThicknessColorFromID(const TGUID& AStreamTypeID, TColor& AColor, float& AThickness);
void VLRegisterStreamThicknessColor(const TGUID& AStreamTypeID, TColor AColor, float AThickness);
