// Draws the palette bitmaps and editor buttons of the example components:
// MakeComponentImages <directory>. The PNG files it writes are kept in the tree beside it.
// Palette bitmaps are named after their class in upper case followed by "16"; their
// bottom-left pixel stays transparent, since it gives the palette's mask colour.

#include <cmath>
#include <cstdio>
#include <functional>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

using TGlyph = std::function<void(QPainter&)>;

// Samples a sine as 25 points joined by 24 straight segments. AY is the centre line and AHeight
// the full peak-to-peak height. The sine is subtracted because y grows downwards, so the curve
// first rises: Wave(3, 8, 10, 7, 1) peaks at (5.5, 4.5) for I = 6 and bottoms at (10.5, 11.5) for
// I = 18.
QPainterPath Wave(double AX, double AY, double AWidth, double AHeight, double ACycles) {
    QPainterPath Path;
    for (int I = 0; I <= 24; ++I) {
        const double T = I / 24.0;
        const QPointF P(AX + T * AWidth, AY - std::sin(T * ACycles * 2 * M_PI) * AHeight / 2);
        if (I == 0)
            Path.moveTo(P);
        else
            Path.lineTo(P);
    }
    return Path;
}

// The two ends must differ, since the direction is divided by their distance. The head is filled
// with the painter's current brush.
void Arrow(QPainter& P, QPointF AFrom, QPointF ATo) {
    P.drawLine(AFrom, ATo);
    const QPointF D = (ATo - AFrom) / std::hypot(ATo.x() - AFrom.x(), ATo.y() - AFrom.y());
    const QPointF N(-D.y(), D.x());
    // The head is 3 long and 4 wide at its base: from (8, 8) to (13, 8), D is (1, 0) and N is (0,
    // 1), giving corners (13, 8), (10, 10) and (10, 6).
    P.drawPolygon(QPolygonF({ATo, ATo - D * 3 + N * 2, ATo - D * 3 - N * 2}));
}

QImage Draw(QColor ABack, const TGlyph& AGlyph) {
    QImage Image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    Image.fill(Qt::transparent);
    // 3780 dots per metre is about 96 dpi.
    Image.setDotsPerMeterX(3780);
    Image.setDotsPerMeterY(3780);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(ABack.darker(160), 1));
    P.setBrush(ABack);
    // With its 1-wide outline the tile covers 1 to 15 both ways, which leaves the outermost ring
    // of pixels, corners included, transparent.
    P.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    // Glyphs start with a white pen and brush and may change either without restoring it, as each
    // image has its own painter.
    P.setPen(QPen(Qt::white, 1.4));
    P.setBrush(Qt::white);
    AGlyph(P);
    return Image;
}

struct TImage {
    const char* Name;
    QColor Back;
    TGlyph Glyph;
};

