#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include "platform/pictal/PictalGraphics.h"
#include "platform/pictal/PictalQt.h"
#include "platform/vcl/GraphicsQt.h"

namespace {

QBrush MakeQBrush(const WPXBrush& ABrush) {
    const WPXBrush::TData& D = ABrush.GetData();
    switch (D.Kind) {
        case WPXBrush::Solid:
            return QBrush(ToQColorARGB(D.Color));
        case WPXBrush::Texture:
            return D.Bitmap ? QBrush(D.Bitmap.Impl().Image) : QBrush();
        case WPXBrush::LinearGradient: {
            const double Radians = D.Angle * std::numbers::pi / 180.0;
            const QPointF Direction(std::cos(Radians), std::sin(Radians));
            const double Half =
                (std::abs(D.Rect.Width * Direction.x()) + std::abs(D.Rect.Height * Direction.y())) / 2;
            const QPointF Centre(D.Rect.X + D.Rect.Width / 2.0, D.Rect.Y + D.Rect.Height / 2.0);
            QLinearGradient Gradient(Centre - Direction * Half, Centre + Direction * Half);
            Gradient.setColorAt(0, ToQColorARGB(D.Color));
            Gradient.setColorAt(1, ToQColorARGB(D.Color2));
            Gradient.setSpread(QGradient::RepeatSpread);
            return QBrush(Gradient);
        }
    }
    return QBrush();
}

QPointF LeftNormal(const QPointF& A, const QPointF& B) {
    const QPointF D = B - A;
    const double Length = std::hypot(D.x(), D.y());
    return QPointF(D.y() / Length, -D.x() / Length);
}

// The polyline moved sideways by ADistance along its left normal, corners mitred.
QPainterPath OffsetPolyline(const QPolygonF& APolygon, double ADistance) {
    std::vector<QPointF> Points;
    for (const QPointF& P : APolygon)
        if (Points.empty() || P != Points.back()) Points.push_back(P);
    const bool Closed = Points.size() > 2 && Points.front() == Points.back();
    if (Closed) Points.pop_back();
    const size_t N = Points.size();
    QPainterPath Result;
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
    for (size_t I = 0; I + 1 < Bands.size(); I += 2) {
        QPen BandPen = MakeQPen(APen);
        BandPen.setWidthF((Bands[I + 1] - Bands[I]) * Width);
        if (BandPen.widthF() <= 0) continue;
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
            return C.Path.Impl().Snapshot();
    }
    return Path;
}

// The area a pen can mark beyond a shape's outline: half its width, stretched by mitred corners.
double PenReach(const WPXPen& APen) {
    if (!APen) return 0;
    return std::max(1.0f, APen.GetWidth()) * MakeQPen(APen).miterLimit() / 2 + 1;
}

// Paints through a QPainter that it is given and gives back when destroyed. Calls whose marks
// fall wholly outside the device are dropped before Qt strokes or shapes anything: a view shows
// a small part of a large diagram.
class TWPXQtGraphics : public WPXGraphics {
public:
    TWPXQtGraphics(QPainter* APainter, std::function<void()> ARelease)
        : FPainter(APainter), FRelease(std::move(ARelease)) {
        if (!FPainter) return;
        FBase = FPainter->worldTransform();
        FDeviceRect = QRectF(0, 0, FPainter->device()->width(), FPainter->device()->height());
        FPainter->setRenderHint(QPainter::Antialiasing, false);
        FPainter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    ~TWPXQtGraphics() override {
        if (FRelease) FRelease();
    }

protected:
    void Execute(const TWPXGraphicsCall& C) override {
        if (!FPainter) return;
        QPainter& P = *FPainter;
        // Setting a transform, even the same one, makes the engine redo its state.
        const QTransform Transform = ToQTransform(C.Transform) * FBase;
        if (P.worldTransform() != Transform) P.setWorldTransform(Transform);
        switch (C.Op) {
            case TWPXGraphicsOp::SetSmoothingMode: {
                const auto Mode = static_cast<TWPXSmoothingMode>(C.Args[0]);
                P.setRenderHint(QPainter::Antialiasing,
                                Mode == SmoothingModeHighQuality || Mode == SmoothingModeAntiAlias);
                break;
            }
            case TWPXGraphicsOp::SetTextRenderingHint:
            case TWPXGraphicsOp::SetTransform:
                break;
            case TWPXGraphicsOp::Clear:
                P.save();
                P.resetTransform();
                P.setCompositionMode(QPainter::CompositionMode_Source);
                P.fillRect(QRect(0, 0, P.device()->width(), P.device()->height()), ToQColorARGB(C.Color));
                P.restore();
                break;
            case TWPXGraphicsOp::DrawString: {
                if (!C.Font || !C.Brush) break;
                const TFontEntry& Font = FontOf(C.Font);
                const QString Text = QString::fromStdString(C.Text);
                // No glyph is wider than the widest of the font.
                const QRectF Box(C.Args[0], C.Args[1], Font.MaxWidth * Text.size(), Font.Height);
                if (!Visible(Box)) break;
                P.setFont(Font.Font);
                P.setPen(QPen(MakeQBrush(C.Brush), 0));
                P.drawText(QPointF(C.Args[0], C.Args[1] + Font.Ascent), Text);
                break;
            }
            case TWPXGraphicsOp::DrawImage:
                if (!C.Bitmap) break;
                if (!Visible(QRectF(QPointF(C.Args[0], C.Args[1]), C.Bitmap.Impl().Image.size()))) break;
                P.save();
                P.setOpacity(C.Args[2]);
                P.drawImage(QPointF(C.Args[0], C.Args[1]), C.Bitmap.Impl().Image);
                P.restore();
                break;
            default: {
                if ((C.Op == TWPXGraphicsOp::FillPath || C.Op == TWPXGraphicsOp::DrawPath) && !C.Path) break;
                const QPainterPath Path = ShapePath(C);
                const bool Fills = C.Brush && C.Op != TWPXGraphicsOp::DrawPath;
                const bool Strokes = C.Pen && C.Op != TWPXGraphicsOp::FillPath;
                const double Reach = Strokes ? PenReach(C.Pen) : 1;
                if (!Visible(Path.controlPointRect().adjusted(-Reach, -Reach, Reach, Reach))) break;
                if (Fills) P.fillPath(Path, MakeQBrush(C.Brush));
                if (Strokes) {
                    if (C.Pen.GetCompoundArray().empty())
                        P.strokePath(Path, MakeQPen(C.Pen));
                    else
                        StrokeCompound(P, Path, C.Pen);
                }
            }
        }
    }

private:
    struct TFontEntry {
        WPXFont Handle;
        QFont Font;
        double Ascent = 0;
        double Height = 0;
        double MaxWidth = 0;
    };

    // Boxes draw their texts with the graph's few fonts: the last one is kept with its metrics.
    const TFontEntry& FontOf(const WPXFont& AFont) {
        if (!(FFont.Handle == AFont)) {
            const QFont Font = MakeQFont(AFont.GetTextFont());
            const QFontMetricsF Metrics(Font, FontDevice());
            FFont = {AFont, Font, Metrics.ascent(), Metrics.height(),
                     std::max(Metrics.maxWidth(), Metrics.height())};
        }
        return FFont;
    }

    // Whether a box in world coordinates reaches the device.
    bool Visible(const QRectF& ABox) const {
        return FPainter->worldTransform().mapRect(ABox).intersects(FDeviceRect);
    }

    QPainter* FPainter;
    std::function<void()> FRelease;
    QTransform FBase;
    QRectF FDeviceRect;
    TFontEntry FFont;
};

}  // namespace

std::unique_ptr<WPXGraphics> WPXGraphics::FromImage(const WPXBitmap& ABitmap) {
    if (!ABitmap) return std::make_unique<TWPXQtGraphics>(nullptr, nullptr);
    // Qt blends into premultiplied pixels directly; into plain ARGB every span is converted there
    // and back, several times slower.
    ABitmap.Impl().Image.convertTo(QImage::Format_ARGB32_Premultiplied);
    auto* Painter = new QPainter(&ABitmap.Impl().Image);
    // The handle keeps the pixels alive while the painter uses them.
    return std::make_unique<TWPXQtGraphics>(Painter, [Painter, ABitmap] { delete Painter; });
}

TWPXGraphicsHelper::TWPXGraphicsHelper(TCanvas* ACanvas) {
    TCanvasTarget* Target = ACanvas ? &ACanvas->GetTarget() : nullptr;
    QPainter* Painter = Target ? Target->Begin() : nullptr;
    FGraphics = std::make_unique<TWPXQtGraphics>(Painter, [Target, Painter] {
        if (Painter) Target->End(Painter);
    });
}

TWPXGraphicsHelper::~TWPXGraphicsHelper() = default;
