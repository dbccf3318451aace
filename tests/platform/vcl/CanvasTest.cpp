/*
 * Checks drawing, text, fonts and bitmaps, mostly by drawing on small white bitmaps and reading
 * the pixels back. One helper makes the bitmap and another finds the bounds of whatever is not
 * white. Those bounds are inclusive, while rectangles passed to the canvas leave out their right
 * and bottom edges, so expected values differ by one. Font sizes rest on 96 pixels per inch, and
 * the font substitution test needs Liberation Sans to be installed.
 */
#include <algorithm>

#include <QFontInfo>

#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/GraphicsQt.h"
#include "platform/vcl/Win32.h"

namespace {

// Paints the whole area because InkBounds counts every pixel that is not white. The brush stays
// white afterwards, so a test that fills with another colour sets it first.
std::unique_ptr<TBitmap> WhiteBitmap(int AWidth, int AHeight) {
    auto Result = std::make_unique<TBitmap>();
    Result->SetSize(AWidth, AHeight);
    Result->GetCanvas()->GetBrush().SetColor(clWhite);
    Result->GetCanvas()->FillRect({0, 0, AWidth, AHeight});
    return Result;
}

// Bounds of the pixels that are not white: (Left, Top, Right, Bottom) inclusive, Right -1 for none.
TRect InkBounds(TCanvas& ACanvas, int AWidth, int AHeight) {
    // The sides start inverted, so the first inked pixel sets all four through min and max.
    TRect R{AWidth, AHeight, -1, -1};
    for (int Y = 0; Y < AHeight; ++Y)
        for (int X = 0; X < AWidth; ++X)
            if (ACanvas.GetPixel(X, Y) != clWhite) {
                R.Left = std::min(R.Left, X), R.Right = std::max(R.Right, X);
                R.Top = std::min(R.Top, Y), R.Bottom = std::max(R.Bottom, Y);
            }
    return R;
}

TEST(Canvas, FillRectLeavesOutRightAndBottom) {
    auto Bitmap = WhiteBitmap(10, 10);
    TCanvas& C = *Bitmap->GetCanvas();
    C.GetBrush().SetColor(clBlue);
    C.FillRect({2, 3, 6, 8});
    EXPECT_EQ(InkBounds(C, 10, 10), (TRect{2, 3, 5, 7}));
    EXPECT_EQ(C.GetPixel(2, 3), clBlue);
}

TEST(Canvas, LineToLeavesOutTheEndPixel) {
    struct TCase {
        TPoint From, To;
        TRect Ink;
    };
    // The lines go right, down, left and over a single pixel. The start is drawn and the end is
    // not, so going left from 6 to 0 inks 1 to 6.
    for (const TCase& L : {TCase{{0, 6}, {6, 6}, {0, 6, 5, 6}}, TCase{{6, 0}, {6, 6}, {6, 0, 6, 5}},
                           TCase{{6, 6}, {0, 6}, {1, 6, 6, 6}}, TCase{{3, 3}, {4, 3}, {3, 3, 3, 3}}}) {
        auto Bitmap = WhiteBitmap(10, 10);
        TCanvas& C = *Bitmap->GetCanvas();
        C.MoveTo(L.From.X, L.From.Y);
        C.LineTo(L.To.X, L.To.Y);
        EXPECT_EQ(InkBounds(C, 10, 10), L.Ink) << L.To.X << "," << L.To.Y;
        // The pen still moves to the undrawn end, so a following line starts there and fills that
        // pixel.
        EXPECT_EQ(C.GetPenPos(), L.To);
    }
}

TEST(Canvas, TextInkLiesInsideItsMeasuredBox) {
    auto Bitmap = WhiteBitmap(100, 30);
    TCanvas& C = *Bitmap->GetCanvas();
    C.GetBrush().SetStyle(bsClear);
    C.TextOut(5, 8, "Timer1");
    const TRect Ink = InkBounds(C, 100, 30);
    // With no ink the bounds would be (100, 30, -1, -1) and would pass all the checks below, so
    // ink is required first.
    ASSERT_GE(Ink.Right, 0);
    EXPECT_GE(Ink.Left, 5);
    EXPECT_GE(Ink.Top, 8);
    EXPECT_LT(Ink.Right, 5 + C.TextWidth("Timer1"));
    EXPECT_LT(Ink.Bottom, 8 + C.TextHeight("Timer1"));
}

TEST(Canvas, RulerFontReadsUpwardsFromItsCorner) {
    auto Bitmap = WhiteBitmap(30, 100);
    TCanvas& C = *Bitmap->GetCanvas();
    // Seven points at 96 pixels per inch are 9.33 pixels, rounded to 9; the minus sign asks for
    // character height instead of cell height. Angles are in tenths of a degree, so 900 is a
    // quarter turn.
    C.GetFont().SetHandle(CreateFont(-MulDiv(7, GetDeviceCaps(C.GetHandle(), LOGPIXELSY), 72), 0, 900, 900,
                                     FW_MEDIUM, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"));
    EXPECT_EQ(C.GetFont().GetHeight(), -9);
    EXPECT_EQ(C.GetFont().GetOrientation(), 900);
    // FW_MEDIUM is lighter than bold, so no style flag is set.
    EXPECT_EQ(C.GetFont().GetStyle(), 0);
    C.GetBrush().SetStyle(bsClear);
    C.TextOut(5, 80, "120");
    const TRect Ink = InkBounds(C, 30, 100);
    ASSERT_GE(Ink.Right, 0);
    // Rotated about (5, 80): the text runs up from y 80, its height lies to the right of x 5.
    EXPECT_GE(Ink.Left, 5);
    EXPECT_LE(Ink.Right, 5 + C.TextHeight("120"));
    EXPECT_LE(Ink.Bottom, 80);
    EXPECT_GE(Ink.Top, 80 - C.TextWidth("120"));
    // Being taller than wide shows that the text really was turned.
    EXPECT_GT(Ink.Bottom - Ink.Top, Ink.Right - Ink.Left);
}

TEST(Canvas, FontSizeAndHeightAt96Dpi) {
    TFont Font;
    EXPECT_EQ(Font.GetSize(), 8);
    // 8 * 96 / 72 is 10.67, rounded to 11. Back again, 11 * 72 / 96 is 8.25, which GetSize reports
    // as 8 while the text font below keeps the fraction.
    EXPECT_EQ(Font.GetHeight(), -11);
    Font.SetHeight(-11);
    EXPECT_EQ(Font.GetSize(), 8);
    Font.SetStyle(fsBold);
    EXPECT_EQ(Font.GetHandle()->Weight, FW_BOLD);
    EXPECT_EQ(Font.GetTextFont().SizePoints, 8.25f);
}

TEST(Canvas, BitmapResizeKeepsPixelsAnd32BitStartsTransparent) {
    auto Bitmap = WhiteBitmap(4, 4);
    Bitmap->GetCanvas()->SetPixel(1, 1, clRed);
    Bitmap->SetSize(8, 6);
    EXPECT_EQ(Bitmap->GetCanvas()->GetPixel(1, 1), clRed);
    // This pixel lies outside the old 4 by 4 area; the part gained by growing is black.
    EXPECT_EQ(Bitmap->GetCanvas()->GetPixel(6, 5), clBlack);

    TBitmap Alpha;
    Alpha.SetPixelFormat(pf32bit);
    Alpha.SetSize(4, 4);
    TBitmap Target;
    Target.SetSize(4, 4);
    Target.GetCanvas()->GetBrush().SetColor(clWhite);
    Target.GetCanvas()->FillRect({0, 0, 4, 4});
    // Nothing was painted on Alpha, so the white below survives only if its pixels start out
    // transparent.
    Target.GetCanvas()->Draw(0, 0, &Alpha);
    EXPECT_EQ(Target.GetCanvas()->GetPixel(2, 2), clWhite);
}

TEST(Canvas, WindowsSansFontsBecomeTheInstalledLiberationSans) {
    for (const char* Name : {"Microsoft Sans Serif", "tahoma", "Arial"}) {
        const QFont Font = MakeQFont(TTextFont{Name, 8, false, false});
        EXPECT_EQ(QFontInfo(Font).family(), "Liberation Sans") << Name;
    }
    // A family outside the substitution passes through unchanged.
    EXPECT_EQ(SubstituteFontFamily("Courier New"), "Courier New");
}

TEST(Canvas, BitmapsAndScreenHave96PixelsPerInch) {
    TBitmap Bitmap;
    EXPECT_EQ(GetDeviceCaps(Bitmap.GetCanvas()->GetHandle(), LOGPIXELSX), 96);
    // A null device handle is accepted and answers with the same resolution as a bitmap.
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 96);
}

}  // namespace
