/*
 * Turns presses, moves and releases of the mouse on the diagram into connecting, moving, resizing,
 * selecting and hovering. MouseDown records what was hit and starts a gesture, MouseMove previews
 * it, and MouseUp carries it out, so the three share the press point, the hit item and the gesture
 * flags. Mouse positions arrive in client pixels and go through RecalculateZoomPoint before they
 * are compared with diagram objects. Hovering is tracked apart from the gesture, and the cursor
 * and hover rectangle queries read what the last hover update found.
 */
#include <algorithm>

#include "graph/VLEditorGraph.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Cursors.h"

namespace {
int32_t RoundScaled(int32_t AValue, float AZoom) {
    return static_cast<int32_t>(Round(static_cast<double>(AValue) * static_cast<double>(AZoom)));
}
}  // namespace

// The pin count a group would have if the drag ended at Y. Both positions are converted before the
// subtraction, so the difference is already in graph pixels.
int32_t TVLEGraph::PinListDragSize(TVLEPinListProxySide* ASide, int32_t Y) {
    // Rows of 16 graph pixels, whatever the zoom.
    const int32_t Dy = RecalculateZoomPoint({0, Y}).Y - RecalculateZoomPoint({0, FMouseDownPoint.Y}).Y;
    // A drag of 48 graph pixels down on a group of 3 pins gives 3 + 3 = 6; one of 32 up gives -2 +
    // 3 = 1.
    return static_cast<int32_t>(Round(Dy / 16.0)) + ASide->FPinList->GetPinList()->GetPinCount();
}

// The resize button is looked for only when the pointer is still over the same element as before.
// On a change of element Button stays null, so the old button loses its highlight at once and a
// new one can gain it with the next move.
void TVLEGraph::UpdateHover(int32_t X, int32_t Y) {
    TVLEObject* Component = nullptr;
    TVLEObject* Element = nullptr;
    HitTest({X, Y}, Component, Element);
    TVLEPinListResizeButton* Button = nullptr;
    if (Component == FHighlightedComponent && Element == FHighlightedElement) {
        auto* Side = dynamic_cast<TVLEPinListProxySide*>(FHighlightedElement);
        if (Side != nullptr && PinListResizeButtonContains(Side, RecalculateZoomPoint({X, Y})))
            Button = Side->FButton.get();
    } else {
        // Stored before the handler runs, so that a handler asking the graph sees the new hover
        // state. It is told of changes only, not of every move.
        FHighlightedComponent = Component;
        FHighlightedElement = Element;
        Invalidate();
        if (FOnMouseOver) FOnMouseOver(this, Component, Element, X, Y);
    }
    if (Button != FHighlightedResizeButton) {
        FHighlightedResizeButton = Button;
        Invalidate();
    }
}

void TVLEGraph::MouseDown(int32_t X, int32_t Y, bool Continues, bool AAllowMove) {
    FMouseDownPoint = {X, Y};
    // P is in graph coordinates for the hit tests, while FMouseDownPoint stays in client pixels,
    // as the later offsets are taken from it.
    const TPoint P = RecalculateZoomPoint({X, Y});
    if (AAllowMove) MouseIsDown = true;
    FMainMouseDown = false;
    FMouseDownHitInfo = TVLEHitInfo::None;
    FMouseDownHitItem = nullptr;
    FMouseDownHitSubItem = nullptr;
    // While connecting a press does nothing more: the release decides.
    if (!InConnecting()) {
        TVLEPinProxyPoint* Pin = PinHitTest(P);
        TVLELink* Link = Pin == nullptr ? LinkHitTest(P) : nullptr;
        TVLEButton* Button = nullptr;
        if (Pin != nullptr) {
            PinClick(Pin, Continues);
        } else if (Link != nullptr) {
            TVLEPinProxyPoint* End = Link->GetEndPoint();
            // This starts another connection from one end of the link; the pressed link itself
            // stays.
            BeginLink(End->GetPinType() == TVLPinType(4) ? End : Link->GetBeginPoint());
        } else if ((Button = ButtonHitTest(P)) != nullptr) {
            FButtonClicked = Button;
            Button->Click();
        } else {
            FButtonClicked = nullptr;
            bool AllowMove = AAllowMove;
            TVLEBasicProxi* Pressed = nullptr;
            if (ProxiHitTest(P, FMouseDownHitItem, FMouseDownHitSubItem)) {
                FMovedResizeButton = nullptr;
                Pressed = FMouseDownHitItem;
                // The hosted editor of a box nested in the pressed one is resized by its own edges,
                // while the pressed box keeps the selection.
                if (auto* Box = dynamic_cast<TVLEComponent*>(FMouseDownHitItem))
                    if (TVLEComponent* Edge = Box->EditorEdgeBox(FMouseDownPoint)) FMouseDownHitItem = Edge;
                FMouseDownHitInfo = FMouseDownHitItem->GetHitTestInfo(FMouseDownPoint);
                if (auto* Side = dynamic_cast<TVLEPinListProxySide*>(FMouseDownHitSubItem)) {
                    // A press on a side drags all of its group's pins, or resizes the group.
                    if (PinListResizeButtonContains(Side, P))
                        FMovedResizeButton = Side->FButton.get();
                    else
                        for (TVLEPinProxyPoint* Point : Side->FPinList->GetAllPins()->Items())
                            BeginLink(Point);
                    // With FMainMouseDown then false, the release ends after the group resize or
                    // the connection and never moves the box.
                    AllowMove = false;
                }
            }
            FMainMouseDown = AllowMove;
            // A press on a selected box keeps the selection, so that all of it can be dragged.
            FUpdater->Select(Pressed, Continues);
            if (Pressed == nullptr) {
                bool Handled = false;
                if (OnMouseDown) {
                    const TPoint Down = RecalculateZoomPoint({X, Y});
                    OnMouseDown(this, 0, 0, Down.X, Down.Y, Handled);
                }
                if (!Handled) FInRectSelection = true;
            }
        }
    }
    // Clears what the previous drag left, so that a new one starts from a zero offset.
    FMouseOffset = {};
    FMouseOffsetNoGrid = {};
    Invalidate();
}

