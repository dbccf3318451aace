/*
 * Measures text through whichever metrics are installed, or through Qt's font metrics when none
 * are. An empty pointer in Installed stands for the platform's, so restoring them means installing
 * nullptr. MakeQFont and FontDevice supply the font and the device for the Qt measurement.
 */
#include "platform/vcl/TextMetrics.h"

#include <QFontMetricsF>

#include "platform/rtl/Strings.h"
#include "platform/vcl/GraphicsQt.h"

namespace {

size_t CodePointCount(const std::string& AText) {
    size_t Count = 0;
    for (unsigned char C : AText)
        if ((C & 0xC0) != 0x80) ++Count;
    return Count;
}

class TFontTextMetrics : public TTextMetrics {
public:
    TTextExtent Measure(const TTextFont& AFont, const std::string& AText) const override {
        const QFontMetricsF Metrics(MakeQFont(AFont), FontDevice());
        return {static_cast<float>(Metrics.horizontalAdvance(QString::fromStdString(AText))),
                static_cast<float>(Metrics.height())};
    }
};

std::shared_ptr<const TTextMetrics>& Installed() {
    static std::shared_ptr<const TTextMetrics> Metrics;
    return Metrics;
}

}  // namespace

// Three characters at 8 points measure 18 by 13; two bold ones at 16 points measure 7 * 2 * 2 = 28
// by 26.
TTextExtent TFixedTextMetrics::Measure(const TTextFont& AFont, const std::string& AText) const {
    const float Scale = AFont.SizePoints / 8.0f;
    const float Advance = AFont.Bold ? 7.0f : 6.0f;
    return {Advance * Scale * static_cast<float>(CodePointCount(AText)), 13.0f * Scale};
}

// The reference may dangle once SetTextMetrics replaces the installed object, so fetch it anew
// instead of keeping it.
const TTextMetrics& GetTextMetrics() {
    static const TFontTextMetrics Platform;
    const auto& Metrics = Installed();
    return Metrics ? *Metrics : Platform;
}

std::shared_ptr<const TTextMetrics> SetTextMetrics(std::shared_ptr<const TTextMetrics> AMetrics) {
    return std::exchange(Installed(), std::move(AMetrics));
}

QString SubstituteFontFamily(const std::string& AName) {
    for (const char* Windows : {"Microsoft Sans Serif", "MS Sans Serif", "Tahoma", "Arial"})
        if (SameText(AName, Windows)) return QStringLiteral("Liberation Sans");
    return QString::fromStdString(AName);
}

QFont MakeQFont(const TTextFont& AFont) {
    QFont Result(SubstituteFontFamily(AFont.Name));
    Result.setPointSizeF(AFont.SizePoints);
    Result.setBold(AFont.Bold);
    Result.setItalic(AFont.Italic);
    return Result;
}

// Qt's font metrics depend on the device's resolution; one shared image gives every measurement
// the same one, whatever the screen.
QPaintDevice* FontDevice() {
    static QImage Device = MakeVclImage(1, 1, QImage::Format_ARGB32);
    return &Device;
}
