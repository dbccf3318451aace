#include "editor/VLEditorNavigationDockToolFormUnit.h"

namespace {

TVLEditorNavigationDockToolForm* VLEditorNavigationDockToolForm = nullptr;

}  // namespace

TVLEditorNavigationDockToolForm::TVLEditorNavigationDockToolForm(TComponent* AOwner) : TDockableForm(AOwner) {
    SetName("VLEditorNavigationDockToolForm");
    SetCaption("Velter Preview");
    SetColor(clBtnFace);
    GetFont().SetName("Tahoma");
    GetFont().SetHeight(-11);
    FNavigationForm = New<TVLEditorNavigationForm>(this);
    FNavigationForm->SetParent(this);
    FNavigationForm->SetAlign(alClient);
    FNavigationForm->Show();
}

TVLEditorNavigationDockToolForm* TVLEditorNavigationDockToolForm::Instance() {
    return VLEditorNavigationDockToolForm;
}

void TVLEditorNavigationDockToolForm::CreateDockForm() {
    if (!VLEditorNavigationDockToolForm)
        VLEditorNavigationDockToolForm = New<TVLEditorNavigationDockToolForm>(nullptr);
}

void TVLEditorNavigationDockToolForm::ShowDockForm(const IPtr<IVLEditorDesignForm>& AForm) {
    CreateDockForm();
    VLEditorNavigationDockToolForm->FNavigationForm->SetMainViewForm(AForm);
    VLEditorNavigationDockToolForm->Show();
}

void TVLEditorNavigationDockToolForm::RemoveDockForm() {
    Free(std::exchange(VLEditorNavigationDockToolForm, nullptr));
}

void TVLEditorNavigationDockToolForm::SetMainEditor(const IPtr<IVLEditorDesignForm>& AForm) {
    if (VLEditorNavigationDockToolForm)
        VLEditorNavigationDockToolForm->FNavigationForm->SetMainViewForm(AForm);
}

void TVLEditorNavigationDockToolForm::SetGraphInfo(const TVLEGraphViewInfo& AValue) {
    if (VLEditorNavigationDockToolForm)
        VLEditorNavigationDockToolForm->FNavigationForm->LinkToGraph(AValue.Graph);
}

void TVLEditorNavigationDockToolForm::RemoveGraphInfo(const TVLEGraphViewInfo& AValue) {
    if (VLEditorNavigationDockToolForm &&
        VLEditorNavigationDockToolForm->FNavigationForm->RemoveGraph(AValue.Graph))
        VLEditorNavigationDockToolForm->FNavigationForm->SetMainViewForm(nullptr);
}

void TVLEditorNavigationDockToolForm::ClearGraphInfo() {
    if (!VLEditorNavigationDockToolForm) return;
    VLEditorNavigationDockToolForm->FNavigationForm->UnlinkFromGraph();
    VLEditorNavigationDockToolForm->FNavigationForm->SetMainViewForm(nullptr);
}
