#include <algorithm>
#include <functional>
#include <latch>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include "platform/pictal/PictalGraphics.h"
#include "platform/pictal/PictalQt.h"
#include "platform/pictal/PictalQtPaint.h"
#include "platform/vcl/GraphicsQt.h"

namespace {

// Runs AWork(0) to AWork(ACount - 1) on threads of Qt's global pool and returns when all are
// done; one after another on the calling thread when that is one of the pool's, or under the
// thread checker, for which Qt is not built and whose pool hand-offs it would take for races.
void RunOnQtPool(int ACount, const std::function<void(int)>& AWork) {
    const auto Run = [&AWork](int I) {
        try {
            AWork(I);
        } catch (...) {
        }
    };
#ifndef __SANITIZE_THREAD__
    QThreadPool* Pool = QThreadPool::globalInstance();
    if (!Pool->contains(QThread::currentThread())) {
        std::latch Done(ACount);
        for (int I = 0; I < ACount; ++I)
            Pool->start([&, I] {
                Run(I);
                Done.count_down();
            });
        Done.wait();
        return;
    }
#endif
    for (int I = 0; I < ACount; ++I)
        Run(I);
}

// Paints through a QPainter that it is given and gives back when destroyed.
// Calls whose marks fall wholly outside the device are dropped before Qt strokes or shapes
// anything: a view shows a small part of a large diagram.
// The others are queued and painted together on threads of Qt's global pool while the caller
// waits (Flush, and at destruction). Painting from any other thread, Qt splits each larger fill
// across that pool, and for the many short strokes of a diagram the hand-offs cost several times
// the fills; from a thread of the pool it fills inline. An image is painted in bands of rows, one
// pool thread each: every thread paints the whole queue into its own rows only.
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
        const std::vector<QRectF> Bands = BandsOf();
        if (Bands.size() == 1) {
            RunOnQtPool(1, [this](int) { PaintQueue(*FPainter, FDeviceRect); });
        } else {
            QImage& Target = *static_cast<QImage*>(FPainter->device());
            uchar* Bits = Target.bits();
            const QPainter::RenderHints Hints = FPainter->renderHints();
            RunOnQtPool(static_cast<int>(Bands.size()), [&](int I) {
                const QRectF& Band = Bands[static_cast<size_t>(I)];
                QImage Rows(Bits + static_cast<qsizetype>(Band.top()) * Target.bytesPerLine(), Target.width(),
                            static_cast<int>(Band.height()), Target.bytesPerLine(), Target.format());
                Rows.setDotsPerMeterX(Target.dotsPerMeterX());
                Rows.setDotsPerMeterY(Target.dotsPerMeterY());
                QPainter Painter(&Rows);
                Painter.setRenderHints(Painter.renderHints(), false);
                Painter.setRenderHints(Hints);
                PaintQueue(Painter, Band);
            });
            // The device's own painter goes on with the smoothing the queue left.
            for (const TWPXQueuedCall& Q : FQueue)
                if (Q.Call.Op == TWPXGraphicsOp::SetSmoothingMode) ApplySmoothingMode(*FPainter, Q.Call);
        }
        FQueue.clear();
    }

protected:
    void Execute(const TWPXGraphicsCall& C) override {
        if (!FPainter) return;
        TWPXQueuedCall Q{C, ToQTransform(C.Transform) * FBase, FDeviceRect};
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
                Q.Marks = Q.Transform.mapRect(QRectF(
                    C.Args[0], C.Args[1], Font.MaxWidth * static_cast<double>(C.Text.size()), Font.Height));
                Q.Ascent = Font.Ascent;
                break;
            }
            case TWPXGraphicsOp::DrawImage:
                if (!C.Bitmap) return;
                Q.Marks =
                    Q.Transform.mapRect(QRectF(QPointF(C.Args[0], C.Args[1]), C.Bitmap.Impl().Image.size()));
                break;
            default: {
                if ((C.Op == TWPXGraphicsOp::FillPath || C.Op == TWPXGraphicsOp::DrawPath) && !C.Path) return;
                Q.Reach = C.Pen && C.Op != TWPXGraphicsOp::FillPath ? PenReach(C.Pen) : 1;
                Q.Marks = Q.Transform.mapRect(ShapeBounds(C).adjusted(-Q.Reach, -Q.Reach, Q.Reach, Q.Reach));
            }
        }
        if (!Q.Marks.intersects(FDeviceRect)) return;
        FQueue.push_back(std::move(Q));
    }

private:
    // A band has at least this many rows.
    static constexpr int MinBandRows = 64;
    static constexpr int MaxBands = 16;

    // The device split into bands of rows where its pixels can be painted that way: an image of
    // its own (so that its rows are where its painter paints) whose painter clips nothing and
    // blends plainly; else the whole device.
    std::vector<QRectF> BandsOf() const {
        const QPaintDevice* Device = FPainter->device();
        const auto* Image =
            Device->devType() == QInternal::Image ? static_cast<const QImage*>(Device) : nullptr;
        const bool Bandable = Image && Image->isDetached() && Image->depth() == 32 &&
                              Image->devicePixelRatio() == 1 && !FPainter->hasClipping() &&
                              FPainter->opacity() == 1 &&
                              FPainter->compositionMode() == QPainter::CompositionMode_SourceOver;
        const int Height = static_cast<int>(FDeviceRect.height());
        const int Count =
            Bandable
                ? std::clamp(std::min(Height / MinBandRows, QThreadPool::globalInstance()->maxThreadCount()),
                             1, MaxBands)
                : 1;
        std::vector<QRectF> Result;
        for (int I = 0; I < Count; ++I) {
            const int Top = Height * I / Count;
            const int Bottom = Height * (I + 1) / Count;
            Result.emplace_back(0, Top, FDeviceRect.width(), Bottom - Top);
        }
        return Result;
    }

    void PaintQueue(QPainter& APainter, const QRectF& ABand) const {
        TWPXCallPainter Painter(APainter, ABand);
        for (const TWPXQueuedCall& Q : FQueue)
            Painter.Paint(Q);
    }

    struct TFontEntry {
        WPXFont Handle;
        double Ascent = 0;
        double Height = 0;
        double MaxWidth = 0;
    };

    // Boxes draw their texts with the graph's few fonts: the last one's metrics are kept.
    const TFontEntry& FontOf(const WPXFont& AFont) {
        if (!(FFont.Handle == AFont)) {
            const QFontMetricsF Metrics(MakeQFont(AFont.GetTextFont()), FontDevice());
            FFont = {AFont, Metrics.ascent(), Metrics.height(),
                     std::max(Metrics.maxWidth(), Metrics.height())};
        }
        return FFont;
    }

    QPainter* FPainter;
    std::function<void()> FRelease;
    QTransform FBase;
    QRectF FDeviceRect;
    TFontEntry FFont;
    std::vector<TWPXQueuedCall> FQueue;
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
