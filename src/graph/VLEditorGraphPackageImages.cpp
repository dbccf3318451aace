/*
 * Finds a class's icon by going from its name to an index entry and on to the image list of the
 * entry's package. Entries point to their package without owning it, so a package that is
 * destroyed takes its own entries out of the index, and clearing the package list empties the
 * index that way.
 */
#include "graph/VLEditorGraphPackageImages.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"

TBLEBasicPackageComponentImages::TBLEBasicPackageComponentImages() {
    // The string list heeds its duplicates setting only while it is sorted.
    FComponentNames.SetSorted(true);
    FComponentNames.SetDuplicates(dupIgnore);
}

TBLEBasicPackageComponentImages::~TBLEBasicPackageComponentImages() {
    // The packages go first because their destructors use FComponentNames, which as the later
    // member would be destroyed before FPackageList. The loop then frees entries that are still
    // left.
    FPackageList.Clear();
    for (int I = 0; I < FComponentNames.GetCount(); ++I)
        delete FComponentNames.GetObject(I);
    FComponentNames.Clear();
}

void TBLEBasicPackageComponentImages::Clear() {
    FPackageList.Clear();
}

void TBLEBasicPackageComponentImages::DeleteComponent(const std::string& AComponentName) {
    const int Index = FComponentNames.IndexOf(AComponentName);
    if (Index < 0) return;
    delete FComponentNames.GetObject(Index);
    FComponentNames.Delete(Index);
}

bool TBLEBasicPackageComponentImages::GetSmallComponentIcon(const std::string& AComponentName, TIcon* AIcon) {
    const int Index = FComponentNames.IndexOf(AComponentName);
    if (Index < 0 || AIcon == nullptr) return false;
    auto* Entry = static_cast<TBLEPackageComponent*>(FComponentNames.GetObject(Index));
    try {
        return Entry->FPackage->FImages->GetIcon(Entry->FIndex, *AIcon);
    } catch (...) {
        return false;
    }
}

TBLEPackageComponents::TBLEPackageComponents(TBLEBasicPackageComponentImages* AOwner,
                                             const std::string& AModuleName)
    : FOwner(AOwner), FModuleName(AModuleName), FImages(std::make_unique<TImageList>(nullptr)) {
    FImages->SetSize(16, 16);
}

TBLEPackageComponents::~TBLEPackageComponents() {
    for (int I = 0; I < FComponentNames.GetCount(); ++I) {
        // No exception may leave a destructor; a name that fails is passed over and the next one
        // is still handled.
        try {
            const std::string& Name = FComponentNames.GetString(I);
            const int Index = FOwner->FComponentNames.IndexOf(Name);
            if (Index >= 0 &&
                static_cast<TBLEPackageComponent*>(FOwner->FComponentNames.GetObject(Index))->FPackage ==
                    this)
                FOwner->DeleteComponent(Name);
        } catch (...) {
        }
    }
}
