#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphGroupBand.h"
#include "graph/VLEditorGraphPaths.h"
#include "platform/pictal/PictalGraphics.h"

// Drawing of a pin-list group: its band, caption, pin points, the resize button of the side under
// the mouse, and the preview of a side being resized.

namespace {
TWPXRect ToWPX(const TRect& ARect) {
    return {ARect.Left, ARect.Top, ARect.Right - ARect.Left, ARect.Bottom - ARect.Top};
}

}  // namespace

void DrawGroupBand(WPXGraphics& AGraphics, const TVLEDrawingItems& AItems, const TRect& ARect, bool ADual,
                   bool AInput, float ARadius) {
    if (ADual) {
        AGraphics.Rectangle(AItems.Pen, AItems.Brush, static_cast<float>(ARect.Left),
                            static_cast<float>(ARect.Top), static_cast<float>(ARect.Right - ARect.Left),
                            static_cast<float>(ARect.Bottom - ARect.Top));
        return;
    }
    WPXGraphicsPath Path;
    if (AInput)
        MakeRightRoundedPath(ToWPX(ARect), Path, ARadius, 0);
    else
        MakeLeftRoundedPath(ToWPX(ARect), Path, ARadius, 0);
    AGraphics.FillPath(AItems.Brush, Path);
    AGraphics.DrawPath(AItems.Pen, Path);
}

namespace {
// Shown while no connect drag runs, or when a drag from elsewhere brings more points than the
// list has pins (dropping them there grows the list).
bool MayShowResizeButton(TVLEPinListProxy& AGroup) {
    if (!AGroup.IsResizable()) return false;
    TVLConnectingPoints& Dragged = *AGroup.GetGraph()->FConnectingPoints;
    if (Dragged.GetCount() == 0) return true;
    return AGroup.GetPinList()->GetPinCount() < Dragged.GetCount() &&
           !AGroup.GetAllPins()->ContainsItem(Dragged.GetMainPoint());
}
}  // namespace

void TVLEPinListProxy::Draw(WPXGraphics& AGraphics, bool, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
                            bool AMainView) {
    TVLEObject* Highlighted = FGraph->FHighlightedElement;
    TVLEPinListProxySide* Side = nullptr;
    if (Highlighted == this || Highlighted == FLeftSide.get() || Highlighted == FRightSide.get()) {
        ADrawState = ADrawState | vledsOver;
        if (Highlighted != this) Side = static_cast<TVLEPinListProxySide*>(Highlighted);
    }
    if (Side != nullptr && (Side->FInResizing || !MayShowResizeButton(*this))) Side = nullptr;
    const TVLEFilterDrawingItems& Items = FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)];
    DrawGroupBand(AGraphics, Items.PinList, FRectangle, IsDualGroup(), IsInputGroup(), 22);
    AGraphics.DrawString(GetName(), FGraph->FFilterTextFont, Items.NestedTextBrush,
                         static_cast<float>(FTextRelativePosition.X),
                         static_cast<float>(FTextRelativePosition.Y));
    for (TVLEVisibleObject* Object : FInnerObjects->FAllInnerObjects->Items())
        Object->Draw(AGraphics, true, ADrawRect, ADrawState, AMainView);
    if (Side != nullptr) Side->FButton->Draw(AGraphics);
}

void TVLEPinListProxy::DrawResize(WPXGraphics& AGraphics, bool, const TRect&, TVLEDrawStarte, bool) {
    TVLEPinListProxySide* Side = FLeftSide->FInResizing    ? FLeftSide.get()
                                 : FRightSide->FInResizing ? FRightSide.get()
                                                           : nullptr;
    if (Side == nullptr) return;
    const TRect R = Side->GetRectangle();
    const int32_t W = R.Right - R.Left;
    const int32_t H = R.Bottom - R.Top;
    WPXBitmap Preview(W + 16, H + 10);
    {
        std::unique_ptr<WPXGraphics> Graphics = WPXGraphics::FromImage(Preview);
        const TVLEDrawingItems& Items = FGraph->FFilterDrawingItems[DrawStateIndex(vledsSelected)].PinList;
        const bool Left = Side == FLeftSide.get();
        DrawGroupBand(*Graphics, Items, {3, 3, 3 + W, 3 + H}, false, Left, 22);
        // Markers on the edge where the side's pins stand, one per row shown.
        for (int32_t I = 0; I < Side->FNewSize; ++I)
            Graphics->Rectangle(Items.Pen, Items.Brush, static_cast<float>(Left ? 0 : W),
                                static_cast<float>(16 * I + 23), 6, 6);
    }
    AGraphics.DrawImage(Preview, static_cast<float>(R.Left - 3), static_cast<float>(R.Top - 3), 0.5f);
    Side->FButton->Draw(AGraphics);
}
