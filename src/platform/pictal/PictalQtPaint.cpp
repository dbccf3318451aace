/*
 * Turns queued drawing calls into QPainter operations for one horizontal band of the device. Paint
 * passes over a call whose Marks miss the band, sets the call's transform moved up by the band's
 * top, and then acts on the operation. Shapes become a path that is filled first and stroked
 * second; the stroke may be cut down to what the band can show, and a compound pen splits it into
 * parallel strokes. The smoothing hint stays on the painter from one call to the next, so calls
 * must be painted in their queued order.
 */
#include "platform/pictal/PictalQtPaint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include <QLinearGradient>

#include "platform/pictal/PictalQt.h"
#include "platform/vcl/GraphicsQt.h"

namespace {

// Stops at the first pixel whose alpha is not 255. An image format without alpha is opaque at
// once, with no pixel read.
bool IsOpaque(const QImage& AImage) {
    if (!AImage.hasAlphaChannel()) return true;
    for (int Y = 0; Y < AImage.height(); ++Y)
        for (int X = 0; X < AImage.width(); ++X)
            if (qAlpha(AImage.pixel(X, Y)) != 255) return false;
    return true;
}

QBrush MakeQBrush(const WPXBrush& ABrush) {
    const WPXBrush::TData& D = ABrush.GetData();
    switch (D.Kind) {
        case WPXBrush::Solid:
            return QBrush(ToQColorARGB(D.Color));
        case WPXBrush::Texture: {
            // A default QBrush has no pattern, so a texture brush without a bitmap fills nothing.
            if (!D.Bitmap) return QBrush();
            // Qt tiles premultiplied pixels as they are, and copies opaque ones without blending:
            // plain ARGB would be converted span by span.
            const QImage& Tile = D.Bitmap.Impl().Image;
            return QBrush(Tile.convertToFormat(IsOpaque(Tile) ? QImage::Format_RGB32
                                                              : QImage::Format_ARGB32_Premultiplied));
        }
        case WPXBrush::LinearGradient: {
            const double Radians = D.Angle * std::numbers::pi / 180.0;
            const QPointF Direction(std::cos(Radians), std::sin(Radians));
            // Half the rectangle's extent along the gradient's direction, so that the end colours
            // fall on its outermost corners or edges. For a 100 x 50 rectangle this is 50 at 0
            // degrees, 25 at 90 degrees and about 53 at 45 degrees.
            const double Half =
                (std::abs(D.Rect.Width * Direction.x()) + std::abs(D.Rect.Height * Direction.y())) / 2;
            const QPointF Centre(D.Rect.X + D.Rect.Width / 2.0, D.Rect.Y + D.Rect.Height / 2.0);
            QLinearGradient Gradient(Centre - Direction * Half, Centre + Direction * Half);
            Gradient.setColorAt(0, ToQColorARGB(D.Color));
            Gradient.setColorAt(1, ToQColorARGB(D.Color2));
            // Beyond the rectangle the gradient starts again from D.Color instead of holding the
            // end colour.
            Gradient.setSpread(QGradient::RepeatSpread);
            return QBrush(Gradient);
        }
    }
    return QBrush();
}

// Unit normal of the direction from A to B: (0, 0) to (10, 0) gives (0, -1), which is up where y
// grows downwards. A and B must differ, as the length is a divisor.
QPointF LeftNormal(const QPointF& A, const QPointF& B) {
    const QPointF D = B - A;
    const double Length = std::hypot(D.x(), D.y());
    return QPointF(D.y() / Length, -D.x() / Length);
}

// The polyline moved sideways by ADistance along its left normal, corners mitred.
QPainterPath OffsetPolyline(const QPolygonF& APolygon, double ADistance) {
    // Repeated neighbouring points are dropped first, because LeftNormal cannot take a segment of
    // length zero.
    std::vector<QPointF> Points;
    for (const QPointF& P : APolygon)
        if (Points.empty() || P != Points.back()) Points.push_back(P);
    // A closed polyline repeats its first point at the end. The copy is removed so that the first
    // corner is mitred like the others, and closeSubpath draws the last side.
    const bool Closed = Points.size() > 2 && Points.front() == Points.back();
    if (Closed) Points.pop_back();
    const size_t N = Points.size();
    QPainterPath Result;
    // A subpath that shrinks to a single point has no direction to move along and gives an empty
    // path.
    if (N < 2) return Result;
    for (size_t I = 0; I < N; ++I) {
        const bool HasPrevious = Closed || I > 0;
        const bool HasNext = Closed || I + 1 < N;
        const QPointF Previous = HasPrevious ? LeftNormal(Points[(I + N - 1) % N], Points[I]) : QPointF();
        const QPointF Next = HasNext ? LeftNormal(Points[I], Points[(I + 1) % N]) : QPointF();
        QPointF Offset;
        if (!HasPrevious) {
            Offset = Next * ADistance;
        } else if (!HasNext) {
            Offset = Previous * ADistance;
        } else {
            // Half the length of the two unit normals' sum is the cosine of half the turn, and the
            // mitre is the distance divided by it. Going right and then down, the normals (0, -1)
            // and (1, 0) add up to (1, -1) and CosHalf is 0.707; a distance of 2 then gives the
            // offset (2, -2). Below 0.1 the corner would shoot out more than ten times the
            // distance, so a path that nearly doubles back takes the next segment's normal alone.
            const QPointF Sum = Previous + Next;
            const double CosHalf = std::hypot(Sum.x(), Sum.y()) / 2;
            Offset = CosHalf < 0.1 ? Next * ADistance : Sum / (2 * CosHalf) * (ADistance / CosHalf);
        }
        if (I == 0)
            Result.moveTo(Points[I] + Offset);
        else
            Result.lineTo(Points[I] + Offset);
    }
    if (Closed) Result.closeSubpath();
    return Result;
}

// The platform draws a compound pen as parallel bands; each band [a, b] of the pen's width is
// the flattened path moved to the band's middle and stroked at the band's width.
void StrokeCompound(QPainter& APainter, const QPainterPath& APath, const WPXPen& APen) {
    const std::vector<float>& Bands = APen.GetCompoundArray();
    const float Width = APen.GetWidth();
    const QList<QPolygonF> Polygons = APath.toSubpathPolygons();
    // Entries are taken in pairs as fractions of the pen's width; an odd last entry is ignored.
    for (size_t I = 0; I + 1 < Bands.size(); I += 2) {
        QPen BandPen = MakeQPen(APen);
        BandPen.setWidthF((Bands[I + 1] - Bands[I]) * Width);
        // Qt draws a pen of width 0 as a one-pixel hairline, so a band whose ends are equal has to
        // be skipped rather than stroked.
        if (BandPen.widthF() <= 0) continue;
        // Measured from the pen's centre line, hence the 0.5. With bands {0, 0.2, 0.8, 1} and a
        // width of 10, the strokes are 2 wide and lie at -4 and +4.
        const double Distance = ((Bands[I] + Bands[I + 1]) / 2 - 0.5) * Width;
        for (const QPolygonF& Polygon : Polygons)
            APainter.strokePath(OffsetPolyline(Polygon, Distance), BandPen);
    }
}

QPainterPath ShapePath(const TWPXGraphicsCall& C) {
    QPainterPath Path;
    Path.setFillRule(Qt::OddEvenFill);
    const std::vector<float>& A = C.Args;
    switch (C.Op) {
        case TWPXGraphicsOp::FillRectangle:
        case TWPXGraphicsOp::DrawRectangle:
        case TWPXGraphicsOp::Rectangle:
            Path.addRect(A[0], A[1], A[2], A[3]);
            break;
        case TWPXGraphicsOp::RoundRectangle:
            // The call holds the full width and height of the corner ellipse, while Qt wants
            // radii: 10 becomes 5.
            Path.addRoundedRect(A[0], A[1], A[2], A[3], A[4] / 2, A[5] / 2);
            break;
        case TWPXGraphicsOp::Ellipse:
            Path.addEllipse(A[0], A[1], A[2], A[3]);
            break;
        case TWPXGraphicsOp::Polygon: {
            QPolygonF Polygon;
            for (const TPoint& P : C.Points)
                Polygon << QPointF(P.X, P.Y);
            Path.addPolygon(Polygon);
            Path.closeSubpath();
            break;
        }
        default:
            // Path calls use the recorded path with the fill rule it carries; the odd-even rule
            // set above is for the shapes built here.
            return C.Path.Impl().Snapshot();
    }
    return Path;
}

// The part of a path that a stroke of reach AReach (world units) can mark within ADevice, or
// nothing when that is all of it. Segments whose control points lie farther than the reach from
// ADevice are left out and the figure is broken there: no pixel within ADevice changes, but Qt no
// longer scan-converts the whole outline of a long link for the pixels in view. Closed figures
// join their ends and are kept whole.
std::optional<QPainterPath> VisiblePart(const QPainterPath& APath, const QTransform& ATransform,
                                        const QRectF& ADevice, double AReach) {
    // The longer of the transformed unit x and y vectors turns the reach into device pixels: with
    // scales of 2 and 3, a reach of 4 widens the device rectangle by 12 on each side.
    const double Scale = std::max(std::hypot(ATransform.m11(), ATransform.m12()),
                                  std::hypot(ATransform.m21(), ATransform.m22()));
    const double Reach = AReach * Scale;
    const QRectF Device = ADevice.adjusted(-Reach, -Reach, Reach, Reach);
    // QRectF's own tests take the flat bounds of a straight line for empty: compare the edges.
    const QRectF Bounds = ATransform.mapRect(APath.controlPointRect());
    if (Bounds.left() >= Device.left() && Bounds.right() <= Device.right() && Bounds.top() >= Device.top() &&
        Bounds.bottom() <= Device.bottom())
        return std::nullopt;
    const auto Reaches = [&](std::initializer_list<QPointF> APoints) {
        double Left = INFINITY, Top = INFINITY, Right = -INFINITY, Bottom = -INFINITY;
        for (const QPointF& P : APoints) {
            const QPointF D = ATransform.map(P);
            Left = std::min(Left, D.x());
            Right = std::max(Right, D.x());
            Top = std::min(Top, D.y());
            Bottom = std::max(Bottom, D.y());
        }
        // A Bezier curve stays within the bounds of its control points, so a segment whose box
        // misses the rectangle cannot enter it. The test may keep a diagonal that passes by
        // outside, which costs time but changes no pixel.
        return Left <= Device.right() && Right >= Device.left() && Top <= Device.bottom() &&
               Bottom >= Device.top();
    };
    QPainterPath Result;
    Result.setFillRule(APath.fillRule());
    bool Cut = false;
    const int Count = APath.elementCount();
    for (int First = 0; First < Count;) {
        int End = First + 1;
        while (End < Count && APath.elementAt(End).type != QPainterPath::MoveToElement)
            ++End;
        const QPointF Start = APath.elementAt(First);
        // Closing is judged by position: the last element must lie on the start point.
        const bool Closed = End - First > 1 && QPointF(APath.elementAt(End - 1)) == Start;
        QPointF From = Start;
        bool Open = false;
        for (int I = First + 1; I < End; ++I) {
            const QPainterPath::Element& E = APath.elementAt(I);
            // Qt stores a cubic curve as three elements: the first control point, the second one
            // and the end point. That is why To is read at I + 2 and the loop later skips two more
            // elements.
            const bool Curve = E.type == QPainterPath::CurveToElement;
            const QPointF To = Curve ? QPointF(APath.elementAt(I + 2)) : QPointF(E);
            const bool Kept =
                Closed || (Curve ? Reaches({From, E, APath.elementAt(I + 1), To}) : Reaches({From, To}));
            if (Kept) {
                // After a gap the output has to be moved to this segment's start, or Qt would draw
                // a line across the part left out.
                if (!Open) Result.moveTo(From);
                if (Curve)
                    Result.cubicTo(E, APath.elementAt(I + 1), To);
                else
                    Result.lineTo(To);
            }
            Cut = Cut || !Kept;
            Open = Kept;
            From = To;
            if (Curve) I += 2;
        }
        First = End;
    }
    // No value tells the caller to stroke the original path. An empty path is a different answer:
    // every segment was left out and nothing is to be stroked.
    if (!Cut) return std::nullopt;
    return Result;
}

}  // namespace

