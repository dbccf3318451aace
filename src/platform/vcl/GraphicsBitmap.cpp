/*
 * Keeps the pixels of bitmaps and icons in QImage objects and converts colours to and from Qt. A
 * bitmap's canvas target refers to the QImage member inside the bitmap's TImpl, so a resize or
 * format change replaces the contents of that member and the canvas goes on painting on the
 * current pixels. Begin and End must pair up; the QPainter lives from the outermost Begin to its
 * matching End.
 */
#include "platform/vcl/GraphicsQt.h"

namespace {

QImage::Format QtFormat(TPixelFormat AFormat) {
    return AFormat == pf32bit ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// Paints on a bitmap's image: one painter per outermost Begin, shared by nested ones.
class TBitmapCanvasTarget : public TCanvasTarget {
public:
    explicit TBitmapCanvasTarget(QImage& AImage) : FImage(AImage) {}
    ~TBitmapCanvasTarget() override { delete FPainter; }

    QPainter* Begin() override {
        if (FDepth > 0) {
            // Qt allows one active painter on an image, so a nested Begin saves the open painter's
            // state for End to restore.
            FPainter->save();
            ++FDepth;
            return FPainter;
        }
        // FDepth is still 0 here, so a null result must not be followed by End.
        if (FImage.isNull()) return nullptr;
        FPainter = new QPainter(&FImage);
        FDepth = 1;
        return FPainter;
    }
    void End(QPainter* APainter) override {
        if (--FDepth > 0) {
            APainter->restore();
            return;
        }
        delete FPainter;
        FPainter = nullptr;
    }
    QImage* GetImage() override { return &FImage; }

private:
    QImage& FImage;
    QPainter* FPainter = nullptr;
    int FDepth = 0;
};

}  // namespace

QImage MakeVclImage(int AWidth, int AHeight, QImage::Format AFormat) {
    if (AWidth <= 0 || AHeight <= 0) return QImage();
    QImage Result(AWidth, AHeight, AFormat);
    Result.fill(0);
    Result.setDotsPerMeterX(VclDotsPerMeter);
    Result.setDotsPerMeterY(VclDotsPerMeter);
    return Result;
}

QColor ToQColor(TColor AColor) {
    // Red is the low byte: 0xFF8000 gives red 0, green 128, blue 255.
    const TColor C = ColorToRGB(AColor);
    return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

TColor FromQColor(const QColor& AColor) {
    return RGB(AColor.red(), AColor.green(), AColor.blue());
}

// FImpl is declared before FCanvas, so the image exists when the canvas target takes its
// reference.
TBitmap::TBitmap()
    : FImpl(std::make_unique<TImpl>()),
      FCanvas(std::make_unique<TCanvas>(std::make_unique<TBitmapCanvasTarget>(FImpl->Image))) {}

TBitmap::~TBitmap() = default;

int TBitmap::GetWidth() const {
    return FImpl->Image.width();
}
int TBitmap::GetHeight() const {
    return FImpl->Image.height();
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    if (AWidth == GetWidth() && AHeight == GetHeight()) return;
    QImage Resized = MakeVclImage(AWidth, AHeight, QtFormat(FPixelFormat));
    // RGB32 expects an alpha byte of 0xFF, which the zero fill lacks.
    if (FPixelFormat != pf32bit && !Resized.isNull()) Resized.fill(Qt::black);
    if (!Resized.isNull() && !FImpl->Image.isNull()) {
        QPainter Painter(&Resized);
        Painter.setCompositionMode(QPainter::CompositionMode_Source);
        Painter.drawImage(0, 0, FImpl->Image);
    }
    FImpl->Image = std::move(Resized);
}

void TBitmap::SetPixelFormat(TPixelFormat AFormat) {
    // pfDevice and pf24bit share one Qt format, so switching between them leaves the pixels alone.
    if (QtFormat(AFormat) != QtFormat(FPixelFormat) && !FImpl->Image.isNull())
        FImpl->Image.convertTo(QtFormat(AFormat));
    FPixelFormat = AFormat;
}

TIcon::TIcon() : FImpl(std::make_unique<TImpl>()) {}
TIcon::~TIcon() = default;

int TIcon::GetWidth() const {
    return FImpl->Image.isNull() ? 16 : FImpl->Image.width();
}
int TIcon::GetHeight() const {
    return FImpl->Image.isNull() ? 16 : FImpl->Image.height();
}
bool TIcon::GetEmpty() const {
    return FImpl->Image.isNull();
}

void TIcon::Assign(TBitmap& ASource) {
    FImpl->Image = ASource.Impl().Image.convertToFormat(QImage::Format_ARGB32);
}
