#pragma once

#include <cstdint>

#include "platform/pictal/PictalPath.h"
#include "platform/pictal/PictalTypes.h"

// Path routines of the diagram; each makes a new path (alternate fill) in its last path parameter.

// The rubber band of a connect drag and the provisional path of a link: a curve leaving
// (X1, Y1) to the left (ALeft) or the right and arriving at (X2, Y2) from the other side; a
// straight line when the ends are within 4 pixels.
void MakeLinkCurvePath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool ALeft, WPXGraphicsPath& APath);

// A figure at the origin as wide as ARect and AHeight high, its top corners rounded with
// ARadius: a caption bar (or its gloss) drawn with the graphics moved to the box.
void MakeTopRoundedPath(const TWPXRect& ARect, WPXGraphicsPath& APath, float ARadius, float AHeight);

// ARect with its right (left) corners rounded with ARadius and the other edge straight: the two
// sides of a group. The last parameter is not used; it keeps the three routines alike.
void MakeRightRoundedPath(const TWPXRect& ARect, WPXGraphicsPath& APath, float ARadius, float AUnused);
void MakeLeftRoundedPath(const TWPXRect& ARect, WPXGraphicsPath& APath, float ARadius, float AUnused);
