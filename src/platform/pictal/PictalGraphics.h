#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/pictal/PictalBitmap.h"
#include "platform/pictal/PictalBrush.h"
#include "platform/pictal/PictalFont.h"
#include "platform/pictal/PictalPath.h"
#include "platform/pictal/PictalPen.h"
#include "platform/pictal/PictalTypes.h"
#include "platform/rtl/FaultInjection.h"

class TCanvas;

enum class TWPXGraphicsOp {
    SetSmoothingMode,
    SetTextRenderingHint,
    SetTransform,
    Clear,
    FillRectangle,
    DrawRectangle,
    Rectangle,
    RoundRectangle,
    Ellipse,
    Polygon,
    FillPath,
    DrawPath,
    DrawString,
    DrawImage
};

// One call on a graphics, with its arguments and the transform in effect.
struct TWPXGraphicsCall {
    TWPXGraphicsOp Op;
    // Rectangles as (x, y, width, height) with negative sizes normalised; RoundRectangle adds the
    // corner size; DrawString and DrawImage (x, y), DrawImage then the opacity; the modes their value.
    std::vector<float> Args;
    std::vector<TPoint> Points;
    WPXPen Pen;
    WPXBrush Brush;
    WPXFont Font;
    WPXBitmap Bitmap;
    WPXGraphicsPath Path;
    std::string Text;
    TAlphaColor Color = 0;
    TWPXMatrix Transform;
};

// A drawing surface: a bitmap, a canvas, or a recording. Coordinates go through the world
// transform; a null pen or brush leaves out its part of a combined call. Main thread only.
// Any drawing call can be made to fail once through GetFaults() with the operation's name
// ("DrawPath", ...).
class WPXGraphics {
public:
    virtual ~WPXGraphics() = default;
    WPXGraphics(const WPXGraphics&) = delete;
    WPXGraphics& operator=(const WPXGraphics&) = delete;

    // Paints on the bitmap until the graphics is destroyed.
    static std::unique_ptr<WPXGraphics> FromImage(const WPXBitmap& ABitmap);

    // HighQuality and AntiAlias smooth edges; text is always smoothed.
    void SetSmoothingMode(TWPXSmoothingMode AMode);
    void SetTextRenderingHint(TWPXTextRenderingHint AHint);

    const TWPXMatrix& GetTransform() const { return FTransform; }
    void SetTransform(const TWPXMatrix& AMatrix);
    // Prepend, as the platform does: Translate(L, T) then Scale(z) maps p to z * p + (L, T).
    void TranslateTransform(float ADX, float ADY);
    void ScaleTransform(float ASX, float ASY);

    // Sets every pixel to AColor, whatever the transform.
    void Clear(TAlphaColor AColor);
    void FillRectangle(const WPXBrush& ABrush, float X, float Y, float AWidth, float AHeight);
    void DrawRectangle(const WPXPen& APen, float X, float Y, float AWidth, float AHeight);
    // Fills with ABrush, then outlines with APen.
    void Rectangle(const WPXPen& APen, const WPXBrush& ABrush, float X, float Y, float AWidth, float AHeight);
    // Corners are quarter ellipses of ACornerWidth x ACornerHeight.
    void RoundRectangle(const WPXPen& APen, const WPXBrush& ABrush, float X, float Y, float AWidth,
                        float AHeight, float ACornerWidth, float ACornerHeight);
    void Ellipse(const WPXPen& APen, const WPXBrush& ABrush, float X, float Y, float AWidth, float AHeight);
    // Filled with the alternate rule.
    void Polygon(const WPXPen& APen, const WPXBrush& ABrush, const std::vector<TPoint>& APoints);
    void FillPath(const WPXBrush& ABrush, const WPXGraphicsPath& APath);
    void DrawPath(const WPXPen& APen, const WPXGraphicsPath& APath);
    // Text with the top-left corner of its line box at (X, Y).
    void DrawString(const std::string& AText, const WPXFont& AFont, const WPXBrush& ABrush, float X, float Y);
    // Advance width and line height through the installed text metrics, without padding.
    TWPXSizeF MeasureString(const std::string& AText, const WPXFont& AFont) const;
    // At the bitmap's own size (before the transform), blended over what is there.
    void DrawImage(const WPXBitmap& ABitmap, float X, float Y, float AOpacity = 1.0f);

    TFaultInjector& GetFaults() { return FFaults; }

protected:
    WPXGraphics() = default;
    virtual void Execute(const TWPXGraphicsCall& ACall) = 0;

private:
    void Run(TWPXGraphicsCall ACall);

    TWPXMatrix FTransform;
    TFaultInjector FFaults;
};

// A graphics on a canvas for as long as the helper lives; canvas calls in between join it.
class TWPXGraphicsHelper {
public:
    explicit TWPXGraphicsHelper(TCanvas* ACanvas);
    ~TWPXGraphicsHelper();
    TWPXGraphicsHelper(const TWPXGraphicsHelper&) = delete;
    TWPXGraphicsHelper& operator=(const TWPXGraphicsHelper&) = delete;

    WPXGraphics& GetGraphics() { return *FGraphics; }

private:
    std::unique_ptr<WPXGraphics> FGraphics;
};

// Restores the graphics' transform when the scope ends, also on an exception.
class TWPXTransformSaver {
public:
    explicit TWPXTransformSaver(WPXGraphics& AGraphics)
        : FGraphics(AGraphics), FSaved(AGraphics.GetTransform()) {}
    ~TWPXTransformSaver() { FGraphics.SetTransform(FSaved); }
    TWPXTransformSaver(const TWPXTransformSaver&) = delete;
    TWPXTransformSaver& operator=(const TWPXTransformSaver&) = delete;

private:
    WPXGraphics& FGraphics;
    TWPXMatrix FSaved;
};

// Draws nothing and keeps every call, for tests of what is drawn.
class TWPXRecordingGraphics : public WPXGraphics {
public:
    TWPXRecordingGraphics() = default;
    const std::vector<TWPXGraphicsCall>& GetCalls() const { return FCalls; }
    void ClearCalls() { FCalls.clear(); }

protected:
    void Execute(const TWPXGraphicsCall& ACall) override { FCalls.push_back(ACall); }

private:
    std::vector<TWPXGraphicsCall> FCalls;
};
