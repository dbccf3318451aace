/*
 * Draws lines, fills, text and images on a canvas target through QPainter, and converts fonts
 * between points, pixels, logical fonts and QFont. A drawing call opens a TCanvasPainter for its
 * own scope and sets the hints, pen and font it needs, because that painter state is gone once the
 * scope ends. When the target has no painter, nothing is drawn. TextOut places text by Qt's font
 * metrics, while TextWidth and TextHeight ask the installed text metrics.
 */
#include <cmath>

#include <QFontMetricsF>

#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/Win32.h"

namespace {

Qt::PenStyle QtPenStyle(TPenStyle AStyle) {
    switch (AStyle) {
        case psDash:
            return Qt::DashLine;
        case psDot:
            return Qt::DotLine;
        case psClear:
            return Qt::NoPen;
        case psSolid:
            break;
    }
    return Qt::SolidLine;
}

}  // namespace

int TFont::GetSize() const {
    return static_cast<int>(std::lround(FPoints));
}

int TFont::GetHeight() const {
    // 8 points are 8 * 96 / 72 = 10.67 pixels, reported as -11.
    return -static_cast<int>(std::lround(FPoints * VclPixelsPerInch / 72.0f));
}

void TFont::SetHeight(int AHeight) {
    // The sign is dropped: -11 becomes 8.25 points, which GetSize rounds to 8 and GetHeight turns
    // back into -11.
    FPoints = static_cast<float>(std::abs(AHeight)) * 72.0f / VclPixelsPerInch;
}

HFONT TFont::GetHandle() const {
    // A weight taken from a logical font wins over the style; at 0, fsBold decides.
    const int Weight = FWeight != 0 ? FWeight : ((FStyle & fsBold) != 0 ? FW_BOLD : FW_NORMAL);
    return CreateFont(GetHeight(), 0, FOrientation, FOrientation, Weight, (FStyle & fsItalic) != 0,
                      (FStyle & fsUnderline) != 0, (FStyle & fsStrikeOut) != 0, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, FName);
}

void TFont::SetHandle(const HFONT& AHandle) {
    // A null handle leaves the font as it was.
    if (!AHandle) return;
    FName = AHandle->FaceName;
    SetHeight(AHandle->Height);
    FWeight = AHandle->Weight;
    // A weight of 600 leaves fsBold unset, but FWeight still carries it to GetHandle and
    // MakeQFont.
    FStyle = (AHandle->Weight >= FW_BOLD ? fsBold : 0) | (AHandle->Italic ? fsItalic : 0) |
             (AHandle->Underline ? fsUnderline : 0) | (AHandle->StrikeOut ? fsStrikeOut : 0);
    FOrientation = AHandle->Escapement;
}

QFont MakeQFont(const TFont& AFont) {
    QFont Result = MakeQFont(AFont.GetTextFont());
    const HFONT Handle = AFont.GetHandle();
    // The text font knows only bold or not, so the exact weight comes from the logical font.
    if (Handle->Weight > 0)
        Result.setWeight(static_cast<QFont::Weight>(std::clamp(Handle->Weight, 100, 900)));
    Result.setUnderline((AFont.GetStyle() & fsUnderline) != 0);
    Result.setStrikeOut((AFont.GetStyle() & fsStrikeOut) != 0);
    return Result;
}

QPainter* TPainterCanvasTarget::Begin() {
    // The painter belongs to someone else, so its state is saved here and put back by End.
    if (FPainter) FPainter->save();
    return FPainter;
}

void TPainterCanvasTarget::End(QPainter* APainter) {
    APainter->restore();
}

TCanvas::TCanvas(std::unique_ptr<TCanvasTarget> ATarget) : FTarget(std::move(ATarget)) {}
TCanvas::~TCanvas() = default;

int TCanvas::GetPixelsPerInch() const {
    return FTarget->GetPixelsPerInch();
}

void TCanvas::FillRect(const TRect& ARect) {
    if (ARect.Width() <= 0 || ARect.Height() <= 0 || FBrush.GetStyle() == bsClear) return;
    TCanvasPainter Painter(*FTarget);
    if (!Painter) return;
    Painter->setRenderHint(QPainter::Antialiasing, false);
    Painter->fillRect(QRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height()),
                      ToQColor(FBrush.GetColor()));
}

