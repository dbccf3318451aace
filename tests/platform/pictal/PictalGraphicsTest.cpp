/*
 * Checks drawing in two ways. A recording graphics hands back the calls made on it, with arguments
 * and transform, and needs no pixels. A bitmap's canvas is read pixel by pixel to show how the
 * helper's graphics and direct canvas calls paint over each other. Where both paint, the helper
 * sits in an inner block, so it is destroyed before the final pixels are read.
 */
#include <gtest/gtest.h>

#include "PictalTestSupport.h"
#include "platform/vcl/Graphics.h"

namespace {

TEST(PictalGraphics, RecordingKeepsCallsWithNormalisedArgumentsAndTheTransform) {
    TWPXRecordingGraphics G;
    const WPXPen Pen(0xFF000000, 1);
    const WPXSolidBrush Brush(0xFFFFFFFF);
    G.TranslateTransform(10, 20);
    G.ScaleTransform(2, 2);
    // The negative width is folded: left becomes 5 - 4 = 1 and the width 4, hence {1, 5, 4, 3}.
    // The arguments stay untransformed; the matrix is recorded beside them.
    G.Rectangle(Pen, Brush, 5, 5, -4, 3);
    G.DrawImage(WPXBitmap(4, 4), 76, 60, 0.3f);
    // The two transform calls are recorded as well, which puts the rectangle at index 2.
    ASSERT_EQ(G.GetCalls().size(), 4u);
    const TWPXGraphicsCall& Rect = G.GetCalls()[2];
    EXPECT_EQ(Rect.Op, TWPXGraphicsOp::Rectangle);
    EXPECT_EQ(Rect.Args, (std::vector<float>{1, 5, 4, 3}));
    EXPECT_TRUE(Rect.Pen == Pen);
    // The later scale applies to points first, so the offset stays 10, 20 and is not doubled.
    EXPECT_EQ(Rect.Transform, (TWPXMatrix{2, 0, 0, 2, 10, 20}));
    const TWPXGraphicsCall& Image = G.GetCalls()[3];
    EXPECT_EQ(Image.Op, TWPXGraphicsOp::DrawImage);
    EXPECT_EQ(Image.Args, (std::vector<float>{76, 60, 0.3f}));
}

TEST(PictalGraphics, InjectedFailureRaisesOnceAndDrawsNothing) {
    TWPXRecordingGraphics G;
    WPXGraphicsPath Path(FillModeAlternate);
    // The fault is armed by operation name and used up by the throw, so the second DrawPath is
    // recorded.
    G.GetFaults().ThrowOnNext("DrawPath");
    EXPECT_THROW(G.DrawPath(WPXPen(0xFF000000, 1), Path), Exception);
    EXPECT_TRUE(G.GetCalls().empty());
    G.DrawPath(WPXPen(0xFF000000, 1), Path);
    EXPECT_EQ(G.GetCalls().size(), 1u);
}

TEST(PictalGraphics, HelperOnACanvasSharesItsPaintingWithCanvasCalls) {
    TBitmap Bitmap;
    Bitmap.SetSize(10, 10);
    {
        TWPXGraphicsHelper Helper(Bitmap.GetCanvas());
        Helper.GetGraphics().Clear(0xFFFF0000);
        Helper.GetGraphics().TranslateTransform(4, 4);
        Bitmap.GetCanvas()->GetBrush().SetColor(clBlue);
        Bitmap.GetCanvas()->FillRect({0, 0, 2, 2});  // the graphics' transform is not the canvas's
        // Moved by 4, this covers pixels 8 and 9 in both directions, so (9, 9) turns green. Had
        // the canvas rectangle moved too, (5, 5) would be blue instead of red.
        Helper.GetGraphics().FillRectangle(WPXSolidBrush(0xFF00FF00), 4, 4, 2, 2);
    }
    EXPECT_EQ(Bitmap.GetCanvas()->GetPixel(5, 5), clRed);
    EXPECT_EQ(Bitmap.GetCanvas()->GetPixel(1, 1), clBlue);
    EXPECT_EQ(Bitmap.GetCanvas()->GetPixel(9, 9), RGB(0, 255, 0));
}

// A canvas call first paints what the graphics holds back; the smoothing chosen before it still
// holds for what the graphics draws after it.
TEST(PictalGraphics, SmoothingChosenBeforeACanvasCallHoldsAfterIt) {
    TBitmap Bitmap;
    Bitmap.SetSize(64, 256);  // tall enough to be painted in bands of rows
    {
        TWPXGraphicsHelper Helper(Bitmap.GetCanvas());
        WPXGraphics& G = Helper.GetGraphics();
        G.Clear(0xFFFFFFFF);
        G.SetSmoothingMode(SmoothingModeAntiAlias);
        // Reading a pixel is the canvas call that comes between choosing the smoothing and drawing
        // the path.
        EXPECT_EQ(Bitmap.GetCanvas()->GetPixel(0, 0), clWhite);
        WPXGraphicsPath Path(FillModeAlternate);
        Path.AddLine(0, 0, 64, 256);
        G.DrawPath(WPXPen(0xFF000000, 3), Path);
    }
    int Smoothed = 0;
    for (int Y = 0; Y < 256; ++Y)
        for (int X = 0; X < 64; ++X) {
            const TColor C = Bitmap.GetCanvas()->GetPixel(X, Y);
            // Only blended edge pixels are neither white nor black; without smoothing the count
            // would stay 0.
            Smoothed += C != clWhite && C != clBlack ? 1 : 0;
        }
    EXPECT_GT(Smoothed, 100);
}

TEST(PictalGraphics, GraphicsOnNothingDrawsNothingButStillMeasures) {
    TBitmap Empty;  // 0 x 0, as a bitmap kept for measuring
    TWPXGraphicsHelper Helper(Empty.GetCanvas());
    Helper.GetGraphics().FillRectangle(WPXSolidBrush(0xFF000000), 0, 0, 5, 5);
    EXPECT_GT(Helper.GetGraphics().MeasureString("Timer1", WPXFont("Tahoma", 8)).Width, 0);
    // There is no expectation here: the call only has to return without raising.
    WPXGraphics::FromImage(WPXBitmap())->Clear(0xFF000000);
}

}  // namespace
