#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"

// Published-property type information: one descriptor per registered class with its name,
// parent, factory, class attributes and published properties. Registration (VL_CLASS, below)
// runs during static initialisation; afterwards the descriptors are read-only and may be read
// from any thread.

enum TTypeKind { tkUnknown, tkInteger, tkClass, tkUString };

// Base of the attributes placed on classes and properties.
// Copyable, so that registrations can pass attributes by value.
class TCustomAttribute : public TObject {
public:
    TCustomAttribute() = default;
    TCustomAttribute(const TCustomAttribute&) : TObject() {}
};
using TAttributeList = std::vector<std::shared_ptr<const TCustomAttribute>>;

// Names the storage-item kind of a class.
class TNameAttribute : public TCustomAttribute {
public:
    explicit TNameAttribute(std::string AName) : FName(std::move(AName)) {}
    const std::string& GetName() const noexcept { return FName; }

private:
    std::string FName;
};

template <class A>
const A* FindAttribute(const TAttributeList& AList) {
    for (const auto& Attribute : AList)
        if (auto* Found = dynamic_cast<const A*>(Attribute.get())) return Found;
    return nullptr;
}

// One published property. Accessors take the instance as TObject and raise EInvalidCast when it
// is not of the declaring class; reading an ordinal from an object property (or the reverse)
// raises EPropertyError.
class TPropInfo {
public:
    using TObjectGetter = std::function<TObject*(TObject*)>;
    using TOrdGetter = std::function<int64_t(TObject*)>;
    using TOrdSetter = std::function<void(TObject*, int64_t)>;
    using TStrGetter = std::function<std::string(TObject*)>;
    using TStrSetter = std::function<void(TObject*, const std::string&)>;

    TPropInfo(std::string AName, TTypeKind AKind, std::type_index APropType)
        : FName(std::move(AName)), FKind(AKind), FPropType(APropType) {}

    const std::string& GetName() const noexcept { return FName; }
    TTypeKind GetKind() const noexcept { return FKind; }
    // The declared class of a tkClass property (nullptr when that class is unregistered).
    TClass GetPropClass() const;
    const TAttributeList& GetAttributes() const noexcept { return FAttributes; }
    // True for an ordinal or string property with a setter.
    bool IsWritable() const noexcept { return FSetOrd || FSetStr; }

    // The object the property holds, nullptr for a nil value or a nil instance.
    TObject* GetObject(TObject* AInstance) const;
    int64_t GetOrd(TObject* AInstance) const;
    void SetOrd(TObject* AInstance, int64_t AValue) const;
    std::string GetStr(TObject* AInstance) const;
    void SetStr(TObject* AInstance, const std::string& AValue) const;

private:
    template <class T>
    friend class TClassBuilder;

    std::string FName;
    TTypeKind FKind;
    std::type_index FPropType;
    TObjectGetter FGetObject;
    TOrdGetter FGetOrd;
    TOrdSetter FSetOrd;
    TStrGetter FGetStr;
    TStrSetter FSetStr;
    TAttributeList FAttributes;
};

class TClassDescriptor {
public:
    using TFactory = std::function<TObject*(TObject* AOwner)>;

    TClassDescriptor(std::string AName, std::type_index AType, std::type_index AParentType, TFactory AFactory)
        : FName(std::move(AName)), FType(AType), FParentType(AParentType), FFactory(std::move(AFactory)) {}

    const std::string& GetName() const noexcept { return FName; }
    // The registered parent class; nullptr for TObject.
    TClass GetParent() const;
    bool InheritsFrom(TClass AClass) const;
    // The class reference's virtual constructor: a new object of this very class, made with New.
    // A component class receives AOwner as its owner, a collection-item class its collection.
    // Raises EInvalidCast for a class without a usable constructor.
    bool CanCreate() const noexcept { return static_cast<bool>(FFactory); }
    TObject* Create(TObject* AOwner = nullptr) const;
    // Published properties, ancestors first, each class's in declaration order. Built once.
    const std::vector<const TPropInfo*>& GetPropList() const;
    // The class's own attributes (not inherited).
    const TAttributeList& GetAttributes() const noexcept { return FAttributes; }

    static TClass Find(const std::type_info& AType) { return Find(std::type_index(AType)); }
    static TClass Find(std::type_index AType);
    // Case-insensitive lookup by declared name; nullptr when none.
    static TClass FindByName(std::string_view AName);

private:
    template <class T>
    friend class TClassBuilder;

