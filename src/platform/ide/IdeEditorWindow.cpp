/*
 * Runs the sub-view tabs of the editor window. A registered sub-view is known by its handle, and a
 * view is one frame for a pair of module and handle, made by ShowTab on first entry and kept until
 * CloseView. The shown tab is held as module, caption and handle, which must change together with
 * the Hide and Display calls. Edit commands go to whichever view these fields name. Sub-views
 * receive one shared context per module, which lasts until CloseViews drops it.
 */
#include "platform/ide/IdeEditorWindow.h"

#include <algorithm>

#include "platform/ide/IdeHost.h"
#include "platform/rtl/Exceptions.h"

namespace ide {

// CloseView calls into the host, so the host must outlive this window. Each call removes one view,
// which ends the loop.
TIDEEditorWindow::~TIDEEditorWindow() {
    while (!FViews.empty())
        CloseView(FViews.size() - 1);
}

intptr_t TIDEEditorWindow::RegisterSubView(const IPtr<INTACustomEditorSubView>& ASubView) {
    // Handles start at 1, which leaves 0 free to mean no sub-view, both here and in FShownHandle.
    if (!ASubView) return 0;
    FSubViews.push_back({FNextHandle, ASubView});
    return FNextHandle++;
}

void TIDEEditorWindow::UnregisterSubView(intptr_t AHandle) {
    for (size_t I = FViews.size(); I-- > 0;)
        if (FViews[I].Handle == AHandle) CloseView(I);
    FSubViews.erase(std::remove_if(FSubViews.begin(), FSubViews.end(),
                                   [&](const TSubView& S) { return S.Handle == AHandle; }),
                    FSubViews.end());
}

// The result points into FSubViews, so it holds only until a sub-view is registered or
// unregistered.
const TIDEEditorWindow::TSubView* TIDEEditorWindow::SubViewOf(intptr_t AHandle) const {
    for (const TSubView& S : FSubViews)
        if (S.Handle == AHandle) return &S;
    return nullptr;
}

TIDEViewContext* TIDEEditorWindow::GetContext(TIDEModule* AModule) {
    // operator[] adds an empty entry for a new module, filled on the next line. The map keeps the
    // reference; callers get a plain pointer.
    IPtr<TIDEViewContext>& Context = FContexts[AModule];
    if (!Context) Context = TIDEViewContext::Create(AModule);
    return Context.get();
}

std::vector<const TIDEEditorWindow::TSubView*> TIDEEditorWindow::HandlingSubViews(TIDEModule* AModule) {
    std::vector<const TSubView*> Result;
    for (const TSubView& S : FSubViews)
        if (S.SubView->Handles(GetContext(AModule))) Result.push_back(&S);
    // The sort is stable, so equal priorities keep registration order: A 5, B 10, C 5 gives B, A,
    // C.
    std::stable_sort(Result.begin(), Result.end(), [](const TSubView* A, const TSubView* B) {
        return A->SubView->GetPriority() > B->SubView->GetPriority();
    });
    return Result;
}

std::vector<std::string> TIDEEditorWindow::GetTabs(TIDEModule* AModule) {
    std::vector<std::string> Tabs{"Code", "Design"};
    for (const TSubView* S : HandlingSubViews(AModule))
        Tabs.push_back(S->SubView->GetCaption());
    return Tabs;
}

TIDEEditorWindow::TView* TIDEEditorWindow::ViewOf(TIDEModule* AModule, intptr_t AHandle) {
    for (TView& V : FViews)
        if (V.Module == AModule && V.Handle == AHandle) return &V;
    return nullptr;
}

// For "Code" and "Design" the handle is 0, which no view has, so the result is nullptr.
const TIDEEditorWindow::TView* TIDEEditorWindow::ShownView() const {
    for (const TView& V : FViews)
        if (V.Module == FShownModule && V.Handle == FShownHandle) return &V;
    return nullptr;
}

TComponent* TIDEEditorWindow::GetFrame(TIDEModule* AModule, const std::string& ACaption) const {
    for (const TView& V : FViews)
        if (const TSubView* S = SubViewOf(V.Handle);
            V.Module == AModule && S && S->SubView->GetCaption() == ACaption)
            return V.Frame;
    return nullptr;
}

void TIDEEditorWindow::LeaveShownTab() {
    // Both lookups come before the fields are cleared, since they depend on FShownHandle. Clearing
    // comes before Hide, so a sub-view that asks back during Hide finds no tab shown, and an
    // exception from it leaves none marked as shown.
    const TView* Shown = ShownView();
    const TSubView* S = SubViewOf(FShownHandle);
    FShownHandle = 0;
    FShownTab.clear();
    if (Shown && S) S->SubView->Hide(GetContext(Shown->Module), Shown->Frame);
}

void TIDEEditorWindow::ShowTab(TIDEModule* AModule, const std::string& ACaption) {
    if (AModule == nullptr) throw Exception("No module");
    // Holds a reference, so the module lives through the sub-view and host calls below.
    IPtr<TIDEModule> Held(AModule);
    const TSubView* Target = nullptr;
    if (ACaption != "Code" && ACaption != "Design") {
        for (const TSubView* S : HandlingSubViews(AModule))
            if (S->SubView->GetCaption() == ACaption) Target = S;
        if (Target == nullptr) throw Exception("No tab " + ACaption + " for " + AModule->GetFileName());
    }
    // Left only once the caption is known to exist: a bad caption raises above and the old tab
    // stays shown. Entering the tab already shown runs its Hide and Display again.
    LeaveShownTab();
    FShownModule = AModule;
    FShownTab = ACaption;
    if (Target == nullptr) {
        if (ACaption == "Code")
            FHost->ActivateSource(AModule);
        else
            FHost->ActivateForm(AModule);
        ShownChanged();
        return;
    }
    // Copied out because Target points into FSubViews, which the calls below could change.
    const intptr_t Handle = Target->Handle;
    IPtr<INTACustomEditorSubView> SubView = Target->SubView;
    TView* View = ViewOf(AModule, Handle);
    if (View == nullptr) {
        TComponent* Frame = SubView->GetFrameClass()(nullptr);
        // Recorded before FrameCreated, so CloseView will free the frame even if that call raises.
        FViews.push_back({AModule, Handle, Frame});
        View = &FViews.back();
        SubView->FrameCreated(Frame);
    }
    // Set before Display, so edit commands the sub-view triggers from there already reach it.
    FShownHandle = Handle;
    SubView->Display(GetContext(AModule), View->Frame);
    ShownChanged();
}

bool TIDEEditorWindow::SwitchToView(TIDEModule* AModule, const std::string& AViewIdentifier) {
    // Two sub-views with the same identifier: the one with the higher priority is taken.
    for (const TSubView* S : HandlingSubViews(AModule))
        if (S->SubView->GetViewIdentifier() == AViewIdentifier) {
            ShowTab(AModule, S->SubView->GetCaption());
            return true;
        }
    return false;
}

TEditState TIDEEditorWindow::GetEditState() {
    const TView* Shown = ShownView();
    const TSubView* S = SubViewOf(FShownHandle);
    return Shown && S ? S->SubView->GetEditState(GetContext(Shown->Module), Shown->Frame) : 0;
}

bool TIDEEditorWindow::EditAction(TEditAction AAction) {
    const TView* Shown = ShownView();
    const TSubView* S = SubViewOf(FShownHandle);
    if (!Shown || !S) return false;
    // The answer is dropped and does not gate the action; the call only makes the sub-view see the
    // state request first.
    GetEditState();
    return S->SubView->EditAction(GetContext(Shown->Module), AAction, Shown->Frame);
}

void TIDEEditorWindow::ShownChanged() {
    if (OnShownChange) FHost->Guarded("Following the shown view", OnShownChange);
}

void TIDEEditorWindow::CloseView(size_t AIndex) {
    // A copy, because the entry is erased before its frame is freed. Hide and ViewClosed must not
    // add or remove views, as AIndex is used again after them.
    const TView View = FViews[AIndex];
    const TSubView* S = SubViewOf(View.Handle);
    // This reference keeps the sub-view alive through both calls.
    IPtr<INTACustomEditorSubView> SubView = S ? S->SubView : nullptr;
    const bool Shown = View.Module == FShownModule && View.Handle == FShownHandle;
    IInterface* Context = GetContext(View.Module);
    if (SubView) {
        if (Shown) FHost->Guarded("Hide", [&] { SubView->Hide(Context, View.Frame); });
        FHost->Guarded("ViewClosed", [&] { SubView->ViewClosed(Context, View.Frame); });
    }
    if (Shown) {
        FShownHandle = 0;
        FShownTab.clear();
    }
    FViews.erase(FViews.begin() + static_cast<std::ptrdiff_t>(AIndex));
    Free(View.Frame);
}

void TIDEEditorWindow::CloseViews(TIDEModule* AModule) {
    for (size_t I = FViews.size(); I-- > 0;)
        if (FViews[I].Module == AModule) CloseView(I);
    // Also true when the module shows "Code" or "Design", which have no view for the loop above to
    // close.
    if (FShownModule == AModule) {
        FShownModule = nullptr;
        FShownTab.clear();
        ShownChanged();
    }
    auto Found = FContexts.find(AModule);
    if (Found != FContexts.end()) {
        // A sub-view may still hold the context, so it is told to answer nullptr instead of a
        // closed module. Erasing comes last because CloseView asks for the context and would
        // create it anew; a leftover entry could be taken for a later module at the same address.
        Found->second->ForgetModule();
        FContexts.erase(Found);
    }
}

}  // namespace ide
