/*
 * Ties two pin points together, draws the line between them and takes the tie apart again. The
 * constructor enters the link at both ends and in the graph's list, and the destructor withdraws
 * it from whatever still holds it. ResetPath, DoPathFound and Draw share the path, its bounds and
 * the routed flag, and meet only under the path lock. Making or freeing a link also asks the graph
 * to route again.
 */
#include "graph/VLEditorGraphLink.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphPaths.h"
#include "platform/pictal/PictalGraphics.h"
#include "routing/VLERoundCornerPolyline.h"

namespace {
// Outlines: plain, at a pointed end, under the mouse; and the inside of an unstyled stream.
enum : TAlphaColor { Black = 0xFF000000, Blue = 0xFF0000FF, Red = 0xFFFF0000, Grey = 0xFF808080 };
}  // namespace

// Both pins must exist: the graph is taken from ABeginPin before anything is tested.
TVLELink::TVLELink(TVLEPinProxyPoint* ABeginPin, TVLEPinProxyPoint* AEndPin)
    : TVLEObject(ABeginPin->GetGraph(), "TVLELink", true),
      FPathCriticalSection(TVLCriticalSection::Create()) {
    // A source end is the begin point; other pairs keep the order the framework reported.
    if (dynamic_cast<TVLESourcePinPoint*>(AEndPin) != nullptr) std::swap(ABeginPin, AEndPin);
    // Comes before the registrations below because GetBeginPoint and GetEndPoint read through
    // FPoints without a test.
    FPoints = std::make_unique<TVLELinkPointList>(this, ABeginPin, AEndPin);
    ABeginPin->AddLink(this);
    AEndPin->AddLink(this);
    FGraph->FLinksList->Add(this);
    FOwnerList = FGraph->FLinksList.get();
    // Otherwise a link between boxes that stay put would wait for the next routing reason.
    FGraph->InvalidateLinks();
}

TVLELink::~TVLELink() {
    // A link that goes during a graph update, or in mode 2, does not count as a modification.
    if (FGraph->FInUpdateLevel == 0 && FGraph->FMode != 2) FGraph->FModified = true;
    try {
        // An exception leaving a destructor would end the program, so a failed cancel is
        // swallowed.
        FGraph->CancelRouting();
    } catch (...) {
    }
    // Each end is forgotten before it is told, so a call back into Disconnect matches no end and
    // cannot free the link a second time. After Disconnect(PinPoint) both ends are already null
    // and these blocks are skipped.
    if (TVLEPinProxyPoint* Begin = FPoints->GetBeginPoint()) {
        FPoints->SetBeginPoint(nullptr);
        Begin->RemoveLink(this);
    }
    if (TVLEPinProxyPoint* End = FPoints->GetEndPoint()) {
        FPoints->SetEndPoint(nullptr);
        End->RemoveLink(this);
    }
    if (FOwnerList != nullptr) FOwnerList->RemoveInt(this);
    if (FGraph->FLinksList) FGraph->FLinksList->RemoveInt(this);
    FPoints.reset();
    // The pass cancelled above is queued again for the links that remain, as after a link is made.
    FGraph->InvalidateLinks();
}

void TVLELink::Disconnect(TVLEPinProxyPoint* PinPoint) {
    if (PinPoint == nullptr) return;
    bool Released = false;
    // The ends are forgotten before the other end is told, so its call back here finds no end.
    if (PinPoint == FPoints->GetBeginPoint()) {
        FPoints->SetBeginPoint(nullptr);
        if (TVLEPinProxyPoint* End = FPoints->GetEndPoint()) {
            FPoints->SetEndPoint(nullptr);
            End->RemoveLink(this);
        }
        Released = true;
    } else if (PinPoint == FPoints->GetEndPoint()) {
        FPoints->SetEndPoint(nullptr);
        if (TVLEPinProxyPoint* Begin = FPoints->GetBeginPoint()) {
            FPoints->SetBeginPoint(nullptr);
            Begin->RemoveLink(this);
        }
        Released = true;
    }
    // Must stay last: the link is gone after this, so no member may be touched.
    if (Released) Free(this);
}

