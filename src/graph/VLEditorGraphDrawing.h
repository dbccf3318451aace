#pragma once

#include <array>

#include "platform/pictal/PictalBitmap.h"
#include "platform/pictal/PictalBrush.h"
#include "platform/pictal/PictalPen.h"
#include "platform/rtl/Colors.h"

// State of a box button.
enum class TVLEButtonStates { Normal, Highlighted, Pressed };

using TVLEButtonBitmaps = std::array<WPXBitmap, 3>;

// Shared bitmaps and the pin and link brushes of one graph.
struct TVLEDrawResources {
    TVLEButtonBitmaps FSetupButtonBitmaps;
    TVLEButtonBitmaps FDropDownButtonBitmaps;
    WPXBitmap FConnectBitmap;
    WPXBitmap FDisconnectBitmap;
    WPXBitmap FArrangeBitmap;
    WPXBitmap FMultiSelectBitmap;
    WPXBitmap FDispatcherBitmap;
    WPXBitmap FResizeBitmap;
    WPXBitmap FAutoSizePinListBitmap;
    WPXBrush FPinBrush;
    WPXBrush FCanConnectDirectPinBrush;
    WPXBrush FCanConnectConverterPinBrush;
    WPXBrush FHighlightedPinBrush;
    WPXBrush FHighlightedByOwnerPinBrush;
    WPXBrush FCanConnectDirectToOwnerPinBrush;
    WPXBrush FCanConnectConverterToOwnerPinBrush;
    WPXBrush FOwnedByLinkPinBrush;
    WPXBrush FHighlightedByLinkPinBrush;
    WPXBrush FSelectedLinkBrush;
};

struct TVLEDrawingItems {
    WPXPen Pen;
    WPXBrush Brush;
    TAlphaColor BackgroundColor = 0;
};

struct TVLEFilterDrawingItems {
    TVLEDrawingItems Body;
    TVLEDrawingItems PinList;
    TVLEDrawingItems Caption;
    WPXBrush CaptionBrush;
    WPXBrush TextBrush;
    WPXBrush NestedTextBrush;
};

// Pens, brushes and colours of the boxes per draw state (0 to 3); the fifth stays empty.
using TVLEFilterDrawingStateItems = std::array<TVLEFilterDrawingItems, 5>;

// Elements of a row of the colour table.
enum TVLEDrawColorElement {
    vlecTitle,
    vlecTitleText,
    vlecBody,
    vlecBodyText,
    vlecBorder,
    vlecNested,
    vlecNestedText
};

// The colours of the boxes: a row per draw state (0 to 3), a column per element.
using TVLEDrawColors = std::array<std::array<TAlphaColor, 7>, 4>;

// The colours every graph draws its boxes with; the options page edits them. Main thread only.
extern TVLEDrawColors GVLEDrawColors;
// The colours before any stored ones are read.
extern const TVLEDrawColors VLEDefaultDrawColors;
