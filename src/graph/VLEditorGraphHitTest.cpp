/*
 * Finds what lies under a point of the graph. HitTest converts the point for the zoom once and
 * hands it to the tests for pins, links, buttons and boxes, in that order, stopping at the first
 * hit. During a connection drag it accepts less and fills its two results differently, so callers
 * must look at both.
 */
#include "graph/VLEditorGraph.h"

TVLEPinProxyPoint* TVLEGraph::PinHitTest(const TPoint& Point) {
    for (TVLEPinProxyPoint* Pin : MainAllPins->Items())
        if (Pin->PointHitTest(Point)) return Pin;
    return nullptr;
}

TVLELink* TVLEGraph::LinkHitTest(const TPoint& Point) {
    // Backwards, so that of two crossing links the later one in the list wins.
    for (int32_t I = FLinksList->GetCount() - 1; I >= 0; --I) {
        TVLELink* Link = FLinksList->GetItem(I);
        const TVLELink::TPathState State = Link->GetPathState();
        if (!State.PathUpdated || !State.Path) continue;
        const TWPXRect& R = State.BoundingRect;
        // A cheap test against the bounds, widened by 3 pixels, spares most links the costly
        // outline test.
        if (Point.X < R.X - 3 || Point.X > R.X + R.Width + 3 || Point.Y < R.Y - 3 ||
            Point.Y > R.Y + R.Height + 3)
            continue;
        // The pen is 2 wider than the link, one more pixel on each side: a link of width 1 is hit
        // within 1.5 pixels of its path.
        if (State.Path.IsOutlineVisible(static_cast<float>(Point.X), static_cast<float>(Point.Y),
                                        WPXPen(0xFF000000, Link->GetWidth() + 2)))
            return Link;
    }
    return nullptr;
}

TVLEButton* TVLEGraph::ButtonHitTest(const TPoint& Point) {
    for (TVLEButton* Button : FButtonList->Items())
        if (Button->HitTest(Point)) return Button;
    return nullptr;
}

bool TVLEGraph::ProxiHitTest(const TPoint& Point, TVLEBasicProxi*& AMainObject,
                             TVLEHitTestObject*& ASubItem) {
    AMainObject = nullptr;
    ASubItem = nullptr;
    // Last first: the box drawn on top is hit first.
    for (int32_t I = FProxiesList->GetCount() - 1; I >= 0; --I) {
        TVLEBasicProxi* Box = FProxiesList->GetItem(I);
        TVLEHitTestObject* Sub = nullptr;
        if (Box->HitTestElement(Point, Sub)) {
            AMainObject = Box;
            ASubItem = Sub;
            return true;
        }
    }
    return false;
}

bool TVLEGraph::HitTest(const TPoint& APoint, TVLEObject*& AComponent, TVLEObject*& AElement) {
    AComponent = nullptr;
    AElement = nullptr;
    const TPoint P = RecalculateZoomPoint(APoint);
    TVLEPinProxyPoint* Pin = PinHitTest(P);
    TVLEBasicProxi* Box = nullptr;
    TVLEHitTestObject* Sub = nullptr;
    if (!InConnecting()) {
        if (Pin != nullptr) {
            AComponent = AElement = Pin;
        } else if (TVLELink* Link = LinkHitTest(P)) {
            AComponent = AElement = Link;
        } else if (TVLEButton* Button = ButtonHitTest(P)) {
            // AElement stays null for a button, unlike for a pin or link, where both results name
            // the same object.
            AComponent = Button;
        } else if (ProxiHitTest(P, Box, Sub)) {
            AComponent = Box;
            AElement = Sub;
        }
        return AComponent != nullptr;
    }
    // While connecting only what the drag may end on counts.
    TVLEPinProxyPoint* Main = FConnectingPoints->GetMainPoint();
    // A pin that cannot be connected does not end the search; the links and boxes beneath it are
    // still tried.
    if (Pin != nullptr && Main->CanConnectTo(Pin, true)) {
        AComponent = Pin;
        return true;
    }
    if (TVLELink* Link = LinkHitTest(P)) {
        // One suitable end is enough for the link to count as a target.
        if (Main->CanConnectTo(Link->GetBeginPoint(), true) ||
            Main->CanConnectTo(Link->GetEndPoint(), true)) {
            AComponent = AElement = Link;
            return true;
        }
    }
    // The bare box is no target, only an item within it. AComponent stays null here, so the hit
    // shows in AElement alone.
    if (ProxiHitTest(P, Box, Sub) && Sub != nullptr && Sub != Box) {
        AElement = Sub;
        return true;
    }
    return false;
}

bool TVLEGraph::PinListResizeButtonContains(TVLEPinListProxySide* ASide, const TPoint& APoint) {
    // The point is passed on without the zoom conversion that HitTest makes, so it must already be
    // in the button's coordinates. A side without a button gives false.
    return ASide->FButton && ASide->FButton->HitTest(APoint);
}
