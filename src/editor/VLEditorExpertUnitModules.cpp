/*
 * Follows the IDE's open modules through notifiers and gives each form module a graph of its
 * designed components. The graph is made when the notifier is created, or at a later activation if
 * the root component could not be reached before; activation then passes it to the preview, and a
 * save writes its layout. Teardown can start from the IDE's notice, from ReleaseSelf or from the
 * destructor, so its steps mark themselves done before they act. The registry holds notifiers
 * uncounted, which is why a notifier must leave it before it is gone.
 */
#include "editor/VLEditorExpertUnitModules.h"

#include <algorithm>
#include <exception>

#include "editor/VLEditorDelphiDesignerIntf.h"
#include "editor/VLEditorExpertUnit.h"
#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphLoader.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/IdeForms.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Dialogs.h"

namespace {
// The designer hook of a designed root: its own or its owner's, for the form kinds that have one.
IDesignerHook* FindDesignerHook(TComponent* ARoot) {
    // The owner may be null; the casts below then yield null as well and the search moves on.
    TComponent* Owner = ARoot->GetOwner();
    // The first form kind that matches decides, even if its designer is null: the later tests are
    // not tried in that case.
    if (auto* F = dynamic_cast<vcl::TCustomForm*>(ARoot)) return F->GetDesigner();
    if (auto* F = dynamic_cast<vcl::TCustomForm*>(Owner)) return F->GetDesigner();
    if (auto* F = dynamic_cast<fmx::TCustomForm*>(ARoot)) return F->GetDesigner();
    if (auto* F = dynamic_cast<fmx::TCustomForm*>(Owner)) return F->GetDesigner();
    if (auto* F = dynamic_cast<fmx::TForm3D*>(ARoot)) return F->GetDesigner();
    return nullptr;
}

// The person hears of a layout file that cannot be read or written; the notice goes on.
void Tell(const std::string& AMessage, TMsgDlgType AType) {
    // Tell is also called from inside a catch block, where the handlers beside it would not catch
    // a new exception. A failing message box must therefore end here.
    try {
        MessageDlg(AMessage, AType, mbOK, 0);
    } catch (...) {
    }
}
}  // namespace

IPtr<TVLENullModuleNotifier> TVLENullModuleNotifier::Create(TVelterEditorDataModule* ADataModule,
                                                            const std::string& AModuleName,
                                                            const IPtr<IOTAEditor>& AModuleInterface) {
    return IPtr<TVLENullModuleNotifier>(
        new TVLENullModuleNotifier(ADataModule, AModuleName, AModuleInterface));
}

TVLENullModuleNotifier::TVLENullModuleNotifier(TVelterEditorDataModule* ADataModule, std::string AModuleName,
                                               IPtr<IOTAEditor> AModuleInterface)
    : FModuleInterface(std::move(AModuleInterface)),
      FDataModule(ADataModule),
      FModuleName(std::move(AModuleName)) {}

TVLENullModuleNotifier::~TVLENullModuleNotifier() {
    LeaveRegistry();
}

void TVLENullModuleNotifier::LeaveRegistry() {
    if (FLeftRegistry) return;
    // Set before the call, so that a second entry returns at once. The destructors of both classes
    // call this, and only the first call reaches the data module.
    FLeftRegistry = true;
    FDataModule->RemoveNullNotifier(this);
}

void TVLENullModuleNotifier::ReleaseSelf() {
    // The editor may hold the last reference: the notifier lives to the end of this call.
    IPtr<TVLENullModuleNotifier> Self(this);
    if (FModuleInterface && FModuleNotifierIndex >= 0) {
        // The index is reset before the call, because removing the notifier can drop references or
        // lead back here. A second pass then finds -1 and removes nothing.
        const int32_t Index = std::exchange(FModuleNotifierIndex, -1);
        FModuleInterface->RemoveNotifier(Index);
    }
}

void TVLENullModuleNotifier::Destroyed() {
    try {
        // The call is virtual: for a form module it also ends the form registration and frees the
        // graph.
        ReleaseSelf();
    } catch (...) {
    }
}

