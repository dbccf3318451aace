/*
 * Paints the pin points and works out, at paint time, which brush and size show how a pin relates
 * to the dragged or highlighted object. Draw asks IsDropTarget first, then picks a brush, partly
 * through BrushFromPin, takes the size from GetPinSize and hands both to ShapeDraw and, if wanted,
 * TextDraw; state, dispatcher and source points bring their own versions of these two. Nothing is
 * kept between paints: the answers come from the graph's dragged points, highlighted component and
 * highlighted element as they stand at that moment.
 */
#include "graph/VLEditorGraph.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/SysUtils.h"

namespace {
// A null AObject or one that is not a link fails the cast and gives false, so callers pass the
// highlighted component unchecked.
bool IsEndOf(TVLEObject* AObject, const TVLEPinProxyPoint* APoint) {
    auto* Link = dynamic_cast<TVLELink*>(AObject);
    return Link != nullptr && Link->GetPoints()->Contains(APoint);
}

// The square a point of ASize is drawn in, around ACentre.
TWPXRectF ShapeBox(const TPoint& ACentre, int32_t ASize) {
    // The halving is in whole pixels: size 6 around X 20 spans 17 to 23, size 10 spans 15 to 25.
    // An even size keeps the box exactly centred.
    return {static_cast<float>(ACentre.X - ASize / 2), static_cast<float>(ACentre.Y - ASize / 2),
            static_cast<float>(ASize), static_cast<float>(ASize)};
}

void DrawCircle(WPXGraphics& AGraphics, const WPXPen& APen, const WPXBrush& ABrush, const TPoint& ACentre,
                int32_t ASize) {
    const TWPXRectF Box = ShapeBox(ACentre, ASize);
    AGraphics.Ellipse(APen, ABrush, Box.X, Box.Y, Box.Width, Box.Height);
}
}  // namespace

bool TVLEPinProxyPoint::IsDropTarget() {
    TVLConnectingPoints& Dragged = *FGraph->FConnectingPoints;
    // The code below reads the main point and item 0 without a check, so it relies on at least one
    // dragged point.
    if (Dragged.GetCount() == 0) return false;
    // The dragged points keep their vertical spacing under the mouse.
    const int32_t MainY = Dragged.GetMainPoint()->GetAbsoluteY();
    // The mouse stands for the main point. With the main point at Y 100, another at Y 120 and the
    // mouse at Y 300, that other point is tested at Y 320; the mouse's X serves for each of them.
    const TPoint Mouse = FGraph->RecalculateZoomPoint(FGraph->FRealMousePos);
    for (TVLEPinProxyPoint* Point : Dragged.Items()) {
        if (FGraph->PinHitTest({Mouse.X, Mouse.Y + Point->GetAbsoluteY() - MainY}) != this) continue;
        if (CanConnectTo(Point, true)) return true;
        // The first dragged point that lies over this pin decides the direct hit; if it is
        // refused, the group rule below still gets its turn.
        break;
    }
    // Dropped on a side of a group, the dragged points pair in order with the group's pins that
    // accept them, as the release will connect them; so a pin that refuses the point under
    // which it lies may still take another.
    if (FPinList == nullptr || FPinListSide == nullptr || FGraph->FHighlightedElement != FPinListSide)
        return false;
    // K counts the dragged points already placed. With group pins A, B, C and dragged points p0,
    // p1, where A refuses p0, B takes p0 and C takes p1, so B and C are targets and A is not.
    int32_t K = 0;
    TVLEPinProxyPoint* Placed = Dragged.GetItem(0);
    for (TVLEPinProxyPoint* Point : FPinList->GetAllPins()->Items()) {
        // A refusing pin is skipped without using up the dragged point, which is then offered to
        // the next pin.
        if (!Point->CanConnectTo(Placed, true)) continue;
        if (Point == this) return true;
        // Stopping here keeps GetItem(K) in range once the last dragged point has found its pin.
        if (++K >= Dragged.GetCount()) break;
        Placed = Dragged.GetItem(K);
    }
    return false;
}

void TVLEPinProxyPoint::Draw(WPXGraphics& AGraphics, bool AIncludeText, const TRect&,
                             TVLEDrawStarte ADrawState, bool) {
    const TVLEFilterDrawingItems& Items = FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)];
    const TVLEDrawResources& R = FGraph->FDrawResources;
    TVLConnectingPoints& Dragged = *FGraph->FConnectingPoints;
    TVLEObject* Highlighted = FGraph->FHighlightedComponent;
    const bool Target = IsDropTarget();
    WPXBrush Brush;
    // The first match wins, so the order is a ranking: a drop target outranks an end of the
    // highlighted link, and both outrank the marks for a drag in progress or a highlighted pin.
    if (!Target && IsEndOf(Highlighted, this))
        Brush = R.FHighlightedByLinkPinBrush;
    else if (Target || Highlighted == this)
        Brush = R.FHighlightedPinBrush;
    else if (Dragged.ContainsItem(this))
        Brush = R.FOwnedByLinkPinBrush;
    else if (Dragged.GetCount() > 0)
        Brush = BrushFromPin(Dragged.GetMainPoint());
    else if (auto* HighlightedPin = dynamic_cast<TVLEPinProxyPoint*>(Highlighted))
        Brush = BrushFromPin(HighlightedPin);
    else if (FPinListSide != nullptr && FGraph->FHighlightedElement == FPinListSide)
        Brush = R.FHighlightedByOwnerPinBrush;
    else if (auto* Side = dynamic_cast<TVLEPinListProxySide*>(FGraph->FHighlightedElement)) {
        // The list order decides: the first pin of the highlighted side that can connect in either
        // way sets the brush and ends the loop.
        for (TVLEPinProxyPoint* Point : Side->FPinList->GetAllPins()->Items()) {
            if (CanConnectTo(Point, false)) {
                Brush = R.FCanConnectDirectToOwnerPinBrush;
                break;
            }
            if (CanConnectTo(Point, true)) {
                Brush = R.FCanConnectConverterToOwnerPinBrush;
                break;
            }
        }
    }
    // The brush is still empty when no case applied, or when the highlighted side has no pin that
    // fits this one.
    if (!Brush) Brush = R.FPinBrush;
    ShapeDraw(AGraphics, Items.Body.Pen, Brush, GetPinSize());
    if (AIncludeText) TextDraw(AGraphics, Items.TextBrush);
}

