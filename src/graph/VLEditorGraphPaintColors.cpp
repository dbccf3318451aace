#include "graph/VLEditorGraph.h"

// Row order: default, selected, mouse over, mouse over selected.
const TVLEDrawColors VLEDefaultDrawColors = {{
    {0xFFFFA07A, 0xFF000000, 0xFFB0C4DE, 0xFF000000, 0xFF000000, 0xFF87CEFA, 0xFF000000},
    {0xFFADD8E6, 0xFF000000, 0xFFFFF8DC, 0xFF000000, 0xFFFF0000, 0xFFD2691E, 0xFF000000},
    {0xFFFFA07A, 0xFF000000, 0xFFB0C4DE, 0xFF000000, 0xFFFF0000, 0xFF87CEFA, 0xFF000000},
    {0xFF0000FF, 0xFFFFFFFF, 0xFFFFFF00, 0xFF000000, 0xFFFF0000, 0xFFFFFFFF, 0xFF000000},
}};

TVLEDrawColors GVLEDrawColors = VLEDefaultDrawColors;

void TVLEGraph::InitColors() {
    if (FColorsValid) return;
    for (size_t State = 0; State < GVLEDrawColors.size(); ++State) {
        const std::array<TAlphaColor, 7>& C = GVLEDrawColors[State];
        TVLEFilterDrawingItems& Items = FFilterDrawingItems[State];
        // One pen outlines body, groups and caption.
        const WPXPen Pen(C[vlecBorder], 1);
        Items.Body = {Pen, WPXSolidBrush(C[vlecBody]), C[vlecBody]};
        Items.PinList = {Pen, WPXSolidBrush(C[vlecNested]), 0};
        Items.Caption = {Pen, WPXSolidBrush(C[vlecTitle]), 0};
        Items.CaptionBrush = WPXSolidBrush(C[vlecTitleText]);
        Items.TextBrush = WPXSolidBrush(C[vlecBodyText]);
        Items.NestedTextBrush = WPXSolidBrush(C[vlecNestedText]);
    }
    FColorsValid = true;
}

void TVLEGraph::ColorsChanged() {
    FColorsValid = false;
    Invalidate();
}

TVLEDrawStarte TVLEGraph::GetItemState(TVLEBasicProxi* Item) {
    // While a pin list is being resized every box is drawn plain, so the preview stands out.
    if (auto* Side = dynamic_cast<TVLEPinListProxySide*>(FHighlightedElement))
        if (Side->FInResizing) return {};
    TVLEDrawStarte State;
    if (FSelectedObjects->Contains(Item)) State = State | vledsSelected;
    if (FHighlightedElement == nullptr && FHighlightedComponent == Item) State = State | vledsOver;
    return State;
}

void TVLEGraph::BeginDraw(bool AMainView) {
    for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
        TVLEBasicProxi* Box = FProxiesList->GetItem(I);
        Box->BeginDraw(GetItemState(Box), AMainView, false);
    }
}

void TVLEGraph::RefreshSizes() {
    bool AnyHovered = false;
    for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
        TVLEBasicProxi* Box = FProxiesList->GetItem(I);
        TVLEDrawStarte State;
        if (FSelectedObjects->Contains(Box)) State = State | vledsSelected;
        if (FHighlightedElement == nullptr && FHighlightedComponent == Box) {
            State = State | vledsOver;
            AnyHovered = true;
        }
        try {
            Box->RefreshSize(State);
        } catch (...) {
        }
    }
    if (!AnyHovered && FResizePoint) FResizePoint->Hide();
}

void TVLEGraph::DrawShadow(const TPoint& _Offset) {
    if (FSelectedObjects->GetCount() > 0) FOffset = _Offset;
}