void TVLENullModuleNotifier::ViewActivated(IInterface* /*AView*/) {
    TVLEditorNavigationDockToolForm::ClearGraphInfo();
}

IPtr<TIVelterModuleNotifier> TIVelterModuleNotifier::Create(TVelterEditorDataModule* ADataModule,
                                                            const std::string& AModuleName,
                                                            const IPtr<IOTAFormEditor>& AFormInterface,
                                                            const IPtr<IOTAEditor>& AModuleInterface,
                                                            bool ALoadData) {
    IPtr<TIVelterModuleNotifier> Result(
        new TIVelterModuleNotifier(ADataModule, AModuleName, AFormInterface, AModuleInterface));
    // Done after construction, when Result already holds a reference. The method passes this on,
    // and a reference taken and dropped at a count of zero would destroy the object.
    Result->SetFormComponent(ALoadData);
    return Result;
}

TIVelterModuleNotifier::TIVelterModuleNotifier(TVelterEditorDataModule* ADataModule,
                                               const std::string& AModuleName,
                                               IPtr<IOTAFormEditor> AFormInterface,
                                               IPtr<IOTAEditor> AModuleInterface)
    : TVLENullModuleNotifier(ADataModule, AModuleName, std::move(AModuleInterface)),
      FFormInterface(std::move(AFormInterface)) {}

TIVelterModuleNotifier::~TIVelterModuleNotifier() {
    // Leaves the registry before the graph goes, so that no entry leads to a notifier that is half
    // destroyed. By the time the base destructor runs, only the base part is left.
    LeaveRegistry();
    try {
        FreeGraph();
    } catch (...) {
    }
}

void TIVelterModuleNotifier::FreeGraph() {
    TVLEGraph* Graph = FGraph.Graph;
    if (!Graph) return;
    // The data module and the preview must drop the graph while it still exists, and
    // RemoveGraphInfo needs FGraph with its pointer intact. Only then is the pointer cleared, and
    // before the delete, so that nothing reached from the graph's destructor finds it here.
    FDataModule->ForgetGraph(Graph);
    TVLEditorNavigationDockToolForm::RemoveGraphInfo(FGraph);
    FGraph.Graph = nullptr;
    delete Graph;
}

void TIVelterModuleNotifier::SetFormComponent(bool ALoadData) {
    if (FFormComponent) return;
    IPtr<IOTAComponent> Root;
    try {
        Root = FFormInterface->GetRootComponent();
    } catch (...) {
        // Asking for the root can raise. The form is then shown and asked once more; if that fails
        // too, FFormComponent stays null and the next activation tries again.
        FFormInterface->Show();
        try {
            Root = FFormInterface->GetRootComponent();
        } catch (...) {
            return;
        }
    }
    if (!Root) return;
    FFormComponent = Root->GetComponentHandle();
    if (!FFormComponent) {
        FFormInterface->Show();
        return;
    }
    IDesignerHook* Hook = FindDesignerHook(FFormComponent);
    IPtr<IDesigner> Designer = Hook ? Hook->QueryDesigner() : nullptr;
    if (!Designer) return;
    auto* Graph = new TVLEGraph(FModuleName, TVLEDelphiDesignerer::Create(Designer),
                                FDataModule->FComponentImages.get());
    // Stored before the layout is read, so a file that cannot be read still leaves the module with
    // a usable graph.
    FGraph = TVLEGraphViewInfo::Create(Graph, this);
    if (ALoadData) {
        std::string Failure;
        try {
            // A failure is only noted here and told after Invalidate, so the message box does not
            // hold up the request to repaint.
            TVLEGraphLoader(Graph).ReadData();
        } catch (const std::exception& E) {
            Failure = E.what();
        } catch (...) {
            Failure = "The layout file cannot be read";
        }
        Graph->Invalidate();
        if (!Failure.empty()) Tell(Failure + ".", mtWarning);
    } else {
        Graph->ArrangeFilters(false);
    }
}

void TIVelterModuleNotifier::SetViewInfo(const TVLEViewInfo& AViewInfo) {
    FGraph.ViewInfo = AViewInfo;
}

