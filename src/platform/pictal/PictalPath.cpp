/*
 * Builds a Qt path piece by piece and answers questions about its shape. The Add methods lock the
 * shared TImpl, log their arguments in Calls and extend Path, with FigureOpen telling whether a
 * piece joins on or starts afresh. GetBounds and IsOutlineVisible work on a Snapshot, which takes
 * the same non-recursive mutex, so it must not be called with the lock held.
 */
#include "platform/pictal/PictalPath.h"

#include <cmath>

#include <QPainterPathStroker>

#include "platform/pictal/PictalQt.h"

namespace {

// Starts a piece at P: a new figure, or a line from the current point when P lies elsewhere.
void BeginPiece(WPXGraphicsPath::TImpl& AImpl, const QPointF& P) {
    // The flag decides, because an empty Qt path also reports a current position, (0, 0). The
    // caller holds the lock.
    if (!AImpl.FigureOpen) {
        AImpl.Path.moveTo(P);
        AImpl.FigureOpen = true;
    } else if (AImpl.Path.currentPosition() != P) {
        AImpl.Path.lineTo(P);
    }
}

}  // namespace

WPXGraphicsPath::WPXGraphicsPath(TWPXFillMode AFillMode) : FImpl(std::make_shared<TImpl>()) {
    FImpl->Path.setFillRule(AFillMode == FillModeAlternate ? Qt::OddEvenFill : Qt::WindingFill);
}

void WPXGraphicsPath::AddLine(float X1, float Y1, float X2, float Y2) {
    std::lock_guard Lock(FImpl->Mutex);
    // The unused Args are zero-filled, so equal calls compare equal.
    FImpl->Calls.push_back({TOp::Line, {X1, Y1, X2, Y2}});
    BeginPiece(*FImpl, QPointF(X1, Y1));
    FImpl->Path.lineTo(X2, Y2);
}

void WPXGraphicsPath::AddBezier(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4,
                                float Y4) {
    std::lock_guard Lock(FImpl->Mutex);
    FImpl->Calls.push_back({TOp::Bezier, {X1, Y1, X2, Y2, X3, Y3, X4, Y4}});
    BeginPiece(*FImpl, QPointF(X1, Y1));
    FImpl->Path.cubicTo(X2, Y2, X3, Y3, X4, Y4);
}

void WPXGraphicsPath::AddArc(float X, float Y, float AWidth, float AHeight, float AStartAngle,
                             float ASweepAngle) {
    std::lock_guard Lock(FImpl->Mutex);
    FImpl->Calls.push_back({TOp::Arc, {X, Y, AWidth, AHeight, AStartAngle, ASweepAngle}});
    // Qt counts angles counter-clockwise; arcTo joins the current point to the arc's start.
    const QRectF Rect(X, Y, AWidth, AHeight);
    // Without this move, arcTo would draw a line from the old position to the arc's start.
    if (!FImpl->FigureOpen) {
        FImpl->Path.arcMoveTo(Rect, -AStartAngle);
        FImpl->FigureOpen = true;
    }
    // In a 20 x 20 box at (0, 0), start 0 and sweep 90 run from (20, 10) down to (10, 20).
    FImpl->Path.arcTo(Rect, -AStartAngle, -ASweepAngle);
}

void WPXGraphicsPath::CloseFigure() {
    std::lock_guard Lock(FImpl->Mutex);
    FImpl->Calls.push_back({TOp::CloseFigure, {}});
    FImpl->Path.closeSubpath();
    FImpl->FigureOpen = false;
}

TWPXFillMode WPXGraphicsPath::GetFillMode() const {
    std::lock_guard Lock(FImpl->Mutex);
    return FImpl->Path.fillRule() == Qt::OddEvenFill ? FillModeAlternate : FillModeWinding;
}

TWPXRect WPXGraphicsPath::GetBounds() const {
    const QRectF Bounds = FImpl->Snapshot().boundingRect();
    // Floor, as a cast would cut -0.5 to 0: a span from -0.5 to 10.2 gives Left -1 and width 12.
    const int Left = static_cast<int>(std::floor(Bounds.left()));
    const int Top = static_cast<int>(std::floor(Bounds.top()));
    return {Left, Top, static_cast<int>(std::ceil(Bounds.right())) - Left,
            static_cast<int>(std::ceil(Bounds.bottom())) - Top};
}

bool WPXGraphicsPath::IsOutlineVisible(float X, float Y, const WPXPen& APen) const {
    QPainterPathStroker Stroker;
    // APen must not be null. Caps, joins and mitre limit match MakeQPen; dashes and compound bands
    // are ignored.
    Stroker.setWidth(APen.GetWidth() > 0 ? APen.GetWidth() : 1.0);
    Stroker.setCapStyle(Qt::FlatCap);
    Stroker.setJoinStyle(Qt::MiterJoin);
    Stroker.setMiterLimit(10);
    return Stroker.createStroke(FImpl->Snapshot()).contains(QPointF(X, Y));
}

std::vector<WPXGraphicsPath::TCall> WPXGraphicsPath::GetCalls() const {
    std::lock_guard Lock(FImpl->Mutex);
    return FImpl->Calls;
}
