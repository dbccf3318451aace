/*
 * Builds menu trees, pops them up through an exchangeable presenter and runs the handler of the
 * item chosen. TPopupMenu::Popup calls OnPopup, hands the menu to the installed presenter, or to a
 * temporary Qt one when none is installed, and clicks the returned item after the presenter is
 * done. Parent and child items point at each other, so inserting, taking out and freeing an item
 * must keep both sides in step. Shortcuts take another path: IsShortCut searches the tree itself
 * and needs no presenter.
 */
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <map>

#include <QMenu>
#include <QPixmap>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ImgListQt.h"

namespace {

// Shows the menu as a Qt menu and answers the item of the action triggered.
class TPlatformMenuPresenter : public TMenuPresenter {
public:
    TMenuItem* Present(TPopupMenu& AMenu, const TPoint& APoint) override {
        QMenu Menu;
        // One map serves the whole tree, sub-menus included, because exec answers the triggered
        // action whichever level it is on.
        std::map<QAction*, TMenuItem*> Items;
        Fill(Menu, *AMenu.GetItems(), AMenu.GetImages(), Items);
        QAction* Chosen = Menu.exec(QPoint(APoint.X, APoint.Y));
        // exec answers null when the menu closes without a choice; null is never a key here, so
        // the lookup then ends in nullptr.
        auto It = Items.find(Chosen);
        return It == Items.end() ? nullptr : It->second;
    }

private:
    static void Fill(QMenu& AMenu, const TMenuItem& AParent, TImageList* AImages,
                     std::map<QAction*, TMenuItem*>& AItems) {
        for (int I = 0; I < AParent.GetCount(); ++I) {
            TMenuItem* Item = AParent.GetItem(I);
            if (!Item->GetVisible()) continue;
            if (Item->IsLine()) {
                AMenu.addSeparator();
                continue;
            }
            QString Text = QString::fromStdString(Item->GetCaption());
            // Qt shows what follows the tab in the shortcut column. It is text only: the action
            // gets no key of its own, and IsShortCut does the matching.
            if (Item->GetShortCut() != 0)
                Text += "\t" + QString::fromStdString(ShortCutToText(Item->GetShortCut()));
            // An item with sub-items becomes a sub-menu and stays out of AItems, so it can't be
            // the item chosen.
            if (Item->GetCount() > 0) {
                QMenu* Sub = AMenu.addMenu(Text);
                Sub->setEnabled(Item->GetEnabled());
                Fill(*Sub, *Item, AImages, AItems);
                continue;
            }
            QAction* Action = AMenu.addAction(Text);
            Action->setEnabled(Item->GetEnabled());
            if (AImages && Item->GetImageIndex() >= 0 && Item->GetImageIndex() < AImages->GetCount())
                Action->setIcon(QPixmap::fromImage(AImages->Impl().Images[Item->GetImageIndex()]));
            AItems[Action] = Item;
        }
    }
};

// An empty pointer stands for the platform's presenter. The reference lets SetMenuPresenter
// replace the pointer in place.
std::shared_ptr<TMenuPresenter>& Installed() {
    static std::shared_ptr<TMenuPresenter> Presenter;
    return Presenter;
}

}  // namespace

// The low byte holds the key, the top bits the modifiers: key 0x47 with ssCtrl gives 0x0047 |
// 0x4000 = 0x4047.
TShortCut ShortCut(uint16_t AKey, TShiftState AShift) {
    TShortCut Result = AKey & 0x00FF;
    if (AShift & ssShift) Result |= scShift;
    if (AShift & ssCtrl) Result |= scCtrl;
    if (AShift & ssAlt) Result |= scAlt;
    return Result;
}

// Prefixes come in the fixed order Shift, Ctrl, Alt, so 0x6041 gives "Shift+Ctrl+A". A key without
// a case of its own is written as the character with its code.
std::string ShortCutToText(TShortCut AShortCut) {
    if (AShortCut == 0) return "";
    std::string Result;
    if (AShortCut & scShift) Result += "Shift+";
    if (AShortCut & scCtrl) Result += "Ctrl+";
    if (AShortCut & scAlt) Result += "Alt+";
    const int Key = AShortCut & 0xFF;
    switch (Key) {
        case VK_ESCAPE:
            return Result + "Esc";
        case VK_DELETE:
            return Result + "Del";
        case VK_RETURN:
            return Result + "Enter";
        case VK_BACK:
            return Result + "BkSp";
        default:
            return Result + static_cast<char>(Key);
    }
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    Clear();
    // Clear of the parent counts on this removal: its loop ends only because each freed item
    // leaves the list.
    if (FParent) std::erase(FParent->FItems, this);
}

TMenuItem* TMenuItem::GetItem(int AIndex) const {
    if (AIndex < 0 || AIndex >= GetCount()) throw EListError(AIndex);
    return FItems[static_cast<size_t>(AIndex)];
}

