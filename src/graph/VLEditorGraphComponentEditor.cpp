#include <algorithm>

#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphComponent.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Cursors.h"

// The hosted in-place editor of a component box: its window's place and size on the primary
// surface, the grip at its corner and resizing by its edges. Window sizes are graph pixels;
// positions and bounds handed to the window are zoomed surface pixels, from the box's absolute
// position, so that the window of a nested box stands on it too.

namespace {
int32_t Zoomed(const TVLEGraph& AGraph, int32_t AValue) {
    return static_cast<int32_t>(Round(static_cast<double>(AValue) * static_cast<double>(AGraph.GetZoom())));
}

bool Contains(const TRect& ARect, const TPoint& APoint) {
    // Left and top belong to the rectangle, right and bottom don't.
    return ARect.Left <= APoint.X && APoint.X < ARect.Right && ARect.Top <= APoint.Y &&
           APoint.Y < ARect.Bottom;
}
}  // namespace

class TVLEComponent::THostedNotify : public TInterfacedObject, public IHostedWindowNotify {
public:
    explicit THostedNotify(TVLEComponent* AOwner) : FOwner(AOwner) {}

    void MouseEnter() override {
        // Makes the box the hovered one although the mouse is over the window and not over the
        // surface.
        FOwner->FGraph->FHighlightedComponent = FOwner;
        FOwner->FGraph->Invalidate();
    }
    // The highlight stays as it is when the mouse leaves the window.
    void MouseLeave() override {}
    void MouseDown(int, int, int X, int Y) override {
        const TPoint P = SurfacePoint(X, Y);
        TVLEGraph& Graph = *FOwner->FGraph;
        Graph.MouseDown(P.X, P.Y, false, true);
        // The rest of the drag reaches the graph through the surface, wherever the mouse goes.
        if (TControl* Surface = Graph.GetPrimarySurface()) Surface->SetMouseCapture(true);
    }
    void MouseDownNoMove(int Button, int Shift, int X, int Y) override {
        // In design mode this is a full press with capture; in other modes the graph gets false as
        // its last argument and the surface doesn't capture the mouse.
        if (FOwner->FGraph->FMode == static_cast<int32_t>(TDesignMode::Design)) {
            MouseDown(Button, Shift, X, Y);
            return;
        }
        const TPoint P = SurfacePoint(X, Y);
        FOwner->FGraph->MouseDown(P.X, P.Y, false, false);
    }
    void MouseDownNoCapture(int, int, int X, int Y) override {
        // Like MouseDown, but the mouse capture is left alone.
        const TPoint P = SurfacePoint(X, Y);
        FOwner->FGraph->MouseDown(P.X, P.Y, false, true);
    }
    void MouseUp(int, int, int X, int Y) override {
        const TPoint P = SurfacePoint(X, Y);
        FOwner->FGraph->MouseUp(P.X, P.Y, false);
    }
    void MouseMove(int Shift, int X, int Y) override {
        TControl* Surface = FOwner->FGraph->GetPrimarySurface();
        // Moves go through the surface's own mouse handling, so without a primary surface they are
        // dropped.
        if (Surface == nullptr) return;
        const TPoint P = SurfacePoint(X, Y);
        Surface->PerformMouseMove(Shift, P.X, P.Y);
    }

private:
    // (X, Y) relative to the window, on the surface.
    TPoint SurfacePoint(int X, int Y) const {
        const TPoint Corner = FOwner->HostedCorner();
        return {X + Zoomed(*FOwner->FGraph, Corner.X), Y + Zoomed(*FOwner->FGraph, Corner.Y)};
    }

    TVLEComponent* FOwner;
};

TVLEHitInfo TVLEComponent::GetHitTestInfo(const TPoint& Point) {
    if (!FHostedWindow) return TVLEHitInfo::None;
    if (Contains(FGraph->FResizePoint->GetBoundsRect(), Point)) return TVLEHitInfo::Size;
    const TPoint Graph = FGraph->RecalculateZoomPoint(Point);
    const TPoint At = GetAbsolutePosition();
    const TPoint P{Graph.X - At.X, Graph.Y - At.Y};
    const int32_t Left = FHostedPosition.X;
    const int32_t Top = FHostedPosition.Y;
    const int32_t Right = Left + FHostedSize.cx;
    const int32_t Bottom = Top + FHostedSize.cy;
    if (Contains({Left, Bottom - 2, Right, Bottom + 2}, P)) return TVLEHitInfo::VSize;
    if (Contains({Right - 2, Top, Right + 2, Bottom}, P)) return TVLEHitInfo::HSize;
    return TVLEHitInfo::None;
}

