#include <algorithm>
#include <cmath>
#include <functional>
#include <latch>
#include <numbers>
#include <vector>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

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

// Runs AWork on a thread of Qt's global pool and returns when it is done; on the calling thread
// when that is one of the pool's, or under the thread checker, for which Qt is not built and
// whose pool hand-offs it would take for races.
void RunOnQtPool(const std::function<void()>& AWork) {
#ifndef __SANITIZE_THREAD__
    QThreadPool* Pool = QThreadPool::globalInstance();
    if (!Pool->contains(QThread::currentThread())) {
        std::latch Done(1);
        Pool->start([&] {
            try {
                AWork();
            } catch (...) {
            }
            Done.count_down();
        });
        Done.wait();
        return;
    }
#endif
    AWork();
}

// Paints through a QPainter that it is given and gives back when destroyed.
// Calls whose marks fall wholly outside the device are dropped before Qt strokes or shapes
// anything: a view shows a small part of a large diagram.
// The others are queued and painted together on a thread of Qt's global pool while the caller
// waits (Flush, and at destruction). Painting from any other thread, Qt splits each larger fill
// across that pool, and for the many short strokes of a diagram the hand-offs cost several times
// the fills; from a thread of the pool it fills inline.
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
        Flush();
        if (FRelease) FRelease();
    }

    // Paints what is queued; the pixels are on the device when it returns.
    void Flush() {
        if (FQueue.empty()) return;
        RunOnQtPool([this] {
            for (const TQueued& Q : FQueue)
                Paint(Q);
        });
        FQueue.clear();
    }

protected:
    void Execute(const TWPXGraphicsCall& C) override {
        if (!FPainter) return;
        TQueued Q{C, ToQTransform(C.Transform) * FBase, {}, {}, 0};
        switch (C.Op) {
            case TWPXGraphicsOp::SetSmoothingMode:
            case TWPXGraphicsOp::Clear:
                break;
            case TWPXGraphicsOp::SetTextRenderingHint:
            case TWPXGraphicsOp::SetTransform:
                return;
            case TWPXGraphicsOp::DrawString: {
                if (!C.Font || !C.Brush) return;
                const TFontEntry& Font = FontOf(C.Font);
                // No glyph is wider than the widest of the font.
                const QRectF Box(C.Args[0], C.Args[1], Font.MaxWidth * static_cast<double>(C.Text.size()),
                                 Font.Height);
                if (!Visible(Q.Transform, Box)) return;
                Q.Font = Font.Font;
                Q.Ascent = Font.Ascent;
                break;
            }
            case TWPXGraphicsOp::DrawImage:
                if (!C.Bitmap) return;
                if (!Visible(Q.Transform,
                             QRectF(QPointF(C.Args[0], C.Args[1]), C.Bitmap.Impl().Image.size())))
                    return;
                break;
            default: {
                if ((C.Op == TWPXGraphicsOp::FillPath || C.Op == TWPXGraphicsOp::DrawPath) && !C.Path) return;
                Q.Shape = ShapePath(C);
                const bool Strokes = C.Pen && C.Op != TWPXGraphicsOp::FillPath;
                const double Reach = Strokes ? PenReach(C.Pen) : 1;
                if (!Visible(Q.Transform, Q.Shape.controlPointRect().adjusted(-Reach, -Reach, Reach, Reach)))
                    return;
            }
        }
        FQueue.push_back(std::move(Q));
    }

private:
    struct TQueued {
        TWPXGraphicsCall Call;
        QTransform Transform;
        QPainterPath Shape;  // of a shape or path call
        QFont Font;          // of a text
        double Ascent;
    };

    void Paint(const TQueued& Q) {
        QPainter& P = *FPainter;
        const TWPXGraphicsCall& C = Q.Call;
        // Setting a transform, even the same one, makes the engine redo its state.
        if (P.worldTransform() != Q.Transform) P.setWorldTransform(Q.Transform);
        switch (C.Op) {
            case TWPXGraphicsOp::SetSmoothingMode: {
                const auto Mode = static_cast<TWPXSmoothingMode>(C.Args[0]);
                P.setRenderHint(QPainter::Antialiasing,
                                Mode == SmoothingModeHighQuality || Mode == SmoothingModeAntiAlias);
                break;
            }
            case TWPXGraphicsOp::Clear:
                P.save();
                P.resetTransform();
                P.setCompositionMode(QPainter::CompositionMode_Source);
                P.fillRect(QRect(0, 0, P.device()->width(), P.device()->height()), ToQColorARGB(C.Color));
                P.restore();
                break;
            case TWPXGraphicsOp::DrawString:
                P.setFont(Q.Font);
                P.setPen(QPen(MakeQBrush(C.Brush), 0));
                P.drawText(QPointF(C.Args[0], C.Args[1] + Q.Ascent), QString::fromStdString(C.Text));
                break;
            case TWPXGraphicsOp::DrawImage:
                P.save();
                P.setOpacity(C.Args[2]);
                P.drawImage(QPointF(C.Args[0], C.Args[1]), C.Bitmap.Impl().Image);
                P.restore();
                break;
            default:
                if (C.Brush && C.Op != TWPXGraphicsOp::DrawPath) P.fillPath(Q.Shape, MakeQBrush(C.Brush));
                if (C.Pen && C.Op != TWPXGraphicsOp::FillPath) {
                    if (C.Pen.GetCompoundArray().empty())
                        P.strokePath(Q.Shape, MakeQPen(C.Pen));
                    else
                        StrokeCompound(P, Q.Shape, C.Pen);
                }
        }
    }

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
    bool Visible(const QTransform& ATransform, const QRectF& ABox) const {
        return ATransform.mapRect(ABox).intersects(FDeviceRect);
    }

    QPainter* FPainter;
    std::function<void()> FRelease;
    QTransform FBase;
    QRectF FDeviceRect;
    TFontEntry FFont;
    std::vector<TQueued> FQueue;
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
    if (!Painter) {
        FGraphics = std::make_unique<TWPXQtGraphics>(nullptr, nullptr);
        return;
    }
    // What an outer graphics on the canvas queued goes first; canvas calls flush both.
    Target->Flush();
    auto Outer = std::make_shared<std::function<void()>>(Target->FlushPending);
    auto Graphics = std::make_unique<TWPXQtGraphics>(Painter, [Target, Painter, Outer] {
        Target->FlushPending = *Outer;
        Target->End(Painter);
    });
    TWPXQtGraphics* Inner = Graphics.get();
    Target->FlushPending = [Outer, Inner] {
        if (*Outer) (*Outer)();
        Inner->Flush();
    };
    FGraphics = std::move(Graphics);
}

TWPXGraphicsHelper::~TWPXGraphicsHelper() = default;
