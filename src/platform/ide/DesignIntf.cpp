/*
 * Holds the design-time registries as function-local statics: notification listeners, component
 * editor factories and property editor factories by class, and one edit handler. Register calls
 * fill them. Component editor lookups climb from an object's class through its parents to the
 * nearest entry, and property lookups climb the same way from a property's declared class.
 * GetComponentProperties starts the property path: it wraps each matching property of the first
 * selected object in an editor, and the default editor builds further ones for nested objects
 * through the same lookup.
 */
#include "platform/ide/DesignIntf.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

#include "platform/rtl/Classes.h"

namespace {

// The list is built on the first call, so registering from another file's static initialiser
// already finds it constructed.
std::vector<IDesignNotification*>& Notifications() {
    static std::vector<IDesignNotification*> List;
    return List;
}

std::map<TClass, TComponentEditorFactory>& ComponentEditors() {
    static std::map<TClass, TComponentEditorFactory> Map;
    return Map;
}

TPropertyEditHandler& EditHandler() {
    static TPropertyEditHandler Handler;
    return Handler;
}

std::map<TClass, TPropertyEditorFactory>& PropertyEditors() {
    static std::map<TClass, TPropertyEditorFactory> Map;
    return Map;
}

// Declared ahead because GetProperties and this function call each other, one level of nesting at
// a time.
IPtr<IProperty> MakePropertyEditor(const TPropertyEditorContext& AContext);

// The IDE's own editor of one published property: it tells the edit handler.
class TPropertyEditor : public TInterfacedObject, public IProperty {
public:
    static IPtr<IProperty> Create(const TPropertyEditorContext& AContext) {
        return IPtr<IProperty>(new TPropertyEditor(AContext));
    }
    std::string GetName() override { return FContext.Prop->GetName(); }
    void Edit() override {
        // Instance is the selected component even for a nested property; the path tells which one
        // is meant. With no handler set, editing does nothing.
        if (EditHandler()) EditHandler()(FContext.Instance, FContext.Path);
    }
    void GetProperties(const std::function<void(const IPtr<IProperty>&)>& AProc) override {
        if (FContext.Prop->GetKind() != tkClass) return;
        // Read from Holder, not Instance: below the top level they differ. The cast gives nullptr
        // for an unset property as well as for an object that is no TPersistent, and neither has
        // sub-properties to list.
        auto* Value = dynamic_cast<TPersistent*>(FContext.Prop->GetObject(FContext.Holder));
        if (Value == nullptr || Value->ClassInfo() == nullptr) return;
        // Value becomes the holder of the next level while Instance stays. An editor with path
        // "Font" and a sub-property "Size" passes on "Font.Size".
        for (const TPropInfo* Sub : GetPropList(Value->ClassInfo()))
            AProc(MakePropertyEditor(
                {FContext.Instance, Value, Sub, FContext.Path + "." + Sub->GetName(), FContext.Designer}));
    }

protected:
    explicit TPropertyEditor(TPropertyEditorContext AContext) : FContext(std::move(AContext)) {}

private:
    TPropertyEditorContext FContext;
};

// The registered editor of the property's class or its nearest ancestor, else the IDE's own.
IPtr<IProperty> MakePropertyEditor(const TPropertyEditorContext& AContext) {
    // The climb starts at the declared class, not at the class of the object now in the property.
    // With editors registered for A and for B derived from A, a property declared as a C derived
    // from B gets B's.
    if (AContext.Prop->GetKind() == tkClass)
        for (TClass C = AContext.Prop->GetPropClass(); C != nullptr; C = C->GetParent()) {
            auto Found = PropertyEditors().find(C);
            if (Found != PropertyEditors().end()) return Found->second(AContext);
        }
    return TPropertyEditor::Create(AContext);
}

}  // namespace

void RegisterDesignNotification(IDesignNotification* ANotification) {
    auto& List = Notifications();
    if (ANotification && std::find(List.begin(), List.end(), ANotification) == List.end())
        List.push_back(ANotification);
}

void UnregisterDesignNotification(IDesignNotification* ANotification) {
    auto& List = Notifications();
    List.erase(std::remove(List.begin(), List.end(), ANotification), List.end());
}

void NotifyDesignNotifications(const std::function<void(IDesignNotification*)>& ANotice) {
    // A copy is walked, so a listener may register or unregister during the notice without
    // invalidating this loop.
    const std::vector<IDesignNotification*> Snapshot = Notifications();
    std::exception_ptr First;
    for (IDesignNotification* N : Snapshot) {
        const auto& List = Notifications();
        // Checked against the live list before the pointer is used: a listener removed by an
        // earlier one may already be destroyed.
        if (std::find(List.begin(), List.end(), N) == List.end()) continue;
        try {
            ANotice(N);
        } catch (...) {
            if (!First) First = std::current_exception();
        }
    }
    if (First) std::rethrow_exception(First);
}

IPtr<IComponentEditor> GetComponentEditor(TComponent* AComponent, IDesigner* ADesigner) {
    if (AComponent == nullptr) return nullptr;
    for (TClass C = AComponent->ClassInfo(); C != nullptr; C = C->GetParent()) {
        auto Found = ComponentEditors().find(C);
        // The first factory found decides; if it returns nullptr, the search does not go on to the
        // parents.
        if (Found != ComponentEditors().end()) return Found->second(AComponent, ADesigner);
    }
    return nullptr;
}

void RegisterComponentEditor(TClass AClass, const TComponentEditorFactory& AFactory) {
    // Registering a class again replaces its factory.
    if (AFactory)
        ComponentEditors()[AClass] = AFactory;
    else
        ComponentEditors().erase(AClass);
}

void SetPropertyEditHandler(const TPropertyEditHandler& AHandler) {
    EditHandler() = AHandler;
}

void RegisterPropertyEditor(TClass APropertyType, const TPropertyEditorFactory& AFactory) {
    if (AFactory)
        PropertyEditors()[APropertyType] = AFactory;
    else
        PropertyEditors().erase(APropertyType);
}

void GetComponentProperties(IDesignerSelections* ASelections, TTypeKinds AFilter, IDesigner* ADesigner,
                            const std::function<void(const IPtr<IProperty>&)>& AProc) {
    if (ASelections == nullptr || ASelections->GetCount() == 0) return;
    TPersistent* Instance = ASelections->Get(0);
    if (Instance == nullptr || Instance->ClassInfo() == nullptr) return;
    // AFilter holds one bit per kind: a kind with enum value 3 passes when bit 1 << 3 = 8 is set.
    for (const TPropInfo* Prop : GetPropList(Instance->ClassInfo()))
        if (AFilter & TypeKindBit(Prop->GetKind()))
            AProc(MakePropertyEditor({Instance, Instance, Prop, Prop->GetName(), ADesigner}));
}
