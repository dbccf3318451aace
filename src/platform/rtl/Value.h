/*
 * Packs one object pointer, interface or integer into a value tagged with its kind. The From
 * functions set the tag and the field that goes with it, and From<T> picks among them at compile
 * time from the type of its argument. Reading goes the other way: AsType checks the tag first and
 * then casts a pointer to the requested type at run time.
 */
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interface.h"

// A run-time typed value: empty, an object reference, an interface reference or an ordinal.
// AsType<T> converts back and raises EInvalidCast when the value does not hold a T.
class TValue {
public:
    enum class TKind { Empty, Object, Interface, Ordinal };

    TValue() = default;

    // A null pointer still gives kind Object, so IsEmpty answers false for it.
    static TValue FromObject(TObject* AObject) {
        TValue Result;
        Result.FKind = TKind::Object;
        Result.FObject = AObject;
        return Result;
    }
    static TValue FromInterface(IPtr<IInterface> AInterface) {
        TValue Result;
        Result.FKind = TKind::Interface;
        Result.FInterface = std::move(AInterface);
        return Result;
    }
    static TValue FromOrdinal(int64_t AOrdinal) {
        TValue Result;
        Result.FKind = TKind::Ordinal;
        Result.FOrdinal = AOrdinal;
        return Result;
    }

    // From<T>: object pointers, interface pointers (IPtr) and integers.
    template <class T>
    static TValue From(const T& AValue) {
        if constexpr (IsIPtrV<T>) {
            return FromInterface(IPtr<IInterface>(AValue.get()));
        } else if constexpr (std::is_pointer_v<T>) {
            static_assert(std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<T>>>,
                          "object values must derive from TObject");
            // FObject is not a pointer to const, so constness is dropped here and readers get a
            // mutable object.
            return FromObject(const_cast<std::remove_cv_t<std::remove_pointer_t<T>>*>(AValue));
        } else {
            static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "unsupported value type");
            return FromOrdinal(static_cast<int64_t>(AValue));
        }
    }

    TKind GetKind() const noexcept { return FKind; }
    bool IsEmpty() const noexcept { return FKind == TKind::Empty; }
    TObject* AsObject() const;
    const IPtr<IInterface>& AsInterface() const;
    int64_t AsOrdinal() const;

    template <class T>
    T AsType() const {
        if constexpr (IsIPtrV<T>) {
            using I = typename T::element_type;
            if (FKind == TKind::Empty) return T();
            if (FKind != TKind::Interface) throw EInvalidCast();
            if (!FInterface) return T();
            // FKind says only that some interface is held; this cast finds out whether the object
            // behind it also implements I.
            I* Result = dynamic_cast<I*>(FInterface.get());
            if (Result == nullptr) throw EInvalidCast();
            return T(Result);
        } else if constexpr (std::is_pointer_v<T>) {
            if (FKind == TKind::Empty) return nullptr;
            if (FKind != TKind::Object) throw EInvalidCast();
            if (FObject == nullptr) return nullptr;
            T Result = dynamic_cast<T>(FObject);
            if (Result == nullptr) throw EInvalidCast();
            return Result;
        } else {
            if (FKind != TKind::Ordinal) throw EInvalidCast();
            // The number is not range-checked: 300 read as uint8_t gives 44.
            return static_cast<T>(FOrdinal);
        }
    }

private:
    TKind FKind = TKind::Empty;
    // Not owned: the value does not delete the object, which must outlive every use of this
    // pointer.
    TObject* FObject = nullptr;
    IPtr<IInterface> FInterface;
    int64_t FOrdinal = 0;
};
