// Draws the editor package's own bitmap resources and the images of its forms:
// MakeEditorImages <directory>. The PNG files it writes are kept in the tree beside it.
// - VELTEREDITORLOGO: the about-box logo.
// - <NAME>BUTTON: a toolbar glyph of the editor tab, 32 x 16: the normal image, then the
//   disabled one.
// - MENUIMAGES: the context menu's image list, ten 16 x 16 images side by side; the menu uses
//   3 (select all), 4 (arrange), 5 (grid), 7 (delete), 8 (disconnect) and 9 (edit connections),
//   the others stay empty.

#include <cstdio>
#include <functional>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace {

using TGlyph = std::function<void(QPainter&)>;

const QColor Ink(0x30, 0x30, 0x30);
const QColor BoxBlue(0x15, 0x65, 0xC0);
const QColor LinkOrange(0xEF, 0x6C, 0x00);

QImage Canvas(int AWidth, int AHeight) {
    QImage Image(AWidth, AHeight, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    Image.setDotsPerMeterX(3780);
    Image.setDotsPerMeterY(3780);
    return Image;
}

QImage Draw16(const TGlyph& AGlyph) {
    QImage Image = Canvas(16, 16);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    AGlyph(P);
    return Image;
}

// The disabled look of an image: a light grey of its shape.
QImage Disabled(const QImage& AImage) {
    QImage Result = AImage.copy();
    for (int Y = 0; Y < Result.height(); ++Y)
        for (int X = 0; X < Result.width(); ++X) {
            const QColor C = Result.pixelColor(X, Y);
            const int Grey = 150 + qGray(C.rgb()) * 70 / 255;
            Result.setPixelColor(X, Y, QColor(Grey, Grey, Grey, C.alpha()));
        }
    return Result;
}

// Two boxes joined by a rounded link from a source pin to a sink pin: what the editor shows.
QImage Logo() {
    QImage Image = Canvas(48, 48);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(BoxBlue.darker(160), 1.5));
    P.setBrush(BoxBlue);
    P.drawRoundedRect(QRectF(3, 5, 17, 22), 3, 3);
    P.drawRoundedRect(QRectF(28, 21, 17, 22), 3, 3);
    QPainterPath Link;
    Link.moveTo(20, 12);
    Link.lineTo(24, 12);
    Link.quadTo(26, 12, 26, 14);
    Link.lineTo(26, 34);
    Link.quadTo(26, 36, 28, 36);
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(LinkOrange, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.drawPath(Link);
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::white);
    P.drawEllipse(QPointF(20, 12), 2.5, 2.5);
    P.drawEllipse(QPointF(28, 36), 2.5, 2.5);
    return Image;
}

void Rulers(QPainter& P) {
    P.setPen(QPen(QColor(0x8D, 0x6E, 0x00), 1));
    P.setBrush(QColor(0xFF, 0xD5, 0x4F));
    QPainterPath L;
    L.addRect(QRectF(0.5, 0.5, 15, 5));
    L.addRect(QRectF(0.5, 0.5, 5, 15));
    P.drawPath(L.simplified());
    P.setPen(QPen(Ink, 1));
    for (int T = 7; T < 16; T += 3) {
        P.drawLine(QPointF(T + 0.5, 0.5), QPointF(T + 0.5, T % 2 ? 3.5 : 2.5));
        P.drawLine(QPointF(0.5, T + 0.5), QPointF(T % 2 ? 3.5 : 2.5, T + 0.5));
    }
}

void Grid(QPainter& P) {
    P.setPen(Qt::NoPen);
    P.setBrush(Ink);
    for (int Y = 2; Y < 16; Y += 4)
        for (int X = 2; X < 16; X += 4)
            P.drawRect(QRectF(X - 0.5, Y - 0.5, 2, 2));
}

// A magnifying glass with AMark drawn inside its lens.
TGlyph Magnifier(const TGlyph& AMark) {
    return [AMark](QPainter& P) {
        P.setPen(QPen(QColor(0x5D, 0x40, 0x37), 2.6, Qt::SolidLine, Qt::RoundCap));
        P.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
        P.setPen(QPen(Ink, 1.2));
        P.setBrush(QColor(0xE3, 0xF2, 0xFD));
        P.drawEllipse(QPointF(6.5, 6.5), 5.3, 5.3);
        P.setPen(QPen(BoxBlue, 1.6));
        AMark(P);
    };
}

void Plus(QPainter& P) {
    P.drawLine(QPointF(3.8, 6.5), QPointF(9.2, 6.5));
    P.drawLine(QPointF(6.5, 3.8), QPointF(6.5, 9.2));
}

