#pragma once

#include <functional>
#include <memory>
#include <string>

#include "graph/VLEditorGraphDrawing.h"
#include "graph/VLEditorGraphObjects.h"
#include "platform/rtl/Interface.h"

class TVLEButton;
class TVLEComponent;
class TVLEPinListProxySide;

// The buttons of one box's hosted editors: at most one is active (drawn pressed). Lives while a
// button holds it.
class IVLERadioGroup : public virtual IInterface {
public:
    // Makes AButton the active one; no button is active when it already was.
    virtual void Activate(TVLEButton* AButton) = 0;
    virtual TVLEButton* GetActive() = 0;
};

class TVLERadioGroup : public TInterfacedObject, public IVLERadioGroup {
public:
    static IPtr<IVLERadioGroup> Create() { return IPtr<IVLERadioGroup>(new TVLERadioGroup()); }
    void Activate(TVLEButton* AButton) override {
        FActiveButton = AButton == FActiveButton ? nullptr : AButton;
    }
    TVLEButton* GetActive() override { return FActiveButton; }

protected:
    TVLERadioGroup() = default;

private:
    TVLEButton* FActiveButton = nullptr;
};

// A button on a box's caption bar, FOffset from the box's right edge (x) and top (y). Owned by
// its box's button list; also listed (not owned) in the graph's FButtonList while it lives.
class TVLEButton : public TVLEObject {
public:
    using TProcedureLambda = std::function<void()>;

    // Files the button in the owner's and the graph's button lists.
    TVLEButton(TVLEComponent* AOwner, const std::string& NameBase, const TPoint& AOffset, const TSize& ASize,
               const TVLEButtonBitmaps& ABitmaps, TProcedureLambda AOnClick,
               IPtr<IVLERadioGroup> ARadioGroup = {});
    // A method-pointer handler, called with the button as Sender; its exceptions are discarded.
    TVLEButton(TVLEComponent* AOwner, const std::string& NameBase, const TPoint& AOffset, const TSize& ASize,
               const TVLEButtonBitmaps& ABitmaps, const std::function<void(TObject*)>& AOnClick,
               IPtr<IVLERadioGroup> ARadioGroup = {});
    ~TVLEButton() override;

    // Drawing coordinates of the top-left corner.
    TPoint GetAbsolutePosition();
    // Strictly inside; never in run mode.
    bool HitTest(const TPoint& Point);
    // Runs the click action (exceptions discarded), activating the button in its group first.
    // The action may free the button (a verb that deletes the component frees its box): the
    // button is not touched after that.
    void Click();
    // Expires when the button is freed.
    std::weak_ptr<const void> GetLife() const { return FLife; }
    void Release();
    // In box coordinates.
    void Draw(WPXGraphics& AGraphics);

    TVLEComponent* GetOwner() const { return FOwner; }
    const TPoint& GetOffset() const { return FOffset; }
    const TSize& GetSize() const { return FSize; }
    IVLERadioGroup* GetRadioGroup() const { return FRadioGroup.get(); }
    bool GetClicked() const { return FClicked; }

private:
    TVLEComponent* FOwner;
    TPoint FOffset;
    TSize FSize;
    TVLEButtonBitmaps FBitmaps;
    TProcedureLambda FOnClick;
    bool FClicked = false;
    bool FInEvent = false;
    IPtr<IVLERadioGroup> FRadioGroup;
    std::shared_ptr<const void> FLife = std::make_shared<int>(0);
};

// The resize button of one side of a pin-list group; owned by the side.
class TVLEPinListResizeButton : public TVLEObject {
public:
    explicit TVLEPinListResizeButton(TVLEPinListProxySide* APinListSide);

    // In the bottom corner of the side that faces away from its pins; full opacity under the
    // mouse or while resizing.
    void Draw(WPXGraphics& AGraphics);
    // Strictly inside the 16 x 16 square, in drawing coordinates.
    bool HitTest(const TPoint& Point);

    TVLEPinListProxySide* FPinListSide;
    TPoint FPosition;
};
