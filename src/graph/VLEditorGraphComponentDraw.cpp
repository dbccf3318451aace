#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphPaths.h"
#include "platform/pictal/PictalGraphics.h"

// Drawing and hit-testing of a component box, in box coordinates once the graphics is moved to
// the box (a nested box is drawn by its container, whose move is then in effect).

namespace {
bool Intersects(const TRect& A, const TRect& B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}
}  // namespace

int32_t TVLEComponent::GetDrawnWidth() {
    if (FOwnerProperty != nullptr) return FOwnerProperty->FRectangle.Right - FOwnerProperty->FRectangle.Left;
    if (FOwnerComponent != nullptr) return FOwnerComponent->FSize.cx;
    return FSize.cx;
}

bool TVLEComponent::HitTest(const TPoint& Point) {
    const TPoint At = GetPosition();
    return At.X < Point.X && Point.X < At.X + FSize.cx && At.Y < Point.Y && Point.Y < At.Y + FSize.cy;
}

bool TVLEComponent::HitTestElement(const TPoint& Point, TVLEHitTestObject*& AHitProxy) {
    const bool Result = TVLEBasicProxi::HitTestElement(Point, AHitProxy);
    AHitProxy = nullptr;
    if (!Result) return false;
    const TPoint At = GetPosition();
    const TPoint Inside{Point.X - At.X, Point.Y - At.Y};
    for (TVLEPinListProxy* Group : FInnerObjects->FPinLists->Items())
        if (Group->HitTestElement(Inside, AHitProxy)) break;
    return Result;
}

void TVLEComponent::Draw(WPXGraphics& AGraphics, bool, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
                         bool AMainView) {
    TestCalculateSize();
    const int32_t Wd = GetDrawnWidth();
    const int32_t H = FSize.cy;
    const TPoint Absolute = GetAbsolutePosition();
    if (!Intersects({Absolute.X - 10, Absolute.Y - 10, Absolute.X + Wd + 10, Absolute.Y + H + 10}, ADrawRect))
        return;
    TWPXTransformSaver Saver(AGraphics);
    const TPoint At = GetPosition();
    AGraphics.TranslateTransform(static_cast<float>(At.X), static_cast<float>(At.Y));
    const TVLEFilterDrawingItems& Items = FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)];
    const auto W = static_cast<float>(Wd);

    AGraphics.RoundRectangle(Items.Body.Pen, Items.Body.Brush, 0, 0, W, static_cast<float>(H), 5, 5);
    WPXGraphicsPath Caption;
    MakeTopRoundedPath({0, 0, Wd, 22}, Caption, 5, 22);
    AGraphics.FillPath(Items.Caption.Brush, Caption);
    if (FIconBitmap) AGraphics.DrawImage(FIconBitmap, 3, 3);
    AGraphics.DrawString(GetFullCaptopn(), FGraph->FFilterCaptionFont, Items.CaptionBrush, 22, 5);
    WPXGraphicsPath Gloss;
    MakeTopRoundedPath({0, 0, Wd, 11}, Gloss, 5, 11);
    AGraphics.FillPath(WPXLinearGradientBrush({0, 0, W, 16}, 0x96FFFFFF, 0x32FFFFFF, 90), Gloss);
    AGraphics.DrawPath(Items.Caption.Pen, Caption);

    if (FGraph->FMode != 2)
        for (TVLEButton* Button : FInnerObjects->FButtonList->Items())
            Button->Draw(AGraphics);
    for (TVLEVisibleObject* Object : FInnerObjects->FAllInnerObjects->Items())
        Object->Draw(AGraphics, true, ADrawRect, ADrawState, AMainView);
    for (TVLEPinListProxy* Group : FInnerObjects->FPinLists->Items())
        Group->DrawResize(AGraphics, true, ADrawRect, ADrawState, AMainView);

    if (!FHostedWindow) return;
    if (!AMainView || !FHostedWindow->ShowOnSurface(FGraph->GetPrimarySurface()))
        FHostedWindow->PaintTo(FHostedPosition, FHostedSize, AGraphics, Items.Body.BackgroundColor);
    if (ADrawState.Contains(vledsOver) && FHostedWindow->IsResizable()) {
        const auto X = static_cast<float>(FHostedPosition.X);
        const auto Y = static_cast<float>(FHostedPosition.Y);
        const auto Bottom = static_cast<float>(FHostedPosition.Y + FHostedSize.cy);
        const auto Right = static_cast<float>(FHostedPosition.X + FHostedSize.cx);
        WPXGraphicsPath Grip;
        Grip.AddLine(X, Bottom + 1, Right - 1, Bottom + 1);
        Grip.CloseFigure();
        Grip.AddLine(Right + 1, Bottom - 1, Right + 1, Y);
        AGraphics.DrawPath(FGraph->FBodyResizerPen, Grip);
    }
}
