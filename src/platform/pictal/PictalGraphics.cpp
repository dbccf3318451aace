/*
 * Turns the drawing and state calls into TWPXGraphicsCall records and hands them to the surface's
 * Execute. Run is the one way there: it checks for an injected fault, stamps the current world
 * transform, then lets the subclass paint, queue or record. The transform is kept here, so a
 * surface receives it with the call. Pens, brushes, fonts, paths and bitmaps travel as shared
 * handles, null ones included. Only MeasureString bypasses Run.
 */
#include "platform/pictal/PictalGraphics.h"

namespace {

// Run passes these strings to the fault check; an operation without a case here would be checked
// under the empty name.
const char* OpName(TWPXGraphicsOp AOp) {
    switch (AOp) {
        case TWPXGraphicsOp::SetSmoothingMode:
            return "SetSmoothingMode";
        case TWPXGraphicsOp::SetTextRenderingHint:
            return "SetTextRenderingHint";
        case TWPXGraphicsOp::SetTransform:
            return "SetTransform";
        case TWPXGraphicsOp::Clear:
            return "Clear";
        case TWPXGraphicsOp::FillRectangle:
            return "FillRectangle";
        case TWPXGraphicsOp::DrawRectangle:
            return "DrawRectangle";
        case TWPXGraphicsOp::Rectangle:
            return "Rectangle";
        case TWPXGraphicsOp::RoundRectangle:
            return "RoundRectangle";
        case TWPXGraphicsOp::Ellipse:
            return "Ellipse";
        case TWPXGraphicsOp::Polygon:
            return "Polygon";
        case TWPXGraphicsOp::FillPath:
            return "FillPath";
        case TWPXGraphicsOp::DrawPath:
            return "DrawPath";
        case TWPXGraphicsOp::DrawString:
            return "DrawString";
        case TWPXGraphicsOp::DrawImage:
            return "DrawImage";
    }
    return "";
}

// (x, y, width, height) with negative sizes turned round.
std::vector<float> NormalRect(float X, float Y, float AWidth, float AHeight) {
    // X moves by the still negative width before the sign flips: (10, 5, -4, 3) becomes (6, 5, 4,
    // 3).
    if (AWidth < 0) X += AWidth, AWidth = -AWidth;
    if (AHeight < 0) Y += AHeight, AHeight = -AHeight;
    return {X, Y, AWidth, AHeight};
}

TWPXGraphicsCall Call(TWPXGraphicsOp AOp, std::vector<float> AArgs = {}) {
    // The initialisers follow the field order of TWPXGraphicsCall, so a field inserted there
    // shifts them. Run overwrites the Transform.
    TWPXGraphicsCall Result{AOp, std::move(AArgs), {}, {}, {}, {}, {}, {}, {}, 0, {}};
    return Result;
}

}  // namespace

void WPXGraphics::Run(TWPXGraphicsCall ACall) {
    // Checked before Execute, so a call made to fail is neither drawn nor recorded.
    FFaults.Check(OpName(ACall.Op));
    ACall.Transform = FTransform;
    Execute(ACall);
}

void WPXGraphics::SetSmoothingMode(TWPXSmoothingMode AMode) {
    // The mode goes through Run like a drawing call, so a surface that queues its work can keep it
    // in order with the shapes around it.
    Run(Call(TWPXGraphicsOp::SetSmoothingMode, {static_cast<float>(AMode)}));
}

void WPXGraphics::SetTextRenderingHint(TWPXTextRenderingHint AHint) {
    Run(Call(TWPXGraphicsOp::SetTextRenderingHint, {static_cast<float>(AHint)}));
}

void WPXGraphics::SetTransform(const TWPXMatrix& AMatrix) {
    // Stored before Run, which stamps FTransform on the call; the other order would send the old
    // matrix.
    FTransform = AMatrix;
    Run(Call(TWPXGraphicsOp::SetTransform));
}

void WPXGraphics::TranslateTransform(float ADX, float ADY) {
    // Changes a copy and ends in SetTransform, so a recording shows a SetTransform with the
    // combined matrix.
    TWPXMatrix M = FTransform;
    M.Translate(ADX, ADY);
    SetTransform(M);
}

void WPXGraphics::ScaleTransform(float ASX, float ASY) {
    TWPXMatrix M = FTransform;
    M.Scale(ASX, ASY);
    SetTransform(M);
}

