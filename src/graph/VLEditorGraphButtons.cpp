/*
 * Places, draws and hit-tests two kinds of clickable glyph on a box: caption-bar buttons that run
 * an action, and the resize corner of a pin-list side. Both keep box-relative coordinates, drawing
 * with them directly and adding the box's absolute position for hit tests. A caption button works
 * its place out from the box's current width at each call, while the resize corner stores its
 * place when drawn and hit-tests against that. Press state runs from Click to Release, and both
 * invalidate the graph so that Draw picks up the change.
 */
#include "graph/VLEditorGraphButtons.h"

#include "graph/VLEditorGraph.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Win32.h"

// TVLEButton

TVLEButton::TVLEButton(TVLEComponent* AOwner, const std::string& NameBase, const TPoint& AOffset,
                       const TSize& ASize, const TVLEButtonBitmaps& ABitmaps, TProcedureLambda AOnClick,
                       IPtr<IVLERadioGroup> ARadioGroup)
    : TVLEObject(AOwner->GetGraph(), NameBase, false),
      FOwner(AOwner),
      FOffset(AOffset),
      FSize(ASize),
      FBitmaps(ABitmaps),
      FOnClick(std::move(AOnClick)),
      FRadioGroup(std::move(ARadioGroup)) {
    AOwner->FInnerObjects->FButtonList->Add(this);
    FGraph->FButtonList->Add(this);
}

// Wraps the handler in a parameterless action and delegates, so Click has one kind of action to
// run.
TVLEButton::TVLEButton(TVLEComponent* AOwner, const std::string& NameBase, const TPoint& AOffset,
                       const TSize& ASize, const TVLEButtonBitmaps& ABitmaps,
                       const std::function<void(TObject*)>& AOnClick, IPtr<IVLERadioGroup> ARadioGroup)
    : TVLEButton(AOwner, NameBase, AOffset, ASize, ABitmaps, TProcedureLambda([this, AOnClick] {
                     if (!AOnClick) return;
                     try {
                         AOnClick(this);
                     } catch (...) {
                     }
                 }),
                 std::move(ARadioGroup)) {}

TVLEButton::~TVLEButton() {
    // The graph keeps a plain pointer to the clicked button, which would dangle after this.
    if (FGraph->FButtonClicked == this) FGraph->FButtonClicked = nullptr;
    FGraph->FButtonList->Extract(this);
    // Freed on its own, it must not stay in its box's list (which frees its buttons).
    if (FOwner->FInnerObjects && FOwner->FInnerObjects->FButtonList)
        FOwner->FInnerObjects->FButtonList->Extract(this);
}

TPoint TVLEButton::GetAbsolutePosition() {
    const TPoint Owner = FOwner->GetAbsolutePosition();
    // FOffset.X is the gap between the two right edges: a box at x 100, 200 wide, with offset 20
    // and a 16 wide button gives 264. The button thus follows the right edge when the box changes
    // width.
    return {Owner.X + FOwner->FSize.cx - FOffset.X - FSize.cx, Owner.Y + FOffset.Y};
}

bool TVLEButton::HitTest(const TPoint& Point) {
    if (FGraph->FMode == 2) return false;
    const TPoint At = GetAbsolutePosition();
    return At.X < Point.X && Point.X < At.X + FSize.cx && At.Y < Point.Y && Point.Y < At.Y + FSize.cy;
}

void TVLEButton::Click() {
    FClicked = true;
    // Keeps the button drawn pressed while the action runs, even if Release clears FClicked
    // meanwhile.
    FInEvent = true;
    if (FRadioGroup) FRadioGroup->Activate(this);
    FGraph->Invalidate();
    // The action runs from a copy, which stays whole when it frees this button.
    const TProcedureLambda Action = FOnClick;
    // Taken before the action, since FLife goes with the button and could not be read afterwards.
    const std::weak_ptr<const void> Life = FLife;
    try {
        if (Action) Action();
    } catch (...) {
    }
    if (Life.expired()) return;
    FInEvent = false;
    // The mouse button may have come up during the action, so the pressed state is read afresh
    // from the high bit, which means down.
    FClicked = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
}

void TVLEButton::Release() {
    FClicked = false;
    FGraph->Invalidate();
}

void TVLEButton::Draw(WPXGraphics& AGraphics) {
    TVLEButtonStates State = TVLEButtonStates::Normal;
    if (FClicked || FInEvent)
        State = TVLEButtonStates::Pressed;
    else if (FGraph->FHighlightedComponent == this)
        State = TVLEButtonStates::Highlighted;
    // Overrides the highlight, so the group's active button stays pressed after the mouse is
    // released.
    if (FRadioGroup && FRadioGroup->GetActive() == this) State = TVLEButtonStates::Pressed;
    AGraphics.DrawImage(FBitmaps[static_cast<size_t>(State)],
                        static_cast<float>(FOwner->FSize.cx - FOffset.X - FSize.cx),
                        static_cast<float>(FOffset.Y));
}

// TVLEPinListResizeButton

TVLEPinListResizeButton::TVLEPinListResizeButton(TVLEPinListProxySide* APinListSide)
    : TVLEObject(APinListSide->GetGraph(), "", false), FPinListSide(APinListSide) {}

void TVLEPinListResizeButton::Draw(WPXGraphics& AGraphics) {
    const TRect Rect = FPinListSide->GetRectangle();
    TVLEPinListProxy* Group = FPinListSide->FPinList;
    // Must be set before the HitTest below, which reads it. A left side with Right 120 and Bottom
    // 90 gives (104, 74).
    FPosition = {Group->FLeftSide.get() == FPinListSide ? Rect.Right - 16 : Rect.Left, Rect.Bottom - 16};
    const bool Full =
        HitTest(FGraph->RecalculateZoomPoint(FGraph->FRealMousePos)) || FPinListSide->FInResizing;
    AGraphics.DrawImage(FGraph->FDrawResources.FAutoSizePinListBitmap, static_cast<float>(FPosition.X),
                        static_cast<float>(FPosition.Y), Full ? 1.0f : 0.5f);
}

bool TVLEPinListResizeButton::HitTest(const TPoint& Point) {
    const TPoint Box = FPinListSide->FPinList->FComponent->GetAbsolutePosition();
    const int32_t X = Box.X + FPosition.X;
    const int32_t Y = Box.Y + FPosition.Y;
    return X < Point.X && Point.X < X + 16 && Y < Point.Y && Point.Y < Y + 16;
}
