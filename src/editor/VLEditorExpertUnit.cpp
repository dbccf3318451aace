/*
 * Plugs the graphical editor into the Delphi IDE and keeps the link between open modules and their
 * diagrams. Register creates one data module, which then listens to the IDE's file notices and the
 * form designer's notices. Opening a file can add a list entry that pairs the module with a
 * notifier holding its graph. The active graph is shared state: designer changes refresh it, and
 * removing its notifier empties the views. Initialization must run before Register; finalization
 * withdraws the sub-view and the options page, then saves the options.
 */
#include "editor/VLEditorExpertUnit.h"

#include "editor/VLEditorExpertUnitColors.h"
#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "editor/VLSubViewFrameUnit.h"
#include "editor/VelterEditorDsnD18.h"
#include "graph/VLEditorGraph.h"
#include "platform/ide/DunrakDelphiDesign.h"
#include "platform/ide/IdeHost.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ImgList.h"

namespace {
TVelterEditorDataModule* GDataModule = nullptr;
intptr_t GSubViewHandle = 0;
IPtr<INTAAddInOptions> GAddInOptions;
std::unique_ptr<TVLEditorStoredOptions> GStoredOptions;
}  // namespace

TVelterEditorDataModule* VelterEditorDataModule() {
    return GDataModule;
}

void VLEditorExpertUnitInitialization() {
    GStoredOptions = std::make_unique<TVLEditorStoredOptions>();
}

void Register() {
    DelphiAddAboutInfo(HInstance(), "VELTEREDITORLOGO", "Velter Editor", "Velter Graphical Editor", false);
    // Has no owner, so finalization must free it. It is created before the sub-view, which is
    // handed the pointer.
    GDataModule = New<TVelterEditorDataModule>(nullptr);
    if (auto Views = BorlandIDEServices<IOTAEditorViewServices>())
        GSubViewHandle = Views->RegisterSubView(TVLEditorSubView::Create(GDataModule));
    // The page gets a bare pointer to the options, which GStoredOptions keeps owning. The callback
    // tests GDataModule because finalization clears that pointer before freeing the module.
    GAddInOptions = TVLEditorAddinOptions::Create(GStoredOptions.get(), [] {
        if (GDataModule) GDataModule->ColorsChanged();
    });
    if (auto Pages = BorlandIDEServices<IOTAOptionsPageServices>())
        Pages->RegisterAddInOptions(GAddInOptions);
}

// Tears down users before what they use: the sub-view and page go first, then the data module,
// then the options. Each global is emptied before its object is released, so a second call finds
// nothing to do.
void VLEditorExpertUnitFinalization() {
    if (GSubViewHandle != 0) {
        const intptr_t Handle = std::exchange(GSubViewHandle, 0);
        if (auto Views = BorlandIDEServices<IOTAEditorViewServices>()) Views->UnregisterSubView(Handle);
    }
    if (IPtr<INTAAddInOptions> Page = std::exchange(GAddInOptions, nullptr))
        if (auto Pages = BorlandIDEServices<IOTAOptionsPageServices>()) Pages->UnregisterAddInOptions(Page);
    Free(std::exchange(GDataModule, nullptr));
    if (std::unique_ptr<TVLEditorStoredOptions> Stored = std::move(GStoredOptions)) Stored->Save();
}

TVelterEditorDataModule::TVelterEditorDataModule(TComponent* AOwner)
    : TDataModule(AOwner),
      ActionImageList(New<TImageList>(this)),
      FComponentImages(
          std::make_unique<TBLEComponentImages>([this](TObject* Sender) { PopulatAllPackages(Sender); })) {
    SetName("VelterEditorDataModule");
    PrintDialog.MinPage = 1;
    PrintDialog.MaxPage = 10000;
    PrintDialog.Options = poPageNums;
    AddToIDE();
    if (auto Services = BorlandIDEServices<IOTAServices>()) FIDENotifierID = Services->AddNotifier(this);
    PopulateOpenModules("");
    RegisterDesignNotification(this);
}