// One PNG per entry; a repeated name would overwrite the earlier file. Open wave paths need
// NoBrush, or drawPath would fill the area between curve and chord.
const TImage Images[] = {
    {"TVLSINEGENERATOR16", QColor(0x2E, 0x7D, 0x32),
     [](QPainter& P) { P.setBrush(Qt::NoBrush), P.drawPath(Wave(3, 8, 10, 7, 1)); }},
    {"TVLLOWPASSFILTER16", QColor(0x15, 0x65, 0xC0),
     [](QPainter& P) {
         P.drawPolyline(QPolygonF({QPointF(3, 6), QPointF(8, 6), QPointF(12, 12)}));
     }},
    {"TVLMIXER16", QColor(0x6A, 0x1B, 0x9A),
     [](QPainter& P) {
         P.drawLine(QPointF(3, 4), QPointF(8, 8));
         P.drawLine(QPointF(3, 12), QPointF(8, 8));
         Arrow(P, QPointF(8, 8), QPointF(13, 8));
     }},
    {"TVLGATE16", QColor(0xEF, 0x6C, 0x00),
     [](QPainter& P) {
         P.drawLine(QPointF(3, 10), QPointF(6, 10));
         P.drawLine(QPointF(6, 10), QPointF(10, 6));
         P.drawLine(QPointF(10, 10), QPointF(13, 10));
     }},
    {"TVLSPLITTER16", QColor(0x00, 0x83, 0x8F),
     [](QPainter& P) {
         Arrow(P, QPointF(3, 8), QPointF(13, 4));
         Arrow(P, QPointF(3, 8), QPointF(13, 12));
     }},
    {"TVLMERGER16", QColor(0x00, 0x69, 0x5C),
     [](QPainter& P) {
         P.drawLine(QPointF(3, 4), QPointF(9, 8));
         P.drawLine(QPointF(3, 12), QPointF(9, 8));
         P.drawLine(QPointF(3, 8), QPointF(13, 8));
     }},
    {"TVLEQUALIZER16", QColor(0x45, 0x5A, 0x64),
     [](QPainter& P) {
         // Without this the 1.4 pen would widen each bar by 0.7 per side and close the 1-wide
         // gaps. All three bars end at y = 13.
         P.setPen(Qt::NoPen);
         P.drawRect(QRectF(4, 8, 2, 5));
         P.drawRect(QRectF(7, 4, 2, 9));
         P.drawRect(QRectF(10, 6, 2, 7));
     }},
    {"TVLSYNTHESIZER16", QColor(0xAD, 0x14, 0x57),
     [](QPainter& P) {
         P.setPen(Qt::NoPen);
         for (int I = 0; I < 3; ++I)
             P.drawRect(QRectF(3.5 + I * 3.2, 4, 2.4, 9));
     }},
    {"TVLMODULATOR16", QColor(0xC2, 0x18, 0x5B),
     [](QPainter& P) { P.setBrush(Qt::NoBrush), P.drawPath(Wave(3, 8, 10, 6, 2)); }},
    {"TVLSTATEHUB16", QColor(0x4E, 0x34, 0x2E),
     [](QPainter& P) {
         P.drawEllipse(QPointF(8, 8), 2, 2);
         for (const QPointF& End : {QPointF(4, 4), QPointF(12, 4), QPointF(4, 12), QPointF(12, 12)})
             P.drawLine(QPointF(8, 8), End);
     }},
    {"TVLSCOPE16", QColor(0x37, 0x47, 0x4F),
     [](QPainter& P) {
         P.setBrush(Qt::NoBrush);
         P.drawRect(QRectF(3.5, 4.5, 9, 7));
         // Spans x 4 to 12 and y 6 to 10, inside the frame.
         P.drawPath(Wave(4, 8, 8, 4, 1));
     }},
    {"TVLSPECTRUMVIEW16", QColor(0x28, 0x35, 0x93),
     [](QPainter& P) {
         P.setPen(Qt::NoPen);
         const double Heights[] = {3, 8, 6, 4};
         // Bars grow up from y = 13: the second, 8 high, starts at x = 6 and y = 5.
         for (int I = 0; I < 4; ++I)
             P.drawRect(QRectF(3.5 + I * 2.5, 13 - Heights[I], 1.6, Heights[I]));
     }},
    // Editor buttons.
    {"SCOPE_TRACE_EDITOR", QColor(0x37, 0x47, 0x4F),
     [](QPainter& P) { P.setBrush(Qt::NoBrush), P.drawPath(Wave(3, 8, 10, 6, 1.5)); }},
    {"SCOPE_SCALES_EDITOR", QColor(0x37, 0x47, 0x4F),
     [](QPainter& P) {
         P.drawLine(QPointF(4, 3), QPointF(4, 12));
         P.drawLine(QPointF(4, 12), QPointF(13, 12));
         for (int I = 0; I < 3; ++I)
             P.drawLine(QPointF(3, 4 + I * 3), QPointF(5, 4 + I * 3));
     }},
    {"SPECTRUM_EDITOR", QColor(0x28, 0x35, 0x93),
     [](QPainter& P) {
         P.setBrush(Qt::NoBrush);
         P.drawPolyline(QPolygonF({QPointF(3, 12), QPointF(6, 5), QPointF(9, 10), QPointF(13, 7)}));
     }},
};

}  // namespace

int main(int AArgc, char** AArgv) {
    if (AArgc != 2) {
        std::fprintf(stderr, "usage: MakeComponentImages <directory>\n");
        return 2;
    }
    const QString Dir = QString::fromLocal8Bit(AArgv[1]);
    // Stops at the first failed save with exit code 1, keeping the files already written. The
    // directory must exist, as save does not create it.
    for (const TImage& Image : Images)
        if (!Draw(Image.Back, Image.Glyph).save(Dir + "/" + Image.Name + ".png")) return 1;
    return 0;
}
