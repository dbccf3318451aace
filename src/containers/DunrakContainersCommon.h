#pragma once

#include <functional>
#include <utility>

#include "platform/rtl/Interface.h"
#include "platform/rtl/Value.h"

// Enumeration interfaces of the list family. The untyped forms are the <void> (written <>)
// instances: IEnumerator<> yields object references, IEnumerator<T> adds the typed current item.
template <class T = void>
class IEnumerator;
template <class T = void>
class IEnumerable;

template <>
class IEnumerator<void> : public virtual IInterface {
public:
    virtual TObject* GetCurrent() = 0;
    virtual bool MoveNext() = 0;
    virtual void Reset() = 0;
};

template <class T>
class IEnumerator : public virtual IEnumerator<void> {
public:
    virtual T GenericGetCurrent() = 0;
};

template <>
class IEnumerable<void> : public virtual IInterface {
public:
    virtual IPtr<IEnumerator<>> GetEnumerator() = 0;
};

template <class T>
class IEnumerable : public virtual IInterface {
public:
    virtual IPtr<IEnumerator<T>> GetEnumerator() = 0;
};

// Gives a new enumerator E on every GetEnumerator, so that it can be walked more than once.
template <class E>
class IReverseEnumeratorHost : public virtual IInterface {
public:
    virtual IPtr<E> GetEnumerator() = 0;
};

template <class T>
class IReverseEnumerable : public virtual IEnumerable<T> {
public:
    virtual IPtr<IReverseEnumeratorHost<IEnumerator<T>>> GetReverse() = 0;
};

// Untyped view of a list: its items as objects, and appending a run-time typed value.
class IList : public virtual IInterface {
public:
    virtual IPtr<IEnumerator<>> GetObjectEnumerator() = 0;
    // Raises EInvalidCast, adding nothing, when AValue does not hold an item of the list's type.
    virtual void AddValue(const TValue& AValue) = 0;
};

// A reverse host whose enumerators come from a factory; the host keeps the factory (and what it
// captures) for its own lifetime.
template <class E>
class TReverseEnumeratorHost : public TInterfacedObject, public IReverseEnumeratorHost<E> {
public:
    using TCreateLambda = std::function<IPtr<E>()>;

    static IPtr<IReverseEnumeratorHost<E>> Create(TCreateLambda ACreate) {
        return IPtr<IReverseEnumeratorHost<E>>(new TReverseEnumeratorHost(std::move(ACreate)));
    }
    IPtr<E> GetEnumerator() override { return FCreate(); }

protected:
    explicit TReverseEnumeratorHost(TCreateLambda ACreate) : FCreate(std::move(ACreate)) {}

private:
    TCreateLambda FCreate;
};

// Range-for over an IPtr to anything whose GetEnumerator gives a typed enumerator (a list, a
// reverse host): it takes the enumerator, then steps it with MoveNext and reads GenericGetCurrent,
// as a for-each loop does. The enumerator is made per loop.
struct TEnumeratorEnd {};

template <class E>
class TEnumeratorIterator {
public:
    explicit TEnumeratorIterator(IPtr<E> AEnumerator)
        : FEnumerator(std::move(AEnumerator)), FHasCurrent(FEnumerator->MoveNext()) {}

    auto operator*() const { return FEnumerator->GenericGetCurrent(); }
    TEnumeratorIterator& operator++() {
        FHasCurrent = FEnumerator->MoveNext();
        return *this;
    }
    bool operator!=(TEnumeratorEnd) const noexcept { return FHasCurrent; }

private:
    IPtr<E> FEnumerator;
    bool FHasCurrent;
};

template <class I>
concept CTypedEnumerable = requires(I* AEnumerable) {
    AEnumerable->GetEnumerator()->GenericGetCurrent();
};

template <CTypedEnumerable I>
auto begin(const IPtr<I>& AEnumerable) {
    return TEnumeratorIterator(AEnumerable->GetEnumerator());
}
template <CTypedEnumerable I>
TEnumeratorEnd end(const IPtr<I>&) noexcept {
    return {};
}