    std::string FName;
    std::type_index FType;
    std::type_index FParentType;
    TFactory FFactory;
    std::vector<std::unique_ptr<TPropInfo>> FOwnProps;
    TAttributeList FAttributes;
    mutable std::once_flag FPropListOnce;
    mutable std::vector<const TPropInfo*> FPropList;

    static TClassDescriptor& Add(std::unique_ptr<TClassDescriptor> ADescriptor);
};

template <class T>
TClass ClassOf() {
    return TClassDescriptor::Find(typeid(T));
}

// Routines of the type-information unit. Every one accepts nullptr.
const std::vector<const TPropInfo*>& GetPropList(TClass AClass);
const TPropInfo* FindProp(TClass AClass, std::string_view AName);  // case-insensitive
// The object held by the class property AName; EPropertyError when there is no such property.
TObject* GetObjectProp(TObject* AInstance, std::string_view AName);
int64_t GetOrdProp(TObject* AInstance, std::string_view AName);
void SetOrdProp(TObject* AInstance, std::string_view AName, int64_t AValue);

template <class A>
const A* GetAttribute(const TPropInfo* AProp) {
    return AProp ? FindAttribute<A>(AProp->GetAttributes()) : nullptr;
}
template <class A>
const A* GetAttribute(TClass AClass) {
    return AClass ? FindAttribute<A>(AClass->GetAttributes()) : nullptr;
}

// Collects the registration of one class; used through the VL_CLASS macros.
template <class T>
class TClassBuilder {
public:
    template <class P>
    static bool Register(const char* AName, void (*ABuild)(TClassBuilder&)) {
        static_assert(std::is_base_of_v<P, T> || std::is_same_v<P, T>);
        std::string Name(AName);
        if (auto Pos = Name.rfind("::"); Pos != std::string::npos) Name.erase(0, Pos + 2);
        auto Descriptor = std::make_unique<TClassDescriptor>(std::move(Name), std::type_index(typeid(T)),
                                                             std::type_index(typeid(P)), MakeFactory());
        TClassBuilder Builder(*Descriptor);
        ABuild(Builder);
        TClassDescriptor::Add(std::move(Descriptor));
        return true;
    }

    // An object property: a data member (held by value or by pointer) or a getter.
    template <class M>
    TClassBuilder& Object(const char* AName, M AMember) {
        using R = decltype(std::invoke(AMember, std::declval<T&>()));
        using X = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<R>>>;
        static_assert(std::is_base_of_v<TObject, X>, "object properties hold TObject descendants");
        auto& Prop = AddProp(AName, tkClass, typeid(X));
        Prop.FGetObject = [AMember](TObject* AInstance) -> TObject* {
            decltype(auto) Value = std::invoke(AMember, Cast(AInstance));
            if constexpr (std::is_pointer_v<std::remove_reference_t<R>>)
                return const_cast<X*>(Value);
            else
                return const_cast<X*>(&Value);
        };
        return *this;
    }

