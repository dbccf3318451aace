/*
 * Covers the life of the hosted window on the surface: making it for the current editor, placing
 * it, moving it with the box and changing its size. RefreshSize is the meeting point, as it makes
 * a missing window, sends zoomed bounds and colour and moves the shared grip. Layout and
 * FHostedPosition stay in graph pixels; scaling happens just before a value goes to the window,
 * and is undone for hit tests.
 */
#include <algorithm>

#include "graph/VLEditorGraph.h"
#include "platform/rtl/SysUtils.h"

// The hosted in-place editor of a component box on the primary surface: its window's bounds,
// background and mouse notify, the corner grip, and resizing by dragging its edges.

namespace {
int32_t Zoomed(int32_t AValue, float AZoom) {
    // Works in double and rounds to a whole pixel; 20 at zoom 1.5 gives 30.
    return static_cast<int32_t>(Round(static_cast<double>(AValue) * static_cast<double>(AZoom)));
}
}  // namespace

void TVLEComponent::MakeHostedWindowNow() {
    {
        // The guard ends with this inner block, so GetStorage runs after the update is closed.
        TVLEUpdateGuard Update(*FGraph);
        MakeHostedWindow();
        // A width of zero means no size is known yet; a size already held is kept.
        if (FHostedWindow && FHostedSize.cx == 0) FHostedSize = FHostedWindow->GetWindowSize();
    }
    // The window shown is part of the placement: the next undo entry starts from it.
    if (FHostedWindow) FGraph->GetStorage();
}

void TVLEComponent::BeginDraw(TVLEDrawStarte ADrawState, bool AMainView, bool AIgnorePainted) {
    if (!FHostedWindow) return;
    // When the window shows itself on the surface there is nothing to prepare for painting.
    if (AMainView && FHostedWindow->ShowOnSurface(FGraph->GetPrimarySurface())) return;
    FHostedWindow->BeginPaint(FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)].Body.BackgroundColor,
                              AIgnorePainted);
}

void TVLEComponent::RefreshSize(TVLEDrawStarte ADrawState) {
    // After an editor switch the window may still be missing, so a paint can make it too.
    if (FCurrentHostedEditor && !FHostedWindow) MakeHostedWindowNow();
    if (!FHostedWindow) return;
    TVLEUpdateGuard Update(*FGraph);
    const float Zoom = FGraph->GetZoom();
    // The sum of box and window position is scaled as one value, which avoids adding two rounding
    // errors.
    FHostedWindow->SetWindowBounds({Zoomed(FIntPosition.X + FHostedPosition.X, Zoom),
                                    Zoomed(FIntPosition.Y + FHostedPosition.Y, Zoom),
                                    Zoomed(FHostedSize.cx, Zoom), Zoomed(FHostedSize.cy, Zoom)});
    FHostedWindow->SetBackgroundColor(
        FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)].Body.BackgroundColor);
    FHostedWindow->ShowOnSurface(FGraph->GetPrimarySurface());
    // Beyond this point only the hovered box goes on, as all boxes of the graph share the grip.
    if (!ADrawState.Contains(vledsOver)) return;
    TVLEResizePoint& Grip = *FGraph->FResizePoint;
    if (!FHostedWindow->IsResizable()) {
        Grip.Hide();
    } else if (Grip.GetParent() != nullptr) {
        Grip.Hide();
        Grip.MoveTo(Zoomed(FIntPosition.X + FHostedPosition.X + FHostedSize.cx, Zoom),
                    Zoomed(FIntPosition.Y + FHostedPosition.Y + FHostedSize.cy, Zoom));
        Grip.Show();
    }
}

void TVLEComponent::PositionChanged() {
    // The base class handles the move first; the window then follows the box's new position.
    TVLEBasicProxi::PositionChanged();
    if (!FHostedWindow) return;
    const float Zoom = FGraph->GetZoom();
    FHostedWindow->SetWindowPosition(Zoomed(FIntPosition.X + FHostedPosition.X, Zoom),
                                     Zoomed(FIntPosition.Y + FHostedPosition.Y, Zoom));
}

TWPXRect TVLEComponent::GetHostedRect() {
    if (!FHostedWindow) return TVLEBasicProxi::GetHostedRect();
    // Asks the window instead of FHostedSize, so a size set since the last layout counts.
    const TSize Size = FHostedWindow->GetWindowSize();
    return {FHostedPosition.X, FHostedPosition.Y, Size.cx, Size.cy};
}

void TVLEComponent::Resize(const TPoint& Point) {
    if (!FHostedWindow) return;
    const TSize Size = FHostedWindow->GetWindowSize();
    const TSize Min = FHostedWindow->GetMinWindowSize();
    // Each direction is limited on its own: a change of (-50, 10) on 100 by 40 with minimum 80 by
    // 30 gives 80 by 50.
    const TSize New{std::max(Size.cx + Point.X, Min.cx), std::max(Size.cy + Point.Y, Min.cy)};
    if (New == Size) return;
    // The window must have its new size before CalculateSize below, which reads it from the
    // window.
    FHostedWindow->SetWindowSize(New);
    FGraph->AddCurrentUndo(TVLEUndoKind::Resize, FGraph->FDrawResources.FResizeBitmap, "Resize");
    // The next entry starts from this size.
    FGraph->GetStorage();
    FGraph->SetModified();
    FGraph->RequestCalculateDrawingRect();
    FGraph->InvalidateLinks();
    CalculateSize();
}

TVLEHitInfo TVLEComponent::GetHitTestInfo(const TPoint& Point) {
    if (!FHostedWindow) return TVLEHitInfo::None;
    const TRect Grip = FGraph->FResizePoint->GetBoundsRect();
    auto Inside = [](const TRect& R, const TPoint& P) {
        return R.Left <= P.X && P.X < R.Right && R.Top <= P.Y && P.Y < R.Bottom;
    };
    if (Inside(Grip, Point)) return TVLEHitInfo::Size;
    const float Zoom = FGraph->GetZoom();
    // Undoes the zoom, then takes off the box's position: surface x 130 at zoom 2 in a box at x 16
    // becomes 49.
    const TPoint P{static_cast<int32_t>(Round(Point.X / static_cast<double>(Zoom))) - FIntPosition.X,
                   static_cast<int32_t>(Round(Point.Y / static_cast<double>(Zoom))) - FIntPosition.Y};
    const int32_t Bottom = FHostedPosition.Y + FHostedSize.cy;
    const int32_t Right = FHostedPosition.X + FHostedSize.cx;
    // The strips reach two pixels to either side of the border, so an edge can be caught from
    // outside the window as well.
    if (Inside({FHostedPosition.X, Bottom - 2, Right, Bottom + 2}, P)) return TVLEHitInfo::VSize;
    if (Inside({Right - 2, FHostedPosition.Y, Right + 2, Bottom}, P)) return TVLEHitInfo::HSize;
    return TVLEHitInfo::None;
}

TCursor TVLEComponent::SetCursor(const TPoint& APos) {
    switch (GetHitTestInfo(APos)) {
        case TVLEHitInfo::Size:
            // The VCL numbers of the diagonal, vertical and horizontal size cursors; 0 is the
            // default cursor.
            return -8;
        case TVLEHitInfo::VSize:
            return -7;
        case TVLEHitInfo::HSize:
            return -9;
        default:
            return 0;
    }
}
