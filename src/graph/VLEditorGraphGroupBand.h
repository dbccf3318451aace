#pragma once

#include "graph/VLEditorGraphDrawing.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/Types.h"

// The band of a pin-list or property group, in box coordinates: a plain rectangle across the
// box for a two-sided group; for a one-sided one rounded with ARadius on the side facing the
// middle of the box (the right for inputs). Filled, then outlined, with AItems.
void DrawGroupBand(WPXGraphics& AGraphics, const TVLEDrawingItems& AItems, const TRect& ARect, bool ADual,
                   bool AInput, float ARadius);
