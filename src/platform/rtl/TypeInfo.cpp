/*
 * Keeps the class registry behind run-time class and property lookups. During static
 * initialisation each VL_CLASS block builds a descriptor, and Add stores it under its type_index.
 * Later, ClassInfo maps an object's dynamic type to that descriptor, GetParent looks up the parent
 * in the same registry, and GetPropList joins inherited properties with the class's own. The
 * by-name routines find a TPropInfo in that list and call the accessor stored in it.
 */
#include "platform/rtl/TypeInfo.h"

#include <unordered_map>

#include "platform/rtl/Classes.h"
#include "platform/rtl/RQPersistentCollection.h"
#include "platform/rtl/Strings.h"

namespace {

// Written only during static initialisation, read-only afterwards.
std::unordered_map<std::type_index, std::unique_ptr<TClassDescriptor>>& Registry() {
    // Local to the function so that it exists at first use: registrations in other source files
    // may run before this file's own statics are initialised.
    static std::unordered_map<std::type_index, std::unique_ptr<TClassDescriptor>> Instance;
    return Instance;
}

[[noreturn]] void NoSuchProperty(std::string_view AName) {
    throw EPropertyError("Property " + std::string(AName) + " does not exist");
}

const TPropInfo& RequireProp(TObject* AInstance, std::string_view AName) {
    // A nil instance has no class and so no properties, which makes it end as EPropertyError here,
    // not as EInvalidCast in the accessor.
    const TPropInfo* Prop = FindProp(AInstance ? AInstance->ClassInfo() : nullptr, AName);
    if (Prop == nullptr) NoSuchProperty(AName);
    return *Prop;
}

}  // namespace

// The base classes register here, beside ClassInfo, so that every program that asks for type
// information links them.
// clang-format off
VL_CLASS(TObject, TObject) VL_END_CLASS
VL_CLASS(TPersistent, TObject) VL_END_CLASS
VL_CLASS(TComponent, TPersistent)
    VL_PROP_STRING(Name, GetName, SetName)
    VL_PROP_INT(Tag, GetTag, SetTag)
VL_END_CLASS
VL_CLASS(TDataModule, TComponent) VL_END_CLASS
VL_CLASS(TCollectionItem, TPersistent) VL_END_CLASS
VL_CLASS(TCollection, TPersistent)
VL_END_CLASS
VL_CLASS(TRQPersistent, TPersistent) VL_END_CLASS
VL_CLASS(TRQPersistentCollection, TPersistent) VL_END_CLASS
    // clang-format on

    TClass TObject::ClassInfo() const {
    // typeid gives the most derived type. An unregistered class yields nullptr even when its
    // ancestors are registered.
    return TClassDescriptor::Find(typeid(*this));
}

const char* TObject::ClassName() const {
    TClass Class = ClassInfo();
    return Class ? Class->GetName().c_str() : "";
}

bool TObject::InheritsFrom(TClass AClass) const {
    TClass Class = ClassInfo();
    return Class != nullptr && Class->InheritsFrom(AClass);
}

TClass TPropInfo::GetPropClass() const {
    return FKind == tkClass ? TClassDescriptor::Find(FPropType) : nullptr;
}

TObject* TPropInfo::GetObject(TObject* AInstance) const {
    // The accessor is tested before the instance, so a property of the wrong kind raises even for
    // nil.
    if (!FGetObject) NoSuchProperty(FName);
    return AInstance ? FGetObject(AInstance) : nullptr;
}

int64_t TPropInfo::GetOrd(TObject* AInstance) const {
    if (!FGetOrd) NoSuchProperty(FName);
    if (AInstance == nullptr) throw EInvalidCast();
    return FGetOrd(AInstance);
}

void TPropInfo::SetOrd(TObject* AInstance, int64_t AValue) const {
    if (!FSetOrd) throw EPropertyError("Property " + FName + " is read-only");
    if (AInstance == nullptr) throw EInvalidCast();
    FSetOrd(AInstance, AValue);
}

std::string TPropInfo::GetStr(TObject* AInstance) const {
    if (!FGetStr) NoSuchProperty(FName);
    if (AInstance == nullptr) throw EInvalidCast();
    return FGetStr(AInstance);
}

void TPropInfo::SetStr(TObject* AInstance, const std::string& AValue) const {
    if (!FSetStr) throw EPropertyError("Property " + FName + " is read-only");
    if (AInstance == nullptr) throw EInvalidCast();
    FSetStr(AInstance, AValue);
}

TClass TClassDescriptor::GetParent() const {
    // TObject is registered as its own parent, which marks the root; without this test, walks up
    // the ancestors would never end.
    return FParentType == FType ? nullptr : Find(FParentType);
}

bool TClassDescriptor::InheritsFrom(TClass AClass) const {
    if (AClass == nullptr) return false;
    // Starts at the class itself, so a class inherits from itself. Descriptors compare by address,
    // as the registry holds one per type.
    for (TClass Class = this; Class != nullptr; Class = Class->GetParent())
        if (Class == AClass) return true;
    return false;
}

TObject* TClassDescriptor::Create(TObject* AOwner) const {
    if (!FFactory) throw EInvalidCast();
    return FFactory(AOwner);
}

const std::vector<const TPropInfo*>& TClassDescriptor::GetPropList() const {
    // Built on first request, not at registration, because a parent in another source file may
    // register later. The recursive call uses the parent's own once_flag, so it cannot block on
    // this one.
    std::call_once(FPropListOnce, [this] {
        if (TClass Parent = GetParent()) FPropList = Parent->GetPropList();
        // The list only borrows these pointers; FOwnProps keeps the objects alive.
        for (const auto& Prop : FOwnProps)
            FPropList.push_back(Prop.get());
    });
    return FPropList;
}

TClass TClassDescriptor::Find(std::type_index AType) {
    auto& Map = Registry();
    auto It = Map.find(AType);
    return It == Map.end() ? nullptr : It->second.get();
}

TClass TClassDescriptor::FindByName(std::string_view AName) {
    for (const auto& Entry : Registry())
        if (SameText(Entry.second->GetName(), AName)) return Entry.second.get();
    return nullptr;
}

TClassDescriptor& TClassDescriptor::Add(std::unique_ptr<TClassDescriptor> ADescriptor) {
    auto& Slot = Registry()[ADescriptor->FType];
    // Registering a type again destroys its former descriptor, leaving pointers to it dangling.
    // Other insertions move no descriptor, since the map holds them by unique_ptr.
    Slot = std::move(ADescriptor);
    return *Slot;
}

const std::vector<const TPropInfo*>& GetPropList(TClass AClass) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<const TPropInfo*> Empty;
    return AClass ? AClass->GetPropList() : Empty;
}

const TPropInfo* FindProp(TClass AClass, std::string_view AName) {
    // Ancestors come first, so if a class declares a property name again, the ancestor's entry is
    // found.
    for (const TPropInfo* Prop : GetPropList(AClass))
        if (SameText(Prop->GetName(), AName)) return Prop;
    return nullptr;
}

TObject* GetObjectProp(TObject* AInstance, std::string_view AName) {
    const TPropInfo& Prop = RequireProp(AInstance, AName);
    if (Prop.GetKind() != tkClass) NoSuchProperty(AName);
    return Prop.GetObject(AInstance);
}

int64_t GetOrdProp(TObject* AInstance, std::string_view AName) {
    return RequireProp(AInstance, AName).GetOrd(AInstance);
}

void SetOrdProp(TObject* AInstance, std::string_view AName, int64_t AValue) {
    RequireProp(AInstance, AName).SetOrd(AInstance, AValue);
}
