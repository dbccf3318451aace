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
    QImage Image;  // Format_ARGB32
};

struct WPXGraphicsPath::TImpl {
    mutable std::mutex Mutex;
    QPainterPath Path;
    bool FigureOpen = false;
    std::vector<TCall> Calls;

    // A copy that is safe to use outside the lock.
    QPainterPath Snapshot() const {
        std::lock_guard Lock(Mutex);
        return Path;
    }
};

inline QTransform ToQTransform(const TWPXMatrix& M) { return QTransform(M.M11, M.M12, M.M21, M.M22, M.DX, M.DY); }
inline QColor ToQColorARGB(TAlphaColor AColor) { return QColor::fromRgba(AColor); }

// The pen's geometry as a Qt pen (the compound bands are drawn separately).
QPen MakeQPen(const WPXPen& APen);
