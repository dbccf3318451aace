#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ide/ToolsAPI.h"
#include "platform/rtl/Classes.h"

class TCustomAction;
class TImageList;
class TMenuItem;
class TToolBar;
class TControl;

// The IDE's main menu, main image list, tool bars and the actions reachable from them, as a
// package adds to them. A menu item inserted with an action shows the action's caption and runs
// it when clicked. The IDE forgets menu items, actions and tool bars a package frees. The IDE's
// own items: "ViewMenu" with "ViewToggleFormItem", "EditMenu" with "EditLockControlsItem", and
// the tool bar "ViewToolBar" with two buttons of its own. Main thread only.
class INTAServices : public virtual IInterface {
public:
    // Appends the images of AImages to the main image list; the index of the first.
    virtual int32_t AddImages(TImageList* AImages, const std::string& AIdent) = 0;
    virtual TImageList* GetImageList() = 0;
    virtual TMenuItem* GetMainMenu() = 0;
    // Counted; the menu is shown again when the last bracket ends.
    virtual void MenuBeginUpdate() = 0;
    virtual void MenuEndUpdate() = 0;
    // Inserts AMenuItem (for AAction) next to the item named ATargetName (after it or before it,
    // or as its last child). A missing target appends to the menu's end, with a logged warning.
    virtual void InsertActionMenuItem(TCustomAction* AAction, TMenuItem* AMenuItem,
                                      const std::string& ATargetName, bool AInsertAfter,
                                      bool AInsertAsChild) = 0;
    // Shows the actions' captions and states on the menu's items again.
    virtual void RefreshMenu(TMenuItem* AMenu) = 0;
    // A new button for AAction at the end of the named bar (ADivider: a divider); nullptr
    // without such a bar.
    virtual TControl* AddToolButton(const std::string& AToolBarName, const std::string& AButtonName,
                                    TCustomAction* AAction, bool ADivider, const std::string& AReference) = 0;
    virtual TToolBar* GetToolBar(const std::string& AName) = 0;
    // A new, hidden bar, then found by name.
    virtual TToolBar* NewToolBar(const std::string& AName, const std::string& ACaption,
                                 const std::string& AReference, bool AInsertBefore) = 0;
    virtual void ToolBarModified(TToolBar* AToolBar) = 0;
};

namespace ide {

class Host;

class TIDEMenusAndBars : public TComponent, public INTAServices {
public:
    explicit TIDEMenusAndBars(Host* AHost);
    ~TIDEMenusAndBars() override;
    int32_t AddRef() noexcept override { return 1; }
    int32_t Release() noexcept override { return 1; }

    int32_t AddImages(TImageList* AImages, const std::string& AIdent) override;
    TImageList* GetImageList() override { return FImages; }
    TMenuItem* GetMainMenu() override { return FMainMenu; }
    void MenuBeginUpdate() override { ++FMenuUpdates; }
    void MenuEndUpdate() override;
    void InsertActionMenuItem(TCustomAction* AAction, TMenuItem* AMenuItem, const std::string& ATargetName,
                              bool AInsertAfter, bool AInsertAsChild) override;
    void RefreshMenu(TMenuItem* AMenu) override;
    TControl* AddToolButton(const std::string& AToolBarName, const std::string& AButtonName,
                            TCustomAction* AAction, bool ADivider, const std::string& AReference) override;
    TToolBar* GetToolBar(const std::string& AName) override;
    TToolBar* NewToolBar(const std::string& AName, const std::string& ACaption, const std::string& AReference,
                         bool AInsertBefore) override;
    void ToolBarModified(TToolBar* AToolBar) override;

    // The bars in order, the IDE's first.
    const std::vector<TToolBar*>& GetToolBars() const { return FToolBars; }
    int32_t GetMenuUpdateLevel() const { return FMenuUpdates; }
    // Every action reachable from the menu and the bars runs its update, then menu items and
    // buttons show the result.
    void Idle();
    // The action a menu item runs; nullptr for none.
    TCustomAction* ActionOf(TMenuItem* AItem) const;
    // Finds a menu item by name anywhere in the main menu.
    TMenuItem* FindMenuItem(const std::string& AName) const;

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
    void ShowAction(TMenuItem* AItem, TCustomAction* AAction);

    Host* FHost;
    TImageList* FImages;               // owned (component)
    TMenuItem* FMainMenu;              // owned (component)
    std::vector<TToolBar*> FToolBars;  // the IDE's bar owned (component), the others not
    std::map<TMenuItem*, TCustomAction*> FMenuActions;
    std::vector<TCustomAction*> FOwnActions;  // owned (components)
    int32_t FMenuUpdates = 0;
};

}  // namespace ide
