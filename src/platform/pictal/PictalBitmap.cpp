#include "platform/pictal/PictalBitmap.h"

#include <QImageWriter>
#include <QSaveFile>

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
    const auto Fail = [&](const QString& AWhy) {
        throw EInOutError("Cannot write " + AFileName + ": " + AWhy.toStdString());
    };
    if (!FImpl) Fail(QStringLiteral("there is no picture"));
    // Written beside the file and put in its place only when whole: a failed write leaves the
    // old file or none. Unbuffered, so that a failing write is seen where it fails.
    QSaveFile File(QString::fromStdString(AFileName));
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(File.errorString());
    QImageWriter Writer(&File, "PNG");
    if (!Writer.write(FImpl->Image)) {
        const QString Why = File.error() != QFileDevice::NoError ? File.errorString() : Writer.errorString();
        File.cancelWriting();
        Fail(Why);
    }
    if (!File.commit()) Fail(File.errorString());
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
