#pragma once

#include <Qt>

#include "platform/vcl/Cursors.h"

// The Qt cursor shown for a cursor id; ids without a shape of their own show the arrow.
constexpr Qt::CursorShape CursorShape(TCursor ACursor) {
    switch (ACursor) {
        case crSizeNS:
            return Qt::SizeVerCursor;
        case crSizeNWSE:
            return Qt::SizeFDiagCursor;
        case crSizeWE:
            return Qt::SizeHorCursor;
        case crSizeAll:
            return Qt::SizeAllCursor;
        default:
            return Qt::ArrowCursor;
    }
}
