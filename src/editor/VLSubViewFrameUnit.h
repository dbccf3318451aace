#pragma once

#include <memory>

#include "editor/VLEditorToolFormUnit.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TVLEGraph;

// The frame of the IDE's "Velter" editor tab: a toolbar (rulers, grid, zoom box, zoom buttons,
// automatic arrangement) above the tool form, which it owns. It shows the view it is handed,
// follows the shown graph's zoom and turns the zoom controls into zoom changes of that graph.
//
// A graph outlives its frames (one module can show in several editor windows), so the frame's
// zoom hook in the graph holds the frame only weakly, and the frame takes the hook out again
// when it shows another graph or goes. Made and freed by the IDE with its tab. Main thread only.
class TVLSubViewFrame : public TFrame {
public:
    explicit TVLSubViewFrame(TComponent* AOwner);
    ~TVLSubViewFrame() override;

    // Shows AValue's graph (none: nothing, zoom controls disabled) and follows its zoom.
    void SetGraphInfo(const TVLEGraphViewInfo& AValue);
    // Brings the zoom controls up to the shown graph's zoom.
    void DoZoomChanged(TObject* Sender);
    TVLEditorToolForm* GetToolsForm() const noexcept { return FToolsForm; }

    // Toolbar handlers; without a graph they do nothing. Exceptions pass.
    void ZoomInButtonClick(TObject* Sender);
    void ZoomOutButtonClick(TObject* Sender);
    void ZoomOffButtonClick(TObject* Sender);
    void AutoArrangeButtonClick(TObject* Sender);
    void GridActionExecute(TObject* Sender);
    void GridActionUpdate(TObject* Sender);
    void RullersActionExecute(TObject* Sender);
    void RullersActionUpdate(TObject* Sender);
    void ZoomComboBoxChange(TObject* Sender);
    void ZoomComboBoxExit(TObject* Sender);
    void ZoomComboBoxKeyPress(TObject* Sender, char& Key);

    // The components.
    TPanel* ToolbarPanel;
    TSpeedButton* SpeedButton1;
    TSpeedButton* SpeedButton2;
    TLabel* Label1;
    TComboBox* ZoomComboBox;
    TSpeedButton* ZoomInButton;
    TSpeedButton* ZoomOutButton;
    TSpeedButton* ZoomOffButton;
    TSpeedButton* AutoArrangeButton;
    TAction* RullersAction;
    TAction* GridAction;

private:
    // What the graph's zoom hook holds: the frame while it lives.
    struct THook {
        TVLSubViewFrame* Frame;
    };
    struct TZoomChangedCall {
        std::weak_ptr<THook> Hook;
        void operator()(TObject* Sender) const;
    };
    // Takes this frame's hook out of AGraph, unless another frame's has replaced it.
    void Unhook(TVLEGraph* AGraph);
    TVLEGraph* Graph() const { return FToolsForm->GetGraph(); }

    TVLEditorToolForm* FToolsForm;
    // The user is typing digits into the zoom box: its text changes do not zoom.
    bool FInEdit = false;
    std::shared_ptr<THook> FHook;
};
