#pragma once

// Qt side of the drawing layer, shared by its sources.

#include <mutex>
#include <vector>

#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include "platform/pictal/PictalBitmap.h"
#include "platform/pictal/PictalPath.h"
#include "platform/pictal/PictalPen.h"

struct WPXBitmap::TImpl {
    QImage Image;  // Format_ARGB32; Format_ARGB32_Premultiplied once painted on
};

struct WPXGraphicsPath::TImpl {
    mutable std::mutex Mutex;
    QPainterPath Path;
    bool FigureOpen = false;
    std::vector<TCall> Calls;

    // The bounds of its points and control points; Qt keeps them in the path, so under the lock.
    QRectF ControlRect() const {
        std::lock_guard Lock(Mutex);
        return Path.controlPointRect();
    }

    // A deep copy, safe to use outside the lock: Qt's paths share their data between copies and
    // fill caches in it on const calls (bounds, paint conversions), so a shared copy is not.
    QPainterPath Snapshot() const {
        std::lock_guard Lock(Mutex);
        QPainterPath Copy;
        Copy.setFillRule(Path.fillRule());
        Copy.addPath(Path);
        return Copy;
    }
};

inline QTransform ToQTransform(const TWPXMatrix& M) {
    return QTransform(M.M11, M.M12, M.M21, M.M22, M.DX, M.DY);
}
inline QColor ToQColorARGB(TAlphaColor AColor) {
    return QColor::fromRgba(AColor);
}

// The pen's geometry as a Qt pen (the compound bands are drawn separately).
QPen MakeQPen(const WPXPen& APen);
