/*
 * Paints a component box in its own coordinates and finds what lies under a point. Draw brings the
 * layout up to date first, because it reads sizes and positions that CalculateSize stored. Nested
 * boxes are painted through the same call, inside the translation of their container, so positions
 * stay relative throughout. Absolute positions serve just to skip boxes outside the drawn area.
 */
#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphComponent.h"
#include "graph/VLEditorGraphPaths.h"
#include "platform/pictal/PictalGraphics.h"

// How a component box draws and hit-tests itself: body, caption bar with icon, caption and
// gloss, its buttons and everything inside, then the hosted editor when the box paints it.

bool TVLEComponent::HitTest(const TPoint& Point) {
    const TPoint At = GetPosition();
    // With the edges excluded, a box at x 0 and 48 wide is hit from x 1 to 47.
    return At.X < Point.X && Point.X < At.X + FSize.cx && At.Y < Point.Y && Point.Y < At.Y + FSize.cy;
}

bool TVLEComponent::HitTestElement(const TPoint& Point, TVLEHitTestObject*& AHitProxy) {
    TVLEHitTestObject* Self = nullptr;
    // The base class's own hit object is discarded: callers get a group's side or null.
    const bool Result = TVLEBasicProxi::HitTestElement(Point, Self);
    AHitProxy = nullptr;
    if (!Result) return false;
    const TPoint At = GetPosition();
    // Groups are placed relative to the box: for a box at 100:200, the point 130:250 becomes
    // 30:50.
    const TPoint Inner{Point.X - At.X, Point.Y - At.Y};
    // Pin lists inside property groups are hit as the box's own.
    AnyPinListGroup([&](TVLEPinListProxy* AGroup) { return AGroup->HitTestElement(Inner, AHitProxy); });
    return Result;
}

namespace {
// Nested boxes take the width of what holds them, whatever their own.
int32_t DrawnWidth(const TVLEComponent& ABox) {
    // A box in a property group also has FOwnerComponent set, so the narrower answer is tested
    // first.
    if (ABox.FOwnerProperty != nullptr)
        return ABox.FOwnerProperty->FRectangle.Right - ABox.FOwnerProperty->FRectangle.Left;
    if (ABox.FOwnerComponent != nullptr) return ABox.FOwnerComponent->FSize.cx;
    return ABox.FSize.cx;
}
}  // namespace

void TVLEComponent::Draw(WPXGraphics& AGraphics, bool, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
                         bool AMainView) {
    TestCalculateSize();
    const int32_t Wd = DrawnWidth(*this);
    const int32_t H = FSize.cy;
    const TPoint Abs = GetAbsolutePosition();
    // The margin of 10 leaves room for what is drawn just outside the frame. A box at x 100 and 48
    // wide is tested as 90 to 158.
    if (!TRect{Abs.X - 10, Abs.Y - 10, Abs.X + Wd + 10, Abs.Y + H + 10}.IntersectsWith(ADrawRect)) return;

    TWPXTransformSaver Saver(AGraphics);
    const TPoint At = GetPosition();
    // The relative position is enough, since a container's translation is still in force while its
    // nested boxes draw.
    AGraphics.TranslateTransform(static_cast<float>(At.X), static_cast<float>(At.Y));
    const TVLEFilterDrawingItems& Items = FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)];
    const auto W = static_cast<float>(Wd);

    AGraphics.RoundRectangle(Items.Body.Pen, Items.Body.Brush, 0, 0, W, static_cast<float>(H), 5, 5);
    WPXGraphicsPath Caption;
    MakeTopRoundedPath({0, 0, Wd, H}, Caption, 5, 22);
    AGraphics.FillPath(Items.Caption.Brush, Caption);
    if (FIconBitmap) AGraphics.DrawImage(FIconBitmap, 3, 3);
    AGraphics.DrawString(GetFullCaptopn(), FGraph->FFilterCaptionFont, Items.CaptionBrush, 22, 5);
    WPXGraphicsPath Gloss;
    MakeTopRoundedPath({0, 0, Wd, H}, Gloss, 5, 11);
    AGraphics.FillPath(WPXLinearGradientBrush({0, 0, W, 16}, 0x96FFFFFF, 0x32FFFFFF, 90), Gloss);
    // The outline follows the gloss, whose half-transparent white would otherwise lie over it.
    AGraphics.DrawPath(Items.Caption.Pen, Caption);

    // Mode 2 hides the buttons, though CalculateSize still reserves their width in the caption.
    if (FGraph->FMode != 2)
        for (TVLEButton* Button : FInnerObjects->FButtonList->Items())
            Button->Draw(AGraphics);
    for (TVLEVisibleObject* Object : FInnerObjects->FAllInnerObjects->Items())
        Object->Draw(AGraphics, true, ADrawRect, ADrawState, AMainView);
    // The preview of a group being resized lies above everything else of the box.
    AnyPinListGroup([&](TVLEPinListProxy* AGroup) {
        AGroup->DrawResize(AGraphics, true, ADrawRect, ADrawState, AMainView);
        // Answering false keeps the walk going, so each group gets its turn.
        return false;
    });

    if (!FHostedWindow) return;
    // A window that really stands on the primary surface paints itself. In other views, or when it
    // cannot be shown there, its picture is painted here.
    if (!AMainView || !FHostedWindow->ShowOnSurface(FGraph->GetPrimarySurface()))
        FHostedWindow->PaintTo(FHostedPosition, FHostedSize, AGraphics, Items.Body.BackgroundColor);
    if (ADrawState.Contains(vledsOver) && FHostedWindow->IsResizable()) {
        const auto X = static_cast<float>(FHostedPosition.X);
        const auto Y = static_cast<float>(FHostedPosition.Y);
        const auto Hb = static_cast<float>(FHostedPosition.Y + FHostedSize.cy);
        const auto Hr = static_cast<float>(FHostedPosition.X + FHostedSize.cx);
        WPXGraphicsPath Edges(FillModeAlternate);
        // The lines run one pixel outside the window. At 10:23 with size 100:50, the bottom line
        // is at y 74 and the right one at x 111.
        Edges.AddLine(X, Hb + 1, Hr - 1, Hb + 1);
        Edges.AddLine(Hr + 1, Hb - 1, Hr + 1, Y);
        AGraphics.DrawPath(FGraph->FBodyResizerPen, Edges);
    }
}
