/*
 * Gives the graph editor a designer to talk to when no form designer stands behind it. Calls about
 * pins, dispatchers, locks and stream colours are answered by the framework, while the edit root
 * and the selection are kept in the object. Requests to create, delete, edit or repaint do
 * nothing, and those with a result answer null, false or an empty string.
 */
#pragma once

#include <vector>

#include "graph/VLEditorDesignerIntf.h"

class TComponent;

// The designer side of a run without the IDE's windows: the framework's registries and
// notifiers for one module root, a selection, and no component creation. Counted.
class THeadlessDesigner : public TInterfacedObject, public IVLEDesignerInterface {
public:
    static IPtr<IVLEDesignerInterface> Create(TComponent* AEditRoot);

    // Callers must be ready for null: the class passed in is ignored.
    TComponent* CreateComponent(TClass) override { return nullptr; }
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void DeleteSelection() override {}
    void ClearSelection() override { FSelection.clear(); }
    // Replaces the whole selection. A null pointer is stored as one entry; only ClearSelection, or
    // an empty list, empties it.
    void SelectComponent(TPersistent* Component) override { FSelection = {Component}; }
    void SelectComponents(const std::vector<TPersistent*>& Components) override { FSelection = Components; }
    void GetSelectedComponents(std::vector<TPersistent*>& Components) override;
    void Modified() override {}
    void RefreshView() override {}
    TComponent* GetEditRoot() override { return FEditRoot; }
    // Component notifiers are dropped, unlike the pin notifiers below, which are registered with
    // the framework.
    void AddComponentNotifier(IVLEComponentNotifier*) override {}
    void RemoveComponentNotifier(IVLEComponentNotifier*) override {}
    void AddPinNotifier(IVLPinNotifier* ANotifyItem) override;
    void RemovePinNotifier(IVLPinNotifier* ANotifyItem) override;
    int32_t GetPinCount() override;
    TVLBasicPin* GetPin(int32_t Index) override;
    int32_t GetPinListCount() override;
    TVLBasicPinList* GetPinList(int32_t Index) override;
    int32_t GetDispatcherCount() override;
    TVLBasicStateDispatcher* GetDispatcher(int32_t Index) override;
    void GlobalLock() override;
    void GlobalUnlock() override;
    bool GetStreamThicknessColorFromID(const TGUID& AStreamTypeID, TColor& Color, float& Thickness) override;
    bool ComponentEditorExecute(TComponent*) override { return false; }
    TPersistent* GetComponentOwnerProperty(TComponent* Component) override;
    std::string GetPropertyName(TComponent*, TPersistent*) override { return ""; }
    void EditPin(TVLEPinProxyPoint*) override {}

protected:
    explicit THeadlessDesigner(TComponent* AEditRoot) : FEditRoot(AEditRoot) {}

private:
    // Held as a plain pointer and not deleted here.
    TComponent* FEditRoot;
    std::vector<TPersistent*> FSelection;
};
