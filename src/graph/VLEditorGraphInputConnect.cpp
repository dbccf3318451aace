#include "graph/VLEditorGraph.h"

void TVLEGraph::BeginLink(TVLEPinProxyPoint* PinPoint) {
    FConnectingPoints->Add(PinPoint);
}

void TVLEGraph::PinClick(TVLEPinProxyPoint* PinPoint, bool Continue) {
    if (!InConnecting())
        BeginLink(PinPoint);
    else
        TestEndLink(PinPoint, Continue);
}

void TVLEGraph::TestEndLink(TVLEPinProxyPoint* PinPoint, bool Continue) {
    // A refused connection leaves the drag as it was.
    if (!FConnectingPoints->GetMainPoint()->Connect(PinPoint)) return;
    if (!Continue) FConnectingPoints->Clear();
    GraphModified();
}

bool TVLEGraph::InConnecting() {
    return FConnectingPoints->GetCount() > 0;
}

bool TVLEGraph::InConnectingSink() {
    TVLEPinProxyPoint* Main = FConnectingPoints->GetMainPoint();
    if (Main == nullptr) return false;
    const TVLPinType Kind = Main->GetPinType();
    return Kind == TVLPinType(1) || Kind == TVLPinType(2);
}

void TVLEGraph::Escape() {
    if (!InConnecting()) return;
    FConnectingPoints->Clear();
    Invalidate();
}

bool TVLEGraph::PinListResizeButtonMayShow(TVLEPinListProxySide* ASide) {
    TVLEPinListProxy* Group = ASide->FPinList;
    if (!Group->IsResizable()) return false;
    if (!InConnecting()) return true;
    if (Group->GetPinList()->GetPinCount() >= FConnectingPoints->GetCount()) return false;
    return !Group->GetAllPins()->ContainsItem(FConnectingPoints->GetMainPoint());
}

void TVLEGraph::ConnectDropped(const TPoint& AMouse, bool Continues) {
    int32_t Made = 0;
    try {
        ConnectDroppedPoints(AMouse, Continues, Made);
    } catch (...) {
        // The connections made before a refusal that raised are changes of the module all the
        // same; the drag stays as it was.
        if (Made > 0) GraphModified();
        throw;
    }
}

void TVLEGraph::ConnectDroppedPoints(const TPoint& AMouse, bool Continues, int32_t& Made) {
    if (auto* Side = dynamic_cast<TVLEPinListProxySide*>(FHighlightedElement)) {
        // The group grows to take every dragged connection, but only where its button offered
        // that: otherwise a drop on the corner would delete pins without asking.
        if (PinListResizeButtonContains(Side, AMouse) && PinListResizeButtonMayShow(Side))
            Side->AutoResize(FConnectingPoints->GetCount());
        // Consecutive dragged points pair with the group's pins that accept them, in order.
        const std::vector<TVLEPinProxyPoint*> Pins = Side->FPinList->GetAllPins()->Items();
        int32_t Present = 0;
        for (TVLEPinProxyPoint* Q : Pins) {
            if (Present >= FConnectingPoints->GetCount()) break;
            TVLEPinProxyPoint* P = FConnectingPoints->GetItem(Present);
            if (!Q->CanConnectTo(P, true)) continue;
            if (Q->Connect(P)) ++Made;
            ++Present;
        }
        if (Made > 0) {
            if (!Continues) FConnectingPoints->Clear();
            GraphModified();
        }
        return;
    }
    TVLEPinProxyPoint* Main = FConnectingPoints->GetMainPoint();
    TVLEPinProxyPoint* Target = PinHitTest(AMouse);
    TVLELink* Link = Target == nullptr ? LinkHitTest(AMouse) : nullptr;
    if (Link != nullptr && (Link->GetBeginPoint() == Main || Link->GetEndPoint() == Main)) Link = nullptr;
    if (FConnectingPoints->GetCount() >= 2) {
        // Each dragged point keeps its vertical distance from the main point under the mouse.
        const int32_t MainY = Main->GetAbsoluteY();
        const std::vector<TVLEPinProxyPoint*> Dragged = FConnectingPoints->Items();
        for (TVLEPinProxyPoint* P : Dragged) {
            TVLEPinProxyPoint* Under = PinHitTest({AMouse.X, AMouse.Y + P->GetAbsoluteY() - MainY});
            if (Under != nullptr && P->CanConnectTo(Under, true) && P->Connect(Under)) ++Made;
        }
        // Several points dropped: what they connected ends the drop; nothing connected falls
        // back to the pin or link under the mouse itself.
        if (Made > 0) {
            if (!Continues) FConnectingPoints->Clear();
            GraphModified();
            return;
        }
    }
    if (Target != nullptr)
        PinClick(Target, Continues);
    else if (Link != nullptr)
        TestEndLink(InConnectingSink() ? Link->GetBeginPoint() : Link->GetEndPoint(), Continues);
}