    template <class G, class S>
    TClassBuilder& Int(const char* AName, G AGetter, S ASetter) {
        auto& Prop = AddProp(AName, tkInteger, typeid(int64_t));
        Prop.FGetOrd = [AGetter](TObject* AInstance) -> int64_t {
            return static_cast<int64_t>(std::invoke(AGetter, Cast(AInstance)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            Prop.FSetOrd = [ASetter](TObject* AInstance, int64_t AValue) {
                std::invoke(ASetter, Cast(AInstance), static_cast<int32_t>(AValue));
            };
        return *this;
    }

    template <class G, class S>
    TClassBuilder& Str(const char* AName, G AGetter, S ASetter) {
        auto& Prop = AddProp(AName, tkUString, typeid(std::string));
        Prop.FGetStr = [AGetter](TObject* AInstance) {
            return std::string(std::invoke(AGetter, Cast(AInstance)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            Prop.FSetStr = [ASetter](TObject* AInstance, const std::string& AValue) {
                std::invoke(ASetter, Cast(AInstance), AValue);
            };
        return *this;
    }

    // Places an attribute on the property AName declared earlier in this registration.
    template <class A>
    TClassBuilder& Attr(const char* AName, A AAttribute) {
        for (auto& Prop : FDescriptor.FOwnProps)
            if (Prop->FName == AName) {
                Prop->FAttributes.push_back(std::make_shared<const A>(std::move(AAttribute)));
                return *this;
            }
        throw EPropertyError(std::string("Property ") + AName + " does not exist");
    }

    template <class A>
    TClassBuilder& ClassAttr(A AAttribute) {
        FDescriptor.FAttributes.push_back(std::make_shared<const A>(std::move(AAttribute)));
        return *this;
    }

private:
    explicit TClassBuilder(TClassDescriptor& ADescriptor) : FDescriptor(ADescriptor) {}

    static T& Cast(TObject* AInstance) {
        T* Result = dynamic_cast<T*>(AInstance);
        if (Result == nullptr) throw EInvalidCast();
        return *Result;
    }

    TPropInfo& AddProp(const char* AName, TTypeKind AKind, const std::type_info& AType) {
        FDescriptor.FOwnProps.push_back(std::make_unique<TPropInfo>(AName, AKind, std::type_index(AType)));
        return *FDescriptor.FOwnProps.back();
    }

    static TClassDescriptor::TFactory MakeFactory();

    TClassDescriptor& FDescriptor;
};

// Owner types a factory may hand to a constructor; completed in Classes.h.
class TComponent;
class TCollection;
template <class T>
T* CastOwnerFor(TObject* AOwner);

template <class T>
TClassDescriptor::TFactory TClassBuilder<T>::MakeFactory() {
    if constexpr (std::is_abstract_v<T>) {
        return {};
    } else if constexpr (std::is_constructible_v<T, TComponent*>) {
        return [](TObject* AOwner) -> TObject* { return New<T>(CastOwnerFor<TComponent>(AOwner)); };
    } else if constexpr (std::is_constructible_v<T, TCollection*>) {
        return [](TObject* AOwner) -> TObject* { return New<T>(CastOwnerFor<TCollection>(AOwner)); };
    } else if constexpr (std::is_default_constructible_v<T>) {
        return [](TObject*) -> TObject* { return New<T>(); };
    } else {
        return {};
    }
}

// Gives the registration access to private members: declare VL_PUBLISHED in the class.
template <class T>
struct TTypeRegistration;
#define VL_PUBLISHED \
    template <class> \
    friend struct ::TTypeRegistration

#define VL_CONCAT_INNER(A, B) A##B
#define VL_CONCAT(A, B) VL_CONCAT_INNER(A, B)

// Registration of a class, at global namespace scope in one source file:
//   VL_CLASS(TMixer, TComponent)
//       VL_PROP_INT(InputCount, GetInputCount, SetInputCount)
//       VL_PROP_OBJECT(Inputs, FInputs)
//       VL_PROP_ATTR(Inputs, TVLResizePropertyAttribute("InputCount"))
//   VL_END_CLASS
// Properties are listed in the order written; attributes follow the property they name.
// Put it in a source file the program links anyway (the class's own): a static library leaves
// out object files that nothing refers to.
#define VL_CLASS(T, P)                                                              \
    template <>                                                                     \
    struct TTypeRegistration<T> {                                                   \
        using Self = T;                                                             \
        static void Build(TClassBuilder<T>& B);                                     \
    };                                                                              \
    [[maybe_unused]] static const bool VL_CONCAT(VLClassRegistered_, __COUNTER__) = \
        TClassBuilder<T>::Register<P>(#T, &TTypeRegistration<T>::Build);            \
    void TTypeRegistration<T>::Build([[maybe_unused]] TClassBuilder<T>& B) {        \
        static_cast<void>(B
#define VL_PROP_OBJECT(Name, Member) .Object(#Name, &Self::Member)
#define VL_PROP_INT(Name, Getter, Setter) .Int(#Name, &Self::Getter, &Self::Setter)
#define VL_PROP_INT_READ(Name, Getter) .Int(#Name, &Self::Getter, nullptr)
#define VL_PROP_STRING(Name, Getter, Setter) .Str(#Name, &Self::Getter, &Self::Setter)
#define VL_PROP_ATTR(Name, ...) .Attr(#Name, __VA_ARGS__)
#define VL_CLASS_ATTR(...) .ClassAttr(__VA_ARGS__)
#define VL_END_CLASS \
    );               \
    }
