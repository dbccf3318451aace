/*
 * Builds a tabbed page of seven labelled colour boxes and moves colours between the boxes and
 * DrawColors. Switching the tab fills the boxes from that tab's row, and changing a box writes its
 * one cell back at once. The tab index picks the row and the box's tag the column, so ColorRows,
 * the constructor's parallel arrays and ColorBoxes must keep the same order. FInPopulation keeps a
 * fill from being stored as an edit.
 */
#include "editor/VLOptionsFrameUnit.h"

#include <algorithm>

#include "platform/pictal/PictalTypes.h"

VL_CLASS(TVLOptionsFrame, TFrame)
VL_END_CLASS

namespace {
struct TColorRow {
    const char* LabelName;
    const char* Caption;
    const char* BoxName;
    int Top;
};

// One row per colour element, in element order (the box's tag).
constexpr TColorRow ColorRows[] = {
    {"lbColor", "&Title:", "CapionColorBox", 37},
    {"Label1", "T&itle text:", "CapionTextColorBox", 65},
    {"Label2", "&Body:", "BodyColorBox", 93},
    {"Label3", "B&ody text:", "BodyTextColorBox", 121},
    {"Label4", "Bo&rder:", "BorderColorBox", 149},
    {"Label5", "&Nested:", "NestedColorBox", 177},
    {"Label6", "Ne&sted text:", "NestedTextColorBox", 205},
};

constexpr int ColorBoxLeft = 81;
constexpr int ColorBoxRightMargin = 19;
constexpr int LabelGap = 5;
constexpr int TabsMargin = 8;

}  // namespace

TVLOptionsFrame::TVLOptionsFrame(TComponent* AOwner) : TFrame(AOwner) {
    SetBounds(0, 0, 308, 243);
    TabControl = New<TTabControl>(this);
    TabControl->SetName("TabControl");
    TabControl->SetParent(this);
    TabControl->SetAlign(alClient);
    for (const char* Caption : {"Default", "Selected", "Mouse Over", "Mouse Over Selected"})
        TabControl->AddTab(Caption);
    TabControl->SetTabIndex(0);
    // Attached only after the first tab is selected, so that selection cannot run TabControlChange
    // while the box pointers are still unset. The boxes therefore show nothing from DrawColors
    // until TabControlChange is called.
    TabControl->OnChange = [this](TObject* Sender) { TabControlChange(Sender); };

    TLabel** Labels[] = {&lbColor, &Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
    TColorBox** Boxes[] = {&CapionColorBox, &CapionTextColorBox, &BodyColorBox,      &BodyTextColorBox,
                           &BorderColorBox, &NestedColorBox,     &NestedTextColorBox};
    void (TVLOptionsFrame::*Handlers[])(TObject*) = {
        &TVLOptionsFrame::CapionColorBoxChange,    &TVLOptionsFrame::CapionTextColorBoxChange,
        &TVLOptionsFrame::BodyColorBoxChange,      &TVLOptionsFrame::BodyTextColorBoxChange,
        &TVLOptionsFrame::BorderColorBoxChange,    &TVLOptionsFrame::NestedColorBoxChange,
        &TVLOptionsFrame::NestedTextColorBoxChange};
    for (int E = 0; E < 7; ++E) {
        const TColorRow& Row = ColorRows[E];
        TColorBox* Box = New<TColorBox>(this);
        Box->SetName(Row.BoxName);
        Box->SetParent(TabControl);
        Box->SetStyle(cbStandardColors | cbExtendedColors | cbSystemColors | cbCustomColor | cbCustomColors);
        Box->SetBounds(ColorBoxLeft, Row.Top, 208, 22);
        Box->SetAnchors(akLeft | akTop | akRight);
        Box->SetTag(E);
        // The member pointer is captured by value because Handlers is a local array that ends with
        // the constructor.
        Box->OnChange = [this, Handler = Handlers[E]](TObject* Sender) { (this->*Handler)(Sender); };
        *Boxes[E] = Box;

        TLabel* Label = New<TLabel>(this);
        Label->SetName(Row.LabelName);
        Label->SetParent(TabControl);
        Label->SetCaption(Row.Caption);
        Label->SetBounds(16, Row.Top + 3, 60, 13);
        Label->SetFocusControl(Box);
        *Labels[E] = Label;
    }
    // The labels take the width of their captions at the font shown: the boxes start after the
    // widest, and the frame widens so that the boxes keep their width and every tab shows.
    int LabelsRight = 0;
    for (TLabel** Label : Labels)
        LabelsRight = std::max(LabelsRight, (*Label)->GetLeft() + (*Label)->GetWidth());
    // A label ending at 90 gives 90 + 5 - 81 = 14, so the boxes start at 95; labels ending at 76
    // or less give 0 and the boxes stay put.
    const int Shift = std::max(LabelsRight + LabelGap - ColorBoxLeft, 0);
    SetBounds(0, 0, std::max(GetWidth() + Shift, TabControl->GetTabsWidth() + TabsMargin), GetHeight());
    // With a shift of 14 and a frame of 322 the width is 322 - 19 - 81 - 14 = 208, as before. It
    // is set after the frame has its final width, so it replaces whatever the right anchor did
    // during the resize.
    for (TColorBox** Box : Boxes)
        (*Box)->SetBounds(ColorBoxLeft + Shift, (*Box)->GetTop(),
                          GetWidth() - ColorBoxRightMargin - ColorBoxLeft - Shift, (*Box)->GetHeight());
}

std::array<TColorBox*, 7> TVLOptionsFrame::ColorBoxes() const {
    return {CapionColorBox, CapionTextColorBox, BodyColorBox,      BodyTextColorBox,
            BorderColorBox, NestedColorBox,     NestedTextColorBox};
}

void TVLOptionsFrame::TabControlChange(TObject*) {
    const int State = TabControl->GetTabIndex();
    // With no tab selected the index is negative; the boxes then keep their colours.
    if (State < 0 || State >= static_cast<int>(DrawColors.size())) return;
    FInPopulation = true;
    const auto Boxes = ColorBoxes();
    for (size_t E = 0; E < Boxes.size(); ++E)
        Boxes[E]->SetSelected(GPGetColor(DrawColors[State][E]));
    FInPopulation = false;
}

void TVLOptionsFrame::ColorBoxChange(TObject* Sender) {
    if (FInPopulation) return;
    auto* Box = dynamic_cast<TColorBox*>(Sender);
    const int State = TabControl->GetTabIndex();
    if (!Box || State < 0 || State >= static_cast<int>(DrawColors.size())) return;
    // Only one cell changes: tab 2 and tag 3 store the body text colour of "Mouse Over".
    DrawColors[State][static_cast<size_t>(Box->GetTag())] = MakeColor(Box->GetSelected());
}