void TVLELink::Disconnect() {
    // The link may be freed before this call returns, so nothing may follow it that uses the link.
    if (TVLEPinProxyPoint* Begin = FPoints->GetBeginPoint()) Begin->DisconnectFrom(FPoints->GetEndPoint());
}

// Look

TGUID TVLELink::GetBeginConnectionID() {
    TVLEPinProxyPoint* Begin = GetBeginPoint();
    TVLEPinProxyPoint* End = GetEndPoint();
    return Begin != nullptr && End != nullptr ? Begin->GetConnectionID(End) : VLNULLID;
}

TGUID TVLELink::GetEndConnectionID() {
    TVLEPinProxyPoint* Begin = GetBeginPoint();
    TVLEPinProxyPoint* End = GetEndPoint();
    return Begin != nullptr && End != nullptr ? End->GetConnectionID(Begin) : VLNULLID;
}

std::string TVLELink::GetDataType() {
    // Only the begin point's view of the connection decides the type; with an end missing, the
    // null ID is looked up.
    return VLGetStreamTypeFromID(GetBeginConnectionID());
}

bool TVLELink::IsTemporaryRemote() {
    for (TVLEPinProxyPoint* End : {GetBeginPoint(), GetEndPoint()})
        if (End != nullptr && End->IsTemporaryRemote()) return true;
    return false;
}

std::string TVLELink::GetFromPanelText() {
    return GetBeginPoint()->GetOwner()->GetName() + "." + GetBeginPoint()->GetName();
}

// Both ends must be attached, since they are read without a test. The text has the form "Link:
// L(T) from A.Out to B.In", with the owner's name before each pin's name.
std::string TVLELink::GetPanelText() {
    TVLEPinProxyPoint* End = GetEndPoint();
    return "Link: " + GetName() + "(" + GetDataType() + ") from " + GetFromPanelText() + " to " +
           End->GetOwner()->GetName() + "." + End->GetName();
}

TAlphaColor TVLELink::ColorFromPin(TVLEPinProxyPoint* P, bool& AOwned) {
    AOwned = false;
    if (P == nullptr) return Black;
    AOwned = FPoints->Contains(P);
    return AOwned ? Blue : Black;
}

void TVLELink::Draw(WPXGraphics& AGraphics, TVLEDrawStarte) {
    TVLEPinProxyPoint* Begin = GetBeginPoint();
    TVLEPinProxyPoint* End = GetEndPoint();
    if (Begin == nullptr || End == nullptr) return;
    TColor StreamColor = 0;
    float Thickness = 0;
    TAlphaColor InnerColor = Grey;
    float InnerWidth = 2;
    if (FGraph->GetStreamThicknessColorFromID(Begin->GetConnectionID(End), StreamColor, Thickness)) {
        InnerColor = MakeColor(StreamColor);
        InnerWidth = Thickness * 2;
    }
    // The outline shows where it is wider than the stream: thickness 3 gives an inner width of 6
    // under an outline of 7, or 8 when emphasised. A stream without a style is grey with 2 inside
    // 3.
    float Width = InnerWidth + 1;
    TAlphaColor Color = Black;
    bool Emphasised = false;
    bool Owned = false;
    if (TVLEPinProxyPoint* Main = FGraph->FConnectingPoints->GetMainPoint()) {
        Color = ColorFromPin(Main, Owned);
        if (Owned) Width = InnerWidth + 2;
        Emphasised = true;
    }
    // A link at an end of the dragged pin keeps its blue; the hover colours are considered only
    // for the others.
    if (!Owned) {
        if (FGraph->FHighlightedComponent == this) {
            Width = InnerWidth + 2;
            Color = Red;
            Emphasised = true;
        } else if (auto* Hovered = dynamic_cast<TVLEPinProxyPoint*>(FGraph->FHighlightedComponent)) {
            Color = ColorFromPin(Hovered, Owned);
            if (Owned) Width = InnerWidth + 2;
            Emphasised = true;
        }
    }
    if (!Emphasised) Color = Black;
    FWidth = Width;
    // Taken once, so the path and its flag belong together even when a route arrives during the
    // paint.
    const TPathState State = GetPathState();
    if (!State.Path) return;
    // A provisional or left-over path is drawn faint until its route arrives.
    if (!State.PathUpdated) {
        Color = WithAlpha(Color, 30);
        InnerColor = WithAlpha(InnerColor, 80);
    }
    try {
        // The wide outline goes first and the narrower stream on top; the other way round it would
        // cover the stream's colour. A failure here costs only this link's drawing, not the rest
        // of the paint.
        AGraphics.DrawPath(WPXPen(Color, Width), State.Path);
        AGraphics.DrawPath(WPXPen(InnerColor, InnerWidth), State.Path);
    } catch (...) {
    }
}