TVelterEditorDataModule::~TVelterEditorDataModule() {
    UnregisterDesignNotification(this);
    // A negative index means no notifier was registered, for instance when the IDE services were
    // unavailable.
    if (FIDENotifierID >= 0)
        if (auto Services = BorlandIDEServices<IOTAServices>()) Services->RemoveNotifier(FIDENotifierID);
    // Each release ends the IDE's hold on the notifier, whose end removes its entry; an entry
    // that stays is dropped, so the loop ends.
    for (int32_t Count = FModulesList.GetCount(); Count > 0 && FModulesList.GetCount() > 0; --Count) {
        const int32_t Last = FModulesList.GetCount() - 1;
        // This reference keeps the entry alive while the release below may take it out of the
        // list.
        IPtr<IVLIDEModuleData> Entry = FModulesList.GetItem(Last);
        try {
            Entry->GetNotifier()->ReleaseSelf();
        } catch (...) {
        }
        // With three entries Last is 2. If the release removed the entry, the count is now 2 and
        // nothing is deleted here; if it is still 3 and the same entry sits at 2, it is dropped.
        if (FModulesList.GetCount() > Last && FModulesList.GetItem(Last) == Entry) FModulesList.Delete(Last);
    }
    RemoveFromIDE();
    FComponentImages.reset();
}

// Fetched on first use and then kept. A failed lookup is not remembered, so the next call tries
// again.
IOTAModuleServices70* TVelterEditorDataModule::GetModuleServices() {
    if (!FModuleServices) FModuleServices = BorlandIDEServices<IOTAModuleServices70>();
    return FModuleServices.get();
}

IOTAPackageServices* TVelterEditorDataModule::GetPackageServices() {
    if (!FPackageServices) FPackageServices = BorlandIDEServices<IOTAPackageServices>();
    return FPackageServices.get();
}

// AFileName must be in upper case, since it is compared with upper-cased module names. An empty
// name takes in all open modules, and AddModule skips those already listed.
void TVelterEditorDataModule::PopulateOpenModules(const std::string& AFileName) {
    IOTAModuleServices70* Services = GetModuleServices();
    if (!Services) return;
    for (int32_t I = 0; I < Services->GetModuleCount(); ++I) {
        IPtr<IOTAModule> Module = Services->GetModule(I);
        if (!Module) continue;
        bool LoadData = true;
        const std::string Name = UpperCase(Module->GetFileName());
        if (!AFileName.empty() && AFileName != Name) continue;
        // Applies only when one file was named: if its current editor has unsaved changes, the
        // module is still added, but with ALoadData false.
        if (AFileName == Name)
            if (IPtr<IOTAEditor> Current = Module->GetCurrentEditor(); Current && Current->GetModified())
                LoadData = false;
        AddModule(Module, LoadData);
    }
}

void TVelterEditorDataModule::AddModule(const IPtr<IOTAModule>& AModule, bool ALoadData) {
    IOTAModuleServices70* Services = GetModuleServices();
    if (!Services || !AModule || FModulesList.IndexOfModule(AModule.get()) >= 0) return;
    const std::string FileName = AModule->GetFileName();
    // The unit is looked up by name, C++ first: for Main.dfm, Main.cpp is tried and then Main.pas.
    // With neither open, the module is not listed.
    IPtr<IOTAModule> Unit = Services->FindModule(ChangeFileExt(FileName, ".cpp"));
    if (!Unit) Unit = Services->FindModule(ChangeFileExt(FileName, ".pas"));
    if (!Unit) return;
    IPtr<IOTAEditor> SourceEditor = Unit->GetModuleFileEditor(0);
    IPtr<IOTAFormEditor> FormEditor;
    // File 0 was taken as the source, so the search starts at 1 and stops at the first form
    // editor.
    for (int32_t I = 1; I < Unit->GetModuleFileCount() && !FormEditor; ++I)
        FormEditor = Supports<IOTAFormEditor>(Unit->GetModuleFileEditor(I));
    IPtr<TVLENullModuleNotifier> Notifier;
    if (FormEditor)
        Notifier = TIVelterModuleNotifier::Create(this, FileName, FormEditor, SourceEditor, ALoadData);
    else
        Notifier = TVLENullModuleNotifier::Create(this, FileName, SourceEditor);
    // The entry is keyed on AModule, not on Unit, and is listed before either editor can call the
    // notifier. The indexes kept below identify the two registrations.
    FModulesList.Add(TVLIDEModuleData::Create(AModule, Notifier.get()));
    if (FormEditor) Notifier->FFormNotifierIndex = FormEditor->AddNotifier(Notifier);
    if (SourceEditor) Notifier->FModuleNotifierIndex = SourceEditor->AddNotifier(Notifier);
}

