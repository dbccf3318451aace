/*
 * Keeps a process-wide list of modules, each with a map of decoded images, and finds a bitmap by
 * module handle and then by name. Names are put in upper case both when stored and when looked up,
 * so "logo" and "LOGO" are one entry. A module has to be added before its bitmaps, and removing it
 * drops them.
 */
#include "platform/vcl/ResourceModules.h"

#include <QImage>
#include <map>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/GraphicsQt.h"

namespace {

struct TResourceModule {
    HINSTANCE Instance;
    std::string Name;
    std::map<std::string, QImage> Bitmaps;  // by upper-case name
};

std::vector<TResourceModule>& Modules() {
    static std::vector<TResourceModule> List;
    return List;
}

// The pointer leads into the vector, so it holds only until a module is added or removed.
TResourceModule* ModuleOf(HINSTANCE AInstance) {
    for (auto& M : Modules())
        if (M.Instance == AInstance) return &M;
    return nullptr;
}

}  // namespace

HINSTANCE AddResourceModule(const std::string& AModuleName) {
    // Counts up and never back, so the handle of a removed module cannot come to mean a later one.
    static HINSTANCE Next = 0x10000;
    Modules().push_back({Next, AModuleName, {}});
    return Next++;
}

void RemoveResourceModule(HINSTANCE AInstance) {
    auto& List = Modules();
    for (auto It = List.begin(); It != List.end(); ++It)
        if (It->Instance == AInstance) {
            List.erase(It);
            return;
        }
}

void AddBitmapResource(HINSTANCE AInstance, const std::string& AResourceName, const std::string& AImagePath) {
    TResourceModule* Module = ModuleOf(AInstance);
    QImage Image(QString::fromStdString(AImagePath));
    if (Module == nullptr || Image.isNull()) throw EResNotFound(AResourceName);
    // A second image under the same name replaces the first.
    Module->Bitmaps[UpperCase(AResourceName)] = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool FindBitmapResource(HINSTANCE AInstance, const std::string& AResourceName) {
    TResourceModule* Module = ModuleOf(AInstance);
    return Module && Module->Bitmaps.count(UpperCase(AResourceName)) != 0;
}

void LoadBitmapResource(HINSTANCE AInstance, const std::string& AResourceName, TBitmap& ABitmap) {
    TResourceModule* Module = ModuleOf(AInstance);
    if (Module == nullptr) throw EResNotFound(AResourceName);
    auto Found = Module->Bitmaps.find(UpperCase(AResourceName));
    if (Found == Module->Bitmaps.end()) throw EResNotFound(AResourceName);
    ABitmap.SetPixelFormat(pf32bit);
    ABitmap.SetSize(Found->second.width(), Found->second.height());
    // QImage shares its pixels until one side writes, so painting on the bitmap leaves the stored
    // resource unchanged.
    ABitmap.Impl().Image = Found->second;
}

void EnumResourceModules(const std::function<bool(HINSTANCE)>& AProc) {
    // Walking a copy of the handles lets AProc add or remove modules. One removed meanwhile is
    // skipped by the ModuleOf test, and one added meanwhile is not visited.
    std::vector<HINSTANCE> Snapshot;
    for (const auto& M : Modules())
        Snapshot.push_back(M.Instance);
    for (HINSTANCE H : Snapshot)
        if (ModuleOf(H) && !AProc(H)) return;
}
