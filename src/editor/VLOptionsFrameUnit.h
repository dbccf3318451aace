#pragma once

#include <array>

#include "graph/VLEditorGraphDrawing.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// The editor's page of the IDE's options dialog: a private copy of the colour table, edited with
// seven colour boxes under a tab per draw state. The options page copies the table into
// DrawColors before the frame shows and out of it when the dialog is accepted. Made by class
// reference; main thread only.
class TVLOptionsFrame : public TFrame {
public:
    explicit TVLOptionsFrame(TComponent* AOwner);

    // Fills the seven boxes from the current tab's row of DrawColors.
    void TabControlChange(TObject* Sender);
    // Store the box's colour into DrawColors.
    void CapionColorBoxChange(TObject* Sender) { ColorBoxChange(Sender); }
    void CapionTextColorBoxChange(TObject* Sender) { ColorBoxChange(Sender); }
    void BodyColorBoxChange(TObject* Sender) { ColorBoxChange(Sender); }
    void BodyTextColorBoxChange(TObject* Sender) { ColorBoxChange(Sender); }
    void BorderColorBoxChange(TObject* Sender) { ColorBoxChange(Sender); }
    void NestedColorBoxChange(TObject* Sender) { ColorBoxChange(Sender); }
    void NestedTextColorBoxChange(TObject* Sender) { ColorBoxChange(Sender); }

    // The components, owned by the frame.
    TTabControl* TabControl;
    TLabel* lbColor;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TColorBox* CapionColorBox;
    TColorBox* CapionTextColorBox;
    TColorBox* BodyColorBox;
    TColorBox* BodyTextColorBox;
    TColorBox* BorderColorBox;
    TColorBox* NestedColorBox;
    TColorBox* NestedTextColorBox;

    // The boxes are being filled from the table: their changes are not stored.
    bool FInPopulation = false;
    // [draw state][element], the draw state being the tab index.
    TVLEDrawColors DrawColors{};

private:
    void ColorBoxChange(TObject* Sender);
    std::array<TColorBox*, 7> ColorBoxes() const;
};
