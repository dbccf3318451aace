/*
 * Connects the IDE's editor tab to the graph of the module it shows. Display looks up the module's
 * view, stores it in the owner's active view and passes it to the frame and the preview; Hide and
 * ViewClosed clear that same active view again. EditAction and GetEditState ignore their context
 * and work on the active view alone, so they have an effect only between a Display that found a
 * graph and the next Hide or ViewClosed.
 */
#include "editor/VLEditorExpertUnitSubView.h"

#include "editor/VLSubViewFrameUnit.h"
#include "graph/VLEditorGraph.h"
#include "platform/ide/IdeHost.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"

namespace {
constexpr const char* DesignerContext = "VelterDesignerActive";

void SetContext(bool AActive) {
    IPtr<IOTAIDEContextServices> Contexts = BorlandIDEServices<IOTAIDEContextServices>();
    // Without the context service the tab works as before, just without the named context.
    if (!Contexts) return;
    if (AActive)
        Contexts->AddContext(DesignerContext);
    else
        Contexts->RemoveContext(DesignerContext);
}
}  // namespace

IOTAEditorViewServices* TVLEditorSubView::GetEditorViewServices() {
    // Fetched once and then held counted, so the raw pointer returned stays valid as long as this
    // sub-view.
    if (!FEditorViewServices) {
        FEditorViewServices = BorlandIDEServices<IOTAEditorViewServices>();
        Assert(FEditorViewServices != nullptr, "VLEditorExpertUnit", 521);
    }
    return FEditorViewServices.get();
}

IOTAModuleServices* TVLEditorSubView::GetViewModuleServices() {
    if (!FModuleServices) {
        FModuleServices = BorlandIDEServices<IOTAModuleServices>();
        Assert(FModuleServices != nullptr, "VLEditorExpertUnit", 550);
    }
    return FModuleServices.get();
}

bool TVLEditorSubView::Handles(IInterface* AContext) {
    IPtr<IOTAModule> Module;
    if (!GetEditorViewServices()->ContextToModule(AContext, Module)) return false;
    std::string FileName;
    if (!GetEditorViewServices()->ContextToFilename(AContext, FileName)) return false;
    if (Module->GetModuleFileCount() < 1) return false;
    const std::string FileSystem = Module->GetFileSystem();
    // A module that names no file system is accepted at once. A named one has to be known to the
    // IDE and report itself file-based; an unknown name gives false.
    if (FileSystem.empty()) return true;
    IPtr<IOTAFileSystem> Found = GetViewModuleServices()->FindFileSystem(FileSystem);
    return Found && Found->IsFileBased();
}

bool TVLEditorSubView::FrameAndModule(IInterface* AContext, TObject* AViewObject, TVLSubViewFrame*& AFrame,
                                      IPtr<IOTAModule>& AModule) {
    AFrame = dynamic_cast<TVLSubViewFrame*>(AViewObject);
    // AFrame is already set when the module lookup fails, so callers must rely on the result and
    // not on the pointer.
    return AFrame && GetEditorViewServices()->ContextToModule(AContext, AModule);
}

void TVLEditorSubView::Display(IInterface* AContext, TObject* AViewObject) {
    TVLSubViewFrame* Frame;
    IPtr<IOTAModule> Module;
    if (!FrameAndModule(AContext, AViewObject, Frame, Module)) return;
    FOwner->SetActiveFrame(Frame);
    // A reference to the owner's own view, so the assignment below is what EditAction later sees.
    // For an unregistered module the view is empty, which also empties the frame and the preview.
    TVLEGraphViewInfo& Active = FOwner->GetActiveGraph();
    Active = FOwner->GetGdaphByModule(Module.get());
    Frame->SetGraphInfo(Active);
    FOwner->SetPreviewGraphInfo(Active);
    SetContext(true);
}

void TVLEditorSubView::Hide(IInterface* AContext, TObject* AViewObject) {
    TVLSubViewFrame* Frame;
    IPtr<IOTAModule> Module;
    if (!FrameAndModule(AContext, AViewObject, Frame, Module)) return;
    SetContext(false);
    // The frame being left is the one unlinked, whichever was active.
    FOwner->SetActiveFrame(Frame);
    TVLEGraphViewInfo& Active = FOwner->GetActiveGraph();
    // Clearing the shared view first means the frame receives an empty one and lets go of its
    // graph. The preview is left alone here; ViewClosed is the one that empties it too.
    Active.Clear();
    Frame->SetGraphInfo(Active);
    FOwner->SetActiveFrame(nullptr);
}

void TVLEditorSubView::ViewClosed(IInterface* AContext, TObject* AViewObject) {
    TVLSubViewFrame* Frame;
    IPtr<IOTAModule> Module;
    if (!FrameAndModule(AContext, AViewObject, Frame, Module)) return;
    FOwner->SetActiveFrame(Frame);
    TVLEGraphViewInfo& Active = FOwner->GetActiveGraph();
    Active.Clear();
    Frame->SetGraphInfo(Active);
    FOwner->SetPreviewGraphInfo(Active);
    FOwner->SetActiveFrame(nullptr);
}

bool TVLEditorSubView::EditAction(IInterface* /*AContext*/, TEditAction Action, TObject* /*AViewObject*/) {
    TVLEGraph* Graph = FOwner->GetActiveGraph().Graph;
    // False tells the IDE that the action was not handled here.
    if (!Graph) return false;
    switch (Action) {
        case eaUndo:
            Graph->Undo();
            return true;
        case eaRedo:
            Graph->Redo();
            return true;
        case eaSelectAll:
            Graph->SelectAll();
            return true;
        case eaPrint: {
            TPrintDialog& Dialog = FOwner->GetPrintDialog();
            if (Dialog.Execute()) {
                // Any range other than all pages passes the dialog's page limits on: pages 2 to 4
                // become Print(true, 2, 4). A cancelled dialog prints nothing, yet the action
                // still counts as handled.
                if (Dialog.PrintRange != prAllPages)
                    Graph->Print(true, Dialog.FromPage, Dialog.ToPage);
                else
                    Graph->Print(false, 0, 0);
            }
            return true;
        }
        default:
            return false;
    }
}

TEditState TVLEditorSubView::GetEditState(IInterface* /*AContext*/, TObject* /*AViewObject*/) {
    TVLEGraph* Graph = FOwner->GetActiveGraph().Graph;
    if (!Graph) return 0;
    // Print and select all are offered for any graph, even an empty one; undo and redo depend on
    // the graph's history at the time of the call.
    TEditState State = esCanPrint | esCanSelectAll;
    if (Graph->HasUndo()) State |= esCanUndo;
    if (Graph->HasRedo()) State |= esCanRedo;
    return State;
}

TCustomFrameClass TVLEditorSubView::GetFrameClass() {
    // Gives the IDE a factory instead of a frame: each call makes a new frame owned by the AOwner
    // passed in.
    return [](TComponent* AOwner) -> TComponent* { return New<TVLSubViewFrame>(AOwner); };
}
