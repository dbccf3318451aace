#pragma once

#include "editor/VLEditorNavigationFormUnit.h"
#include "platform/vcl/Forms.h"

// The dockable tool window "Velter Preview" around the one navigation form. At most one exists,
// made on demand and reached through the class operations, which are safe to call while there
// is none. Main thread only.
class TVLEditorNavigationDockToolForm : public TDockableForm {
public:
    explicit TVLEditorNavigationDockToolForm(TComponent* AOwner);

    // Makes the window when there is none.
    static void CreateDockForm();
    // Makes the window, gives it AForm as the view to mark and shows it.
    static void ShowDockForm(const IPtr<IVLEditorDesignForm>& AForm);
    // Frees the window.
    static void RemoveDockForm();
    static void SetMainEditor(const IPtr<IVLEditorDesignForm>& AForm);
    static void SetGraphInfo(const TVLEGraphViewInfo& AValue);
    // Empties the preview when it shows AValue's graph.
    static void RemoveGraphInfo(const TVLEGraphViewInfo& AValue);
    static void ClearGraphInfo();
    // The window; nullptr while there is none.
    static TVLEditorNavigationDockToolForm* Instance();

    TVLEditorNavigationForm* FNavigationForm;
};
