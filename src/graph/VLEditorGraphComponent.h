#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graph/VLEditorGraphBox.h"
#include "graph/VLEditorGraphButtons.h"
#include "graph/VLEditorGraphInnerObjects.h"
#include "graph/VLEditorGraphPinLists.h"
#include "graph/VLEditorGraphPropertyGroups.h"
#include "platform/inplace/DunrakInplace.h"
#include "platform/pictal/PictalBitmap.h"

class TComponent;

// The box of one framework component: its pin points (owned, freed with the box), grouped into
// pin-list and property groups, the boxes of components nested in it (not owned), its caption
// buttons and an optional hosted in-place editor. A nested box's position is relative to the
// box that contains it. Made by the notification bridge for a pin or pin list no box takes, or by
// the box list for a nested component's parent; never twice for one component. Main thread.
//
// The framework's pin, pin-list, owner and collection notices are offered to every box; each
// handler answers True only for its own component. PinRemoved and PinListRemoved free the box
// when its last pin point and pin-list group are gone: the caller must not touch it after such
// an answer.
class TVLEComponent : public TVLEBasicProxi {
public:
    // The hosted window's mouse events, handed to the graph at the surface points they fall on.
    // Made by the first RefreshSize that finds a window; the window holds it until RemoveNotify.
    class THostedNotify;

    TVLEComponent(TVLEGraph* AContainer, TComponent* AComponent);
    ~TVLEComponent() override;

    TComponent* GetComponent() const { return FComponent; }
    // The component's name.
    std::string GetName() override;
    // Component boxes alive at the moment.
    static int32_t GetClassCount();
    // "Type:Name X:Y Size W:H" and the grid information.
    std::string GetPanelText() override;
    bool GetIsContained() override;
    TSize GetSize() override { return FSize; }
    int32_t GetOutsideWidth() override { return FOuterSize.cx; }
    int32_t GetOutsideHeight() override { return FOuterSize.cy; }
    // The position, plus the containing box's absolute position for a nested box.
    TPoint GetAbsolutePosition() override;
    std::string GetTypeName() override;
    // Lays out everything inside the box and gives it its size; the first call also makes the
    // icon, the buttons and the hosted window.
    void CalculateSize() override;
    void SaveState(TVLEStorageItem* AItem) override;
    void LoadState(TVLEStorageItem* AItem) override;
    void ReleaseHosting() override;

    // Drawing and hit tests, in graph pixels relative to the container unless said otherwise.
    // Edges excluded.
    bool HitTest(const TPoint& Point) override;
    // On a hit, AHitProxy is the side of the pin-list group under the point (one of the box's own
    // or of its property groups'), or nil.
    bool HitTestElement(const TPoint& Point, TVLEHitTestObject*& AHitProxy) override;
    // Point in surface pixels: the grip (hidden or not), the hosted window's bottom or right edge.
    TVLEHitInfo GetHitTestInfo(const TPoint& Point) override;
    // The box whose hosted editor has its grip or an edge at Point (surface pixels): a box nested
    // in this one at any depth, which lies on top, else this box; nil when none has.
    TVLEComponent* EditorEdgeBox(const TPoint& Point);
    TCursor SetCursor(const TPoint& APos) override;
    void BeginDraw(TVLEDrawStarte ADrawState, bool AMainView, bool AIgnorePainted) override;
    void Draw(WPXGraphics& AGraphics, bool AIncludeText, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
              bool AMainView) override;
    void PositionChanged() override;
    // Point: the change of the hosted window's size; kept at its minimum, undoable.
    void Resize(const TPoint& Point) override;
    TWPXRect GetHostedRect() override;
    // Places the hosted window on the primary surface and, for the hovered box, the grip at its
    // corner; makes the current editor's window when none is held.
    void RefreshSize(TVLEDrawStarte ADrawState) override;

    bool PinsSwapped(TVLPin* APin1, TVLPin* APin2) override;
    bool PinChanged(TVLBasicPin* APin) override;
    bool PinRemoved(TVLBasicPin* APin, bool DesignFormClosing) override;
    bool PinAdded(TVLBasicPin* APin) override;
    bool PinListAdded(TVLBasicPinList* APinList) override;
    bool PinListRemoved(TVLBasicPinList* APinList) override;
    bool PinListChanged(TVLBasicPinList* APinList) override;
    bool PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t Index) override;
    bool PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t Index) override;
    bool PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin* APin1, int32_t Index1, TVLBasicPin* APin2,
                            int32_t Index2) override;
    bool ComponentOwnerChanged(TComponent* AComponent) override;
    bool ComponentIndexChanged(TComponent* AComponent, int32_t AIndex) override;
    bool CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1, TPersistent* AItem2) override;
    bool CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int32_t AFromIndex,
                             int32_t AToIndex) override;

    // The caption drawn in the caption bar.
    std::string GetFullCaptopn() { return GetName(); }
    std::string GetClassName();
    const WPXBitmap& GetComponentBitmap() const { return FIconBitmap; }
    // Places the parked pin points and pin lists into groups and kind lists.
    void AssignPins();
    // Brings the pin points into the order of the component's published pin properties.
    void UpdatePinOrder();
    // The designer's in-place editors for the component; the first one shows itself when it is
    // marked so.
    void GetHostedEditors();
    // The click action of a hosted-editor button: closes AEditor when it is shown, else makes it
    // the current one (closing the one shown before).
    void SwitchEditor(const IPtr<IHostedComponentEditor>& AEditor);
    // Frees APinPoint after taking it out of every list of the box and its groups.
    void FreePinPoint(TVLEPinProxyPoint* APinPoint);
    // Some pin point or pin-list group is left, at any depth.
    bool HasPinsOrPinLists();
    // The pin-list groups of the box and of its property groups, in order, until AWanted answers
    // True; whether one did.
    bool AnyPinListGroup(const std::function<bool(TVLEPinListProxy*)>& AWanted);
    // The boxes nested directly in this box and those in its property groups.
    std::vector<TVLEComponent*> NestedBoxes();
    // The hosted window's top-left corner in graph pixels, from the box's absolute position.
    TPoint HostedCorner();

    std::unique_ptr<TVLEComponentInnerObjects> FInnerObjects;
    TComponent* FComponent = nullptr;
    TVLEPropertyProxy* FOwnerProperty = nullptr;
    TVLEComponent* FOwnerComponent = nullptr;
    TSize FSize{48, 48};
    TSize FOuterSize;
    WPXBitmap FIconBitmap;
    bool FIconPopulated = false;
    IPtr<IHostedComponentEditor> FCurrentHostedEditor;
    IPtr<IHostedComponentEditors> FHostedEditors;
    IPtr<IHostedWindowNotify> FHostedNotify;
    IPtr<IHostedWindow> FHostedWindow;
    TPoint FHostedPosition;
    TSize FHostedSize;

private:
    friend class TVLEComponentLayout;

    // The first layout's one-time work: icon, caption buttons, hosted window.
    void PopulateIconAndButtons();
    void MakeHostedWindow();
    // The window of the current editor when none is held, as a layout or a paint makes it.
    void MakeHostedWindowNow();
    // Leaves whichever container holds the box.
    void LeaveContainer();
    // A box without pins and pin lists goes: the graph drops its links, then the box frees
    // itself. Last action of a handler.
    void FreeWhenEmpty();
    // Frees a parked or removed group, returning its pin points to the unassigned ones.
    void ReleaseGroupPins(TVLEPinListProxy* AGroup);
    // The group of APinList among the box's own groups and those of its property groups.
    TVLEPinListProxy* FindGroup(const TVLBasicPinList* APinList);
};
