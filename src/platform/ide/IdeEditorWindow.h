#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ide/IdeModules.h"
#include "platform/ide/ToolsAPI.h"

// The code-editor window's tabs: "Code" and "Design" of the shown module, then each registered
// sub-view that handles the module, by priority (highest first). A sub-view's frame is made when
// its tab is first entered for a module (FrameCreated, then Display), Hide runs when the tab is
// left, and closing the view (the module closes, or the sub-view is unregistered) runs Hide if it
// is shown, then ViewClosed, then frees the frame. Owned by ide::Host. Main thread only.

namespace ide {

class Host;

// The context the window hands a sub-view for one module.
class TIDEViewContext : public TInterfacedObject {
public:
    static IPtr<TIDEViewContext> Create(TIDEModule* AModule) {
        return IPtr<TIDEViewContext>(new TIDEViewContext(AModule));
    }
    TIDEModule* GetModule() const { return FModule; }
    void ForgetModule() { FModule = nullptr; }
    // While True, the context names no file.
    bool NoFileName = false;

protected:
    explicit TIDEViewContext(TIDEModule* AModule) : FModule(AModule) {}

private:
    TIDEModule* FModule;
};

class TIDEEditorWindow {
public:
    explicit TIDEEditorWindow(Host* AHost) : FHost(AHost) {}
    ~TIDEEditorWindow();
    TIDEEditorWindow(const TIDEEditorWindow&) = delete;
    TIDEEditorWindow& operator=(const TIDEEditorWindow&) = delete;

    intptr_t RegisterSubView(const IPtr<INTACustomEditorSubView>& ASubView);
    void UnregisterSubView(intptr_t AHandle);
    int32_t GetSubViewCount() const { return static_cast<int32_t>(FSubViews.size()); }

    std::vector<std::string> GetTabs(TIDEModule* AModule);
    // Leaves the shown tab and enters this one; "Code" and "Design" also activate the module's
    // source or form. Raises for a caption the module has no tab of.
    void ShowTab(TIDEModule* AModule, const std::string& ACaption);
    // Shows the tab of the sub-view with that identifier; False when it does not handle the module.
    bool SwitchToView(TIDEModule* AModule, const std::string& AViewIdentifier);
    TIDEModule* GetShownModule() const { return FShownModule; }
    const std::string& GetShownTab() const { return FShownTab; }
    // The frame of a sub-view tab of the module; nullptr while not made.
    TComponent* GetFrame(TIDEModule* AModule, const std::string& ACaption) const;
    TIDEViewContext* GetContext(TIDEModule* AModule);

    // The edit commands, asked of the shown sub-view tab: its state, then the action.
    TEditState GetEditState();
    bool EditAction(TEditAction AAction);

    // Closes the module's views and forgets its context.
    void CloseViews(TIDEModule* AModule);

    // Runs after each change of the shown module or tab, whoever made it.
    std::function<void()> OnShownChange;

private:
    struct TSubView {
        intptr_t Handle;
        IPtr<INTACustomEditorSubView> SubView;
    };
    struct TView {
        TIDEModule* Module;
        intptr_t Handle;
        TComponent* Frame;
    };
    const TSubView* SubViewOf(intptr_t AHandle) const;
    std::vector<const TSubView*> HandlingSubViews(TIDEModule* AModule);
    TView* ViewOf(TIDEModule* AModule, intptr_t AHandle);
    const TView* ShownView() const;
    void LeaveShownTab();
    void CloseView(size_t AIndex);
    void ShownChanged();

    Host* FHost;
    intptr_t FNextHandle = 1;
    std::vector<TSubView> FSubViews;
    std::vector<TView> FViews;
    std::map<TIDEModule*, IPtr<TIDEViewContext>> FContexts;
    TIDEModule* FShownModule = nullptr;
    std::string FShownTab;
    intptr_t FShownHandle = 0;  // the sub-view of the shown tab, 0 for "Code" and "Design"
};

}  // namespace ide