// Pens thinner than 1 count as 1, and one more unit is added as a margin. A width of 4 with a
// mitre limit of 10 gives 4 * 10 / 2 + 1 = 21; no pen gives 0.
double PenReach(const WPXPen& APen) {
    if (!APen) return 0;
    return std::max(1.0f, APen.GetWidth()) * MakeQPen(APen).miterLimit() / 2 + 1;
}

QRectF ShapeBounds(const TWPXGraphicsCall& C) {
    const std::vector<float>& A = C.Args;
    switch (C.Op) {
        case TWPXGraphicsOp::FillRectangle:
        case TWPXGraphicsOp::DrawRectangle:
        case TWPXGraphicsOp::Rectangle:
        case TWPXGraphicsOp::RoundRectangle:
        case TWPXGraphicsOp::Ellipse:
            return QRectF(A[0], A[1], A[2], A[3]);
        case TWPXGraphicsOp::Polygon: {
            QPolygonF Polygon;
            for (const TPoint& P : C.Points)
                Polygon << QPointF(P.X, P.Y);
            return Polygon.boundingRect();
        }
        default:
            return C.Path.Impl().ControlRect();
    }
}

void ApplySmoothingMode(QPainter& APainter, const TWPXGraphicsCall& ACall) {
    const auto Mode = static_cast<TWPXSmoothingMode>(ACall.Args[0]);
    // Only these two modes switch antialiasing on; the default mode switches it off like the rest.
    APainter.setRenderHint(QPainter::Antialiasing,
                           Mode == SmoothingModeHighQuality || Mode == SmoothingModeAntiAlias);
}

