// Draws the editor package's own bitmap resources: MakeEditorImages <directory>. The PNG files it
// writes are kept in the tree beside it.

#include <cstdio>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

// Two boxes joined by a rounded link from a source pin to a sink pin: what the editor shows.
QImage Logo() {
    QImage Image(48, 48, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    Image.setDotsPerMeterX(3780);
    Image.setDotsPerMeterY(3780);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    const QColor Body(0x15, 0x65, 0xC0);
    P.setPen(QPen(Body.darker(160), 1.5));
    P.setBrush(Body);
    P.drawRoundedRect(QRectF(3, 5, 17, 22), 3, 3);
    P.drawRoundedRect(QRectF(28, 21, 17, 22), 3, 3);
    QPainterPath Link;
    Link.moveTo(20, 12);
    Link.lineTo(24, 12);
    Link.quadTo(26, 12, 26, 14);
    Link.lineTo(26, 34);
    Link.quadTo(26, 36, 28, 36);
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(QColor(0xEF, 0x6C, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.drawPath(Link);
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::white);
    P.drawEllipse(QPointF(20, 12), 2.5, 2.5);
    P.drawEllipse(QPointF(28, 36), 2.5, 2.5);
    return Image;
}

}  // namespace

int main(int AArgc, char** AArgv) {
    if (AArgc != 2) {
        std::fprintf(stderr, "usage: MakeEditorImages <directory>\n");
        return 2;
    }
    const QString Dir = QString::fromLocal8Bit(AArgv[1]);
    return Logo().save(Dir + "/VELTEREDITORLOGO.png") ? 0 : 1;
}