void TCanvas::LineTo(int X, int Y) {
    // The pen moves before any early return, so the position is right even when no line is drawn.
    const TPoint From = std::exchange(FPenPos, TPoint{X, Y});
    const int Steps = std::max(std::abs(X - From.X), std::abs(Y - From.Y));
    if (Steps == 0 || FPen.GetStyle() == psClear) return;
    TCanvasPainter Painter(*FTarget);
    if (!Painter) return;
    Painter->setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
    QPen Pen(ToQColor(FPen.GetColor()), FPen.GetWidth() <= 1 ? 0 : FPen.GetWidth(),
             QtPenStyle(FPen.GetStyle()));
    Painter->setPen(Pen);
    // The library leaves out the end pixel: stop one step short of it.
    const double Shorten = static_cast<double>(Steps - 1) / Steps;
    const QPointF Start(From.X, From.Y);
    // From (0, 0) to (10, 5) there are 10 steps, Shorten is 0.9 and the line ends at (9, 4.5).
    const QPointF End(From.X + (X - From.X) * Shorten, From.Y + (Y - From.Y) * Shorten);
    // With one step Shorten is 0 and both ends coincide, so the start pixel is drawn as a point.
    if (Steps == 1)
        Painter->drawPoint(Start);
    else
        Painter->drawLine(Start, End);
}

void TCanvas::TextOut(int X, int Y, const std::string& AText) {
    TCanvasPainter Painter(*FTarget);
    if (!Painter) return;
    const QFont Font = MakeQFont(FFont);
    const QFontMetricsF Metrics(Font, FontDevice());
    const QString Text = QString::fromStdString(AText);
    // Moving the origin to (X, Y) first makes the rotation turn about the text's top-left corner.
    Painter->translate(X, Y);
    // Qt turns clockwise for positive angles, hence the minus: an orientation of 900 becomes -90
    // degrees.
    Painter->rotate(-FFont.GetOrientation() / 10.0);
    if (FBrush.GetStyle() != bsClear)
        Painter->fillRect(QRectF(0, 0, Metrics.horizontalAdvance(Text), Metrics.height()),
                          ToQColor(FBrush.GetColor()));
    Painter->setRenderHint(QPainter::TextAntialiasing, true);
    Painter->setFont(Font);
    Painter->setPen(ToQColor(FFont.GetColor()));
    // drawText takes the baseline, so the ascent is added to put the top of the text at 0.
    Painter->drawText(QPointF(0, Metrics.ascent()), Text);
}

int TCanvas::TextWidth(const std::string& AText) const {
    return static_cast<int>(std::ceil(GetTextMetrics().Measure(FFont.GetTextFont(), AText).Width));
}

int TCanvas::TextHeight(const std::string& AText) const {
    return static_cast<int>(std::ceil(GetTextMetrics().Measure(FFont.GetTextFont(), AText).Height));
}

void TCanvas::Draw(int X, int Y, TBitmap* ABitmap) {
    if (!ABitmap) return;
    TCanvasPainter Painter(*FTarget);
    if (Painter) Painter->drawImage(QPoint(X, Y), ABitmap->Impl().Image);
}

void TCanvas::StretchDraw(const TRect& ADest, TBitmap* ABitmap, const TRect& ASource) {
    if (!ABitmap) return;
    TCanvasPainter Painter(*FTarget);
    if (!Painter) return;
    const QImage& Image = ABitmap->Impl().Image;
    Painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    Painter->drawImage(QRect(ADest.Left, ADest.Top, ADest.Width(), ADest.Height()), Image,
                       QRect(ASource.Left, ASource.Top, ASource.Width(), ASource.Height()));
    FTarget->ImageStretched(ADest, Image, ASource);
}

TColor TCanvas::GetPixel(int X, int Y) const {
    FTarget->Flush();
    const QImage* Image = FTarget->GetImage();
    if (!Image || !Image->valid(X, Y)) return 0xFFFFFFFF;  // no colour
    // Alpha is dropped, so a fully transparent pixel reads as 0, the same as black.
    return FromQColor(Image->pixelColor(X, Y));
}

void TCanvas::SetPixel(int X, int Y, TColor AColor) {
    TCanvasPainter Painter(*FTarget);
    if (!Painter) return;
    // ToQColor gives opaque colours, so on a 32-bit bitmap the pixel also becomes fully opaque.
    Painter->setCompositionMode(QPainter::CompositionMode_Source);
    Painter->fillRect(QRect(X, Y, 1, 1), ToQColor(AColor));
}
