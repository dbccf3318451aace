/*
 * Checks text measuring against drawn ink and against fixed metrics. With the default metrics the
 * tests state only ranges and relations, since exact widths depend on the font; with the fixed
 * ones they state exact sizes.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "PictalTestSupport.h"
#include "platform/vcl/Graphics.h"

namespace {

const WPXFont CaptionFont("Microsoft Sans Serif", 8, FontStyleBold);
const WPXFont TextFont("Microsoft Sans Serif", 8);

TEST(PictalText, MeasuresTheSameTwiceWithoutPadding) {
    TWPXRecordingGraphics G;
    const TWPXSizeF First = G.MeasureString("Timer1", TextFont);
    EXPECT_EQ(G.MeasureString("Timer1", TextFont), First);
    EXPECT_GT(First.Width, 20);
    EXPECT_LT(First.Width, 40);  // no padding of a sixth of the em on each side
    EXPECT_GT(G.MeasureString("Timer1", CaptionFont).Width, First.Width);
    EXPECT_EQ(G.MeasureString("", TextFont).Width, 0);
}

TEST(PictalText, InkLiesInsideTheMeasuredBox) {
    const std::string Text = "Timer1 Out";
    WPXBitmap Bitmap = ClearedBitmap(120, 40, 0xFFFFFFFF);
    auto G = WPXGraphics::FromImage(Bitmap);
    G->SetSmoothingMode(SmoothingModeHighQuality);
    const TWPXSizeF Size = G->MeasureString(Text, TextFont);
    G->DrawString(Text, TextFont, WPXSolidBrush(0xFF000000), 10, 12);
    // The graphics is released before the bitmap is read, so that its painting is finished.
    G.reset();
    // The start values lie outside the bitmap, so the first ink pixel replaces all four. If
    // nothing is drawn, Right stays -1 and the assertion stops the test.
    int Left = 1000, Top = 1000, Right = -1, Bottom = -1;
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 120; ++X)
            if (IsInk(Bitmap, X, Y, 0xFFFFFFFF)) {
                Left = std::min(Left, X), Right = std::max(Right, X);
                Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
            }
    ASSERT_GE(Right, 0) << "nothing drawn";
    // The text starts at x 10; one pixel to its left is allowed for a smoothed edge.
    EXPECT_GE(Left, 9);
    EXPECT_GE(Top, 12);
    EXPECT_LE(Right, static_cast<int>(std::ceil(10 + Size.Width)));
    EXPECT_LE(Bottom, static_cast<int>(std::ceil(12 + Size.Height)));
}

TEST(PictalText, FixedMetricsCountCodePointsScaledBySize) {
    TTextMetricsScope Fixed(std::make_shared<TFixedTextMetrics>());
    struct TCase {
        WPXFont Font;
        std::string Text;
        TWPXSizeF Size;
    };
    // At 8 points a regular character is 6 wide and a bold one 7, with a height of 13. Other sizes
    // scale from that: 10 points give 7.5 and 16.25, and 16 pixels count as 12 points, giving 9
    // and 19.5.
    const TCase Cases[] = {
        {TextFont, "Timer1", {36, 13}},
        {CaptionFont, "Timer1", {42, 13}},
        {WPXFont("Tahoma", 10), "Ab", {15, 16.25f}},
        {TextFont, "\xC3\xA4\xE2\x82\xAC", {12, 13}},  // two code points, five bytes
        {WPXFont("Arial", 16, FontStyleRegular, UnitPixel), "x", {9, 19.5f}},
    };
    TWPXRecordingGraphics G;
    for (const TCase& C : Cases)
        EXPECT_EQ(G.MeasureString(C.Text, C.Font), C.Size) << C.Text;

    TBitmap Bitmap;
    // The canvas measures through the same fixed metrics, and its initial font gives the sizes of
    // the regular 8 point one.
    EXPECT_EQ(Bitmap.GetCanvas()->TextWidth("Timer1"), 36);
    EXPECT_EQ(Bitmap.GetCanvas()->TextHeight("Timer1"), 13);
}

}  // namespace
