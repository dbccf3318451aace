#include "graph/VLEditorGraph.h"

TVLEPinProxyPoint* TVLEGraph::PinHitTest(const TPoint& Point) {
    for (TVLEPinProxyPoint* Pin : MainAllPins->Items())
        if (Pin->PointHitTest(Point)) return Pin;
    return nullptr;
}

TVLELink* TVLEGraph::LinkHitTest(const TPoint& Point) {
    for (int32_t I = FLinksList->GetCount() - 1; I >= 0; --I) {
        TVLELink* Link = FLinksList->GetItem(I);
        const TVLELink::TPathState State = Link->GetPathState();
        if (!State.PathUpdated || !State.Path) continue;
        const TWPXRect& R = State.BoundingRect;
        if (Point.X < R.X - 3 || Point.X > R.X + R.Width + 3 || Point.Y < R.Y - 3 ||
            Point.Y > R.Y + R.Height + 3)
            continue;
        if (State.Path.IsOutlineVisible(static_cast<float>(Point.X), static_cast<float>(Point.Y),
                                        WPXPen(0xFF000000, Link->GetWidth() + 2)))
            return Link;
    }
    return nullptr;
}

bool TVLEGraph::PinListResizeButtonContains(TVLEPinListProxySide*, const TPoint&) {
    return false;
}