// Does nothing for a notifier no longer listed, so a repeated call is harmless. The entry is
// deleted last, after the notifier's graph has been compared and the views emptied.
void TVelterEditorDataModule::RemoveNullNotifier(TVLENullModuleNotifier* ANotifier) {
    const int32_t Index = FModulesList.IndexOfNotifier(ANotifier);
    if (Index < 0) return;
    // Two empty graphs count as the same: with no graph shown, the views are emptied.
    if (ANotifier->FGraph.Graph == FActiveGraph.Graph) {
        FActiveGraph.Clear();
        if (FActiveFrame) FActiveFrame->SetGraphInfo(FActiveGraph);
        TVLEditorNavigationDockToolForm::SetGraphInfo(FActiveGraph);
    }
    FModulesList.Delete(Index);
}

// Acts only when AGraph is the active one. Only the navigation window is told; FActiveFrame is
// left as it is.
void TVelterEditorDataModule::ForgetGraph(TVLEGraph* AGraph) {
    if (!AGraph || AGraph != FActiveGraph.Graph) return;
    FActiveGraph.Clear();
    TVLEditorNavigationDockToolForm::SetGraphInfo(FActiveGraph);
}

// Gives an empty info for an unlisted module, so callers must check its Graph before use.
TVLEGraphViewInfo TVelterEditorDataModule::GetGdaphByModule(IOTAModule* AModule) {
    const int32_t Index = FModulesList.IndexOfModule(AModule);
    if (Index < 0) return {};
    return FModulesList.GetItem(Index)->GetNotifier()->FGraph;
}

// Changes what the navigation window shows without making that graph the active one.
void TVelterEditorDataModule::SetPreviewGraphInfo(const TVLEGraphViewInfo& AValue) {
    TVLEditorNavigationDockToolForm::SetGraphInfo(AValue);
}

void TVelterEditorDataModule::ColorsChanged() {
    for (int32_t I = 0; I < FModulesList.GetCount(); ++I)
        FModulesList.GetItem(I)->ColorsChanged();
}

// Adds nothing while FPopulated is false. The image list's own callback passes through this test
// too, with an empty name, so the flag must already be set when it fires.
void TVelterEditorDataModule::PopulatePackages(const std::string& AName) {
    if (!FComponentImages->FPopulated) return;
    if (IOTAPackageServices* Services = GetPackageServices()) FComponentImages->AddPackage(Services, AName);
}

void TVelterEditorDataModule::RemovePackage(const std::string& AName) {
    if (IOTAPackageServices* Services = GetPackageServices())
        FComponentImages->RemovePackage(Services, AName);
}

void TVelterEditorDataModule::PopulatAllPackages(TObject* /*Sender*/) {
    PopulatePackages("");
}

void TVelterEditorDataModule::FileNotification(int32_t ANotifyCode, const std::string& AFileName,
                                               bool& /*ACancel*/) {
    try {
        switch (ANotifyCode) {
            case ofnFileOpened:
                // Upper case is needed for the comparison in PopulateOpenModules.
                PopulateOpenModules(UpperCase(AFileName));
                break;
            case ofnPackageInstalled:
                // Packages are handled by bare file name: C:\Lib\Tools.bpl is passed on as
                // Tools.bpl.
                PopulatePackages(ExtractFileName(AFileName));
                break;
            case ofnPackageUninstalled:
                RemovePackage(ExtractFileName(AFileName));
                break;
            default:
                break;
        }
    } catch (...) {
    }
}

// Repaints the active graph whichever designer sent the notice; without an active graph nothing
// happens.
void TVelterEditorDataModule::ItemInserted(IDesigner* /*ADesigner*/, TPersistent* /*AItem*/) {
    if (FActiveGraph.Graph) FActiveGraph.Graph->Invalidate();
}

void TVelterEditorDataModule::ItemsModified(IDesigner* /*ADesigner*/) {
    if (FActiveGraph.Graph) FActiveGraph.Graph->Invalidate();
}

void TVelterEditorDataModule::SelectionChanged(IDesigner* /*ADesigner*/,
                                               IDesignerSelections* /*ASelection*/) {
    try {
        if (FActiveGraph.Graph) FActiveGraph.Graph->RefreshSelection();
    } catch (...) {
    }
}
