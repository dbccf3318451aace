#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/Interface.h"
#include "platform/rtl/TypeInfo.h"

class TComponent;
class TPersistent;

// The IDE's form-designer interfaces: designers, selections, design notifications, component
// and property editors. Main thread only.

// An ordered list of selected objects (not owned).
class IDesignerSelections : public virtual IInterface {
public:
    virtual int32_t Add(TPersistent* AItem) = 0;
    virtual int32_t GetCount() = 0;
    virtual TPersistent* Get(int32_t AIndex) = 0;  // nullptr for a bad index
};

// The form designer of one module.
class IDesigner : public virtual IInterface {
public:
    // Appends the current selection to AList.
    virtual void GetSelections(IDesignerSelections* AList) = 0;
    // The selection becomes the items of AList, in order.
    virtual void SetSelections(IDesignerSelections* AList) = 0;
    virtual void SelectComponent(TPersistent* AInstance) = 0;
    // Empties the selection.
    virtual void NoSelection() = 0;
    virtual TComponent* GetRoot() = 0;
    // The designed module changed: its editors become modified.
    virtual void Modified() = 0;
};

// What a designed form carries while it is designed.
class IDesignerHook : public virtual IInterface {
public:
    // nullptr when the designer is not available.
    virtual IPtr<IDesigner> QueryDesigner() = 0;
};

class IDesignNotification : public virtual IInterface {
public:
    virtual void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) = 0;
    virtual void ItemInserted(IDesigner* ADesigner, TPersistent* AItem) = 0;
    virtual void ItemsModified(IDesigner* ADesigner) = 0;
    virtual void SelectionChanged(IDesigner* ADesigner, IDesignerSelections* ASelection) = 0;
    virtual void DesignerOpened(IDesigner* ADesigner, bool AResurrecting) = 0;
    virtual void DesignerClosed(IDesigner* ADesigner, bool AGoingDormant) = 0;
};

// Not owning; a notification removed while one is sent is skipped, one added gets the later ones.
void RegisterDesignNotification(IDesignNotification* ANotification);
void UnregisterDesignNotification(IDesignNotification* ANotification);
// Sends one notice to every registered notification. The first exception a notification raises
// is passed on once all were told.
void NotifyDesignNotifications(const std::function<void(IDesignNotification*)>& ANotice);

class IComponentEditor : public virtual IInterface {
public:
    virtual void Edit() = 0;
    virtual int32_t GetVerbCount() = 0;
    virtual std::string GetVerb(int32_t AIndex) = 0;
    virtual void ExecuteVerb(int32_t AIndex) = 0;
};

// The property editor of one published property of the selected objects.
class IProperty : public virtual IInterface {
public:
    virtual std::string GetName() = 0;
    virtual void Edit() = 0;
    // The property editors of the property object's own published properties.
    virtual void GetProperties(const std::function<void(const IPtr<IProperty>&)>& AProc) = 0;
};

// The component editor registered for AComponent's class or its nearest ancestor; nullptr when
// none.
IPtr<IComponentEditor> GetComponentEditor(TComponent* AComponent, IDesigner* ADesigner);
using TComponentEditorFactory =
    std::function<IPtr<IComponentEditor>(TComponent* AComponent, IDesigner* ADesigner)>;
// Registers the editor of a class; an empty factory removes it.
void RegisterComponentEditor(TClass AClass, const TComponentEditorFactory& AFactory);

using TTypeKinds = uint32_t;
constexpr TTypeKinds TypeKindBit(TTypeKind AKind) {
    return 1u << static_cast<uint32_t>(AKind);
}

// Told when the IDE's own property editor edits (the component's name, the dotted property path).
using TPropertyEditHandler = std::function<void(TPersistent* AInstance, const std::string& APath)>;
void SetPropertyEditHandler(const TPropertyEditHandler& AHandler);

// What a property editor edits: the selected component, the object that holds the property (the
// component itself or one of its object properties), the property, its dotted path from the
// component and the designer.
struct TPropertyEditorContext {
    TPersistent* Instance = nullptr;
    TObject* Holder = nullptr;
    const TPropInfo* Prop = nullptr;
    std::string Path;
    IDesigner* Designer = nullptr;
};
using TPropertyEditorFactory = std::function<IPtr<IProperty>(const TPropertyEditorContext& AContext)>;
// Registers the editor of class-typed properties whose declared class is APropertyType or
// derives from it (the nearest registered class wins); an empty factory removes it. Others get
// the IDE's own editor.
void RegisterPropertyEditor(TClass APropertyType, const TPropertyEditorFactory& AFactory);

// A property editor for each published property of the first selected object whose kind is in
// AFilter, in declaration order (ancestors first).
void GetComponentProperties(IDesignerSelections* ASelections, TTypeKinds AFilter, IDesigner* ADesigner,
                            const std::function<void(const IPtr<IProperty>&)>& AProc);