// Path

TVLELink::TPathState TVLELink::GetPathState() {
    TVLLockAccess& Lock = FPathCriticalSection->GetLockAccess();
    Lock.Enter();
    TPathState Result{FPath, FBoundingRect, FPathUpdated};
    Lock.Leave();
    return Result;
}

WPXGraphicsPath TVLELink::GetPath() {
    return GetPathState().Path;
}

void TVLELink::ResetPath() {
    TVLEPinProxyPoint* Begin = GetBeginPoint();
    TVLEPinProxyPoint* End = GetEndPoint();
    FPathCriticalSection->GetLockAccess().Execute([&] {
        // An existing route is kept, so a moved link shows its old line faintly until the new one
        // comes. The curve is made only when there is no path at all and both ends are attached.
        if (!FPath && Begin != nullptr && End != nullptr)
            MakeLinkCurvePath(Begin->GetAbsoluteX(), Begin->GetAbsoluteY(), End->GetAbsoluteX(),
                              End->GetAbsoluteY(), Begin->IsLeftSide(), FPath);
        FPathUpdated = false;
    });
}

void TVLELink::DoPathFound(const TGPoints& APoints) {
    std::vector<TPoint> Points;
    for (const TPFPoint* P : APoints)
        Points.push_back({P->FX, P->FY});
    const int32_t LeftZone = FGraph->FLeftZone;
    const int32_t TopZone = FGraph->FTopZone;
    // This lock is released before the path lock is taken below; the two are never held together
    // here, so they cannot block each other.
    FGraph->FLinkRectSection->GetLockAccess().Execute([&] {
        TRect& Bounds = FGraph->FLinksBoundingRect;
        for (const TPoint& P : Points) {
            // The zones are taken off and a margin of 16 is added on each side: X 300 with a left
            // zone of 100 asks for left 184 and right 216. The bounds only grow here, and an empty
            // route leaves them alone.
            Bounds.Left = std::min(Bounds.Left, P.X - LeftZone - 16);
            Bounds.Right = std::max(Bounds.Right, P.X - LeftZone + 16);
            Bounds.Top = std::min(Bounds.Top, P.Y - TopZone - 16);
            Bounds.Bottom = std::max(Bounds.Bottom, P.Y - TopZone + 16);
        }
    });
    // Built completely before it is published; this thread never touches it afterwards.
    WPXGraphicsPath Path(FillModeAlternate);
    GPAddRoundCornerPolyline(Path, Points, 12);
    const TWPXRect PathBounds = Path.GetBounds();
    // All three change under one lock, so a reader never sees the new path with the old bounds or
    // flag.
    FPathCriticalSection->GetLockAccess().Execute([&] {
        FPathUpdated = true;
        FPath = Path;
        FBoundingRect = PathBounds;
    });
    // On the routing thread this only posts a repaint.
    FGraph->Invalidate();
}
