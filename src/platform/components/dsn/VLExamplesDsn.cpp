/*
 * Describes the example palette to the IDE twice, as an installed package listing classes and
 * bitmaps and as a design package carrying the functions to run, and hands both to a host,
 * installing before loading.
 */
#include "platform/components/dsn/VLExamplesDsn.h"

#include "platform/components/VLExampleComponents.h"
#include "platform/components/dsn/VLExampleComponentEditors.h"
#include "platform/components/dsn/VLPinPropertyEditor.h"
#include "platform/rtl/Strings.h"

namespace {
// Shared by both descriptions, so that they name the same package.
constexpr const char* PackageFileName = "VelterExamplesDsnD18.bpl";

void Register() {
    VLRegisterExampleComponentEditors();
    VLRegisterPinPropertyEditor();
}

// Undoes Register in reverse order.
void Finalization() {
    VLUnregisterPinPropertyEditor();
    VLUnregisterExampleComponentEditors();
}
}  // namespace

ide::TInstalledPackage VLExamplesPackage() {
    ide::TInstalledPackage Package;
    Package.FileName = PackageFileName;
    for (TClass Class : VLGetExampleComponentClasses()) {
        const std::string Name = Class->GetName();
        Package.ComponentNames.push_back(Name);
        // A class named TVLScope gives the key TVLSCOPE16 and the path
        // :/components/TVLSCOPE16.png.
        const std::string Resource = UpperCase(Name) + "16";
        Package.Bitmaps[Resource] = ":/components/" + Resource + ".png";
    }
    return Package;
}

ide::TDesignPackage VLExamplesDesignPackage() {
    return {PackageFileName, VLRegisterExampleComponents, Register, Finalization};
}

void VLInstallExamplesPackage(ide::Host& AHost) {
    VLRegisterExampleComponents();
    AHost.InstallPackage(VLExamplesPackage());
    AHost.LoadPackage(VLExamplesDesignPackage());
}
