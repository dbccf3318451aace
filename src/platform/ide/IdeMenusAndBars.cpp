/*
 * Keeps the IDE's menu tree, image list and bars, and ties menu items to actions through one map
 * that clicks, refreshes and idle updates read. Insertion finds its target by name and then
 * records the item with its action. An idle pass first lets the actions update themselves and
 * afterwards copies their state to menu items and buttons. Items, actions and bars from packages
 * are held as plain pointers, so each is registered for free notification and dropped when its
 * destruction is announced.
 */
#include "platform/ide/IdeMenusAndBars.h"

#include <algorithm>

#include "platform/ide/IdeHost.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/ImgListQt.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ToolBars.h"

namespace ide {

namespace {
// AOwner decides the item's lifetime, AParent only its place in the menu; the root is made with a
// null parent.
TMenuItem* NewItem(TComponent* AOwner, TMenuItem* AParent, const std::string& AName,
                   const std::string& ACaption) {
    auto* Item = new TMenuItem(AOwner);
    Item->SetName(AName);
    Item->SetCaption(ACaption);
    if (AParent) AParent->Add(Item);
    return Item;
}

// Depth first: an item is tested before its children, and those before its next sibling, so the
// first of several equal names in menu order wins. AMenu itself is never returned, which means
// that a found item has a parent.
TMenuItem* FindIn(TMenuItem* AMenu, const std::string& AName) {
    for (int I = 0; I < AMenu->GetCount(); ++I) {
        TMenuItem* Item = AMenu->GetItem(I);
        if (Item->GetName() == AName) return Item;
        if (TMenuItem* Found = FindIn(Item, AName)) return Found;
    }
    return nullptr;
}
}  // namespace

TIDEMenusAndBars::TIDEMenusAndBars(Host* AHost)
    : TComponent(nullptr),
      FHost(AHost),
      FImages(new TImageList(this)),
      FMainMenu(NewItem(this, nullptr, "MainMenu", "")) {
    TMenuItem* View = NewItem(this, FMainMenu, "ViewMenu", "&View");
    NewItem(this, View, "ViewToggleFormItem", "Toggle Form/Unit");
    TMenuItem* Edit = NewItem(this, FMainMenu, "EditMenu", "&Edit");
    NewItem(this, Edit, "EditLockControlsItem", "Lock Controls");
    auto* Bar = new TToolBar(this);
    Bar->SetName("ViewToolBar");
    Bar->SetCaption("View");
    Bar->SetImages(FImages);
    FToolBars.push_back(Bar);
    for (const char* Name : {"ViewUnitAction", "ViewFormAction"}) {
        auto* Action = new TCustomAction(this);
        Action->SetName(Name);
        Action->SetCaption(Name);
        FOwnActions.push_back(Action);
        auto* Button = new TToolButton(Bar);
        Button->SetAction(Action);
        Bar->AddButton(Button);
    }
}

// Bars owned by this component are left to component ownership. Menu items and actions may live
// on, so their notifications are withdrawn before the map goes away.
TIDEMenusAndBars::~TIDEMenusAndBars() {
    // Bars a package made and left behind go with the IDE.
    for (TToolBar* Bar : std::vector<TToolBar*>(FToolBars))
        if (Bar->GetOwner() != this) {
            // Withdrawn first, so that freeing the bar does not call back into Notification.
            Bar->RemoveFreeNotification(this);
            Free(Bar);
        }
    for (auto& [Item, Action] : FMenuActions) {
        Item->RemoveFreeNotification(this);
        if (Action) Action->RemoveFreeNotification(this);
    }
}

// The old count is the offset a package adds to its own image indexes: with 5 images present,
// adding 3 returns 5 and fills 5 to 7. A null list adds nothing and still returns the count.
int32_t TIDEMenusAndBars::AddImages(TImageList* AImages, const std::string& /*AIdent*/) {
    const int32_t First = FImages->GetCount();
    if (AImages)
        for (const auto& Image : AImages->Impl().Images)
            FImages->Impl().Images.push_back(Image);
    return First;
}

void TIDEMenusAndBars::MenuEndUpdate() {
    // A surplus end leaves the count at 0, so the next begin still raises it to 1.
    if (FMenuUpdates > 0) --FMenuUpdates;
}

void TIDEMenusAndBars::InsertActionMenuItem(TCustomAction* AAction, TMenuItem* AMenuItem,
                                            const std::string& ATargetName, bool AInsertAfter,
                                            bool AInsertAsChild) {
    if (AMenuItem == nullptr) return;
    TMenuItem* Target = FindMenuItem(ATargetName);
    if (Target == nullptr) {
        FHost->Log("Menu item " + ATargetName + " not found: " + AMenuItem->GetName() + " appended");
        FMainMenu->Add(AMenuItem);
    } else if (AInsertAsChild) {
        Target->Add(AMenuItem);
    } else {
        TMenuItem* Parent = Target->GetParent();
        // Inserting at the target's own index pushes the target down: for a target at 2, before
        // gives 2 and after gives 3.
        Parent->Insert(Parent->IndexOf(Target) + (AInsertAfter ? 1 : 0), AMenuItem);
    }
    // Recorded even for a null action; such an item keeps its own caption and click handler.
    FMenuActions[AMenuItem] = AAction;
    AMenuItem->FreeNotification(this);
    if (AAction) {
        AAction->FreeNotification(this);
        // The action is looked up at click time rather than captured, because it may be freed
        // before the item; the click then does nothing.
        AMenuItem->OnClick = [this, AMenuItem](TObject*) {
            if (TCustomAction* A = ActionOf(AMenuItem)) A->Execute();
        };
    }
    ShowAction(AMenuItem, AAction);
}

void TIDEMenusAndBars::ShowAction(TMenuItem* AItem, TCustomAction* AAction) {
    if (AAction == nullptr) return;
    AItem->SetCaption(AAction->GetCaption());
    AItem->SetImageIndex(AAction->GetImageIndex());
    AItem->SetEnabled(AAction->GetEnabled());
    AItem->SetChecked(AAction->GetChecked());
}

// Copies state for every recorded item, whatever menu is passed, and does not run the actions'
// updates; Idle does that beforehand.
void TIDEMenusAndBars::RefreshMenu(TMenuItem* /*AMenu*/) {
    for (auto& [Item, Action] : FMenuActions)
        ShowAction(Item, Action);
}

TControl* TIDEMenusAndBars::AddToolButton(const std::string& AToolBarName, const std::string& AButtonName,
                                          TCustomAction* AAction, bool ADivider,
                                          const std::string& /*AReference*/) {
    TToolBar* Bar = GetToolBar(AToolBarName);
    if (Bar == nullptr) return nullptr;
    // The bar owns the button, so the button goes when the bar is freed.
    auto* Button = new TToolButton(Bar);
    Button->SetName(AButtonName);
    if (ADivider) Button->SetStyle(tbsDivider);
    Button->SetAction(AAction);
    Bar->AddButton(Button);
    return Button;
}

TToolBar* TIDEMenusAndBars::GetToolBar(const std::string& AName) {
    for (TToolBar* Bar : FToolBars)
        if (Bar->GetName() == AName) return Bar;
    return nullptr;
}

TToolBar* TIDEMenusAndBars::NewToolBar(const std::string& AName, const std::string& ACaption,
                                       const std::string& AReference, bool AInsertBefore) {
    // Made without an owner: the package frees it, or the destructor does if it is left behind.
    auto* Bar = new TToolBar(nullptr);
    Bar->SetName(AName);
    Bar->SetCaption(ACaption);
    Bar->SetVisible(false);
    Bar->FreeNotification(this);
    auto Ref = std::find_if(FToolBars.begin(), FToolBars.end(),
                            [&](TToolBar* B) { return B->GetName() == AReference; });
    // An unknown reference puts the bar last. With bars A and B and reference A, inserting before
    // gives New, A, B and inserting after gives A, New, B.
    if (Ref == FToolBars.end())
        FToolBars.push_back(Bar);
    else
        FToolBars.insert(AInsertBefore ? Ref : Ref + 1, Bar);
    return Bar;
}

void TIDEMenusAndBars::ToolBarModified(TToolBar* AToolBar) {
    if (AToolBar == nullptr) return;
    for (int I = 0; I < AToolBar->GetButtonCount(); ++I)
        AToolBar->GetButton(I)->UpdateFromAction();
}

// The list of actions is complete before the first update runs, so a handler that adds menu items
// or bars does not disturb the loops over the members. Updates precede the refresh so that their
// results show in the same pass.
void TIDEMenusAndBars::Idle() {
    std::vector<TCustomAction*> Actions;
    auto Add = [&](TCustomAction* A) {
        // An action shared by a menu item and two buttons is updated once per pass; items and
        // buttons without an action are skipped.
        if (A && std::find(Actions.begin(), Actions.end(), A) == Actions.end()) Actions.push_back(A);
    };
    for (auto& [Item, Action] : FMenuActions)
        Add(Action);
    for (TToolBar* Bar : FToolBars)
        for (int I = 0; I < Bar->GetButtonCount(); ++I)
            Add(Bar->GetButton(I)->GetAction());
    for (TCustomAction* A : Actions)
        FHost->Guarded("Action update", [&] { A->Update(); });
    RefreshMenu(FMainMenu);
    for (TToolBar* Bar : FToolBars)
        ToolBarModified(Bar);
}

TCustomAction* TIDEMenusAndBars::ActionOf(TMenuItem* AItem) const {
    auto Found = FMenuActions.find(AItem);
    // Null covers both an item never inserted here and one whose action was freed.
    return Found == FMenuActions.end() ? nullptr : Found->second;
}

TMenuItem* TIDEMenusAndBars::FindMenuItem(const std::string& AName) const {
    return FindIn(FMainMenu, AName);
}

// Told while the component is being destroyed: compared by identity only.
void TIDEMenusAndBars::Notification(TComponent* AComponent, TOperation AOperation) {
    TComponent::Notification(AComponent, AOperation);
    if (AOperation != opRemove) return;
    for (auto It = FMenuActions.begin(); It != FMenuActions.end();) {
        // One action may serve several items, so the walk covers the whole map. The item stays,
        // with its last shown caption and state, but without an action.
        if (static_cast<TComponent*>(It->second) == AComponent) It->second = nullptr;
        if (static_cast<TComponent*>(It->first) == AComponent)
            It = FMenuActions.erase(It);
        else
            ++It;
    }
    FToolBars.erase(std::remove_if(FToolBars.begin(), FToolBars.end(),
                                   [&](TToolBar* B) { return static_cast<TComponent*>(B) == AComponent; }),
                    FToolBars.end());
}

}  // namespace ide
