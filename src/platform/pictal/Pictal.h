#pragma once

// The drawing layer: graphics, paths, pens, brushes, fonts and bitmaps.
#include "platform/pictal/PictalBitmap.h"
#include "platform/pictal/PictalBrush.h"
#include "platform/pictal/PictalFont.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/pictal/PictalPath.h"
#include "platform/pictal/PictalPen.h"
#include "platform/pictal/PictalTypes.h"
