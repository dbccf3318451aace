#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/VLEditorExpertUnitImages.h"
#include "editor/VLEditorExpertUnitModules.h"
#include "editor/VLEditorExpertUnitSubView.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ToolBars.h"

class TImageList;

// The package's entry into the IDE. The IDE loads the package (VelterEditorDsnD18): the unit's
// initialization reads the stored colours, then the IDE calls Register once; unloading runs the
// finalization, which undoes Register in reverse and writes changed colours back. Main thread
// only.

// Adds the about-box entry, makes the data module and registers the editor sub-view and the
// options page.
void Register();
// Reads the stored colours from the IDE's registry key.
void VLEditorExpertUnitInitialization();
// Unregisters the sub-view and the options page, frees the data module, then writes changed
// colours to the registry; a failing write passes on, after everything else was undone.
void VLEditorExpertUnitFinalization();

class TVelterEditorDataModule;
// The one data module; nullptr outside Register .. finalization.
TVelterEditorDataModule* VelterEditorDataModule();

// The package's one object in the IDE: the actions with their images, menu items and tool
// buttons, its own tool bar, the module registry with a notifier per open module, the palette
// image cache, the active frame and graph, the IDE notifier for opened files and installed
// packages, and the design notification. Its interfaces are not counted: it lives from Register
// to the unit's finalization. Owns its actions, menu items and the buttons it added; the IDE
// owns its own bars and buttons. Main thread only.
class TVelterEditorDataModule : public TDataModule,
                                public IOTAIDENotifier,
                                public IDesignNotification,
                                public IVLEditorSubViewOwner {
public:
    // Adds everything to the IDE and gives every open module its notifier.
    explicit TVelterEditorDataModule(TComponent* AOwner);
    // Ends the registrations, releases every notifier (last entry first) and takes its buttons,
    // bar, menu items and actions out of the IDE.
    ~TVelterEditorDataModule() override;
    int32_t AddRef() noexcept override { return 1; }
    int32_t Release() noexcept override { return 1; }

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
    void ColorsChanged();

    // What the editor sub-view works on.
    // Makes Value (or none) the active frame; it shows rulers and grid as the actions are
    // checked, and the preview marks its view.
    void SetActiveFrame(TVLSubViewFrame* Value) override;
    TVLEGraphViewInfo& GetActiveGraph() override { return FActiveGraph; }
    // The graph, notifier and saved scroll position of AModule; empty unless it is registered.
    TVLEGraphViewInfo GetGdaphByModule(IOTAModule* AModule) override;
    TPrintDialog& GetPrintDialog() override { return PrintDialog; }
    void SetPreviewGraphInfo(const TVLEGraphViewInfo& AValue) override;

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

    // Action handlers; Sender is not read.
    void OnShowVelterEditor(TObject* Sender);
    void OnShowVelterEditor_Update(TObject* Sender);
    void OnShowVelterEditorNavigation(TObject* Sender);
    void OnShowVelterEditorRullers(TObject* Sender);
    void OnShowVelterEditorRullers_Update(TObject* Sender);
    void OnShowVelterEditorGrid(TObject* Sender);
    void OnShowVelterEditorGrid_Update(TObject* Sender);
    void OnAutoArrangeFilters(TObject* Sender);
    void OnAutoArrangeFilters_Update(TObject* Sender);

    // Seven 16x16 images on clPurple: editor, rulers, grid, arrangement, (unused), preview,
    // (unused). Owned.
    TImageList* ActionImageList;
    TPrintDialog PrintDialog;
    IPtr<IOTAModuleServices70> FModuleServices;
    IPtr<IOTAPackageServices> FPackageServices;
    TCustomAction* FEditorViewAction = nullptr;
    TCustomAction* FEditorNavigationViewAction = nullptr;
    TCustomAction* FEditorRullersAction = nullptr;
    TCustomAction* FEditorGridAction = nullptr;
    TCustomAction* FEditorArrangeFiltersAction = nullptr;
    TMenuItem* FViewEditorMenuItem = nullptr;
    TMenuItem* FViewNavigationMenuItem = nullptr;
    TMenuItem* FRulletMenuItem = nullptr;
    TMenuItem* FGridMenuItem = nullptr;
    TMenuItem* FArrangeFiltersMenuItem = nullptr;
    int32_t FIDEBaseImageIndex = -1;
    int32_t FIDENotifierID = -1;
    std::vector<std::unique_ptr<TCustomAction, TFreeDeleter>> FVLActionsList;
    std::vector<std::unique_ptr<TMenuItem, TFreeDeleter>> FVLMenuItemsList;
    TVLSubViewFrame* FActiveFrame = nullptr;
    TVLEGraphViewInfo FActiveGraph;
    TVLIDEModulesList FModulesList;
    std::unique_ptr<TBLEComponentImages> FComponentImages;

private:
    // Creation steps 3 to 9 and destruction steps 5 to 7: images, actions, menu items, buttons
    // and the own bar.
    void AddToIDE();
    void RemoveFromIDE();
    void AddIDEAction(TCustomAction*& AAction, const std::string& ACaption, const std::string& ACategory,
                      const std::string& AName, const std::string& AHint, int32_t AImageIndex,
                      const TNotifyEvent& AExecute, const TNotifyEvent& AUpdate);
    void AddIDEMenuItem(TMenuItem*& AItem, const std::string& AName, const std::string& AReferenceName,
                        TCustomAction* AAction);
    void AddIDEToolButton(const std::string& AToolBarName, const std::string& AButtonName,
                          const std::string& AText, TCustomAction* AAction, TToolButtonStyle AStyle);
    void InternalUpdateImages(TToolBar* AToolBar);
    // Takes the buttons of this module's actions off AToolBar, last first, and frees them;
    // then the bar too when AFreeToolBar.
    void DeleteIDEVelterToolButtons(TToolBar* AToolBar, bool AFreeToolBar);
    bool IsOwnAction(const TCustomAction* AAction) const;
};