int TMenuItem::IndexOf(const TMenuItem* AItem) const {
    auto It = std::find(FItems.begin(), FItems.end(), AItem);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void TMenuItem::Insert(int AIndex, TMenuItem* AItem) {
    if (AIndex < 0 || AIndex > GetCount()) throw EListError(AIndex);
    // Both checks come before any change, so a refused call leaves the old and the new parent as
    // they were.
    if (!AItem || AItem == this) throw Exception("Invalid menu item");
    if (AItem->FParent) {
        TMenuItem* Old = AItem->FParent;
        const int OldIndex = Old->IndexOf(AItem);
        Old->Delete(OldIndex);
        // Taking the item out of this same list moves later items down by one. With A, B, C,
        // Insert(2, A) leaves B, C and lowers the index to 1, giving B, A, C: still before C.
        if (Old == this && OldIndex < AIndex) --AIndex;
    }
    FItems.insert(FItems.begin() + AIndex, AItem);
    AItem->FParent = this;
}

void TMenuItem::Delete(int AIndex) {
    // GetItem raises EListError for a bad index before the list is touched.
    TMenuItem* Item = GetItem(AIndex);
    FItems.erase(FItems.begin() + AIndex);
    Item->FParent = nullptr;
}

void TMenuItem::Clear() {
    while (!FItems.empty())
        Free(FItems.back());
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

// The root item has no owner, so the destructor has to free it.
TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(New<TMenuItem>(nullptr)) {}

TPopupMenu::~TPopupMenu() {
    Free(FItems);
}

void TPopupMenu::Popup(int X, int Y) {
    // Runs before the presenter reads the items, so the handler can still change what is shown.
    if (OnPopup) OnPopup(this);
    TMenuItem* Chosen = nullptr;
    if (Installed()) {
        Chosen = Installed()->Present(*this, {X, Y});
    } else {
        TPlatformMenuPresenter Platform;
        Chosen = Platform.Present(*this, {X, Y});
    }
    if (Chosen && Chosen->GetEnabled()) Chosen->Click();
}

namespace {
// Depth first in menu order, an item before its sub-items. A disabled item is skipped with
// everything below it; visibility plays no part.
TMenuItem* FindShortCut(TMenuItem* AParent, TShortCut AShortCut) {
    for (int I = 0; I < AParent->GetCount(); ++I) {
        TMenuItem* Item = AParent->GetItem(I);
        if (!Item->GetEnabled()) continue;
        if (Item->GetShortCut() == AShortCut) return Item;
        if (TMenuItem* Found = FindShortCut(Item, AShortCut)) return Found;
    }
    return nullptr;
}
}  // namespace

bool TPopupMenu::IsShortCut(TShortCut AShortCut) {
    // Items without a shortcut hold 0, so a search for 0 would click the first enabled one of
    // them.
    if (AShortCut == 0) return false;
    TMenuItem* Item = FindShortCut(FItems, AShortCut);
    if (Item) Item->Click();
    return Item != nullptr;
}

const TMenuItemState& TShownMenu::Item(const std::string& AName) const {
    for (const TMenuItemState& State : Items)
        if (State.Name == AName) return State;
    throw Exception("The menu had no item " + AName);
}

std::vector<std::string> TShownMenu::VisibleCaptions() const {
    std::vector<std::string> Result;
    for (const TMenuItemState& State : Items)
        if (State.Visible) Result.push_back(State.Caption);
    return Result;
}

TMenuItem* TScriptedMenuPresenter::Present(TPopupMenu& AMenu, const TPoint& APoint) {
    TShownMenu Shown{APoint, {}};
    const TMenuItem& Root = *AMenu.GetItems();
    for (int I = 0; I < Root.GetCount(); ++I) {
        const TMenuItem* Item = Root.GetItem(I);
        Shown.Items.push_back({Item->GetName(), Item->GetCaption(), Item->GetVisible(), Item->GetEnabled()});
    }
    // Logged before the script is looked at, so a popup with no choice queued, or one that raises
    // below, is recorded too.
    FLog.push_back(Shown);
    if (FChoices.empty()) return nullptr;
    // Copied because pop_front destroys the queued string. The choice is used up even when it
    // raises below.
    const std::string Choice = FChoices.front();
    FChoices.pop_front();
    if (Choice.empty()) return nullptr;
    for (int I = 0; I < Root.GetCount(); ++I) {
        TMenuItem* Item = Root.GetItem(I);
        // A named item answers to its name only; the caption counts just for items without a name.
        if (Item->GetName() != Choice && !(Item->GetName().empty() && Item->GetCaption() == Choice)) continue;
        if (!Item->GetVisible() || !Item->GetEnabled())
            throw Exception("Menu item " + Choice + " is not shown and enabled");
        return Item;
    }
    throw Exception("The menu has no item " + Choice);
}

std::shared_ptr<TMenuPresenter> SetMenuPresenter(std::shared_ptr<TMenuPresenter> APresenter) {
    return std::exchange(Installed(), std::move(APresenter));
}
