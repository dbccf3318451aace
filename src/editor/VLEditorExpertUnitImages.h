#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graph/VLEditorGraphPackageImages.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/vcl/ResourceModules.h"

class TBitmap;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// The palette icon cache the data module hands to every graph: filled with every installed
// package at the first icon request, then kept current by the package notices. An icon is the
// bitmap resource "<UPPER(class)>16" of the first resource module that has one. Loading
// swallows every failure: a class without an icon simply has none. Main thread only.
class TBLEComponentImages : public TBLEBasicPackageComponentImages {
public:
    // APopulatePackages is called once, at the first icon request, with the cache as sender.
    explicit TBLEComponentImages(TNotifyEvent APopulatePackages)
        : FPopulatePackages(std::move(APopulatePackages)) {}

    bool GetSmallComponentIcon(const std::string& AComponentName, TIcon* AIcon) override;
    // Loads one package by file name without path (any case), or all when AModuleFileName is
    // empty (which first drops what was loaded).
    void AddPackage(IOTAPackageServices* APackageServices, const std::string& AModuleFileName);
    // Drops the first loaded package of that name; the services are not asked.
    void RemovePackage(IOTAPackageServices* APackageServices, const std::string& AModuleFileName);

    bool FPopulated = false;
    TNotifyEvent FPopulatePackages;
};

// What the resource enumeration works with while it looks for one icon.
struct TBLEComponentLoadingHelper {
    TBitmap* Bitmap = nullptr;
    std::string ResourceName;
    std::string ComponentName;
    TBLEPackageComponents* Package = nullptr;
    TStringList* ComponentNames = nullptr;
    std::vector<std::string>* NestedComponents = nullptr;
    int NestedIndex = -1;
};

// True: go on with the next module (this one has no such bitmap); False: stop.
bool LoadComponentBitmapCallback(HINSTANCE AInstance, TBLEComponentLoadingHelper& AHelper);
