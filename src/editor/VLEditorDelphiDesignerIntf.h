#pragma once

#include "graph/VLEditorDesignerIntf.h"
#include "platform/ide/ComponentEditorMenuItems.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/DunrakDelphiDesign.h"

// The graph's designer interface over the IDE's form designer of one module: selection both
// ways, the modified notice, the edit root, the framework's registries, lock and pin notifier
// list, stream colours, component editors and property editors. Creating components, update
// brackets, deleting the selection and component notifiers do nothing here. Adds no handling of
// its own: what the IDE or the framework raises passes to the caller. Counted; held by the
// graph's notification bridge, and holds the IDE designer for as long. Main thread only.
class TVLEDelphiDesignerer : public TInterfacedObject, public IVLEDesignerInterface {
public:
    static IPtr<TVLEDelphiDesignerer> Create(const IPtr<IDesigner>& ADesigner) {
        return IPtr<TVLEDelphiDesignerer>(new TVLEDelphiDesignerer(ADesigner));
    }

    bool HasDesignerSelection();

    TComponent* CreateComponent(TClass AClass) override;
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void DeleteSelection() override {}
    void ClearSelection() override;
    void SelectComponent(TPersistent* Component) override;
    void SelectComponents(const std::vector<TPersistent*>& Components) override;
    void GetSelectedComponents(std::vector<TPersistent*>& Components) override;
    void Modified() override;
    void RefreshView() override { Modified(); }
    TComponent* GetEditRoot() override;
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
    bool ComponentEditorExecute(TComponent* AComponent) override;
    // One item per verb of the component editor; an empty list without one.
    IPtr<IComponentEditorMenuItems> ComponentEditorGetMenuItems(TComponent* AComponent) override;
    IPtr<IHostedComponentEditors> GetHostedComponentEditors(TComponent* AComponent,
                                                            bool AIsContained) override;
    TPersistent* GetComponentOwnerProperty(TComponent* Component) override;
    std::string GetPropertyName(TComponent* AComponent, TPersistent* AProperty) override;
    // Opens the property editor of the pin's property: "Name" edits that class-typed property
    // of the pin's component, "Head.Tail" the sub-property Tail of Head; deeper paths and names
    // differing in case match nothing. Only for pins of component boxes.
    void EditPin(TVLEPinProxyPoint* PinPoint) override;

protected:
    explicit TVLEDelphiDesignerer(const IPtr<IDesigner>& ADesigner);

private:
    IPtr<IDesigner> FDesigner;
    IPtr<IBasicDesigner> FDesignerIntf;
};

// One verb of a component's IDE component editor as a menu item: executing it has the editor run
// verb AIndex. Counted; holds the editor for as long.
class TComponentEditorProxyMenuItem : public TComponentEditorMenuItem {
public:
    static IPtr<IComponentEditorMenuItem> Create(const std::string& AText,
                                                 const IPtr<IComponentEditor>& AEditor, int32_t AIndex) {
        return IPtr<IComponentEditorMenuItem>(new TComponentEditorProxyMenuItem(AText, AEditor, AIndex));
    }

protected:
    TComponentEditorProxyMenuItem(const std::string& AText, const IPtr<IComponentEditor>& AEditor,
                                  int32_t AIndex)
        : TComponentEditorMenuItem(AText, [this] { FEditor->ExecuteVerb(FIndex); }),
          FIndex(AIndex),
          FEditor(AEditor) {}

private:
    int32_t FIndex;
    IPtr<IComponentEditor> FEditor;
};