void Minus(QPainter& P) {
    P.drawLine(QPointF(3.8, 6.5), QPointF(9.2, 6.5));
}

// "1:1" inside the lens.
void OneToOne(QPainter& P) {
    P.setPen(QPen(BoxBlue, 1.2));
    P.drawLine(QPointF(4.2, 4), QPointF(4.2, 9));
    P.drawLine(QPointF(8.8, 4), QPointF(8.8, 9));
    P.setPen(Qt::NoPen);
    P.setBrush(BoxBlue);
    P.drawRect(QRectF(6, 5, 1.2, 1.2));
    P.drawRect(QRectF(6, 7.6, 1.2, 1.2));
}

void SmallBox(QPainter& P, const QRectF& ARect) {
    P.setPen(QPen(BoxBlue.darker(150), 1));
    P.setBrush(BoxBlue);
    P.drawRoundedRect(ARect, 1.2, 1.2);
}

// Boxes set out in two columns, joined by links.
void Arrange(QPainter& P) {
    P.setPen(QPen(LinkOrange, 1.2));
    P.drawLine(QPointF(6, 3.5), QPointF(10, 7.5));
    P.drawLine(QPointF(6, 12.5), QPointF(10, 8.5));
    SmallBox(P, QRectF(1.5, 1.5, 5, 4));
    SmallBox(P, QRectF(1.5, 10.5, 5, 4));
    SmallBox(P, QRectF(9.5, 6, 5, 4));
}

// Two boxes inside a dashed selection frame.
void SelectAll(QPainter& P) {
    P.setPen(QPen(Ink, 1, Qt::DashLine));
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRectF(0.5, 0.5, 15, 15));
    SmallBox(P, QRectF(3, 3, 5, 4));
    SmallBox(P, QRectF(8, 9, 5, 4));
}

void Delete(QPainter& P) {
    P.setPen(QPen(QColor(0xC6, 0x28, 0x28), 2.4, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    P.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// A link broken in the middle.
void Disconnect(QPainter& P) {
    P.setPen(QPen(LinkOrange, 2, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(1.5, 8), QPointF(5.5, 8));
    P.drawLine(QPointF(10.5, 8), QPointF(14.5, 8));
    P.setPen(QPen(QColor(0xC6, 0x28, 0x28), 1.4, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(6.5, 12.5), QPointF(9.5, 3.5));
}

// A link with a pencil over it.
void EditConnections(QPainter& P) {
    P.setPen(QPen(LinkOrange, 2, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(1.5, 13), QPointF(7, 13));
    P.setPen(QPen(Ink, 1));
    P.setBrush(QColor(0xFF, 0xB3, 0x00));
    P.drawPolygon(
        QPolygonF({QPointF(6, 12), QPointF(13, 5), QPointF(15, 7), QPointF(8, 14), QPointF(5.5, 14.5)}));
}

QImage Glyph(const TGlyph& AGlyph) {
    const QImage Normal = Draw16(AGlyph);
    QImage Strip = Canvas(32, 16);
    QPainter P(&Strip);
    P.drawImage(0, 0, Normal);
    P.drawImage(16, 0, Disabled(Normal));
    return Strip;
}

QImage MenuImages() {
    const TGlyph Images[10] = {nullptr, nullptr, nullptr, SelectAll,  Arrange,
                               Grid,    nullptr, Delete,  Disconnect, EditConnections};
    QImage Strip = Canvas(160, 16);
    QPainter P(&Strip);
    for (int I = 0; I < 10; ++I)
        if (Images[I]) P.drawImage(I * 16, 0, Draw16(Images[I]));
    return Strip;
}

struct TOutput {
    const char* Name;
    QImage Image;
};

}  // namespace

int main(int AArgc, char** AArgv) {
    if (AArgc != 2) {
        std::fprintf(stderr, "usage: MakeEditorImages <directory>\n");
        return 2;
    }
    const QString Dir = QString::fromLocal8Bit(AArgv[1]);
    const TOutput Outputs[] = {
        {"VELTEREDITORLOGO", Logo()},
        {"RULLERSBUTTON", Glyph(Rulers)},
        {"GRIDBUTTON", Glyph(Grid)},
        {"ZOOMINBUTTON", Glyph(Magnifier(Plus))},
        {"ZOOMOUTBUTTON", Glyph(Magnifier(Minus))},
        {"ZOOMOFFBUTTON", Glyph(Magnifier(OneToOne))},
        {"AUTOARRANGEBUTTON", Glyph(Arrange)},
        {"MENUIMAGES", MenuImages()},
    };
    for (const TOutput& Output : Outputs)
        if (!Output.Image.save(Dir + "/" + Output.Name + ".png")) return 1;
    return 0;
}
