#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/Colors.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/TextMetrics.h"

// The class library's fonts, pens, brushes, canvases, bitmaps and icons, over Qt images at 96 DPI.
// Main thread only.

struct TLogFont;
using HFONT = std::shared_ptr<const TLogFont>;

using TFontStyles = uint8_t;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

// A font by name, size, style, colour and orientation. Size is kept in points, so that a size
// set in points measures exactly; Height is the em height in pixels, negative as in the library.
class TFont {
public:
    const std::string& GetName() const { return FName; }
    void SetName(const std::string& AName) { FName = AName; }
    int GetSize() const;
    void SetSize(int APoints) { FPoints = static_cast<float>(APoints); }
    int GetHeight() const;
    void SetHeight(int AHeight);
    TFontStyles GetStyle() const { return FStyle; }
    void SetStyle(TFontStyles AStyle) { FStyle = AStyle; }
    TColor GetColor() const { return FColor; }
    void SetColor(TColor AColor) { FColor = AColor; }
    // Text angle in tenths of a degree, counter-clockwise.
    int GetOrientation() const { return FOrientation; }
    void SetOrientation(int AOrientation) { FOrientation = AOrientation; }
    // A logical font made from the properties, or the one last assigned.
    HFONT GetHandle() const;
    // Takes name, height, weight, italic and escapement from a logical font.
    void SetHandle(const HFONT& AHandle);
    void Assign(const TFont& ASource) { *this = ASource; }

    TTextFont GetTextFont() const {
        return {FName, FPoints, (FStyle & fsBold) != 0, (FStyle & fsItalic) != 0};
    }

private:
    std::string FName = "Tahoma";
    float FPoints = 8.0f;
    TFontStyles FStyle = 0;
    TColor FColor = clBlack;
    int FOrientation = 0;
    int FWeight = 0;  // 0: follows fsBold
};

enum TPenStyle { psSolid, psDash, psDot, psClear };

class TPen {
public:
    TColor GetColor() const { return FColor; }
    void SetColor(TColor AColor) { FColor = AColor; }
    TPenStyle GetStyle() const { return FStyle; }
    void SetStyle(TPenStyle AStyle) { FStyle = AStyle; }
    int GetWidth() const { return FWidth; }
    void SetWidth(int AWidth) { FWidth = AWidth; }

private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush {
public:
    TColor GetColor() const { return FColor; }
    void SetColor(TColor AColor) { FColor = AColor; }
    TBrushStyle GetStyle() const { return FStyle; }
    void SetStyle(TBrushStyle AStyle) { FStyle = AStyle; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class TBitmap;
class TCanvasTarget;

// Draws on a bitmap, a printer page or a paint event. Each call paints on its own (or joins the
// painting that a graphics object on the same canvas holds open), so canvas calls and a drawing
// layer graphics on the same canvas never clash. Owned by what it draws on.
class TCanvas {
public:
    explicit TCanvas(std::unique_ptr<TCanvasTarget> ATarget);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont& GetFont() { return FFont; }
    TPen& GetPen() { return FPen; }
    TBrush& GetBrush() { return FBrush; }
    // The device context of this canvas (for GetDeviceCaps, StretchDIBits).
    TCanvas* GetHandle() { return this; }
    int GetPixelsPerInch() const;

    // Fills [Left, Right) x [Top, Bottom) with the brush colour.
    void FillRect(const TRect& ARect);
    void MoveTo(int X, int Y) { FPenPos = {X, Y}; }
    // A line from the pen position to (X, Y), the end pixel excluded.
    void LineTo(int X, int Y);
    TPoint GetPenPos() const { return FPenPos; }
    // Text with its top-left corner at (X, Y), rotated by the font's orientation about that corner.
    void TextOut(int X, int Y, const std::string& AText);
    // Unrotated extents through the installed text metrics, rounded up to whole pixels.
    int TextWidth(const std::string& AText) const;
    int TextHeight(const std::string& AText) const;
    // Draws ABitmap at its own size, blending a 32-bit bitmap by its alpha.
    void Draw(int X, int Y, TBitmap* ABitmap);
    // The bitmap's part ASource stretched onto ADest.
    void StretchDraw(const TRect& ADest, TBitmap* ABitmap, const TRect& ASource);
    // 0xFFFFFFFF where there is no pixel.
    TColor GetPixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor AColor);

    TCanvasTarget& GetTarget() { return *FTarget; }

private:
    std::unique_ptr<TCanvasTarget> FTarget;
    TFont FFont;
    TPen FPen;
    TBrush FBrush;
    TPoint FPenPos;
};

enum TPixelFormat { pfDevice, pf24bit, pf32bit };

// A 96-DPI bitmap with a canvas. 24-bit and device formats are opaque; 32-bit carries alpha and
// starts transparent. Resizing keeps the overlapping pixels. Do not resize while a graphics on its
// canvas is open.
class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;

    int GetWidth() const;
    int GetHeight() const;
    void SetWidth(int AWidth) { SetSize(AWidth, GetHeight()); }
    void SetHeight(int AHeight) { SetSize(GetWidth(), AHeight); }
    void SetSize(int AWidth, int AHeight);
    TPixelFormat GetPixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat AFormat);
    TCanvas* GetCanvas() { return FCanvas.get(); }

    struct TImpl;
    TImpl& Impl() { return *FImpl; }

private:
    std::unique_ptr<TImpl> FImpl;
    std::unique_ptr<TCanvas> FCanvas;
    TPixelFormat FPixelFormat = pfDevice;
};

// An icon image with alpha, 16 x 16 unless assigned otherwise; empty until assigned.
class TIcon : public TObject {
public:
    TIcon();
    ~TIcon() override;

    int GetWidth() const;
    int GetHeight() const;
    bool GetEmpty() const;
    // Copies the bitmap's pixels; a 24-bit bitmap gives an opaque icon.
    void Assign(TBitmap& ASource);

    struct TImpl;
    TImpl& Impl() { return *FImpl; }
    const TImpl& Impl() const { return *FImpl; }

private:
    std::unique_ptr<TImpl> FImpl;
};