void WPXGraphics::Clear(TAlphaColor AColor) {
    TWPXGraphicsCall C = Call(TWPXGraphicsOp::Clear);
    C.Color = AColor;
    Run(std::move(C));
}

void WPXGraphics::FillRectangle(const WPXBrush& ABrush, float X, float Y, float AWidth, float AHeight) {
    Rectangle(WPXPen(), ABrush, X, Y, AWidth, AHeight);
}

void WPXGraphics::DrawRectangle(const WPXPen& APen, float X, float Y, float AWidth, float AHeight) {
    Rectangle(APen, WPXBrush(), X, Y, AWidth, AHeight);
}

void WPXGraphics::Rectangle(const WPXPen& APen, const WPXBrush& ABrush, float X, float Y, float AWidth,
                            float AHeight) {
    // The pen is tested first, so a call with neither pen nor brush counts as FillRectangle, even
    // when it came from DrawRectangle.
    const TWPXGraphicsOp Op = !APen     ? TWPXGraphicsOp::FillRectangle
                              : !ABrush ? TWPXGraphicsOp::DrawRectangle
                                        : TWPXGraphicsOp::Rectangle;
    TWPXGraphicsCall C = Call(Op, NormalRect(X, Y, AWidth, AHeight));
    C.Pen = APen;
    C.Brush = ABrush;
    Run(std::move(C));
}

void WPXGraphics::RoundRectangle(const WPXPen& APen, const WPXBrush& ABrush, float X, float Y, float AWidth,
                                 float AHeight, float ACornerWidth, float ACornerHeight) {
    TWPXGraphicsCall C = Call(TWPXGraphicsOp::RoundRectangle, NormalRect(X, Y, AWidth, AHeight));
    // The corner sizes follow as Args[4] and Args[5], with their signs kept.
    C.Args.push_back(ACornerWidth);
    C.Args.push_back(ACornerHeight);
    C.Pen = APen;
    C.Brush = ABrush;
    Run(std::move(C));
}

void WPXGraphics::Ellipse(const WPXPen& APen, const WPXBrush& ABrush, float X, float Y, float AWidth,
                          float AHeight) {
    TWPXGraphicsCall C = Call(TWPXGraphicsOp::Ellipse, NormalRect(X, Y, AWidth, AHeight));
    C.Pen = APen;
    C.Brush = ABrush;
    Run(std::move(C));
}

void WPXGraphics::Polygon(const WPXPen& APen, const WPXBrush& ABrush, const std::vector<TPoint>& APoints) {
    TWPXGraphicsCall C = Call(TWPXGraphicsOp::Polygon);
    C.Points = APoints;
    C.Pen = APen;
    C.Brush = ABrush;
    Run(std::move(C));
}

void WPXGraphics::FillPath(const WPXBrush& ABrush, const WPXGraphicsPath& APath) {
    TWPXGraphicsCall C = Call(TWPXGraphicsOp::FillPath);
    C.Brush = ABrush;
    // Only the handle is copied: pieces added to the path later also show in a recorded call.
    C.Path = APath;
    Run(std::move(C));
}

void WPXGraphics::DrawPath(const WPXPen& APen, const WPXGraphicsPath& APath) {
    TWPXGraphicsCall C = Call(TWPXGraphicsOp::DrawPath);
    C.Pen = APen;
    C.Path = APath;
    Run(std::move(C));
}

void WPXGraphics::DrawString(const std::string& AText, const WPXFont& AFont, const WPXBrush& ABrush, float X,
                             float Y) {
    TWPXGraphicsCall C = Call(TWPXGraphicsOp::DrawString, {X, Y});
    C.Text = AText;
    C.Font = AFont;
    C.Brush = ABrush;
    Run(std::move(C));
}

TWPXSizeF WPXGraphics::MeasureString(const std::string& AText, const WPXFont& AFont) const {
    // GetTextFont reads the font's data, so AFont must not be null. It turns pixel sizes into
    // points (16 pixels are 12 points); the world transform plays no part.
    const TTextExtent Extent = GetTextMetrics().Measure(AFont.GetTextFont(), AText);
    return {Extent.Width, Extent.Height};
}

void WPXGraphics::DrawImage(const WPXBitmap& ABitmap, float X, float Y, float AOpacity) {
    TWPXGraphicsCall C = Call(TWPXGraphicsOp::DrawImage, {X, Y, AOpacity});
    C.Bitmap = ABitmap;
    Run(std::move(C));
}