WPXBrush TVLEPinProxyPoint::BrushFromPin(TVLEPinProxyPoint* APoint) {
    const TVLEDrawResources& R = FGraph->FDrawResources;
    if (APoint == nullptr) return R.FPinBrush;
    // Seen from a sink, every pin fed by the same source is marked.
    TVLEPinProxyPoint* Partner = APoint;
    // A single-linked pin stands in for the pin at the other end of its link; without a link
    // Partner stays APoint itself.
    if (auto* Single = dynamic_cast<TVLESingleLinkedPinPoint*>(APoint))
        if (TVLEPinProxyPoint* Begin = Single->GetMultiLinkedPin()) Partner = Begin;
    bool UsesConverter = false;
    // Existing connections are looked at before possible ones, so a pin already connected is not
    // painted as merely connectable.
    if (Partner->IsConnectedTo(this, UsesConverter) || APoint->IsConnectedTo(this, UsesConverter)) {
        // Tested before the converter flag, so a partner of the main dragged point gets the
        // selected-link brush even when a converter lies between them.
        if (APoint == FGraph->FConnectingPoints->GetMainPoint()) return R.FSelectedLinkBrush;
        if (UsesConverter) return WPXSolidBrush(0xFF008000);
        return R.FHighlightedByLinkPinBrush;
    }
    if (APoint->CanConnectTo(this, false)) return R.FCanConnectDirectPinBrush;
    if (APoint->CanConnectTo(this, true)) return R.FCanConnectConverterPinBrush;
    return R.FPinBrush;
}

// While there is a main dragged point it settles the size alone; the highlighted component counts
// only without one.
int32_t TVLEPinProxyPoint::GetPinSize() {
    constexpr int32_t Normal = 6;
    constexpr int32_t Offered = 10;
    if (TVLEPinProxyPoint* Main = FGraph->FConnectingPoints->GetMainPoint())
        return CanConnectTo(Main, true) ? Offered : Normal;
    TVLEObject* Highlighted = FGraph->FHighlightedComponent;
    auto* HighlightedPin = dynamic_cast<TVLEPinProxyPoint*>(Highlighted);
    // The highlighted pin is not measured against itself, so it stays at the normal size.
    if (HighlightedPin != nullptr && HighlightedPin != this && CanConnectTo(HighlightedPin, true))
        return Offered;
    if (IsEndOf(Highlighted, this)) return Offered;
    return Normal;
}

void TVLEPinProxyPoint::ShapeDraw(WPXGraphics& AGraphics, const WPXPen& APen, const WPXBrush& ABrush,
                                  int32_t ASize) {
    // FRelativePosition counts from the owner's corner, so AGraphics must already be translated
    // there, as TVLEProxiLabel::Draw does before drawing its points.
    const TWPXRectF Box = ShapeBox(FRelativePosition, ASize);
    AGraphics.Rectangle(APen, ABrush, Box.X, Box.Y, Box.Width, Box.Height);
}

void TVLEPinProxyPoint::TextDraw(WPXGraphics& AGraphics, const WPXBrush& ATextBrush) {
    AGraphics.DrawString(GetShortName(), FGraph->FFilterTextFont, ATextBrush,
                         static_cast<float>(FRelativePosition.X + 4),
                         static_cast<float>(FRelativePosition.Y - 7));
}

void TVLEStatePinPoint::ShapeDraw(WPXGraphics& AGraphics, const WPXPen& APen, const WPXBrush& ABrush,
                                  int32_t ASize) {
    DrawCircle(AGraphics, APen, ABrush, FRelativePosition, ASize);
}

void TVLEDispatcherPinPoint::ShapeDraw(WPXGraphics& AGraphics, const WPXPen& APen, const WPXBrush& ABrush,
                                       int32_t ASize) {
    DrawCircle(AGraphics, APen, ABrush, FRelativePosition, ASize);
}

void TVLESourcePinPoint::TextDraw(WPXGraphics& AGraphics, const WPXBrush& ATextBrush) {
    const std::string Text = GetShortName();
    // Ends 4 pixels left of the centre, inside the box.
    const auto Width =
        static_cast<int32_t>(Round(AGraphics.MeasureString(Text, FGraph->FFilterTextFont).Width));
    // With the centre at X 100 and a measured width of 30, the text starts at 66 and ends at 96.
    // It must be measured in the font it is drawn with, or that gap would shift.
    AGraphics.DrawString(Text, FGraph->FFilterTextFont, ATextBrush,
                         static_cast<float>(FRelativePosition.X - Width - 4),
                         static_cast<float>(FRelativePosition.Y - 7));
}
