#pragma once

#include <memory>
#include <string>

#include "editor/VLEditorExpertUnitImages.h"
#include "editor/VLEditorExpertUnitModules.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/ToolsAPI.h"

// The package's one object in the IDE: the module registry with a notifier per open module,
// the palette image cache, the active graph, the IDE notifier for opened files and installed
// packages, and the design notification. Its interfaces are not counted: it lives from its
// creation to its destruction. Main thread only.
class TVelterEditorDataModule : public TNoRefCountObject, public IOTAIDENotifier, public IDesignNotification {
public:
    // Registers with the IDE and gives every open module its notifier.
    TVelterEditorDataModule();
    // Releases every notifier, last entry first, and ends the registrations.
    ~TVelterEditorDataModule() override;

    IOTAModuleServices70* GetModuleServices();
    IOTAPackageServices* GetPackageServices();
    // Registers the open modules; with AFileName (upper case) only that one, which is arranged
    // instead of read when its current editor reports it modified.
    void PopulateOpenModules(const std::string& AFileName);
    void AddModule(const IPtr<IOTAModule>& AModule, bool ALoadData);
    // ANotifier is going: its entry leaves the registry.
    void RemoveNullNotifier(TVLENullModuleNotifier* ANotifier);
    // AGraph is about to be freed: when it is the active graph, the active view is emptied and
    // so is the preview's.
    void ForgetGraph(TVLEGraph* AGraph);
    // The graph, notifier and saved scroll position of AModule; empty unless it is registered.
    TVLEGraphViewInfo GetGdaphByModule(const IPtr<IOTAModule>& AModule) const;
    void ColorsChanged();

    // Palette image hooks.
    void PopulatePackages(const std::string& AName);
    void RemovePackage(const std::string& AName);
    void PopulatAllPackages(TObject* Sender);

    // IDE notifier.
    void FileNotification(int32_t ANotifyCode, const std::string& AFileName, bool& ACancel) override;
    void BeforeCompile(bool& /*ACancel*/) override {}
    void AfterCompile(bool /*ASucceeded*/) override {}

    // Design notification.
    void ItemDeleted(IDesigner* /*ADesigner*/, TPersistent* /*AItem*/) override {}
    void ItemInserted(IDesigner* ADesigner, TPersistent* AItem) override;
    void ItemsModified(IDesigner* ADesigner) override;
    void SelectionChanged(IDesigner* ADesigner, IDesignerSelections* ASelection) override;
    void DesignerOpened(IDesigner* /*ADesigner*/, bool /*AResurrecting*/) override {}
    void DesignerClosed(IDesigner* /*ADesigner*/, bool /*AGoingDormant*/) override {}

    IPtr<IOTAModuleServices70> FModuleServices;
    IPtr<IOTAPackageServices> FPackageServices;
    int32_t FIDENotifierID = -1;
    TVLEGraphViewInfo FActiveGraph;
    TVLIDEModulesList FModulesList;
    std::unique_ptr<TBLEComponentImages> FComponentImages;
};
