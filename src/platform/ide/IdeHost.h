#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/ide/IdeEditorWindow.h"
#include "platform/ide/IdeMenusAndBars.h"
#include "platform/ide/IdeModules.h"
#include "platform/ide/Registry.h"
#include "platform/ide/ToolsAPI.h"

class QLockFile;

// The stand-in IDE: owns the services, the registry, the open modules and the installed
// packages, and plays the IDE's side of every notification in the IDE's order. Tests drive it
// in process; the program shows it in a window. One host at a time. Main thread only.
//
// Module life:
// - OpenModule: the module file is read (the module opens in the framework), the module joins
//   the list (and becomes current), its designer starts (DesignerOpened), then the IDE
//   notifiers hear FileNotification(ofnFileOpened, unit name).
// - SaveModule / SaveModuleAs: per editor, form editor first: BeforeSave, the write (only the
//   form editor writes: the module file, replaced only when all of it was written), Modified
//   reset, AfterSave. Save As renames the unit first; a failed write names the old files again
//   and raises.
// - CloseModule: the views close, the editors' notifiers hear Destroyed (form editor first), the
//   designer closes (DesignerClosed), the module leaves the framework and the list.
// An exception that escapes a package's notifier is caught and logged (GetLog); the IDE goes on.

namespace ide {

class TIDEServices;

// A package: its file, its component classes and the bitmap resources of its resource module
// (resource name to image file or Qt resource).
struct TInstalledPackage {
    std::string FileName;
    std::vector<std::string> ComponentNames;
    std::map<std::string, std::string> Bitmaps;
    intptr_t Instance = 0;  // its resource module, set by the host
};

// A design package the IDE loads into its process: its unit initialisations, its Register
// procedure and its unit finalisations.
struct TDesignPackage {
    std::string FileName;
    std::function<void()> Initialization, Register, Finalization;
};

class Host {
public:
    // AConfigDir holds the registry file ("registry.ini"); empty: "<user config>/velter-ide".
    // Raises when another host uses the same folder.
    explicit Host(std::string AConfigDir = {});
    // Closes the remaining modules and saves the registry (failures are logged).
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host* Current();

    // Services. A service the host does not offer, or one removed here, answers nullptr.
    template <class I>
    IPtr<I> Service() const;
    template <class I>
    void RemoveService() {
        FServices.erase(std::type_index(typeid(I)));
    }
    template <class I>
    void AddService(const IPtr<IInterface>& AService) {
        FServices[std::type_index(typeid(I))] = AService;
    }

    // Modules. Raise EModuleFileError (or EInOutError) for a file that cannot be read or
    // written; the module list and the files on disk are left as they were.
    IPtr<TIDEModule> OpenModule(const std::string& AModuleFile);
    // A new, unsaved module with an empty form named after the file, its editors modified.
    IPtr<TIDEModule> NewModule(const std::string& AModuleFile);
    void SaveModule(TIDEModule* AModule);
    void SaveModuleAs(TIDEModule* AModule, const std::string& AModuleFile);
    void CloseModule(TIDEModule* AModule);
    const std::vector<IPtr<TIDEModule>>& GetModules() const { return FModules; }
    // Called when an editor of a module becomes modified or unmodified (a change in the
    // designer, a save), also while the diagram paints; the main window shows the mark.
    std::function<void(TIDEModule*)> OnModifiedChanged;
    // The module of that unit or module file name, compared case-sensitively; nullptr when none.
    TIDEModule* FindModule(const std::string& AFileName) const;
    TIDEModule* GetCurrentModule() const { return FCurrentModule; }
    void SetCurrentModule(TIDEModule* AModule) { FCurrentModule = AModule; }
    // The user activates the form (FormActivated to the form editor's notifiers) or the source
    // view (ViewActivated to the source editor's).
    void ActivateForm(TIDEModule* AModule);
    void ActivateSource(TIDEModule* AModule);
    // The main menu, image list and tool bars.
    TIDEMenusAndBars& GetMenusAndBars() { return *FMenusAndBars; }
    // The application is idle: the actions update.
    void Idle() { FMenusAndBars->Idle(); }
    // The code-editor window with its tabs.
    TIDEEditorWindow& GetEditorWindow() { return *FEditorWindow; }

    // IDE notifiers.
    int32_t AddNotifier(const IPtr<IOTAIDENotifier>& ANotifier) { return FNotifiers.Add(ANotifier); }
    void RemoveNotifier(int32_t AIndex) { FNotifiers.Remove(AIndex); }
    int32_t GetNotifierCount() const { return FNotifiers.GetCount(); }
    void FileNotification(int32_t ACode, const std::string& AFileName);

