/*
 * Runs the IDE side for design packages: it opens, saves and closes modules and keeps the
 * services, packages, options pages and contexts. The constructor takes the folder lock, loads the
 * registry and fills the service table, and only then publishes the host through GHost, which
 * Current answers. Modules enter the list through AddModule alone, and both ways of saving end in
 * SaveEditors. File and designer notifications run through Guarded, which turns an exception into
 * a log line, so a failing listener does not end the operation that called it.
 */
#include "platform/ide/IdeHost.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>

#include "platform/framework/VLPins.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeForms.h"
#include "platform/ide/IdeServices.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ResourceModules.h"

namespace ide {

namespace {
// Set as the constructor's work is done and cleared at the end of the destructor, so a host whose
// constructor raised is never visible through Current.
Host* GHost = nullptr;

std::string DefaultConfigDir() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath("velter-ide")
        .toStdString();
}

std::string RegistryFile(const std::string& AConfigDir) {
    return AConfigDir + "/registry.ini";
}

// Rethrowing gives the stored exception its type back, so that the handlers can tell a
// std::exception from anything else. AError must not be null; the callers pass current_exception()
// from inside a catch block.
std::string ErrorText(const std::exception_ptr& AError) {
    try {
        std::rethrow_exception(AError);
    } catch (const std::exception& E) {
        return E.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

Host::Host(std::string AConfigDir)
    : FConfigDir(AConfigDir.empty() ? DefaultConfigDir() : std::move(AConfigDir)) {
    if (GHost) throw Exception("Another IDE is running in this process");
    if (!QDir().mkpath(QString::fromStdString(FConfigDir)))
        throw EInOutError("Cannot create the configuration folder " + FConfigDir);
    FLock = std::make_unique<QLockFile>(QString::fromStdString(FConfigDir + "/velter-ide.lock"));
    // Zero turns off staleness by age: the lock is held for the whole session, and its file must
    // not count as abandoned just because the IDE has run for long. tryLock(0) below answers at
    // once instead of waiting.
    FLock->setStaleLockTime(0);
    if (!FLock->tryLock(0))
        throw Exception("Another velter-ide is already running with the configuration in " + FConfigDir);
    // Read only once the lock is held, so that no other IDE using this folder is saving the file
    // meanwhile.
    FRegistry.LoadFromFile(RegistryFile(FConfigDir));
    FEditorWindow = std::make_unique<TIDEEditorWindow>(this);
    FMenusAndBars.reset(New<TIDEMenusAndBars>(this));
    FServicesObject = TIDEServices::Create(this);
    // One object is entered under several interface types. Service looks up by type and casts the
    // stored pointer to it, so each entry must name an interface the object implements, or the
    // lookup answers nullptr.
    AddService<IOTAServices>(FServicesObject);
    AddService<IOTAModuleServices>(FServicesObject);
    AddService<IOTAPackageServices>(FServicesObject);
    AddService<IOTAIDEContextServices>(FServicesObject);
    AddService<IOTAEditorViewServices>(FServicesObject);
    AddService<IOTAOptionsPageServices>(FServicesObject);
    // The table only points to an object that FMenusAndBars owns, which is why the destructor
    // clears the table before it frees the menus and bars.
    AddService<INTAServices>(IPtr<IInterface>(static_cast<INTAServices*>(FMenusAndBars.get())));
    GHost = this;
    SetCurrentRegistry(&FRegistry);
}

Host::~Host() {
    // Modules go first, the last one in the list leading, while the packages, services and
    // registry that their notifiers may use are still there.
    while (!FModules.empty())
        Guarded("Closing a module", [&] { CloseModule(FModules.back().get()); });
    while (!FDesignPackages.empty())
        UnloadPackage(FDesignPackages.back().FileName);
    FEditorWindow.reset();
    FServices.clear();
    FMenusAndBars.reset();
    // Saved after modules, packages and menus are gone, so that registry values written while they
    // shut down still reach the file.
    Guarded("Saving the registry", [&] { SaveRegistry(); });
    for (const TInstalledPackage& P : FPackages)
        RemoveResourceModule(P.Instance);
    FServices.clear();
    FNotifiers.Clear();
    SetCurrentRegistry(nullptr);
    GHost = nullptr;
}

Host* Host::Current() {
    return GHost;
}

void Host::Guarded(const std::string& AWhat, const std::function<void()>& AProc) {
    try {
        AProc();
    } catch (...) {
        Log(AWhat + ": " + ErrorText(std::current_exception()));
    }
}

void Host::SaveRegistry() {
    FRegistry.SaveToFile(RegistryFile(FConfigDir));
}

IPtr<TIDEModule> Host::AddModule(const std::string& AModuleFile, TModuleRoot ARoot, bool AModified) {
    IPtr<TIDEModule> Module = TIDEModule::Create(this, AModuleFile, std::move(ARoot));
    // A new module's editors report it modified before anyone hears of it.
    for (TIDEEditor* E : Module->EditorsFormFirst())
        E->SetModified(AModified);
    FModules.push_back(Module);
    FCurrentModule = Module.get();
    // The designer is announced before the file, and both only after the module is listed and
    // current, so a listener can already find it with FindModule.
    TIDEDesigner* Designer = Module->GetDesigner();
    Guarded("DesignerOpened", [&] {
        NotifyDesignNotifications([&](IDesignNotification* N) { N->DesignerOpened(Designer, false); });
    });
    FileNotification(ofnFileOpened, Module->GetFileName());
    return Module;
}

IPtr<TIDEModule> Host::OpenModule(const std::string& AModuleFile) {
    // An open module is made current and returned as it is, so its unsaved changes are not
    // replaced by what the file holds.
    if (TIDEModule* Open = FindModule(AModuleFile)) {
        FCurrentModule = Open;
        return Open;
    }
    // The file is read before AddModule starts, so a load that raises leaves the module list and
    // the current module unchanged.
    return AddModule(AModuleFile, LoadModuleFile(AModuleFile), false);
}

IPtr<TIDEModule> Host::NewModule(const std::string& AModuleFile) {
    if (FindModule(AModuleFile)) throw Exception(AModuleFile + " is open already");
    TModuleRoot Root(New<vcl::TCustomForm>(nullptr));
    // The form gets the bare file name: "work/Filters.vmod" gives "Filters".
    Root->SetName(ChangeFileExt(ExtractFileName(AModuleFile), ""));
    VLOpenModule(Root.get());
    return AddModule(AModuleFile, std::move(Root), true);
}

void Host::SaveEditors(TIDEModule* AModule) {
    // This reference keeps the module alive even if a save notifier closes it.
    IPtr<TIDEModule> Held(AModule);
    for (TIDEEditor* E : AModule->EditorsFormFirst()) {
        E->Notify<IOTANotifier>([](IOTANotifier* N) { N->BeforeSave(); });
        // If the write raises, this editor stays modified and neither its AfterSave nor the
        // remaining editors are reached.
        if (E == AModule->GetFormEditor()) SaveModuleFile(AModule->GetRoot(), E->GetFileName());
        E->SetModified(false);
        E->Notify<IOTANotifier>([](IOTANotifier* N) { N->AfterSave(); });
    }
}

void Host::SaveModule(TIDEModule* AModule) {
    if (AModule == nullptr) return;
    SaveEditors(AModule);
}

void Host::SaveModuleAs(TIDEModule* AModule, const std::string& AModuleFile) {
    if (AModule == nullptr) return;
    // Saving under the module's own name passes this check; a name that belongs to another open
    // module is refused before anything is renamed.
    TIDEModule* Other = FindModule(AModuleFile);
    if (Other && Other != AModule) throw Exception(AModuleFile + " is open in another module");
    const std::string OldFile = AModule->GetModuleFile();
    // The rename comes first because SaveEditors takes its target from the form editor's file
    // name.
    AModule->Rename(AModuleFile);
    try {
        SaveEditors(AModule);
    } catch (...) {
        AModule->Rename(OldFile);
        throw;
    }
}

void Host::CloseModule(TIDEModule* AModule) {
    auto Found = std::find_if(FModules.begin(), FModules.end(),
                              [&](const IPtr<TIDEModule>& M) { return M.get() == AModule; });
    // A module that is not in the list, such as one closed already, is ignored.
    if (Found == FModules.end()) return;
    // Held keeps the module alive while its notifiers run and after the list has dropped it.
    IPtr<TIDEModule> Held = *Found;
    FEditorWindow->CloseViews(AModule);
    for (TIDEEditor* E : AModule->EditorsFormFirst())
        E->Notify<IOTANotifier>([](IOTANotifier* N) { N->Destroyed(); });
    TIDEDesigner* Designer = AModule->GetDesigner();
    Guarded("DesignerClosed", [&] {
        NotifyDesignNotifications([&](IDesignNotification* N) { N->DesignerClosed(Designer, false); });
    });
    AModule->CloseRoot();
    // Searched again because the callbacks above may have opened a module, and growing the vector
    // invalidates Found.
    FModules.erase(std::find(FModules.begin(), FModules.end(), Held));
    if (FCurrentModule == AModule) FCurrentModule = FModules.empty() ? nullptr : FModules.back().get();
}

TIDEModule* Host::FindModule(const std::string& AFileName) const {
    // As the file system compares names: "Filters.vmod" and "filters.vmod" are two files here.
    for (const auto& M : FModules)
        if (M->GetFileName() == AFileName || M->GetModuleFile() == AFileName) return M.get();
    return nullptr;
}

void Host::ActivateForm(TIDEModule* AModule) {
    if (AModule == nullptr) return;
    FCurrentModule = AModule;
    // Index 1 selects the form editor; ActivateSource uses 0 for the source editor.
    AModule->SetCurrentEditor(1);
    AModule->GetFormEditor()->Notify<IOTAFormNotifier>([](IOTAFormNotifier* N) { N->FormActivated(); });
}

void Host::ActivateSource(TIDEModule* AModule) {
    if (AModule == nullptr) return;
    FCurrentModule = AModule;
    AModule->SetCurrentEditor(0);
    AModule->GetSourceEditor()->Notify<IOTAEditorNotifier>(
        [](IOTAEditorNotifier* N) { N->ViewActivated(nullptr); });
}

void Host::FileNotification(int32_t ACode, const std::string& AFileName) {
    FNotifiers.ForEach([&](IOTAIDENotifier* N) {
        bool Cancel = false;
        // Each call is guarded by itself, so the listeners after a failing one are still told.
        Guarded("FileNotification", [&] { N->FileNotification(ACode, AFileName, Cancel); });
    });
}

void Host::InstallPackage(const TInstalledPackage& APackage) {
    TInstalledPackage Package = APackage;
    // The new resource module is filled completely before the old package is touched. If a bitmap
    // cannot be added, the new module is removed again and an installed package stays as it was.
    Package.Instance = AddResourceModule(ExtractFileName(Package.FileName));
    try {
        for (const auto& [Name, Image] : Package.Bitmaps)
            AddBitmapResource(Package.Instance, Name, Image);
    } catch (...) {
        RemoveResourceModule(Package.Instance);
        throw;
    }
    auto Found = std::find_if(FPackages.begin(), FPackages.end(), [&](const TInstalledPackage& P) {
        return SameText(P.FileName, Package.FileName);
    });
    if (Found != FPackages.end()) {
        RemoveResourceModule(Found->Instance);
        *Found = Package;
    } else {
        FPackages.push_back(Package);
    }
    FileNotification(ofnPackageInstalled, Package.FileName);
}

void Host::UninstallPackage(const std::string& AFileName) {
    auto Found = std::find_if(FPackages.begin(), FPackages.end(),
                              [&](const TInstalledPackage& P) { return SameText(P.FileName, AFileName); });
    if (Found == FPackages.end()) return;
    // Copied because AFileName may refer into the entry being erased, and the name is still needed
    // for the notification.
    const std::string FileName = Found->FileName;
    RemoveResourceModule(Found->Instance);
    FPackages.erase(Found);
    FileNotification(ofnPackageUninstalled, FileName);
}

void Host::LoadPackage(const TDesignPackage& APackage) {
    if (IsPackageLoaded(APackage.FileName)) return;
    // Listed before its code runs, so that UnloadPackage in the handler below finds the entry and
    // runs its finalisation when loading fails halfway.
    FDesignPackages.push_back(APackage);
    try {
        if (APackage.Initialization) APackage.Initialization();
        if (APackage.Register) APackage.Register();
    } catch (...) {
        Log("Loading " + APackage.FileName + ": " + ErrorText(std::current_exception()));
        UnloadPackage(APackage.FileName);
    }
}

void Host::UnloadPackage(const std::string& AFileName) {
    auto Found = std::find_if(FDesignPackages.begin(), FDesignPackages.end(),
                              [&](const TDesignPackage& P) { return SameText(P.FileName, AFileName); });
    if (Found == FDesignPackages.end()) return;
    // The finalisation runs from a copy after the entry is gone: the package already counts as
    // unloaded, and the destructor's loop gets shorter even when the finalisation raises.
    const TDesignPackage Package = *Found;
    FDesignPackages.erase(Found);
    if (Package.Finalization) Guarded("Unloading " + Package.FileName, Package.Finalization);
}

bool Host::IsPackageLoaded(const std::string& AFileName) const {
    return std::any_of(FDesignPackages.begin(), FDesignPackages.end(),
                       [&](const TDesignPackage& P) { return SameText(P.FileName, AFileName); });
}

void Host::RegisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions) {
    // A null page or one registered already is ignored.
    if (AOptions && std::find(FAddInOptions.begin(), FAddInOptions.end(), AOptions) == FAddInOptions.end())
        FAddInOptions.push_back(AOptions);
}

void Host::UnregisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions) {
    FAddInOptions.erase(std::remove(FAddInOptions.begin(), FAddInOptions.end(), AOptions),
                        FAddInOptions.end());
}

bool Host::RunOptionsDialog(bool AAccept, const std::vector<std::string>& AVisited) {
    return RunOptionsDialog(AVisited, [AAccept](const TOptionsPages&) { return AAccept; });
}

bool Host::RunOptionsDialog(const std::vector<std::string>& AVisited,
                            const std::function<bool(const TOptionsPages&)>& AShow) {
    struct TPage {
        IPtr<INTAAddInOptions> Options;
        TComponent* Frame;
    };
    std::vector<TPage> Pages;
    // The frames are created without an owner, so they are freed here, on the normal path and when
    // something raises.
    auto FreeFrames = [&] {
        for (TPage& P : Pages)
            Free(P.Frame);
    };
    bool Accepted = false;
    try {
        TOptionsPages Shown;
        for (const std::string& Caption : AVisited)
            for (const IPtr<INTAAddInOptions>& Options : FAddInOptions)
                if (Options->GetCaption() == Caption) {
                    Pages.push_back({Options, Options->GetFrameClass()(nullptr)});
                    // The frame is in Pages before its page hears of it, so it is freed even if
                    // FrameCreated raises.
                    Options->FrameCreated(Pages.back().Frame);
                    Shown.emplace_back(Caption, Pages.back().Frame);
                }
        Accepted = AShow(Shown);
        // After the first refusal the remaining pages are not asked. Then every page is told the
        // same final answer, while all frames still exist.
        for (TPage& P : Pages)
            if (Accepted && !P.Options->ValidateContents()) Accepted = false;
        for (TPage& P : Pages)
            P.Options->DialogClosed(Accepted);
    } catch (...) {
        FreeFrames();
        throw;
    }
    FreeFrames();
    return Accepted;
}

int32_t Host::GetContextCount(const std::string& AName) const {
    auto Found = FContexts.find(AName);
    return Found == FContexts.end() ? 0 : Found->second;
}

void Host::RemoveContext(const std::string& AName) {
    auto Found = FContexts.find(AName);
    // Two adds need two removals: the count goes from 2 to 1 to 0, and at 0 the name is dropped.
    // Removing an unknown name does nothing.
    if (Found != FContexts.end() && --Found->second == 0) FContexts.erase(Found);
}

}  // namespace ide