void TIVelterModuleNotifier::ReleaseSelf() {
    // Removing the form registration may drop the last reference but one, and the base call below
    // still needs the object.
    IPtr<TVLENullModuleNotifier> Self(this);
    try {
        if (FFormInterface && FFormNotifierIndex >= 0) {
            const int32_t Index = std::exchange(FFormNotifierIndex, -1);
            FFormInterface->RemoveNotifier(Index);
        }
        FreeGraph();
    } catch (...) {
    }
    // Outside the try block, so the source editor's registration ends even if the form's removal
    // or freeing the graph raised.
    TVLENullModuleNotifier::ReleaseSelf();
}

void TIVelterModuleNotifier::ColorsChanged() {
    if (FGraph.Graph) FGraph.Graph->ColorsChanged();
}

void TIVelterModuleNotifier::AfterSave() {
    try {
        // Keeps the extension: the graph strips exactly one.
        FModuleName = FModuleInterface->GetFileName();
        // Each editor this notifier is registered with reports the same save: the layout is
        // written, and a failure told, once per save.
        if (FAfterSavesToSkip > 0) {
            --FAfterSavesToSkip;
            return;
        }
        // With both registrations this is 1 + 1 - 1 = 1: the first notice writes and the second
        // only counts down. With one it is 0, and the maximum keeps it from becoming -1 with none.
        FAfterSavesToSkip = std::max((FFormNotifierIndex >= 0) + (FModuleNotifierIndex >= 0) - 1, 0);
        TVLEGraph* Graph = FGraph.Graph;
        if (!Graph) return;
        // Saved under a new name (Save As, or a first save): the layout goes beside it, and is
        // written even when unchanged, so that the new module reopens with its placement.
        const bool Renamed = Graph->ModuleName != ChangeFileExt(FModuleName, "");
        // The graph's name has no extension, so the file name is compared without its own: a graph
        // named Unit1 differs from Main.pas and is renamed, but not from Unit1.pas.
        if (Renamed) {
            Graph->SetUnitName(FModuleName);
            Graph->SetModified();
        }
        Graph->TakePendingModification();
        TVLEGraphLoader(Graph).WriteModifiedData();
    } catch (const std::exception& E) {
        // The module stays marked as changed, so that closing it asks before the unsaved
        // placement is lost.
        try {
            // Has its own try block, so that a failure here does not keep the message below from
            // being shown.
            if (FGraph.Graph) FGraph.Graph->GraphModified();
        } catch (...) {
        }
        Tell(std::string(E.what()) +
                 ".\n\nThe module itself was saved; the layout is written again at the next save.",
             mtError);
    } catch (...) {
    }
}

void TIVelterModuleNotifier::Activated() {
    try {
        // Returns at once when the form component is already known, so in the usual case only the
        // preview is updated.
        SetFormComponent(false);
        TVLEditorNavigationDockToolForm::SetGraphInfo(FGraph);
    } catch (...) {
    }
}

void TIVelterModuleNotifier::ViewActivated(IInterface* /*AView*/) {
    Activated();
}

void TIVelterModuleNotifier::FormActivated() {
    Activated();
}

void TIVelterModuleNotifier::ComponentRenamed(TComponent* /*AComponent*/, const std::string& /*AOldName*/,
                                              const std::string& /*ANewName*/) {
    try {
        // Neither the component nor its names matter here: any rename invalidates the size of the
        // whole graph.
        if (FGraph.Graph) FGraph.Graph->InvalidateSize();
    } catch (...) {
    }
}

int32_t TVLIDEModulesList::IndexOfModule(const IOTAModule* AModule) const {
    for (int32_t I = 0; I < GetCount(); ++I)
        if (FItems[static_cast<size_t>(I)]->GetModule().get() == AModule) return I;
    return -1;
}

// Only compares addresses and never reads through ANotifier, so a notifier can be looked up even
// while it is being destroyed. A result of -1 must be ruled out before it is passed to Delete,
// which does not check its index.
int32_t TVLIDEModulesList::IndexOfNotifier(const TVLENullModuleNotifier* ANotifier) const {
    for (int32_t I = 0; I < GetCount(); ++I)
        if (FItems[static_cast<size_t>(I)]->GetNotifier() == ANotifier) return I;
    return -1;
}
