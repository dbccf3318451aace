/*
 * Draws small scenes into bitmaps and checks single pixels, which pins down the geometry, blending
 * and transform rules of the graphics layer. Most tests clear a bitmap to a known colour, draw
 * through a WPXGraphics made from it, and then count or compare pixels that differ from that
 * background. The graphics object is always gone before the pixels are read, either as a temporary
 * that ends with its statement or through G.reset(). Expected coordinates are worked out by hand
 * from pen widths and transforms, so changing one number in a scene means working out the checks
 * again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PictalTestSupport.h"

namespace {

constexpr TAlphaColor White = 0xFFFFFFFF;
constexpr TAlphaColor Grey = 0xFF808080;

TEST(PictalDrawing, FilledRectangleCoversExactlyItsPixelsWithNegativeSizesTurnedRound) {
    struct TCase {
        float X, Y, W, H;
    };
    // All three describe the same area. With x = 7 and width -5 the rectangle spans 2 to 7, and
    // with y = 7 and height -4 it spans 3 to 7.
    for (const TCase& C : {TCase{2, 3, 5, 4}, TCase{7, 3, -5, 4}, TCase{2, 7, 5, -4}}) {
        WPXBitmap Bitmap(12, 12);
        WPXGraphics::FromImage(Bitmap)->FillRectangle(WPXSolidBrush(0xFF112233), C.X, C.Y, C.W, C.H);
        for (int Y = 0; Y < 12; ++Y)
            for (int X = 0; X < 12; ++X) {
                // The right and bottom edges are exclusive: 2 + 5 = 7, so column 6 is the last one
                // filled.
                const bool Inside = X >= 2 && X < 7 && Y >= 3 && Y < 7;
                EXPECT_EQ(Bitmap.GetPixel(X, Y), Inside ? 0xFF112233u : 0u) << X << "," << Y;
            }
    }
}

TEST(PictalDrawing, TranslateThenScaleMapsAPointToScaledPlusOffset) {
    WPXBitmap Bitmap = ClearedBitmap(40, 40, White);
    auto G = WPXGraphics::FromImage(Bitmap);
    // The later call applies to the point first: 1 * 2 + 10 = 12 and 1 * 2 + 20 = 22. In the
    // opposite order the corner would land at 22, 42.
    G->TranslateTransform(10, 20);
    G->ScaleTransform(2, 2);
    G->FillRectangle(WPXSolidBrush(0xFF000000), 1, 1, 2, 2);  // -> (12, 22) .. (16, 26)
    G.reset();
    EXPECT_TRUE(IsInk(Bitmap, 12, 22, White));
    EXPECT_TRUE(IsInk(Bitmap, 15, 25, White));
    EXPECT_FALSE(IsInk(Bitmap, 11, 22, White));
    EXPECT_FALSE(IsInk(Bitmap, 16, 26, White));
}

TEST(PictalDrawing, TransformSaverRestoresOnException) {
    TWPXRecordingGraphics G;
    G.TranslateTransform(3, 4);
    const TWPXMatrix Before = G.GetTransform();
    try {
        // The saver's destructor runs while the exception unwinds the block, so the old matrix is
        // back before the catch is entered.
        TWPXTransformSaver Saver(G);
        G.ScaleTransform(2, 2);
        throw Exception("boom");
    } catch (const Exception&) {
    }
    EXPECT_EQ(G.GetTransform(), Before);
}

TEST(PictalDrawing, ClearSetsEveryPixelWhateverTheTransform) {
    WPXBitmap Bitmap = ClearedBitmap(8, 8, White);
    auto G = WPXGraphics::FromImage(Bitmap);
    // A shift of 50 would push any ordinary fill out of this 8 by 8 image. Clear ignores it, and
    // it replaces the pixels instead of blending: the quarter-strength red is stored as it is, not
    // mixed with the white below.
    G->TranslateTransform(50, 50);
    G->Clear(0x40FF0000);
    G.reset();
    EXPECT_EQ(Bitmap.GetPixel(0, 0), 0x40FF0000u);
    EXPECT_EQ(Bitmap.GetPixel(7, 7), 0x40FF0000u);
}

// A grey dot on every world point whose coordinates are multiples of 16.
WPXTextureBrush GridBrush() {
    WPXBitmap Tile = ClearedBitmap(16, 16, White);
    Tile.SetPixel(0, 0, Grey);
    return WPXTextureBrush(Tile);
}

TEST(PictalDrawing, TextureBrushStaysAnchoredInWorldSpace) {
    struct TCase {
        float DX, DY, Scale;
        int DotX, DotY;  // device pixel of the world point (16, 16)
    };
    // The dot position is 16 * Scale plus the offset. For the last row that is 32 - 5 = 27 and 32
    // - 3 = 29.
    for (const TCase& C : {TCase{0, 0, 1, 16, 16}, TCase{-5, -3, 1, 11, 13}, TCase{-5, -3, 2, 27, 29}}) {
        WPXBitmap Bitmap = ClearedBitmap(64, 64, 0xFF000000);
        auto G = WPXGraphics::FromImage(Bitmap);
        G->TranslateTransform(C.DX, C.DY);
        G->ScaleTransform(C.Scale, C.Scale);
        G->FillRectangle(GridBrush(), 0, 0, 64, 64);
        G.reset();
        EXPECT_EQ(Bitmap.GetPixel(C.DotX, C.DotY), Grey) << C.DX << " " << C.Scale;
        // At scale 2 the dot covers two device pixels each way, so two pixels further on is the
        // first place that must be white again.
        EXPECT_EQ(Bitmap.GetPixel(C.DotX + 2, C.DotY + 2), White) << C.DX << " " << C.Scale;
        // The next dot is one tile away, and the tile grows with the scale: 27 + 32 = 59, still
        // inside the 64 pixels.
        EXPECT_EQ(Bitmap.GetPixel(C.DotX + static_cast<int>(16 * C.Scale), C.DotY), Grey);
    }
}

TEST(PictalDrawing, BitmapDrawnAtHalfOpacityBlendsHalfway) {
    const WPXBitmap Red = ClearedBitmap(4, 4, 0xFFFF0000);
    WPXBitmap OnWhite = ClearedBitmap(8, 8, White);
    // Half of full red over white leaves red at 255 and brings green and blue to about 128, or
    // 0x80. The tolerance of 2 allows for rounding.
    WPXGraphics::FromImage(OnWhite)->DrawImage(Red, 2, 2, 0.5f);
    EXPECT_TRUE(Near(OnWhite.GetPixel(3, 3), 0xFFFF8080, 2));
    EXPECT_EQ(OnWhite.GetPixel(1, 1), White);
    EXPECT_EQ(OnWhite.GetPixel(6, 6), White);

    WPXBitmap OnTransparent(8, 8);
    WPXGraphics::FromImage(OnTransparent)->DrawImage(Red, 0, 0, 0.5f);
    // On an empty background the opacity goes into alpha alone. Red stays at 0xFF because pixels
    // are read back unpremultiplied.
    EXPECT_TRUE(Near(OnTransparent.GetPixel(0, 0), 0x80FF0000, 2));
}

TEST(PictalDrawing, ImageIsDrawnAtItsOwnSizeBeforeTheTransform) {
    const WPXBitmap Red = ClearedBitmap(4, 4, 0xFFFF0000);
    WPXBitmap Bitmap = ClearedBitmap(16, 16, White);
    auto G = WPXGraphics::FromImage(Bitmap);
    G->ScaleTransform(2, 2);
    G->DrawImage(Red, 1, 1);
    G.reset();
    // The 4 by 4 image at 1, 1 covers 1 to 5 in world units, which scale 2 turns into 2 to 10.
    // Pixel 9 is therefore the last red one and 10 is white.
    EXPECT_EQ(Bitmap.GetPixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(Bitmap.GetPixel(9, 9), 0xFFFF0000u);
    EXPECT_EQ(Bitmap.GetPixel(10, 10), White);
}

TEST(PictalDrawing, CompoundPenDrawsItsBandsAndLeavesTheGaps) {
    WPXPen Pen(0xFF000000, 10);
    // The numbers are fractions of the pen width, taken in pairs that each mark an inked band.
    // With width 10 around y = 20, the gap from 0.3 to 0.6 covers y 19 to 22.
    Pen.SetCompoundArray({0, 0.3f, 0.6f, 1});
    WPXGraphicsPath Path(FillModeAlternate);
    Path.AddLine(10, 20, 90, 20);
    WPXBitmap Bitmap = ClearedBitmap(100, 40, White);
    WPXGraphics::FromImage(Bitmap)->DrawPath(Pen, Path);
    // Travelling right, band [0.6, 1] lies above the line (y 15..19) and [0, 0.3] below (22..25).
    for (int Y : {15, 16, 17, 18, 22, 23, 24})
        EXPECT_TRUE(IsInk(Bitmap, 50, Y, White)) << Y;
    for (int Y : {14, 19, 20, 21, 25})
        EXPECT_FALSE(IsInk(Bitmap, 50, Y, White)) << Y;

    // The same path with a plain pen inks the centre, so the hole above comes from the compound
    // array and not from the path.
    WPXBitmap Solid = ClearedBitmap(100, 40, White);
    WPXGraphics::FromImage(Solid)->DrawPath(WPXPen(0xFF000000, 10), Path);
    EXPECT_TRUE(IsInk(Solid, 50, 20, White));
}

TEST(PictalDrawing, CompoundArrayMustBeIncreasingPairsInRange) {
    WPXPen Pen(0xFF000000, 4);
    // This list both falls back and has an unpaired third value. The next two isolate one rule
    // each: a descending pair, and a value above 1.
    EXPECT_THROW(Pen.SetCompoundArray({0, 0.5f, 0.3f}), Exception);
    EXPECT_THROW(Pen.SetCompoundArray({0.6f, 0.3f}), Exception);
    EXPECT_THROW(Pen.SetCompoundArray({0, 1.5f}), Exception);
    EXPECT_NO_THROW(Pen.SetCompoundArray({0, 0.1f, 0.9f, 1}));
}

TEST(PictalDrawing, ArcSweepsClockwiseOnScreen) {
    WPXGraphicsPath Path(FillModeAlternate);
    Path.AddArc(10, 10, 60, 60, 0, 90);  // from 3 o'clock down to 6 o'clock
    WPXBitmap Bitmap = ClearedBitmap(80, 80, White);
    WPXGraphics::FromImage(Bitmap)->DrawPath(WPXPen(0xFF000000, 3), Path);
    // The circle has its centre at 40, 40 and radius 30, and 30 * cos 45 is about 21, which gives
    // 61, 61. The two points below lie on the same circle in neighbouring quadrants, where a sweep
    // in the wrong direction or from the wrong start would leave ink.
    EXPECT_TRUE(IsInk(Bitmap, 61, 61, White));  // 45 degrees clockwise from +X
    EXPECT_FALSE(IsInk(Bitmap, 61, 18, White));
    EXPECT_FALSE(IsInk(Bitmap, 18, 61, White));
}

TEST(PictalDrawing, PolygonFillsWithTheAlternateRule) {
    // A five-pointed star drawn in one stroke: its centre is covered twice, so it stays empty.
    const std::vector<TPoint> Star = {{50, 5}, {76, 85}, {8, 35}, {92, 35}, {24, 85}};
    WPXBitmap Bitmap = ClearedBitmap(100, 100, White);
    WPXGraphics::FromImage(Bitmap)->Polygon(WPXPen(), WPXSolidBrush(0xFF000000), Star);
    EXPECT_FALSE(IsInk(Bitmap, 50, 50, White));
    EXPECT_TRUE(IsInk(Bitmap, 50, 20, White));
}

TEST(PictalDrawing, VerticalGradientRunsFromTopToBottom) {
    WPXBitmap Bitmap(4, 32);
    WPXGraphics::FromImage(Bitmap)->FillRectangle(
        WPXLinearGradientBrush({0, 0, 4, 16}, 0xFF000000, 0xFFFFFFFF, 90), 0, 0, 4, 16);
    // The blend follows the row: row 1 has its centre at 1.5 / 16, about 24 of 255, and row 14 at
    // 14.5 / 16, about 231. Row 20 lies below the filled area and stays transparent.
    EXPECT_LT(Channel(Bitmap.GetPixel(1, 1), 0), 40);
    EXPECT_GT(Channel(Bitmap.GetPixel(1, 14), 0), 215);
    EXPECT_EQ(Bitmap.GetPixel(1, 20), 0u);
}

TEST(PictalDrawing, CombinedRectangleFillsThenOutlines) {
    WPXBitmap Bitmap = ClearedBitmap(20, 20, White);
    WPXGraphics::FromImage(Bitmap)->Rectangle(WPXPen(0xFF0000FF, 2), WPXSolidBrush(0xFFFF0000), 4, 4, 10, 10);
    EXPECT_EQ(Bitmap.GetPixel(9, 9), 0xFFFF0000u);
    // The 2-pixel outline is centred on x = 4 and covers columns 3 and 4. Column 4 belongs to the
    // fill as well, so blue here proves that the outline is painted last.
    EXPECT_EQ(Bitmap.GetPixel(4, 9), 0xFF0000FFu);
    EXPECT_EQ(Bitmap.GetPixel(1, 1), White);
}

// Calls outside the image are skipped; these only reach into it by the pen, the transform or
// the tail of a text, and must still be drawn.
TEST(PictalDrawing, MarksReachingInFromOutsideTheImageAreDrawn) {
    // Runs one scene on a fresh white image and returns how many pixels it changed, so callers
    // need only tell zero from non-zero.
    const auto Draw = [](const std::function<void(WPXGraphics&)>& ADraw) {
        WPXBitmap Bitmap = ClearedBitmap(20, 20, White);
        auto G = WPXGraphics::FromImage(Bitmap);
        ADraw(*G);
        G.reset();
        int Ink = 0;
        for (int Y = 0; Y < 20; ++Y)
            for (int X = 0; X < 20; ++X)
                Ink += IsInk(Bitmap, X, Y, White) ? 1 : 0;
        return Ink;
    };
    const WPXFont Font("Arial", 20);
    const WPXSolidBrush Black(0xFF000000);
    EXPECT_GT(Draw([](WPXGraphics& G) {
                  WPXGraphicsPath Path(FillModeAlternate);
                  // The pen reaches 5 pixels to each side of y = -3, so the stroke spans -8 to 2
                  // and touches rows 0 and 1.
                  Path.AddLine(-10.0f, -3, 30.0f, -3);  // the line lies above, a 10-pixel pen reaches in
                  G.DrawPath(WPXPen(0xFF000000, 10), Path);
              }),
              0);
    EXPECT_GT(Draw([](WPXGraphics& G) {
                  G.TranslateTransform(-100, -100);
                  G.ScaleTransform(2, 2);
                  G.FillRectangle(WPXSolidBrush(0xFF000000), 48, 48, 4, 4);  // to (-4, -4) .. (4, 4)
              }),
              0);
    EXPECT_GT(Draw([&](WPXGraphics& G) { G.DrawString("WWWWWWWW", Font, Black, -60, 0); }), 0);
    // The counterpart: text starting right of the 20-pixel image and a rectangle ending at x = -2
    // must leave no ink at all.
    EXPECT_EQ(Draw([&](WPXGraphics& G) {
                  G.DrawString("WWWWWWWW", Font, Black, 25, 0);
                  G.FillRectangle(Black, -10, 0, 8, 8);
              }),
              0);
}

// A tall image is painted in bands of rows, and the parts of a long stroke far from the image are
// left out. Straight strokes of a 2-pixel pen on whole coordinates cover whole pixels, so the
// expected picture is known exactly: every band shows the same stroke, nothing is lost where a
// stroke leaves the image and comes back, and a dash pattern keeps its phase from the path's start.
TEST(PictalDrawing, LongStrokesPaintTheirPixelsInEveryBandOfATallImage) {
    struct TCase {
        const char* Name;
        std::vector<TPoint> Points;  // a polyline
        bool Dashed;
        // Tells for each pixel whether it must be black. The whole image is compared with it, so
        // stray ink fails just as missing ink does.
        std::function<bool(int X, int Y)> Ink;
    };
    const std::vector<TCase> Cases = {
        {"across the width",
         {{-5000, 100}, {5000, 100}},
         false,
         [](int, int Y) { return Y == 99 || Y == 100; }},
        {"down every band", {{50, -5000}, {50, 5000}}, false, [](int X, int) { return X == 49 || X == 50; }},
        {"out and back",
         {{20, -4000}, {20, 3000}, {3000, 3000}, {3000, 200}, {-4000, 200}},
         false,
         [](int X, int Y) { return X == 19 || X == 20 || Y == 199 || Y == 200; }},
        // Dashes of 6 pixels and gaps of 2 from the start, 403 pixels before the corner far left.
        {"dashed from far away",
         {{-3001, 703}, {-3001, 300}, {5000, 300}},
         true,
         [](int X, int Y) { return (Y == 299 || Y == 300) && (X + 3001 + 403) % 8 < 6; }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WPXBitmap Bitmap = ClearedBitmap(200, 400, White);
        WPXGraphicsPath Path(FillModeAlternate);
        // Each segment starts where the one before ended, which keeps the path a single connected
        // figure and lets the dash pattern run on round the corners.
        for (size_t I = 1; I < Case.Points.size(); ++I)
            Path.AddLine(static_cast<float>(Case.Points[I - 1].X), static_cast<float>(Case.Points[I - 1].Y),
                         static_cast<float>(Case.Points[I].X), static_cast<float>(Case.Points[I].Y));
        WPXPen Pen(0xFF000000, 2);
        // The dash is three pen widths long and the gap one, hence 6 and 2 pixels here. At X = 0
        // the stroke has run 3404 pixels, and 3404 % 8 = 4 falls within a dash; X = 2 gives 6, the
        // start of a gap.
        if (Case.Dashed) Pen.SetDashStyle(DashStyleDash);
        WPXGraphics::FromImage(Bitmap)->DrawPath(Pen, Path);
        // Counts every wrong pixel but reports just the first three, so a misplaced stroke doesn't
        // flood the output with thousands of failures.
        int Wrong = 0;
        for (int Y = 0; Y < 400; ++Y)
            for (int X = 0; X < 200; ++X)
                if ((Bitmap.GetPixel(X, Y) == 0xFF000000u) != Case.Ink(X, Y) && ++Wrong <= 3)
                    ADD_FAILURE() << "pixel " << X << ", " << Y << " is " << std::hex
                                  << Bitmap.GetPixel(X, Y);
        EXPECT_EQ(Wrong, 0);
    }
}

}  // namespace
