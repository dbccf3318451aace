#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"

// Popup menus and their items. A popup is modal and goes through a presenter: the platform's
// shows a Qt menu, tests install a TScriptedMenuPresenter that records what was shown and picks
// from a script. Main thread only.

class TImageList;

// Key and modifiers of a menu shortcut, shown beside the caption. A popup menu acts on it while
// its control has the focus (TPopupMenu::IsShortCut).
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(uint16_t AKey, TShiftState AShift);
// "Ctrl+G", "Esc", "Del"; "" for none.
std::string ShortCutToText(TShortCut AShortCut);

// An item of a menu; the caption "-" makes a separator. An item frees its sub-items; freeing an
// item takes it out of its parent.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& GetCaption() const noexcept { return FCaption; }
    void SetCaption(const std::string& AValue) { FCaption = AValue; }
    bool IsLine() const noexcept { return FCaption == "-"; }
    TShortCut GetShortCut() const noexcept { return FShortCut; }
    void SetShortCut(TShortCut AValue) { FShortCut = AValue; }
    int GetImageIndex() const noexcept { return FImageIndex; }
    void SetImageIndex(int AValue) { FImageIndex = AValue; }
    bool GetVisible() const noexcept { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    bool GetEnabled() const noexcept { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    // Shown with a check mark.
    bool GetChecked() const noexcept { return FChecked; }
    void SetChecked(bool AValue) { FChecked = AValue; }

    TMenuItem* GetParent() const noexcept { return FParent; }
    int GetCount() const noexcept { return static_cast<int>(FItems.size()); }
    TMenuItem* GetItem(int AIndex) const;  // EListError for a bad index
    int IndexOf(const TMenuItem* AItem) const;
    // Inserts AItem (taken out of its old parent) before AIndex, 0..Count.
    void Insert(int AIndex, TMenuItem* AItem);
    void Add(TMenuItem* AItem) { Insert(GetCount(), AItem); }
    // Takes the item at AIndex out without freeing it.
    void Delete(int AIndex);
    // Frees every sub-item.
    void Clear();
    // Runs OnClick.
    virtual void Click();

    TNotifyEvent OnClick;

private:
    std::string FCaption;
    TShortCut FShortCut = 0;
    int FImageIndex = -1;
    bool FVisible = true;
    bool FEnabled = true;
    bool FChecked = false;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};

// A context menu; it pops up only when Popup is called. OnPopup runs before it shows; the chosen
// item's OnClick runs after it closed.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    TMenuItem* GetItems() const noexcept { return FItems; }
    TImageList* GetImages() const noexcept { return FImages; }
    void SetImages(TImageList* AValue) { FImages = AValue; }
    // Modal: shows the menu at the screen point and returns once it closed.
    virtual void Popup(int X, int Y);
    // Clicks the first enabled item with that shortcut, shown or hidden (within enabled
    // sub-menus); false when there is none.
    bool IsShortCut(TShortCut AShortCut);

    TNotifyEvent OnPopup;

private:
    TMenuItem* FItems;
    TImageList* FImages = nullptr;
};

class TMenuPresenter {
public:
    virtual ~TMenuPresenter() = default;
    // Shows the menu's visible items at the screen point; the item chosen, or nullptr.
    virtual TMenuItem* Present(TPopupMenu& AMenu, const TPoint& APoint) = 0;
};

// What a scripted popup showed: every item of the top level, hidden ones included.
struct TMenuItemState {
    std::string Name;
    std::string Caption;
    bool Visible;
    bool Enabled;
};

struct TShownMenu {
    TPoint Point;
    std::vector<TMenuItemState> Items;
    // The state of the item of that name; raises Exception when the menu had none.
    const TMenuItemState& Item(const std::string& AName) const;
    // The captions of the visible items, in menu order.
    std::vector<std::string> VisibleCaptions() const;
};

// Records each popup and picks the queued choices in order: an item name (the caption for an
// unnamed item), or "" to close the
// menu without a choice (also what happens with nothing queued). Choosing an item that is not
// shown and enabled raises Exception.
class TScriptedMenuPresenter : public TMenuPresenter {
public:
    void Choose(const std::string& AItemName) { FChoices.push_back(AItemName); }
    TMenuItem* Present(TPopupMenu& AMenu, const TPoint& APoint) override;
    const std::vector<TShownMenu>& GetLog() const noexcept { return FLog; }

private:
    std::deque<std::string> FChoices;
    std::vector<TShownMenu> FLog;
};

// Installs APresenter (nullptr restores the platform's) and returns the previous one.
std::shared_ptr<TMenuPresenter> SetMenuPresenter(std::shared_ptr<TMenuPresenter> APresenter);