TVLEComponent* TVLEComponent::EditorEdgeBox(const TPoint& Point) {
    for (TVLEComponent* Nested : NestedBoxes())
        if (TVLEComponent* Found = Nested->EditorEdgeBox(Point)) return Found;
    return GetHitTestInfo(Point) != TVLEHitInfo::None ? this : nullptr;
}

TCursor TVLEComponent::SetCursor(const TPoint& APos) {
    TVLEComponent* Box = EditorEdgeBox(APos);
    switch (Box != nullptr ? Box->GetHitTestInfo(APos) : TVLEHitInfo::None) {
        case TVLEHitInfo::Size:
            return crSizeNWSE;
        case TVLEHitInfo::VSize:
            return crSizeNS;
        case TVLEHitInfo::HSize:
            return crSizeWE;
        case TVLEHitInfo::None:
            break;
    }
    return crDefault;
}

void TVLEComponent::BeginDraw(TVLEDrawStarte ADrawState, bool AMainView, bool AIgnorePainted) {
    if (!FHostedWindow) return;
    // The same test as in Draw: painting is prepared just when Draw is going to paint the window
    // itself.
    if (AMainView && FHostedWindow->ShowOnSurface(FGraph->GetPrimarySurface())) return;
    FHostedWindow->BeginPaint(FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)].Body.BackgroundColor,
                              AIgnorePainted);
}

void TVLEComponent::RefreshSize(TVLEDrawStarte ADrawState) {
    if (FCurrentHostedEditor && !FHostedWindow) MakeHostedWindowNow();
    if (!FHostedWindow) return;
    TVLEUpdateGuard Update(*FGraph);
    const TVLEGraph& Graph = *FGraph;
    const TPoint Corner = HostedCorner();
    FHostedWindow->SetWindowBounds({Zoomed(Graph, Corner.X), Zoomed(Graph, Corner.Y),
                                    Zoomed(Graph, FHostedSize.cx), Zoomed(Graph, FHostedSize.cy)});
    FHostedWindow->SetBackgroundColor(
        FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)].Body.BackgroundColor);
    if (!FHostedNotify) {
        FHostedNotify = IPtr<IHostedWindowNotify>(new THostedNotify(this));
        FHostedWindow->AddNotify(FHostedNotify);
    }
    // Cheap and idempotent: it also adopts a primary surface linked since.
    FHostedWindow->ShowOnSurface(FGraph->GetPrimarySurface());
    if (!ADrawState.Contains(vledsOver)) return;
    TVLEResizePoint& Grip = *FGraph->FResizePoint;
    if (!FHostedWindow->IsResizable()) {
        Grip.Hide();
    } else if (Grip.GetParent() != nullptr) {
        Grip.Hide();
        Grip.MoveTo(Zoomed(Graph, Corner.X + FHostedSize.cx), Zoomed(Graph, Corner.Y + FHostedSize.cy));
        Grip.Show();
    }
}

TPoint TVLEComponent::HostedCorner() {
    const TPoint At = GetAbsolutePosition();
    return {At.X + FHostedPosition.X, At.Y + FHostedPosition.Y};
}

void TVLEComponent::PositionChanged() {
    TVLEBasicProxi::PositionChanged();
    if (FHostedWindow) {
        const TPoint Corner = HostedCorner();
        FHostedWindow->SetWindowPosition(Zoomed(*FGraph, Corner.X), Zoomed(*FGraph, Corner.Y));
    }
    // The windows of nested boxes stand at absolute places too: they follow their container.
    for (TVLEComponent* Nested : NestedBoxes())
        Nested->PositionChanged();
}

void TVLEComponent::Resize(const TPoint& Point) {
    if (!FHostedWindow) return;
    const TSize Size = FHostedWindow->GetWindowSize();
    const TSize Min = FHostedWindow->GetMinWindowSize();
    const TSize New{std::max(Size.cx + Point.X, Min.cx), std::max(Size.cy + Point.Y, Min.cy)};
    if (New == Size) return;
    FHostedWindow->SetWindowSize(New);
    FGraph->AddCurrentUndo(TVLEUndoKind::Resize, FGraph->FDrawResources.FResizeBitmap, "Resize");
    // The entry holds the size before this change; the next one must start from the new size.
    FGraph->GetStorage();
    // Marks the module too, so that closing it asks before the new size is lost.
    FGraph->GraphModified();
    FGraph->RequestCalculateDrawingRect();
    FGraph->InvalidateLinks();
    CalculateSize();
}

TWPXRect TVLEComponent::GetHostedRect() {
    if (!FHostedWindow) return TVLEBasicProxi::GetHostedRect();
    const TSize Size = FHostedWindow->GetWindowSize();
    // Position, then width and height, not right and bottom.
    return {FHostedPosition.X, FHostedPosition.Y, Size.cx, Size.cy};
}
