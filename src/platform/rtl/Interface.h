#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/rtl/Object.h"

// Base of every interface. Interfaces derive from it virtually, so that a class implementing
// several interfaces has one count.
class IInterface {
public:
    virtual int32_t AddRef() noexcept = 0;
    virtual int32_t Release() noexcept = 0;

protected:
    virtual ~IInterface() = default;
};

// Reference-counted object: the count starts at 0, every IPtr holds one, and the object deletes
// itself when the last one is released. The count is safe across threads.
class TInterfacedObject : public TObject, public virtual IInterface {
public:
    int32_t AddRef() noexcept override { return FRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }
    int32_t Release() noexcept override {
        const int32_t Result = FRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (Result == 0) delete this;
        return Result;
    }
    int32_t GetRefCount() const noexcept { return FRefCount.load(std::memory_order_relaxed); }

protected:
    TInterfacedObject() = default;

private:
    std::atomic<int32_t> FRefCount{0};
};

// An object whose counting does not govern its life: an IPtr to it keeps nothing alive.
class TNoRefCountObject : public TObject, public virtual IInterface {
public:
    int32_t AddRef() noexcept override { return 1; }
    int32_t Release() noexcept override { return 1; }
};

// Intrusive smart pointer to an interface (or to a class implementing IInterface).
// Copying takes a reference; == compares object identity, also across interface types.
template <class I>
class IPtr {
public:
    using element_type = I;

    IPtr() noexcept = default;
    IPtr(std::nullptr_t) noexcept {}
    IPtr(I* APtr) noexcept : FPtr(APtr) {
        if (FPtr) FPtr->AddRef();
    }
    IPtr(const IPtr& AOther) noexcept : IPtr(AOther.FPtr) {}
    IPtr(IPtr&& AOther) noexcept : FPtr(std::exchange(AOther.FPtr, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, I*>>>
    IPtr(const IPtr<U>& AOther) noexcept : IPtr(AOther.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, I*>>>
    IPtr(IPtr<U>&& AOther) noexcept : FPtr(AOther.detach()) {}
    ~IPtr() {
        if (FPtr) FPtr->Release();
    }

    IPtr& operator=(IPtr AOther) noexcept {
        std::swap(FPtr, AOther.FPtr);
        return *this;
    }

    I* get() const noexcept { return FPtr; }
    I* operator->() const noexcept { return FPtr; }
    I& operator*() const noexcept { return *FPtr; }
    explicit operator bool() const noexcept { return FPtr != nullptr; }

    // Gives up the reference without releasing it.
    I* detach() noexcept { return std::exchange(FPtr, nullptr); }
    void reset() noexcept { IPtr().swap(*this); }
    void swap(IPtr& AOther) noexcept { std::swap(FPtr, AOther.FPtr); }

private:
    I* FPtr = nullptr;
};

// Identity of the object behind an interface pointer (its one IInterface sub-object).
template <class I>
const IInterface* InterfaceIdentity(const I* APtr) noexcept {
    return APtr ? static_cast<const IInterface*>(APtr) : nullptr;
}

template <class A, class B>
bool operator==(const IPtr<A>& ALeft, const IPtr<B>& ARight) noexcept {
    return InterfaceIdentity(ALeft.get()) == InterfaceIdentity(ARight.get());
}
template <class A>
bool operator==(const IPtr<A>& ALeft, std::nullptr_t) noexcept {
    return !ALeft;
}

// Supports: the interface I of the object behind AFrom, or nullptr.
template <class I, class U>
IPtr<I> Supports(const IPtr<U>& AFrom) noexcept {
    return IPtr<I>(dynamic_cast<I*>(AFrom.get()));
}
template <class I, class U>
bool Supports(const IPtr<U>& AFrom, IPtr<I>& AOut) noexcept {
    AOut = Supports<I>(AFrom);
    return static_cast<bool>(AOut);
}

template <class T>
struct IsIPtr : std::false_type {};
template <class I>
struct IsIPtr<IPtr<I>> : std::true_type {};
template <class T>
inline constexpr bool IsIPtrV = IsIPtr<T>::value;

template <class I>
struct std::hash<IPtr<I>> {
    size_t operator()(const IPtr<I>& APtr) const noexcept {
        return std::hash<const void*>()(InterfaceIdentity(APtr.get()));
    }
};
