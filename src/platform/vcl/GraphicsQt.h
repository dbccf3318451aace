#pragma once

// Qt side of the class-library graphics, for the platform layers and Qt code of the editor windows.

#include <functional>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/vcl/Graphics.h"

// Every image of the system has 96 DPI (3780 dots per metre).
constexpr int VclDotsPerMeter = 3780;
constexpr int VclPixelsPerInch = 96;

// A 96-DPI image of the size and format; pixels are zero.
QImage MakeVclImage(int AWidth, int AHeight, QImage::Format AFormat);

// The installed font for a font name: Windows sans fonts become Liberation Sans.
QString SubstituteFontFamily(const std::string& AName);
// A QFont of the family (substituted), size in points, weight and style.
QFont MakeQFont(const TTextFont& AFont);
QFont MakeQFont(const TFont& AFont);
// A 96-DPI device for measuring and painting fonts the same everywhere.
QPaintDevice* FontDevice();

// The device a canvas paints on. Begin gives a painter with its state saved and End gives it back;
// calls nest, so a graphics that holds a painter open is joined by canvas calls in between.
class TCanvasTarget {
public:
    virtual ~TCanvasTarget() = default;
    // nullptr when there is nothing to paint on (an empty bitmap, a printer not printing).
    virtual QPainter* Begin() = 0;
    virtual void End(QPainter* APainter) = 0;
    virtual int GetPixelsPerInch() const { return VclPixelsPerInch; }
    // The pixels behind the canvas, when it has any (bitmaps).
    virtual QImage* GetImage() { return nullptr; }
    // Told about every stretched image (the printer keeps a log of them).
    virtual void ImageStretched(const TRect& /*ADest*/, const QImage& /*ASource*/,
                                const TRect& /*ASourceRect*/) {}

    // Set by a graphics that holds back what it paints here: canvas calls and pixel reads run it
    // first, so that everything lands in call order.
    std::function<void()> FlushPending;
    void Flush() {
        if (FlushPending) FlushPending();
    }
};

// Paints through a painter that someone else began and ends (a printer page, a paint event).
class TPainterCanvasTarget : public TCanvasTarget {
public:
    TPainterCanvasTarget(QPainter* APainter, int APixelsPerInch)
        : FPainter(APainter), FPixelsPerInch(APixelsPerInch) {}
    void SetPainter(QPainter* APainter) { FPainter = APainter; }
    QPainter* Begin() override;
    void End(QPainter* APainter) override;
    int GetPixelsPerInch() const override { return FPixelsPerInch; }

private:
    QPainter* FPainter;
    int FPixelsPerInch;
};

// Begins a canvas target's painter for one scope of a canvas call, in the canvas's own state:
// the transform and opacity of a graphics on the same canvas do not apply to canvas calls.
class TCanvasPainter {
public:
    explicit TCanvasPainter(TCanvasTarget& ATarget) : FTarget(ATarget), FPainter(FlushAndBegin(ATarget)) {
        if (!FPainter) return;
        FPainter->resetTransform();
        FPainter->setOpacity(1);
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    ~TCanvasPainter() {
        if (FPainter) FTarget.End(FPainter);
    }
    TCanvasPainter(const TCanvasPainter&) = delete;
    TCanvasPainter& operator=(const TCanvasPainter&) = delete;
    QPainter* get() const { return FPainter; }
    QPainter* operator->() const { return FPainter; }
    explicit operator bool() const { return FPainter != nullptr; }

private:
    static QPainter* FlushAndBegin(TCanvasTarget& ATarget) {
        ATarget.Flush();
        return ATarget.Begin();
    }

    TCanvasTarget& FTarget;
    QPainter* FPainter;
};

struct TBitmap::TImpl {
    QImage Image;
};

struct TIcon::TImpl {
    QImage Image;  // ARGB32, null while empty
};

// The colour as Qt sees it, system colours resolved.
QColor ToQColor(TColor AColor);
TColor FromQColor(const QColor& AColor);
