#pragma once

#include <cstdint>

#include "platform/pictal/PictalPath.h"

// Path routines of the diagram; each makes a new path (alternate fill) in its last parameter.

// The rubber band of a connect drag and the provisional path of a link: a curve leaving
// (X1, Y1) to the left (ALeft) or the right and arriving at (X2, Y2) from the other side; a
// straight line when the ends are within 4 pixels.
void MakeLinkCurvePath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool ALeft, WPXGraphicsPath& APath);
