/*
 * Answers the tools API's service calls by passing them to the host or its editor window; the
 * service object keeps no state but the host pointer. Lookups differ on a bad index: modules give
 * nullptr, packages and their components raise EArgumentOutOfRangeException. An editor context
 * counts only if it is a TIDEViewContext, from which the module and its file name are read.
 */
#include "platform/ide/IdeServices.h"

#include "platform/ide/IdeHost.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

namespace ide {

namespace {
// Carries one flag fixed at creation; it does no file access itself.
class TFileSystem : public TInterfacedObject, public IOTAFileSystem {
public:
    static IPtr<IOTAFileSystem> Create(bool AFileBased) {
        return IPtr<IOTAFileSystem>(new TFileSystem(AFileBased));
    }
    bool IsFileBased() override { return FFileBased; }

protected:
    explicit TFileSystem(bool AFileBased) : FFileBased(AFileBased) {}

private:
    bool FFileBased;
};

// Checks the package index for the three calls that take one: with 3 packages, 0 to 2 pass, while
// -1 and 3 raise.
const TInstalledPackage& PackageAt(Host* AHost, int32_t AIndex) {
    const auto& List = AHost->GetPackages();
    if (AIndex < 0 || AIndex >= static_cast<int32_t>(List.size())) throw EArgumentOutOfRangeException();
    return List[static_cast<size_t>(AIndex)];
}
}  // namespace

int32_t TIDEServices::AddNotifier(const IPtr<IOTAIDENotifier>& ANotifier) {
    return FHost->AddNotifier(ANotifier);
}
void TIDEServices::RemoveNotifier(int32_t AIndex) {
    FHost->RemoveNotifier(AIndex);
}
std::string TIDEServices::GetBaseRegistryKey() {
    return Host::BaseRegistryKey;
}

int32_t TIDEServices::GetModuleCount() {
    return static_cast<int32_t>(FHost->GetModules().size());
}

IPtr<IOTAModule> TIDEServices::GetModule(int32_t AIndex) {
    const auto& List = FHost->GetModules();
    if (AIndex < 0 || AIndex >= static_cast<int32_t>(List.size())) return nullptr;
    return List[static_cast<size_t>(AIndex)];
}

IPtr<IOTAModule> TIDEServices::CurrentModule() {
    return FHost->GetCurrentModule();
}
IPtr<IOTAModule> TIDEServices::FindModule(const std::string& AFileName) {
    return FHost->FindModule(AFileName);
}

IPtr<IOTAFileSystem> TIDEServices::FindFileSystem(const std::string& AName) {
    // SameText ignores case, so "file" counts as file-based too. Each call makes a new object, and
    // an unknown name still gets one rather than nullptr.
    return TFileSystem::Create(AName.empty() || SameText(AName, "File"));
}

int32_t TIDEServices::GetPackageCount() {
    return static_cast<int32_t>(FHost->GetPackages().size());
}
std::string TIDEServices::GetPackageFileName(int32_t AIndex) {
    return PackageAt(FHost, AIndex).FileName;
}
int32_t TIDEServices::GetComponentCount(int32_t APkgIndex) {
    return static_cast<int32_t>(PackageAt(FHost, APkgIndex).ComponentNames.size());
}
std::string TIDEServices::GetComponentName(int32_t APkgIndex, int32_t ACompIndex) {
    // PackageAt checks the package index first; a package without components then raises for every
    // component index.
    const auto& Names = PackageAt(FHost, APkgIndex).ComponentNames;
    if (ACompIndex < 0 || ACompIndex >= static_cast<int32_t>(Names.size()))
        throw EArgumentOutOfRangeException();
    return Names[static_cast<size_t>(ACompIndex)];
}

void TIDEServices::AddContext(const std::string& AName) {
    FHost->AddContext(AName);
}
void TIDEServices::RemoveContext(const std::string& AName) {
    FHost->RemoveContext(AName);
}

intptr_t TIDEServices::RegisterSubView(const IPtr<INTACustomEditorSubView>& ASubView) {
    return FHost->GetEditorWindow().RegisterSubView(ASubView);
}

void TIDEServices::UnregisterSubView(intptr_t AHandle) {
    FHost->GetEditorWindow().UnregisterSubView(AHandle);
}

bool TIDEServices::ContextToModule(IInterface* AContext, IPtr<IOTAModule>& AModule) {
    // dynamic_cast gives null for a null or foreign context, so AModule is then cleared, not left
    // with the caller's old value.
    auto* Context = dynamic_cast<TIDEViewContext*>(AContext);
    AModule = Context ? Context->GetModule() : nullptr;
    return static_cast<bool>(AModule);
}

bool TIDEServices::ContextToFilename(IInterface* AContext, std::string& AFileName) {
    auto* Context = dynamic_cast<TIDEViewContext*>(AContext);
    // AFileName is written only on success. NoFileName makes a context with a module answer false
    // as well.
    if (Context == nullptr || Context->GetModule() == nullptr || Context->NoFileName) return false;
    AFileName = Context->GetModule()->GetFileName();
    return true;
}

void TIDEServices::RegisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions) {
    FHost->RegisterAddInOptions(AOptions);
}
void TIDEServices::UnregisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions) {
    FHost->UnregisterAddInOptions(AOptions);
}

}  // namespace ide