std::string TVLEGraph::MouseMove(int32_t X, int32_t Y) {
    FRealMousePos = {X, Y};
    // A group resize takes the move for itself: hovering is not updated, so the button keeps its
    // highlight even when the pointer runs off it.
    if (FMovedResizeButton != nullptr) {
        if (auto* Side = dynamic_cast<TVLEPinListProxySide*>(FMouseDownHitSubItem))
            Side->DragResize(PinListDragSize(Side, Y));
        return "";
    }
    UpdateHover(X, Y);
    if (InConnecting()) Invalidate();
    const std::string Result = FHighlightedComponent != nullptr ? FHighlightedComponent->GetPanelText() : "";
    if (FMainMouseDown) {
        FMouseOffsetNoGrid = {X - FMouseDownPoint.X, Y - FMouseDownPoint.Y};
        FMouseOffset = FixToGridZoom(FMouseOffsetNoGrid);
        if (!FInRectSelection) {
            // None stands for a move of the selection, previewed with the offset snapped to the
            // grid. The other values are resizes, whose overlay follows the unsnapped offset.
            if (FMouseDownHitInfo == TVLEHitInfo::None)
                DrawShadow(RecalculateZoomPoint(FMouseOffset));
            else if (FResizeOverlayWindow && FMouseDownHitItem != nullptr)
                ShowResizeOverlay();
        }
        Invalidate();
    }
    return Result;
}

// Needs both the overlay window and the hit item, which MouseMove checks before the call.
void TVLEGraph::ShowResizeOverlay() {
    // The hosted editor as it would be after the drag, on the screen.
    const TWPXRect Hosted = FMouseDownHitItem->GetHostedRect();
    const TPoint Box = FMouseDownHitItem->GetAbsolutePosition();
    // The two parts are rounded separately: at zoom 1.4, offsets of 1 and 1 give 1 + 1 = 2, where
    // rounding their scaled sum of 2.8 would give 3.
    const TPoint Client{RoundScaled(Box.X, FZoom) + RoundScaled(Hosted.X, FZoom),
                        RoundScaled(Box.Y, FZoom) + RoundScaled(Hosted.Y, FZoom)};
    TControl* Surface = GetPrimarySurface();
    const TPoint Screen = Surface != nullptr ? Surface->ClientToScreen(Client) : Client;
    // The size is scaled first because the mouse offset added below is already in screen pixels.
    int32_t Width = RoundScaled(Hosted.Width, FZoom);
    int32_t Height = RoundScaled(Hosted.Height, FZoom);
    if (FMouseDownHitInfo == TVLEHitInfo::Size || FMouseDownHitInfo == TVLEHitInfo::HSize)
        Width += FMouseOffsetNoGrid.X;
    if (FMouseDownHitInfo == TVLEHitInfo::Size || FMouseDownHitInfo == TVLEHitInfo::VSize)
        Height += FMouseOffsetNoGrid.Y;
    // Dragging an edge past the opposite one stops at an empty size: a width of 50 with an offset
    // of -80 gives 0, not -30.
    FResizeOverlayWindow->Show({Screen.X, Screen.Y, std::max(Width, 0), std::max(Height, 0)});
}

