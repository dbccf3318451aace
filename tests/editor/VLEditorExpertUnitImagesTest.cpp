// Palette icons by package: loaded at the first request, kept current as packages come and go.

#include "editor/VLEditorExpertUnitImages.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/components/VLExampleComponents.h"
#include "platform/framework/VLPins.h"
#include "platform/ide/IdeHost.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/GraphicsQt.h"
#include "support/TempFolder.h"

namespace {

class PaletteImages : public testing::Test {
protected:
    PaletteImages() {
        VLRegisterExampleComponents();
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
        Services = BorlandIDEServices<IOTAPackageServices>();
        Images = std::make_unique<TBLEComponentImages>([this](TObject* Sender) {
            ++Populations;
            static_cast<TBLEComponentImages*>(Sender)->AddPackage(Services.get(), "");
        });
    }

    // A 16 x 16 image of one colour, its bottom-left pixel AMask, saved as PNG.
    std::string Png(const std::string& AName, QRgb AColor, QRgb AMask) {
        QImage Image(16, 16, QImage::Format_ARGB32);
        Image.fill(AColor);
        Image.setPixel(0, 15, AMask);
        Image.setPixel(5, 5, AMask);
        const std::string Path = Folder.PathOf(AName + ".png");
        Image.save(QString::fromStdString(Path));
        return Path;
    }
    // The icon's pixel, or 0 when there is no icon.
    QRgb IconPixel(const std::string& AClass, int X, int Y) {
        TIcon Icon;
        if (!Images->GetSmallComponentIcon(AClass, &Icon)) return 0;
        return Icon.Impl().Image.pixel(X, Y);
    }

    TTempFolder Folder;
    std::unique_ptr<ide::Host> Host;
    IPtr<IOTAPackageServices> Services;
    int Populations = 0;
    std::unique_ptr<TBLEComponentImages> Images;
};

const QRgb Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255), Green = qRgb(0, 255, 0);

}  // namespace

TEST_F(PaletteImages, TheFirstRequestLoadsEveryPackageAndTheFirstModuleWins) {
    Host->InstallPackage({"/p/A.bpl", {"TVLScope"}, {{"TVLSCOPE16", Png("a", Red, Green)}}});
    Host->InstallPackage({"/p/B.bpl",
                          {"TVLGate"},
                          {{"TVLSCOPE16", Png("b", Blue, Green)}, {"TVLGATE16", Png("g", Blue, Green)}}});
    EXPECT_EQ(Populations, 0);

    // Any case finds it; the mask colour (the bottom-left pixel) is transparent everywhere.
    EXPECT_EQ(IconPixel("tvlscope", 3, 3), Red);
    EXPECT_EQ(qAlpha(IconPixel("TVLScope", 5, 5)), 0);
    EXPECT_EQ(IconPixel("TVLGate", 3, 3), Blue);
    EXPECT_EQ(IconPixel("TVLMixer", 3, 3), 0u);
    EXPECT_EQ(Populations, 1);
}

TEST_F(PaletteImages, AnIconLeavesOnlyWithThePackageThatEnteredIt) {
    Host->InstallPackage({"/p/A.bpl", {"TVLScope"}, {{"TVLSCOPE16", Png("a", Red, Green)}}});
    Host->InstallPackage({"/p/B.bpl", {"TVLScope", "TVLGate"}, {{"TVLGATE16", Png("g", Blue, Green)}}});
    ASSERT_EQ(IconPixel("TVLScope", 3, 3), Red);

    // B also named the scope, found in A's module: dropping B keeps A's icon.
    Images->RemovePackage(Services.get(), "b.bpl");
    EXPECT_EQ(IconPixel("TVLScope", 3, 3), Red);
    EXPECT_EQ(IconPixel("TVLGate", 3, 3), 0u);

    // Reloading one package by name brings back its own icons only.
    Images->AddPackage(Services.get(), "B.BPL");
    EXPECT_EQ(IconPixel("TVLGate", 3, 3), Blue);
    Images->RemovePackage(Services.get(), "A.bpl");
    EXPECT_EQ(IconPixel("TVLScope", 3, 3), 0u);
    EXPECT_EQ(Populations, 1);
}

TEST_F(PaletteImages, NestedClassesTakeTheirIconFromThePackageLoadedWhenFirstFound) {
    TClass Nested = nullptr;
    for (int I = 0; I < VLGetNestedComponentCount(); ++I)
        Nested = VLGetNestedComponent(I);
    ASSERT_NE(Nested, nullptr);
    const std::string Resource = UpperCase(Nested->GetName()) + "16";
    Host->InstallPackage({"/p/A.bpl", {}, {}});
    Host->InstallPackage({"/p/Icons.bpl", {}, {{Resource, Png("n", Green, Red)}}});
    EXPECT_EQ(IconPixel(Nested->GetName(), 3, 3), Green);
    // It went into the first package processed, so dropping that one drops it.
    Images->RemovePackage(Services.get(), "A.bpl");
    EXPECT_EQ(IconPixel(Nested->GetName(), 3, 3), 0u);
}
