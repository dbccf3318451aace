/*
 * Bundles the package's load and unload steps into the descriptor the IDE receives. Loading adds
 * the resource module before its bitmaps, then sets up the overlay, graph and expert units.
 * Unloading finalizes the expert unit first and removes the module last, so HInstance() stays
 * valid in between.
 */
#include "editor/VelterEditorDsnD18.h"

#include <utility>

#include "editor/VLEditorExpertUnit.h"
#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "editor/VLEditorResizeOverlayWindow.h"
#include "graph/VLEditorGraph.h"

namespace {
constexpr const char* PackageFileName = "VelterEditorDsnD18.bpl";
HINSTANCE GInstance = 0;

// The package's own bitmap resources, compiled into it.
void AddPackageResources(HINSTANCE AInstance) {
    AddBitmapResource(AInstance, "VELTEREDITORLOGO", ":/editor/VELTEREDITORLOGO.png");
}

void Initialization() {
    GInstance = AddResourceModule(PackageFileName);
    AddPackageResources(GInstance);
    RegisterOverlayWindowClass();
    InitializeVLEditorGraphUnit();
    VLEditorExpertUnitInitialization();
}

// The preview window and the resource module go whatever the expert unit's finalization raises.
void FinishUnload() {
    TVLEditorNavigationDockToolForm::RemoveDockForm();
    // The handle is zeroed before the removal call starts, so HInstance() already returns 0 during
    // it and a repeated call removes nothing.
    if (GInstance != 0) RemoveResourceModule(std::exchange(GInstance, 0));
}

void Finalization() {
    try {
        VLEditorExpertUnitFinalization();
    } catch (...) {
        FinishUnload();
        throw;
    }
    FinishUnload();
}
}  // namespace

ide::TDesignPackage VelterEditorDsnD18() {
    return {PackageFileName, Initialization, Register, Finalization};
}

HINSTANCE HInstance() {
    return GInstance;
}
