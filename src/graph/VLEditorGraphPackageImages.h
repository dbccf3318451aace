#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graph/VLEditorComponentImages.h"
#include "platform/rtl/ObjectList.h"
#include "platform/rtl/StringList.h"

class TImageList;
class TBLEPackageComponents;

// An index entry: which package's image list holds a class's icon, and where.
class TBLEPackageComponent : public TObject {
public:
    TBLEPackageComponent(TBLEPackageComponents* APackage, int32_t AIndex)
        : FPackage(APackage), FIndex(AIndex) {}

    TBLEPackageComponents* FPackage;
    int32_t FIndex;
};

// The palette icons by component class, kept per loaded package: an index from class name (any
// case) to its entry, one entry per name, the first package to enter a name keeping it. Owns the
// package entries and the index entries. Main thread only.
class TBLEBasicPackageComponentImages : public TBLEBasicComponentImages {
public:
    TBLEBasicPackageComponentImages();
    ~TBLEBasicPackageComponentImages() override;

    // Frees every package entry; the index is empty afterwards.
    void Clear();
    // Frees the name's index entry; an absent name changes nothing.
    void DeleteComponent(const std::string& AComponentName);
    // Renders the indexed icon into AIcon; False for an unknown name or when rendering fails.
    bool GetSmallComponentIcon(const std::string& AComponentName, TIcon* AIcon) override;

    TObjectList<TBLEPackageComponents> FPackageList{true};
    // Sorted, case-insensitive, duplicates ignored; objects are the owned TBLEPackageComponent.
    TStringList FComponentNames;
};

// The icons of one loaded package: a 16 x 16 image list and the names of the classes whose icons
// it holds, in loading order.
class TBLEPackageComponents : public TObject {
public:
    TBLEPackageComponents(TBLEBasicPackageComponentImages* AOwner, const std::string& AModuleName);
    // Takes its names out of the owner's index, those entered by this package only: a name
    // another package entered keeps that package's icon.
    ~TBLEPackageComponents() override;

    TBLEBasicPackageComponentImages* FOwner;
    std::string FModuleName;  // file name without path, upper case
    std::unique_ptr<TImageList> FImages;
    TStringList FComponentNames;
};
