#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph/VLEditorGraphObjects.h"
#include "platform/framework/VLPinsNotifier.h"
#include "platform/ide/ComponentEditorMenuItems.h"
#include "platform/inplace/DunrakInplace.h"
#include "platform/rtl/Colors.h"
#include "platform/rtl/Interface.h"
#include "platform/rtl/Types.h"

class TComponent;
class TControl;
class TPersistent;
class TVLBasicPin;
class TVLBasicPinList;
class TVLBasicStateDispatcher;
class TVLEComponent;
class TVLEPinProxyPoint;

// Notices about components created or deleted through the designer.
class IVLEComponentNotifier : public virtual IInterface {
public:
    virtual void AddCreateUndo(TClass ComponentClass) = 0;
    virtual void AddDeleteUndo(TComponent* AComponent) = 0;
    virtual void AddComponent(TComponent* AComponent) = 0;
    virtual void RemoveComponent(TComponent* AComponent) = 0;
};

// The graph's only view of the form designer and of the framework's registries. Implemented by
// the designer bridge (and by test designers).
class IVLEDesignerInterface : public virtual IInterface {
public:
    virtual TComponent* CreateComponent(TClass AClass) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void DeleteSelection() = 0;
    virtual void ClearSelection() = 0;
    virtual void SelectComponent(TPersistent* Component) = 0;
    // The selection becomes exactly these objects, in order; empty acts as ClearSelection.
    virtual void SelectComponents(const std::vector<TPersistent*>& Components) = 0;
    // Appends the selected components.
    virtual void GetSelectedComponents(std::vector<TPersistent*>& Components) = 0;
    virtual void Modified() = 0;
    virtual void RefreshView() = 0;
    // The root component of the designed module; nullptr when none.
    virtual TComponent* GetEditRoot() = 0;
    virtual void AddComponentNotifier(IVLEComponentNotifier* ANotifyItem) = 0;
    virtual void RemoveComponentNotifier(IVLEComponentNotifier* ANotifyItem) = 0;
    virtual void AddPinNotifier(IVLPinNotifier* ANotifyItem) = 0;
    virtual void RemovePinNotifier(IVLPinNotifier* ANotifyItem) = 0;
    virtual int32_t GetPinCount() = 0;
    virtual TVLBasicPin* GetPin(int32_t Index) = 0;
    virtual int32_t GetPinListCount() = 0;
    virtual TVLBasicPinList* GetPinList(int32_t Index) = 0;
    virtual int32_t GetDispatcherCount() = 0;
    virtual TVLBasicStateDispatcher* GetDispatcher(int32_t Index) = 0;
    virtual void GlobalLock() = 0;
    virtual void GlobalUnlock() = 0;
    // Colour and line thickness of links of that connection type; False when it has none.
    virtual bool GetStreamThicknessColorFromID(const TGUID& AStreamTypeID, TColor& Color,
                                               float& Thickness) = 0;
    virtual bool ComponentEditorExecute(TComponent* AComponent) = 0;
    // The verbs of the component's IDE component editor; nullptr or empty when it has none.
    virtual IPtr<IComponentEditorMenuItems> ComponentEditorGetMenuItems(TComponent* AComponent) = 0;
    // The in-place editors offered for the component; AIsContained tells whether its class is
    // registered as a nested component. nullptr or empty when none is offered.
    virtual IPtr<IHostedComponentEditors> GetHostedComponentEditors(TComponent* AComponent,
                                                                    bool AIsContained) = 0;
    // For a component held in another component's property, that property object.
    virtual TPersistent* GetComponentOwnerProperty(TComponent* Component) = 0;
    virtual std::string GetPropertyName(TComponent* AComponent, TPersistent* AProperty) = 0;
    virtual void EditPin(TVLEPinProxyPoint* PinPoint) = 0;
};

// A surface that shows a graph. Its count does not govern its life; a graph holds it only
// while linked. RequestInvalidate is called on any thread and never paints synchronously.
class IDefignerForm : public virtual IInterface {
public:
    virtual void CalculateDrawingSize() = 0;
    virtual bool ComponentEditor(TVLEComponent* AComponent) = 0;
    virtual bool ComponentMenu(TVLEComponent* AComponent, const TPoint& APoint) = 0;
    virtual void Invalidate() = 0;
    virtual void RequestInvalidate() = 0;
    virtual TControl* GetSurface() = 0;
    // Detaches from the graph: the surface calls the graph's Unlink with itself.
    virtual void UnlinkFromGraph() = 0;
};
