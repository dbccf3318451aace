/*
 * Builds and trims the icon cache one package at a time. AddPackage walks the IDE's package list,
 * makes an entry for each wanted package and, for each class name, runs
 * LoadComponentBitmapCallback over the resource modules until one has the bitmap. The callback
 * puts the image in the package's own image list and ties the class name to that list and index in
 * the shared FComponentNames, where later searches look. Package names are compared in upper case
 * throughout.
 */
#include "editor/VLEditorExpertUnitImages.h"

#include <memory>

#include "platform/framework/VLPins.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TypeInfo.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"

bool TBLEComponentImages::GetSmallComponentIcon(const std::string& AComponentName, TIcon* AIcon) {
    if (!FPopulated) {
        // Set before the callback runs, so an icon request made from inside it does not start a
        // second fill, and a callback that throws is not called again.
        FPopulated = true;
        if (FPopulatePackages) FPopulatePackages(this);
    }
    return TBLEBasicPackageComponentImages::GetSmallComponentIcon(AComponentName, AIcon);
}

bool LoadComponentBitmapCallback(HINSTANCE AInstance, TBLEComponentLoadingHelper& AHelper) {
    if (!FindBitmapResource(AInstance, AHelper.ResourceName)) return true;
    try {
        LoadBitmapResource(AInstance, AHelper.ResourceName, *AHelper.Bitmap);
        // The bottom-left pixel gives the transparent colour. It must be read before the resize:
        // in a 24 x 24 bitmap it is pixel (0, 23), which the cut to 16 x 16 removes.
        const TColor Mask = AHelper.Bitmap->GetCanvas()->GetPixel(0, AHelper.Bitmap->GetHeight() - 1);
        // Icons are 16 x 16: a larger bitmap gives its top-left corner.
        AHelper.Bitmap->SetSize(16, 16);
        TImageList& Images = *AHelper.Package->FImages;
        Images.AddMasked(AHelper.Bitmap, Mask);
        AHelper.Package->FComponentNames.Add(AHelper.ComponentName);
        auto Entry = std::make_unique<TBLEPackageComponent>(AHelper.Package, Images.GetCount() - 1);
        const int Index = AHelper.ComponentNames->AddObject(AHelper.ComponentName, Entry.get());
        // The list takes over the entry only if it really stored it; if the name keeps another
        // object, the unique_ptr frees the new one.
        if (AHelper.ComponentNames->GetObject(Index) == Entry.get()) Entry.release();
        if (AHelper.NestedComponents)
            AHelper.NestedComponents->erase(AHelper.NestedComponents->begin() + AHelper.NestedIndex);
    } catch (...) {
    }
    return false;
}

void TBLEComponentImages::AddPackage(IOTAPackageServices* APackageServices,
                                     const std::string& AModuleFileName) {
    const std::string Name = UpperCase(AModuleFileName);
    try {
        TBitmap Bitmap;
        std::vector<std::string> Nested;
        for (int I = 0; I < VLGetNestedComponentCount(); ++I)
            if (TClass C = VLGetNestedComponent(I)) Nested.push_back(C->GetName());
        if (Name.empty()) Clear();
        const int32_t Count = APackageServices->GetPackageCount();
        for (int32_t I = 0; I < Count; ++I) {
            const std::string PackageName =
                UpperCase(ExtractFileName(APackageServices->GetPackageFileName(I)));
            if (!Name.empty() && Name != PackageName) continue;
            // Loading a named package again replaces its earlier entry.
            if (!Name.empty()) RemovePackage(APackageServices, PackageName);
            auto* Package = new TBLEPackageComponents(this, PackageName);
            FPackageList.Add(Package);
            // By value: a found nested name leaves the list it came from.
            auto Load = [&](std::string AComponent, std::vector<std::string>* ANested, int ANestedIndex) {
                TBLEComponentLoadingHelper Helper{
                    &Bitmap,     UpperCase(AComponent) + "16", AComponent, Package, &FComponentNames, ANested,
                    ANestedIndex};
                EnumResourceModules([&](HINSTANCE H) { return LoadComponentBitmapCallback(H, Helper); });
            };
            const int32_t Components = APackageServices->GetComponentCount(I);
            for (int32_t J = 0; J < Components; ++J) {
                try {
                    const std::string Component = APackageServices->GetComponentName(I, J);
                    // Classes that already have an icon in this package are skipped. The null list
                    // and -1 tell the callback that there is no nested name to erase.
                    if (Package->FComponentNames.IndexOf(Component) < 0) Load(Component, nullptr, -1);
                } catch (...) {
                }
            }
            // Runs downwards because a hit erases element K: with three names, erasing index 2
            // leaves 0 and 1 in place.
            for (int K = static_cast<int>(Nested.size()) - 1; K >= 0; --K) {
                if (FComponentNames.IndexOf(Nested[static_cast<size_t>(K)]) >= 0) continue;
                try {
                    Load(Nested[static_cast<size_t>(K)], &Nested, K);
                } catch (...) {
                }
            }
            if (!Name.empty()) break;
        }
    } catch (...) {
    }
}

void TBLEComponentImages::RemovePackage(IOTAPackageServices* /*APackageServices*/,
                                        const std::string& AModuleFileName) {
    const std::string Name = UpperCase(AModuleFileName);
    for (int32_t I = 0; I < FPackageList.GetCount(); ++I)
        if (FPackageList.GetItem(I)->FModuleName == Name) {
            FPackageList.Delete(I);
            return;
        }
}