    // Packages: installing or uninstalling changes the list and the resource modules, then the
    // IDE notifiers hear ofnPackageInstalled / ofnPackageUninstalled with the package file.
    // Installing a package of a file already installed replaces it.
    void InstallPackage(const TInstalledPackage& APackage);
    void UninstallPackage(const std::string& AFileName);
    const std::vector<TInstalledPackage>& GetPackages() const { return FPackages; }

    // Design packages: loading runs the initialisations, then Register; unloading runs the
    // finalisations. A failure is logged, and a package that failed to load is unloaded again
    // (its finalisations run). Packages still loaded when the host ends are unloaded after its
    // modules closed, last loaded first.
    void LoadPackage(const TDesignPackage& APackage);
    void UnloadPackage(const std::string& AFileName);
    bool IsPackageLoaded(const std::string& AFileName) const;

    // The options dialog's add-in pages, in registration order.
    void RegisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions);
    void UnregisterAddInOptions(const IPtr<INTAAddInOptions>& AOptions);
    const std::vector<IPtr<INTAAddInOptions>>& GetAddInOptions() const { return FAddInOptions; }
    // Plays the options dialog: the frames of the pages visited (by caption) are made, in
    // order, each told FrameCreated; closing with OK asks each page made ValidateContents and,
    // when all agree, tells them DialogClosed(True); Cancel (or a refusal) DialogClosed(False).
    // The frames are freed. Answers whether the dialog was accepted.
    bool RunOptionsDialog(bool AAccept, const std::vector<std::string>& AVisited);
    // The same with the user in between: AShow gets the pages' captions and frames once they
    // are made and answers OK (True) or Cancel.
    using TOptionsPages = std::vector<std::pair<std::string, TComponent*>>;
    bool RunOptionsDialog(const std::vector<std::string>& AVisited,
                          const std::function<bool(const TOptionsPages&)>& AShow);

    // Contexts added and not yet removed, by name.
    int32_t GetContextCount(const std::string& AName) const;
    void AddContext(const std::string& AName) { ++FContexts[AName]; }
    void RemoveContext(const std::string& AName);

    // Registry, saved to the config folder when the host ends and by SaveRegistry.
    static constexpr const char* BaseRegistryKey = "Software/StandInIDE/1.0";
    Registry& GetRegistry() { return FRegistry; }
    void SaveRegistry();
    const std::string& GetConfigDir() const { return FConfigDir; }

    // What went wrong inside package callbacks, and the IDE's own notes, in order.
    const std::vector<std::string>& GetLog() const { return FLog; }
    void Log(const std::string& ALine) { FLog.push_back(ALine); }
    // Runs AProc; an exception it raises is logged with AWhat.
    void Guarded(const std::string& AWhat, const std::function<void()>& AProc);

private:
    IPtr<TIDEModule> AddModule(const std::string& AModuleFile, TModuleRoot ARoot, bool AModified);
    void SaveEditors(TIDEModule* AModule);

    std::string FConfigDir;
    std::unique_ptr<QLockFile> FLock;
    std::unique_ptr<TIDEEditorWindow> FEditorWindow;
    std::unique_ptr<TIDEMenusAndBars, TFreeDeleter> FMenusAndBars;
    Registry FRegistry;
    IPtr<TIDEServices> FServicesObject;
    std::map<std::type_index, IPtr<IInterface>> FServices;
    std::vector<IPtr<TIDEModule>> FModules;
    TIDEModule* FCurrentModule = nullptr;
    TIndexedRegistrations<IOTAIDENotifier> FNotifiers;
    std::vector<TInstalledPackage> FPackages;
    std::map<std::string, int32_t> FContexts;
    std::vector<IPtr<INTAAddInOptions>> FAddInOptions;
    std::vector<TDesignPackage> FDesignPackages;
    std::vector<std::string> FLog;
};

template <class I>
IPtr<I> Host::Service() const {
    auto Found = FServices.find(std::type_index(typeid(I)));
    return Found == FServices.end() ? nullptr : IPtr<I>(dynamic_cast<I*>(Found->second.get()));
}

}  // namespace ide

// The IDE's global service object: the service of interface I, nullptr when the IDE offers none
// (or no IDE runs).
template <class I>
IPtr<I> BorlandIDEServices() {
    ide::Host* H = ide::Host::Current();
    return H ? H->Service<I>() : nullptr;
}
