/*
 * Holds a bitmap's pixels in a QImage behind FImpl and loads, reads, writes and saves them. Images
 * are made as ARGB32, but painting can leave them premultiplied, so the pixel methods deal with
 * both forms. The size, pixel and save methods use FImpl without a test: call them only on a
 * bitmap that has an image.
 */
#include "platform/pictal/PictalBitmap.h"

#include "platform/pictal/PictalQt.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/GraphicsQt.h"

WPXBitmap::WPXBitmap(int AWidth, int AHeight, TWPXPixelFormat /*AFormat*/) {
    QImage Image = MakeVclImage(AWidth, AHeight, QImage::Format_ARGB32);
    if (!Image.isNull()) FImpl = std::make_shared<TImpl>(TImpl{std::move(Image)});
}

WPXBitmap WPXBitmap::FromIcon(const TIcon& AIcon) {
    if (AIcon.GetEmpty()) return WPXBitmap();
    return WPXBitmap(
        std::make_shared<TImpl>(TImpl{AIcon.Impl().Image.convertToFormat(QImage::Format_ARGB32)}));
}

WPXBitmap WPXBitmap::FromPNGResource(const std::string& AName) {
    QImage Image(QStringLiteral(":/pictal/%1.png").arg(QString::fromStdString(AName)), "PNG");
    if (Image.isNull()) throw Exception("No PNG resource named " + AName);
    Image.convertTo(QImage::Format_ARGB32);
    // Replaces the resolution stored in the PNG, so that resources share one density.
    Image.setDotsPerMeterX(VclDotsPerMeter);
    Image.setDotsPerMeterY(VclDotsPerMeter);
    return WPXBitmap(std::make_shared<TImpl>(TImpl{std::move(Image)}));
}

void WPXBitmap::SaveToPNGFile(const std::string& AFileName) const {
    if (!FImpl->Image.save(QString::fromStdString(AFileName), "PNG"))
        throw EInOutError("Cannot write " + AFileName);
}

int WPXBitmap::GetWidth() const {
    return FImpl->Image.width();
}
int WPXBitmap::GetHeight() const {
    return FImpl->Image.height();
}

TAlphaColor WPXBitmap::GetPixel(int X, int Y) const {
    if (!FImpl->Image.valid(X, Y)) throw EArgumentOutOfRangeException();
    const QRgb Pixel = FImpl->Image.pixel(X, Y);
    // Premultiplied channels are scaled back by alpha: 0x33330000 reads as 0x33FF0000. ARGB32
    // needs no change.
    return FImpl->Image.format() == QImage::Format_ARGB32 ? Pixel : qUnpremultiply(Pixel);
}

void WPXBitmap::SetPixel(int X, int Y, TAlphaColor AColor) {
    // Checked before the conversion, so a bad position leaves the image as it was.
    if (!FImpl->Image.valid(X, Y)) throw EArgumentOutOfRangeException();
    // A bitmap painted on holds premultiplied pixels, which would round a translucent colour.
    FImpl->Image.convertTo(QImage::Format_ARGB32);
    FImpl->Image.setPixel(X, Y, AColor);
}
