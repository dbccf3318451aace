#pragma once

#include <string>

#include "editor/VLEditorToolFormUnit.h"
#include "platform/ide/ToolsAPI.h"
#include "platform/rtl/Interface.h"

class TPrintDialog;
class TVLSubViewFrame;

// What the editor sub-view works on, kept by the expert's data module: the active frame and
// graph, the graph of a registered module, the print dialog and the preview window.
class IVLEditorSubViewOwner {
public:
    // Makes AValue (or none) the frame of the tab being shown.
    virtual void SetActiveFrame(TVLSubViewFrame* AValue) = 0;
    // The view of the tab being shown; empty while none shows a graph. Written by the sub-view.
    virtual TVLEGraphViewInfo& GetActiveGraph() = 0;
    // The view of a registered module; empty for any other.
    virtual TVLEGraphViewInfo GetGdaphByModule(IOTAModule* AModule) = 0;
    virtual TPrintDialog& GetPrintDialog() = 0;
    // Hands AValue to the preview window.
    virtual void SetPreviewGraphInfo(const TVLEGraphViewInfo& AValue) = 0;

protected:
    ~IVLEditorSubViewOwner() = default;
};

// The editor's "Velter" tab in the IDE's editor windows: offered for file-based modules, it makes
// the tab's frame the active one and links it to the module's graph while the tab shows, and
// answers the IDE's undo, redo, select all and print for the active graph. One is registered
// from package registration to unit finalization; AOwner outlives it. Exceptions pass to the
// IDE. Main thread only.
class TVLEditorSubView : public TInterfacedObject, public INTACustomEditorSubView {
public:
    static IPtr<TVLEditorSubView> Create(IVLEditorSubViewOwner* AOwner) {
        return IPtr<TVLEditorSubView>(new TVLEditorSubView(AOwner));
    }

    bool GetCanCloneView() override { return true; }
    std::string GetCaption() override { return "Velter"; }
    int32_t GetPriority() override { return -255; }
    std::string GetViewIdentifier() override { return "VelterEditor"; }
    void Display(IInterface* AContext, TObject* AViewObject) override;
    bool EditAction(IInterface* AContext, TEditAction Action, TObject* AViewObject) override;
    TEditState GetEditState(IInterface* AContext, TObject* AViewObject) override;
    bool Handles(IInterface* AContext) override;
    void Hide(IInterface* AContext, TObject* AViewObject) override;
    void ViewClosed(IInterface* AContext, TObject* AViewObject) override;
    TCustomFrameClass GetFrameClass() override;
    void FrameCreated(TObject* /*AFrame*/) override {}

protected:
    explicit TVLEditorSubView(IVLEditorSubViewOwner* AOwner) : FOwner(AOwner) {}

private:
    // The IDE's services, fetched on first use; an assertion failure when the IDE has none.
    IOTAEditorViewServices* GetEditorViewServices();
    IOTAModuleServices* GetViewModuleServices();
    // The frame and the module of a view of this sub-view; false for anything else.
    bool FrameAndModule(IInterface* AContext, TObject* AViewObject, TVLSubViewFrame*& AFrame,
                        IPtr<IOTAModule>& AModule);

    IVLEditorSubViewOwner* FOwner;
    IPtr<IOTAEditorViewServices> FEditorViewServices;
    IPtr<IOTAModuleServices> FModuleServices;
};
