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
