// Draws the button images of the drawing layer's resources: MakeButtonImages <directory>.
// The PNG files it writes are kept in the tree beside it.

#include <cmath>
#include <cstdio>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

QImage Canvas(int ASize) {
    QImage Image(ASize, ASize, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    Image.setDotsPerMeterX(3780);
    Image.setDotsPerMeterY(3780);
    return Image;
}

// A gear of eight teeth with a hole.
QImage Settings() {
    QImage Image = Canvas(16);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    P.translate(8, 8);
    QPainterPath Gear;
    Gear.addEllipse(QPointF(0, 0), 5.2, 5.2);
    for (int I = 0; I < 8; ++I) {
        QPainterPath Tooth;
        Tooth.addRect(-1.3, -7.5, 2.6, 3.5);
        Gear = Gear.united(QTransform().rotate(45.0 * I).map(Tooth));
    }
    QPainterPath Hole;
    Hole.addEllipse(QPointF(0, 0), 2.2, 2.2);
    Gear = Gear.subtracted(Hole);
    P.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    P.setBrush(QColor(0x80, 0x80, 0x88));
    P.drawPath(Gear);
    return Image;
}

// Arrows up and down beside two pins: fit the list to its pins.
QImage AutoSize() {
    QImage Image = Canvas(16);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    const QColor Arrow(0x1E, 0x3C, 0x78);
    P.setPen(Qt::NoPen);
    P.setBrush(Arrow);
    P.drawPolygon(QPolygonF({QPointF(10.5, 0.5), QPointF(15, 5), QPointF(6, 5)}));
    P.drawPolygon(QPolygonF({QPointF(10.5, 15.5), QPointF(15, 11), QPointF(6, 11)}));
    P.drawRect(QRectF(9.5, 4.5, 2, 7));
    P.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    P.setBrush(Qt::white);
    P.drawRect(QRectF(1.5, 3.5, 3, 3));
    P.drawRect(QRectF(1.5, 9.5, 3, 3));
    return Image;
}

// A small triangle pointing down.
QImage DropDown() {
    QImage Image = Canvas(10);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0x30, 0x30, 0x30));
    P.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(9, 3), QPointF(5, 8)}));
    return Image;
}

}  // namespace

int main(int AArgc, char** AArgv) {
    if (AArgc != 2) {
        std::fprintf(stderr, "usage: MakeButtonImages <directory>\n");
        return 2;
    }
    const QString Dir = QString::fromLocal8Bit(AArgv[1]);
    const bool Saved = Settings().save(Dir + "/SETTINGS_BUTTON.png") &&
                       AutoSize().save(Dir + "/AUTOSIZE_PINLIST_BUTTON.png") &&
                       DropDown().save(Dir + "/DROP_DOWN_BUTTON.png");
    return Saved ? 0 : 1;
}