// The shift is applied after a call's own transform: for a band that starts at row 256, device row
// 300 lands on the painter's row 44. The painter is held by reference and must outlive this
// object.
TWPXCallPainter::TWPXCallPainter(QPainter& APainter, const QRectF& ABand)
    : FPainter(APainter), FBand(ABand), FShift(QTransform::fromTranslate(0, -ABand.top())) {}

void TWPXCallPainter::Paint(const TWPXQueuedCall& Q) {
    // QRectF::intersects is false for a rectangle without width or height. Even a call that only
    // changes state, such as SetSmoothingMode, needs Marks with an area that meets the band to
    // take effect.
    if (!Q.Marks.intersects(FBand)) return;
    QPainter& P = FPainter;
    const TWPXGraphicsCall& C = Q.Call;
    // Setting a transform, even the same one, makes the engine redo its state.
    const QTransform Transform = Q.Transform * FShift;
    if (P.worldTransform() != Transform) P.setWorldTransform(Transform);
    switch (C.Op) {
        case TWPXGraphicsOp::SetSmoothingMode:
            ApplySmoothingMode(P, C);
            break;
        case TWPXGraphicsOp::Clear:
            P.save();
            P.resetTransform();
            // Source mode replaces the pixels, alpha included, where the default mode would blend
            // a translucent colour over the old picture. The save and restore around it bring back
            // the transform and mode for later calls.
            P.setCompositionMode(QPainter::CompositionMode_Source);
            P.fillRect(QRect(0, 0, P.device()->width(), P.device()->height()), ToQColorARGB(C.Color));
            P.restore();
            break;
        case TWPXGraphicsOp::DrawString:
            P.setFont(FontOf(C.Font));
            P.setPen(QPen(MakeQBrush(C.Brush), 0));
            // Qt places text by its baseline and the call by its top: y = 20 with an ascent of 12
            // draws at 32.
            P.drawText(QPointF(C.Args[0], C.Args[1] + Q.Ascent), QString::fromStdString(C.Text));
            break;
        case TWPXGraphicsOp::DrawImage:
            P.save();
            P.setOpacity(C.Args[2]);
            P.drawImage(QPointF(C.Args[0], C.Args[1]), C.Bitmap.Impl().Image);
            P.restore();
            break;
        default: {
            const QPainterPath Shape = ShapePath(C);
            // The fill goes first so that the outline lies on top of it. DrawPath ignores a brush
            // and FillPath a pen, even when the call carries both.
            if (C.Brush && C.Op != TWPXGraphicsOp::DrawPath) P.fillPath(Shape, MakeQBrush(C.Brush));
            if (!C.Pen || C.Op == TWPXGraphicsOp::FillPath) break;
            // A dash pattern runs on from the path's start: a cut would move its phase.
            const std::optional<QPainterPath> Part = C.Pen.GetDashStyle() == DashStyleDash
                                                         ? std::nullopt
                                                         : VisiblePart(Shape, Q.Transform, FBand, Q.Reach);
            // The cut was made with Q.Transform, without the shift, because FBand is in device
            // coordinates.
            const QPainterPath& Stroke = Part ? *Part : Shape;
            if (C.Pen.GetCompoundArray().empty())
                P.strokePath(Stroke, MakeQPen(C.Pen));
            else
                StrokeCompound(P, Stroke, C.Pen);
        }
    }
}

// A diagram draws its texts with a few fonts, in turns: each is made once.
const QFont& TWPXCallPainter::FontOf(const WPXFont& AFont) {
    for (const auto& [Handle, Font] : FFonts)
        if (Handle == AFont) return Font;
    FFonts.emplace_back(AFont, MakeQFont(AFont.GetTextFont()));
    // A deque that grows at its end leaves references to its elements valid, so fonts returned
    // earlier stay usable.
    return FFonts.back().second;
}
