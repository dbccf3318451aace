#pragma once

#include <cstdint>

#include "graph/VLEditorDesignerIntf.h"
#include "platform/framework/VLPinsNotifier.h"
#include "platform/rtl/Interface.h"

class TComponent;
class TVLEBasicProxi;
class TVLEGraph;

// The graph's notification bridge: receives the framework's pin notices and the designer's
// component notices and hands each to the graph operation of the same name; pushes the diagram's
// selection to the designer and pulls the designer's into the diagram. Holds the designer
// interface through which the graph, the boxes and the editor reach the IDE designer.
// Owned by the graph; its count does not govern its life. Registered with the designer from
// construction until the graph's destructor unregisters it. Main thread only.
class TVLEPinUpdater : public TNoRefCountObject, public IVLEComponentNotifier, public IVLPinNotifier {
public:
    // Registers with the designer for pin notices, then for component notices.
    TVLEPinUpdater(TVLEGraph* AContainer, IPtr<IVLEDesignerInterface> ADesigner);

    // Leaves both notifier lists; the graph calls it before it frees any box.
    void Unregister();

    // Builds every box, pin point and link of the module from the framework's registries.
    void FillComponents();
    // The designer's modified notice; its exceptions are discarded.
    void Modified();
    TComponent* GetEditRoot();
    void Invalidate();

    // Selection by mouse: the box (nullptr: none), added to or toggled in the selection when AAdd.
    void Select(TVLEBasicProxi* Item, bool AAdd);
    // The whole diagram selection to the designer, unless held by BeginSelectionUpdate.
    void ShowSelection();
    void BeginSelectionUpdate() { ++FInSelectionUpdate; }
    void EndSelectionUpdate();
    // The designer's selected components become the selected component boxes (contained boxes
    // excepted); other selected objects stay. Nothing while Select pushes a selection.
    void RefreshSelection();

    // IVLEComponentNotifier
    void AddCreateUndo(TClass ComponentClass) override;
    void AddDeleteUndo(TComponent* AComponent) override;
    void AddComponent(TComponent* AComponent) override;
    void RemoveComponent(TComponent* AComponent) override;

    // IVLPinNotifier
    void AddPin(TVLBasicPin* APin) override;
    void RemovePin(TVLBasicPin* APin, bool DesignFormClosing) override;
    void ChangePin(TVLBasicPin* APin) override;
    void Connected(TVLObject* AObject1, TVLObject* AObject2) override;
    void Disconnecting(TVLObject* AObject1, TVLObject* AObject2, bool AFromConnect) override;
    void Disconnected(TVLObject* AObject1, bool AFromConnect) override;
    void AddPinList(TVLBasicPinList* APinList) override;
    void RemovePinList(TVLBasicPinList* APinList) override;
    void ChangePinList(TVLBasicPinList* APinList) override;
    void PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) override;
    void PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) override;
    void PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin* APin1, int Index1, TVLBasicPin* APin2,
                            int Index2) override;
    void AddDispatcher(TVLBasicStateDispatcher* ADispatcher) override;
    void RemoveDispatcher(TVLBasicStateDispatcher* ADispatcher, bool DesignFormClosing) override;
    void ChangeDispatcher(TVLBasicStateDispatcher* ADispatcher) override;
    void NestedComponentRegistered(TClass AClass) override;
    void ComponentOwnerChanged(TComponent* AComponent) override;
    void ComponentIndexChanged(TComponent* AComponent, int AIndex) override;
    void CollectionItemAdded(TPersistent* ACollection, TPersistent* AItem) override;
    void CollectionItemRemoved(TPersistent* ACollection, TPersistent* AItem) override;
    void CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1, TPersistent* AItem2) override;
    void CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int AFromIndex,
                             int AToIndex) override;

    TVLEGraph* FGraph;
    IPtr<IVLEDesignerInterface> FDesignerIntf;
    int32_t FInSelection = 0;
    int32_t FInSelectionUpdate = 0;

private:
    // The designer's list for the present diagram selection: components and dispatchers.
    void PushSelection();
    void FillComponentsInList();

    bool FRegistered = false;
};
