/*
 * Manages the single dockable preview window and routes graphs to the navigation form inside it.
 * The static methods share one window pointer: CreateDockForm fills it, RemoveDockForm empties it,
 * and the calls that link or unlink a graph do nothing while it is null. This lets module
 * notifiers report changes whether or not the window exists.
 */
#include "editor/VLEditorNavigationDockToolFormUnit.h"

#include "platform/ide/DeskUtil.h"

VL_CLASS(TVLEditorNavigationDockToolForm, TDockableForm)
VL_END_CLASS

    namespace {
    constexpr const char* DockFormName = "VLEditorNavigationDockToolForm";

    // Held as the desktop's kind of window, so that the desktop can read it through the field.
    TDockableForm* VLEditorNavigationDockToolForm = nullptr;

    TVLEditorNavigationDockToolForm* Window() {
        // The cast holds because CreateDockForm stores this class; anything else written through
        // the registered field must be of this class too.
        return static_cast<TVLEditorNavigationDockToolForm*>(VLEditorNavigationDockToolForm);
    }

}  // namespace

TVLEditorNavigationDockToolForm::TVLEditorNavigationDockToolForm(TComponent* AOwner) : TDockableForm(AOwner) {
    SetName(DockFormName);
    SetCaption("Velter Preview");
    SetColor(clBtnFace);
    GetFont().SetName("Tahoma");
    GetFont().SetHeight(-11);
    // Owned by this window, so it is freed along with it.
    FNavigationForm = New<TVLEditorNavigationForm>(this);
    FNavigationForm->SetParent(this);
    FNavigationForm->SetAlign(alClient);
    FNavigationForm->Show();
}

TVLEditorNavigationDockToolForm* TVLEditorNavigationDockToolForm::Instance() {
    return Window();
}

void TVLEditorNavigationDockToolForm::CreateDockForm() {
    if (VLEditorNavigationDockToolForm) return;
    VLEditorNavigationDockToolForm = New<TVLEditorNavigationDockToolForm>(nullptr);
    // The hook may be unset, hence the test. It receives the address of the variable, not the
    // window, so the variable must stay in place until it is unregistered.
    if (RegisterFieldAddress) RegisterFieldAddress(DockFormName, &VLEditorNavigationDockToolForm);
    RegisterDesktopFormClass(ClassOf<TVLEditorNavigationDockToolForm>(), DockFormName, DockFormName);
}

void TVLEditorNavigationDockToolForm::ShowDockForm(const IPtr<IVLEditorDesignForm>& AForm) {
    CreateDockForm();
    Window()->FNavigationForm->SetMainViewForm(AForm);
    ShowDockableForm(Window());
}

void TVLEditorNavigationDockToolForm::RemoveDockForm() {
    if (!VLEditorNavigationDockToolForm) return;
    if (UnregisterFieldAddress) UnregisterFieldAddress(&VLEditorNavigationDockToolForm);
    // The pointer is null before the window is destroyed, so static calls made during the
    // destruction find no window and return.
    Free(std::exchange(VLEditorNavigationDockToolForm, nullptr));
}

void TVLEditorNavigationDockToolForm::SetMainEditor(const IPtr<IVLEditorDesignForm>& AForm) {
    if (Window()) Window()->FNavigationForm->SetMainViewForm(AForm);
}

void TVLEditorNavigationDockToolForm::SetGraphInfo(const TVLEGraphViewInfo& AValue) {
    if (Window()) Window()->FNavigationForm->LinkToGraph(AValue.Graph);
}

void TVLEditorNavigationDockToolForm::RemoveGraphInfo(const TVLEGraphViewInfo& AValue) {
    // The main view form is dropped only when RemoveGraph reports true; otherwise the preview
    // keeps it.
    if (Window() && Window()->FNavigationForm->RemoveGraph(AValue.Graph))
        Window()->FNavigationForm->SetMainViewForm(nullptr);
}

void TVLEditorNavigationDockToolForm::ClearGraphInfo() {
    if (!Window()) return;
    Window()->FNavigationForm->UnlinkFromGraph();
    Window()->FNavigationForm->SetMainViewForm(nullptr);
}
