/*
 * Checks how a drag component turns a bitmap into its drag image list: the size limits, the
 * transparent mask colour and the refusal of a null bitmap.
 */
#include <gtest/gtest.h>

#include "editor/VLEDragComponent.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ImgListQt.h"

namespace {

WPXBitmap Filled(int AWidth, int AHeight, TAlphaColor AColor) {
    WPXBitmap Bitmap(AWidth, AHeight);
    auto Graphics = WPXGraphics::FromImage(Bitmap);
    Graphics->Clear(AColor);
    return Bitmap;
}

TEST(DragComponent, DragImageIsScaledToAtMost255AndAtLeast1PixelASide) {
    // The longer side is brought down to 255 and the other follows in proportion, so 510x100 is
    // halved to 255x50. Smaller images are not enlarged. For 1000x1 the short side would come to
    // about 0.26, so it is held at 1.
    const struct {
        int W, H, ExpectedW, ExpectedH;
    } Cases[] = {{16, 16, 16, 16},     {510, 100, 255, 50}, {100, 510, 50, 255},
                 {300, 300, 255, 255}, {1000, 1, 255, 1},   {1, 1000, 1, 255}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.W) + "x" + std::to_string(C.H));
        TVLEDragComponent Drag(nullptr, nullptr, Filled(C.W, C.H, 0xFF00FF00));
        TImageList* Images = Drag.GetDragImages();
        ASSERT_NE(Images, nullptr);
        EXPECT_EQ(Images->GetWidth(), C.ExpectedW);
        EXPECT_EQ(Images->GetHeight(), C.ExpectedH);
        EXPECT_EQ(Images->GetCount(), 1);
        EXPECT_EQ(Images->GetDragImageIndex(), 0);
        EXPECT_EQ(Images->GetDragHotSpot(), (TPoint{0, 0}));
    }
}

TEST(DragComponent, BackgroundAndPixelsOfTheMaskColourAreTransparent) {
    WPXBitmap Icon = Filled(510, 100, 0x00000000);  // transparent but for two pixels
    Icon.SetPixel(0, 0, 0xFF010101);                // exactly the mask colour
    for (int Y = 0; Y < 100; ++Y)
        for (int X = 256; X < 510; ++X)
            Icon.SetPixel(X, Y, 0xFF0000FF);
    TVLEDragComponent Drag(nullptr, ClassOf<TComponent>(), Icon);
    EXPECT_EQ(Drag.FClass, ClassOf<TComponent>());
    // The image is 255x50, half the icon's size, so pixel (60, 25) comes from about (120, 50),
    // which is background, and (200, 25) from about (400, 50), inside the blue area that starts at
    // 256.
    const QImage& Image = Drag.GetDragImages()->Impl().Images[0];
    EXPECT_EQ(qAlpha(Image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(Image.pixel(60, 25)), 0);     // the background
    EXPECT_EQ(Image.pixel(200, 25), 0xFF0000FFu);  // the blue half, drawn at half size
}

TEST(DragComponent, NullBitmapIsRefused) {
    EXPECT_THROW(TVLEDragComponent(nullptr, nullptr, WPXBitmap()), Exception);
}

}  // namespace
