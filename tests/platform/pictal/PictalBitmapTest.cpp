/*
 * Checks the bitmap type from its pixels outward: exact storage of colours with alpha, sharing
 * between copies, loading from resources and icons, colour conversion, and saving as PNG. Pixels
 * are compared as alpha, red, green and blue from the high byte down, while the VCL colours they
 * are converted from keep red in the low byte. The save tests use real files in the temporary
 * folder and remove them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "PictalTestSupport.h"
#include "platform/vcl/Graphics.h"

namespace {

TEST(PictalBitmap, StartsTransparentAndKeepsPixelsExactly) {
    WPXBitmap Bitmap(3, 2);
    EXPECT_EQ(Bitmap.GetWidth(), 3);
    EXPECT_EQ(Bitmap.GetHeight(), 2);
    // A pixel that was never set reads as zero, which is fully transparent.
    EXPECT_EQ(Bitmap.GetPixel(2, 1), 0u);
    Bitmap.SetPixel(2, 1, 0x80FF0000);  // half-transparent red survives unpremultiplied
    EXPECT_EQ(Bitmap.GetPixel(2, 1), 0x80FF0000u);
    // With a width of 3 the valid columns are 0 to 2, so 3 is the first one outside.
    EXPECT_THROW(Bitmap.GetPixel(3, 0), EArgumentOutOfRangeException);
    EXPECT_THROW(Bitmap.SetPixel(0, -1, 0), EArgumentOutOfRangeException);
    EXPECT_FALSE(WPXBitmap());
    // A zero width gives no picture even though the height is positive.
    EXPECT_FALSE(WPXBitmap(0, 5));
}

TEST(PictalBitmap, CopiesShareOnePicture) {
    WPXBitmap A(2, 2);
    WPXBitmap B = A;
    // Written through the copy and read back through the first bitmap, so changing one copy
    // changes both.
    B.SetPixel(0, 0, 0xFF00FF00);
    EXPECT_EQ(A.GetPixel(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(A == B);
    EXPECT_FALSE(A == WPXBitmap(2, 2));
}

TEST(PictalBitmap, ButtonImagesComeFromTheResources) {
    struct TCase {
        const char* Name;
        int Size;
    };
    for (const TCase& C : {TCase{"AUTOSIZE_PINLIST_BUTTON", 16}, TCase{"SETTINGS_BUTTON", 16},
                           TCase{"DROP_DOWN_BUTTON", 10}}) {
        const WPXBitmap Bitmap = WPXBitmap::FromPNGResource(C.Name);
        ASSERT_TRUE(Bitmap) << C.Name;
        EXPECT_EQ(Bitmap.GetWidth(), C.Size) << C.Name;
        EXPECT_EQ(Bitmap.GetHeight(), C.Size) << C.Name;
        // The top byte is the alpha. Requiring both kinds catches an image decoded to nothing as
        // well as one that lost its transparency. Partly transparent pixels fall into neither
        // count.
        int Opaque = 0, Clear = 0;
        for (int Y = 0; Y < C.Size; ++Y)
            for (int X = 0; X < C.Size; ++X) {
                const TAlphaColor P = Bitmap.GetPixel(X, Y);
                Opaque += (P >> 24) == 0xFF;
                Clear += (P >> 24) == 0;
            }
        EXPECT_GT(Opaque, 0) << C.Name;
        EXPECT_GT(Clear, 0) << C.Name;
    }
    EXPECT_THROW(WPXBitmap::FromPNGResource("NO_SUCH_BUTTON"), Exception);
}

TEST(PictalBitmap, FromIconTakesTheIconsPixels) {
    TIcon Empty;
    EXPECT_FALSE(WPXBitmap::FromIcon(Empty));

    TBitmap Source;
    Source.SetPixelFormat(pf32bit);
    Source.SetSize(16, 16);
    // clRed has its red in the low byte, and the expected 0xFFFF0000 has it below an opaque alpha.
    // The pixel at (0, 0) is never drawn and must come out transparent.
    Source.GetCanvas()->SetPixel(3, 4, clRed);
    TIcon Icon;
    Icon.Assign(Source);
    const WPXBitmap Bitmap = WPXBitmap::FromIcon(Icon);
    ASSERT_TRUE(Bitmap);
    EXPECT_EQ(Bitmap.GetWidth(), 16);
    EXPECT_EQ(Bitmap.GetPixel(3, 4), 0xFFFF0000u);
    EXPECT_EQ(Bitmap.GetPixel(0, 0), 0u);
}

TEST(PictalBitmap, ColourConversions) {
    EXPECT_EQ(MakeColor(clRed), 0xFFFF0000u);
    // RGB(1, 2, 3) is stored as 0x030201, so the conversion has to swap red and blue as well as
    // add the alpha.
    EXPECT_EQ(MakeColor(RGB(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(MakeColor(clBtnFace), 0xFFF0F0F0u);
    EXPECT_EQ(MakeColor(clBtnShadow), 0xFFA0A0A0u);
    // The way back drops the alpha of 0x80, as a VCL colour has no room for it.
    EXPECT_EQ(GPGetColor(0x80102030), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(WithAlpha(0xFF102030, 0x8C), 0x8C102030u);
}

}  // namespace

TEST(PictalBitmap, SavesAsAPNGFile) {
    WPXBitmap Bitmap(3, 2);
    Bitmap.SetPixel(1, 1, 0xFF102030);
    const std::string Name = ::testing::TempDir() + "pictal-save.png";
    Bitmap.SaveToPNGFile(Name);
    std::ifstream File(Name, std::ios::binary);
    // Zeroed so that a missing or short file compares as different. The first byte of a PNG file
    // is not a letter, so the check starts at the second.
    char Signature[8] = {};
    File.read(Signature, 8);
    EXPECT_EQ(std::string(Signature + 1, 3), "PNG");
    std::remove(Name.c_str());
    EXPECT_THROW(Bitmap.SaveToPNGFile("/nonexistent-dir/x.png"), EInOutError);
}

TEST(PictalBitmap, AFailedSaveSaysWhyAndLeavesTheFileAsItWas) {
    const std::string Name = ::testing::TempDir() + "pictal-failed-save.png";
    // A missing file gives an empty string, the same as an empty one, so absence is tested
    // separately below.
    const auto Contents = [&] {
        std::ifstream File(Name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(File), {});
    };
    // Turns the outcome into text, so that a save that wrongly succeeds shows up as "saved" in a
    // comparison.
    const auto Message = [](const WPXBitmap& ABitmap, const std::string& AFileName) -> std::string {
        try {
            ABitmap.SaveToPNGFile(AFileName);
        } catch (const EInOutError& E) {
            return E.what();
        }
        return "saved";
    };
    // A file left by an earlier run would defeat the check that a failed save creates none.
    std::remove(Name.c_str());
    // Wider than the PNG format's reader limit: the encoder refuses it after the file was begun.
    const WPXBitmap TooWide(1000001, 1);
    ASSERT_TRUE(TooWide);
    EXPECT_EQ(Message(TooWide, Name).rfind("Cannot write " + Name + ": ", 0), 0u);
    EXPECT_FALSE(std::ifstream(Name).good()) << "an empty file was left";
    { std::ofstream(Name, std::ios::binary) << "old"; }
    // The same failure with a file already there: its contents must survive.
    EXPECT_NE(Message(TooWide, Name), "saved");
    EXPECT_EQ(Contents(), "old");
    EXPECT_EQ(Message(WPXBitmap(), Name), "Cannot write " + Name + ": there is no picture");
    EXPECT_EQ(Contents(), "old");
    std::remove(Name.c_str());
    const std::string Missing = Message(WPXBitmap(1, 1), "/nonexistent-dir/x.png");
    EXPECT_EQ(Missing.rfind("Cannot write /nonexistent-dir/x.png: ", 0), 0u) << Missing;
    // The reason after the prefix depends on the system, so only its presence is checked.
    EXPECT_GT(Missing.size(), std::string("Cannot write /nonexistent-dir/x.png: ").size());
}
