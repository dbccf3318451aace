/*
 * Keeps the design-time registries, namely notifications, component editors by class and the
 * property edit handler, and lists the properties of a selected component as editors.
 * GetComponentProperties makes the top-level editors, whose GetProperties goes one level deeper on
 * each call. The registries are plain function-local statics without a lock.
 */
#include "platform/ide/DesignIntf.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

#include "platform/rtl/Classes.h"

namespace {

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

// The editor of one published property of AInstance; APath is the dotted path from the
// selected component, for the edit handler.
class TPropertyEditor : public TInterfacedObject, public IProperty {
public:
    static IPtr<IProperty> Create(TPersistent* AInstance, const TPropInfo* AProp, std::string APath) {
        return IPtr<IProperty>(new TPropertyEditor(AInstance, AProp, std::move(APath)));
    }
    std::string GetName() override { return FProp->GetName(); }
    void Edit() override {
        // Without a handler set, or after an empty one was set, editing does nothing.
        if (EditHandler()) EditHandler()(FInstance, FPath);
    }
    void GetProperties(const std::function<void(const IPtr<IProperty>&)>& AProc) override {
        // Only a class-typed property with a non-null TPersistent value has sub-properties. Paths
        // grow by one name per level: Size below Font becomes "Font.Size".
        if (FProp->GetKind() != tkClass) return;
        auto* Value = dynamic_cast<TPersistent*>(FProp->GetObject(FInstance));
        if (Value == nullptr || Value->ClassInfo() == nullptr) return;
        for (const TPropInfo* Sub : GetPropList(Value->ClassInfo()))
            AProc(Create(FInstance, Sub, FPath + "." + Sub->GetName()));
    }

protected:
    TPropertyEditor(TPersistent* AInstance, const TPropInfo* AProp, std::string APath)
        : FInstance(AInstance), FProp(AProp), FPath(std::move(APath)) {}

private:
    // Not owned: the instance has to outlive the editor.
    TPersistent* FInstance;
    const TPropInfo* FProp;
    std::string FPath;
};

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

// One failing receiver does not cut off the rest: if the second of three throws, the third is
// still notified and the exception is rethrown at the end. Later exceptions in the same round are
// dropped.
void NotifyDesignNotifications(const std::function<void(IDesignNotification*)>& ANotice) {
    const std::vector<IDesignNotification*> Snapshot = Notifications();
    std::exception_ptr First;
    for (IDesignNotification* N : Snapshot) {
        const auto& List = Notifications();
        // A receiver that unregistered during this round may be gone, so it is skipped; one added
        // during the round is not called until the next.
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
    // Searches from the component's own class towards its ancestors, so the nearest registered
    // class wins. With none registered the result is null.
    for (TClass C = AComponent->ClassInfo(); C != nullptr; C = C->GetParent()) {
        auto Found = ComponentEditors().find(C);
        if (Found != ComponentEditors().end()) return Found->second(AComponent, ADesigner);
    }
    return nullptr;
}

// A class has one factory: a new one replaces the old, and an empty one removes the entry.
void RegisterComponentEditor(TClass AClass, const TComponentEditorFactory& AFactory) {
    if (AFactory)
        ComponentEditors()[AClass] = AFactory;
    else
        ComponentEditors().erase(AClass);
}

void SetPropertyEditHandler(const TPropertyEditHandler& AHandler) {
    EditHandler() = AHandler;
}

void GetComponentProperties(IDesignerSelections* ASelections, TTypeKinds AFilter, IDesigner* /*ADesigner*/,
                            const std::function<void(const IPtr<IProperty>&)>& AProc) {
    // Only the first selected object is looked at, even in a multiple selection.
    if (ASelections == nullptr || ASelections->GetCount() == 0) return;
    TPersistent* Instance = ASelections->Get(0);
    if (Instance == nullptr || Instance->ClassInfo() == nullptr) return;
    for (const TPropInfo* Prop : GetPropList(Instance->ClassInfo()))
        if (AFilter & TypeKindBit(Prop->GetKind()))
            AProc(TPropertyEditor::Create(Instance, Prop, Prop->GetName()));
}
