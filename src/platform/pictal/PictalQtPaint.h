#pragma once

// Painting drawing calls with Qt, on whichever thread paints.

#include <deque>
#include <utility>

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include "platform/pictal/PictalGraphics.h"

// A drawing call waiting to be painted, with what the calling thread found out about it.
struct TWPXQueuedCall {
    TWPXGraphicsCall Call;
    QTransform Transform;  // from world to device pixels
    QRectF Marks;          // the device pixels it can mark
    double Reach = 0;      // how far its pen marks beyond the outline, in world units
    double Ascent = 0;     // of a text's font
};

// Paints queued calls through one painter whose pixel rows are the device's rows from
// ABand.top() down; calls that cannot mark ABand are passed over. Paths and fonts are made here
// from the calls: Qt fills caches inside them on const use, so they are not shared between
// threads.
class TWPXCallPainter {
public:
    TWPXCallPainter(QPainter& APainter, const QRectF& ABand);
    void Paint(const TWPXQueuedCall& AQueued);

private:
    const QFont& FontOf(const WPXFont& AFont);

    QPainter& FPainter;
    QRectF FBand;
    QTransform FShift;
    std::deque<std::pair<WPXFont, QFont>> FFonts;
};

// How far a pen marks beyond a shape's outline: half its width, stretched by mitred corners.
double PenReach(const WPXPen& APen);
// The control points' bounds of a shape or path call, in world units.
QRectF ShapeBounds(const TWPXGraphicsCall& ACall);
// Smooths edges or not as a SetSmoothingMode call asks.
void ApplySmoothingMode(QPainter& APainter, const TWPXGraphicsCall& ACall);