void TVLEGraph::MouseUp(int32_t X, int32_t Y, bool Continues) {
    MouseIsDown = false;
    FRealMousePos = {X, Y};
    bool Handled = false;
    if (OnMouseUp) OnMouseUp(this, 0, 0, X, Y, Handled);
    if (Handled) return;
    if (TVLEButton* Button = FButtonClicked) {
        // Cleared first, so that nothing Release sets off can find the button still pressed and
        // release it again.
        FButtonClicked = nullptr;
        Button->Release();
    }
    if (FMovedResizeButton != nullptr) {
        if (auto* Side = dynamic_cast<TVLEPinListProxySide*>(FMouseDownHitSubItem))
            Side->AutoResize(PinListDragSize(Side, Y));
        // Catches up with the pointer, since MouseMove left the hover state alone during the
        // resize.
        UpdateHover(X, Y);
        FMovedResizeButton = nullptr;
    } else if (InConnecting()) {
        // A press on a pin has already begun the connection, so the release of that same click
        // comes here too.
        ConnectDropped(RecalculateZoomPoint({X, Y}), Continues);
    }
    if (!FMainMouseDown) return;
    // Taken afresh from the release point and not snapped here; MoveSelected snaps each object's
    // target position itself.
    FMouseOffset = {X - FMouseDownPoint.X, Y - FMouseDownPoint.Y};
    const TPoint Offset = RecalculateZoomPoint(FMouseOffset);
    if (FResizeOverlayWindow) FResizeOverlayWindow->Hide();
    switch (FMouseDownHitInfo) {
        case TVLEHitInfo::None:
            if (FInRectSelection) {
                const TPoint Corner = RecalculateZoomPoint(FMouseDownPoint);
                // The drag may run in any direction, so the corners are put in order: a press at
                // (100, 80) with offset (-30, 20) gives the rectangle 70, 80, 100, 100.
                const TRect Rect{
                    std::min(Corner.X, Corner.X + Offset.X), std::min(Corner.Y, Corner.Y + Offset.Y),
                    std::max(Corner.X, Corner.X + Offset.X), std::max(Corner.Y, Corner.Y + Offset.Y)};
                if (Continues)
                    AddRectSelection(Rect);
                else
                    RectSelection(Rect);
            } else {
                MoveSelected(Offset, RecalculateZoomPoint({X, Y}));
            }
            break;
        case TVLEHitInfo::Size:
            if (FMouseDownHitItem != nullptr) FMouseDownHitItem->Resize(Offset);
            break;
        case TVLEHitInfo::VSize:
            if (FMouseDownHitItem != nullptr) FMouseDownHitItem->Resize({0, Offset.Y});
            break;
        case TVLEHitInfo::HSize:
            if (FMouseDownHitItem != nullptr) FMouseDownHitItem->Resize({Offset.X, 0});
            break;
    }
    Invalidate();
    FMainMouseDown = false;
    FInRectSelection = false;
}

// Only the hover state is dropped; a drag or connection in progress keeps its own fields and can
// go on when the pointer returns.
void TVLEGraph::MouseLeave() {
    if (auto* Button = dynamic_cast<TVLEButton*>(FHighlightedComponent)) Button->Release();
    FHighlightedComponent = nullptr;
    FHighlightedElement = nullptr;
    Invalidate();
    if (FOnMouseLeave) FOnMouseLeave(this);
}

// Reads the element found by the last hover update and tests only the button area anew. While
// connecting, the sizing cursor is not offered, as a press then starts no resize.
TCursor TVLEGraph::SetCursor(const TPoint& APos) {
    auto* Side = dynamic_cast<TVLEPinListProxySide*>(FHighlightedElement);
    if (Side != nullptr && !InConnecting() && PinListResizeButtonContains(Side, RecalculateZoomPoint(APos)))
        return crSizeNS;
    return FHighlightedComponent != nullptr ? FHighlightedComponent->SetCursor(APos) : 0;
}

bool TVLEGraph::GetOverRectObject() {
    return dynamic_cast<TVLESelectableObject*>(FHighlightedComponent) != nullptr;
}

// In graph coordinates, and an empty rectangle when nothing selectable is hovered. Position (100,
// 50), offset (5, 10) and size 80 by 40 give 105, 60, 185, 100.
TRect TVLEGraph::GetOverRectObjectRect() {
    auto* Object = dynamic_cast<TVLESelectableObject*>(FHighlightedComponent);
    if (Object == nullptr) return {};
    const TPoint P = Object->GetPosition();
    const TPoint O = Object->GetOffset();
    const TSize S = Object->GetSize();
    return {P.X + O.X, P.Y + O.Y, P.X + O.X + S.cx, P.Y + O.Y + S.cy};
}
