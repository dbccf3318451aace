#include "editor/VelterEditorDsnD18.h"

#include <utility>

#include "editor/VLEditorExpertUnit.h"
#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "editor/VLEditorResizeOverlayWindow.h"
#include "graph/VLEditorGraph.h"

namespace {
constexpr const char* PackageFileName = "VelterEditorDsnD18.bpl";
HINSTANCE GInstance = 0;

void Initialization() {
    GInstance = AddResourceModule(PackageFileName);
    RegisterOverlayWindowClass();
    InitializeVLEditorGraphUnit();
    VLEditorExpertUnitInitialization();
}

// The preview window and the resource module go whatever the expert unit's finalization raises.
void FinishUnload() {
    TVLEditorNavigationDockToolForm::RemoveDockForm();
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
