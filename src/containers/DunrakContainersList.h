#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "containers/DunrakContainersCommon.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Generics.h"
#include "platform/rtl/Interface.h"
#include "platform/rtl/Value.h"

// The array-list family: reference-counted lists of object references (T = TFoo*, never owned)
// or interface references (T = IPtr<IFoo>, one reference per position), used through
// IReadArrayList<T> and IArrayList<T>. Items are compared by identity. Counting and indexed
// reading are constant time, appending amortised constant, searches linear. No operation locks:
// several threads may read one list while none changes it.
//
// Overloads that differ from a read-only one only in the result type take a last ADummy argument
// whose value is ignored (pass nullptr). Out parameters are references. Enumerators and reverse
// hosts hold a reference to their list, so a loop keeps even a temporary list alive.

inline constexpr const char* SDunrakContainersListUnit = "Dunrak.Containers.List";

template <class T>
class IArrayList;

template <class T>
class IReadArrayList : public virtual IReverseEnumerable<T> {
public:
    using TPairPredicate = std::function<bool(const T&, const T&)>;

    virtual int32_t GetCount() = 0;
    // Outside 0..Count-1: EArgumentOutOfRangeException.
    virtual T GetItem(int32_t Index) = 0;
    // Null when the list is empty.
    virtual T First() = 0;
    virtual T Last() = 0;
    // Call AProc with the first (last) item; nothing when the list is empty.
    virtual void ForFirst(const TProc<T>& AProc) = 0;
    virtual void ForLast(const TProc<T>& AProc) = 0;
    // AIndex := index of the first item identical to AValue (first match), or -1.
    virtual bool IndexOf(const T& AValue, int32_t& AIndex) = 0;
    virtual bool IndexOf(const TPredicate<T>& ACompareFunc, int32_t& AIndex) = 0;
    // ARes := the first match, or null. The searches stop at the first match.
    virtual bool Find(const TPredicate<T>& ACompareFunc, T& ARes) = 0;
    // Calls AFoundProc once with the first match; returns the list itself.
    virtual IPtr<IReadArrayList<T>> Find(const TPredicate<T>& ACompareFunc, const TProc<T>& AFoundProc) = 0;
    virtual bool Contains(const TPredicate<T>& ACompareFunc) = 0;
    virtual bool Contains(const T& AItem) = 0;
    // As Find, from the last item towards the first.
    virtual bool FindReverse(const TPredicate<T>& ACompareFunc, T& ARes) = 0;
    virtual IPtr<IReadArrayList<T>> ForEach(const TProc<T>& ALambda) = 0;
    virtual IPtr<IReadArrayList<T>> ForEachReverse(const TProc<T>& ALambda) = 0;
    // A new list of the matches, in list order (in reverse order); this list is not changed.
    virtual IPtr<IReadArrayList<T>> Filter(const TPredicate<T>& ACompareFunc) = 0;
    virtual IPtr<IReadArrayList<T>> FilterReverse(const TPredicate<T>& ACompareFunc) = 0;
    // Same count and ACompareFunc(own item i, other item i) for every i. A missing AOther fails
    // an assertion.
    virtual bool Equals(const IPtr<IReadArrayList<T>>& AOther, const TPairPredicate& ACompareFunc) = 0;
    virtual std::vector<T> ToArray() = 0;
};

template <class T>
class IArrayList : public virtual IReadArrayList<T> {
public:
    using IReadArrayList<T>::ForEach;
    using IReadArrayList<T>::ForEachReverse;
    using IReadArrayList<T>::Filter;
    using IReadArrayList<T>::FilterReverse;
    using IReadArrayList<T>::Find;

    virtual IPtr<IArrayList<T>> ForEach(const TProc<T>& ALambda, void* ADummy) = 0;
    virtual IPtr<IArrayList<T>> ForEachReverse(const TProc<T>& ALambda, void* ADummy) = 0;
    virtual IPtr<IArrayList<T>> Filter(const TPredicate<T>& ACompareFunc, void* ADummy) = 0;
    virtual IPtr<IArrayList<T>> FilterReverse(const TPredicate<T>& ACompareFunc, void* ADummy) = 0;
    virtual IPtr<IArrayList<T>> Find(const TPredicate<T>& ACompareFunc, const TProc<T>& AFoundProc,
                                     void* ADummy) = 0;
    // AIndex in 0..Count; the items from AIndex on move up.
    virtual void Insert(int32_t AIndex, const T& AItem) = 0;
    // Inserts the items of AOther in their order from AIndex on; AOther may be this list.
    virtual void Insert(int32_t AIndex, const IPtr<IEnumerable<T>>& AOther) = 0;
    // The first match; when none, the created item (or AItem), appended.
    virtual T FindOrAdd(const TPredicate<T>& ACompareFunc, const TFunc<T>& ACreateFunc) = 0;
    virtual T FindOrAdd(const TPredicate<T>& ACompareFunc, const T& AItem) = 0;
    // Returns the new item's index.
    virtual int32_t Add(const T& AItem) = 0;
    virtual void AddFront(const T& AItem) = 0;
    // Remove the last match (the one with the highest index); ARes := it, or null.
    virtual bool FindAndRemoveOne(const TPredicate<T>& ACompareFunc, T& ARes) = 0;
    // Calls AFoundProc with the removed item after the removal.
    virtual IPtr<IArrayList<T>> FindAndRemoveOne(const TPredicate<T>& ACompareFunc,
                                                 const TProc<T>& AFoundProc) = 0;
    // Removes the first item identical to AItem; returns the index it had, or -1.
    virtual int32_t RemoveOne(const T& AItem) = 0;
    // Removes the last match.
    virtual IPtr<IArrayList<T>> RemoveOne(const TPredicate<T>& ACompareFunc) = 0;
    virtual IPtr<IArrayList<T>> RemoveAll(const T& AItem) = 0;
    // Removes every match, from the last to the first, calling AFoundProc (when assigned) with
    // each removed item after its removal.
    virtual IPtr<IArrayList<T>> RemoveAll(const TPredicate<T>& ACompareFunc, const TProc<T>& AFoundProc) = 0;
    virtual void Delete(int32_t AIndex) = 0;
    // Removes ACoint items from AIndex on; AIndex + ACoint must not pass Count.
    virtual void Delete(int32_t AIndex, int32_t ACoint) = 0;
    // Both indexes in 0..Count-1.
    virtual void Swap(int32_t AIndex1, int32_t AIndex2) = 0;
    // Count and capacity become 0.
    virtual IPtr<IArrayList<T>> Clear() = 0;
    // In place, not stable; any comparison keeps the items intact.
    virtual void Sort(const TComparison<T>& ACompareFunc) = 0;
    // Appends the items of AOther in their order; AOther may be this list.
    virtual void Append(const IPtr<IEnumerable<T>>& AOther) = 0;
    virtual void SetItem(int32_t AIndex, const T& AItem) = 0;
};

template <class T>
class TArrayList;

// Implements the read operations over FList, and holds the writing ones that TArrayList exposes.
// Walks go through GetEnumerator or GetReverse (Find, Contains by predicate, ForEach, Filter,
// Equals and their reverse forms), through GetCount and GetItem (First, Last, IndexOf by
// predicate, ToArray), or straight to FList (the by-value searches, Add, AddFront, RemoveOne).
// Enumerators and reverse hosts count the list, so a derived constructor must not walk it before
// its factory has wrapped it in an IPtr.
template <class T>
class TReadArrayList : public TInterfacedObject, public IList, public virtual IReadArrayList<T> {
public:
    class TEnumerator;
    class TValueEnumerator;
    class TReverseEnumerator;
    using typename IReadArrayList<T>::TPairPredicate;

    static IPtr<IReadArrayList<T>> Create() { return IPtr<IReadArrayList<T>>(new TReadArrayList()); }
    // Copies AOther's items through its ForEach; a missing AOther fails an assertion.
    static IPtr<IReadArrayList<T>> CreateCopy(const IPtr<IReadArrayList<T>>& AOther) {
        Assert(static_cast<bool>(AOther), SDunrakContainersListUnit, 1064);
        IPtr<TReadArrayList> Result(new TReadArrayList());
        AOther->ForEach([&Result](const T& AItem) { Result->Add(AItem); });
        return Result;
    }
    static IPtr<IReadArrayList<T>> CreateArray(const std::vector<T>& AOther) {
        IPtr<TReadArrayList> Result(new TReadArrayList());
        for (const T& Item : AOther)
            Result->Add(Item);
        return Result;
    }

    IPtr<IEnumerator<T>> GetEnumerator() override { return TEnumerator::Create(this); }
    IPtr<IEnumerator<>> GetObjectEnumerator() override { return TValueEnumerator::Create(this); }
    void AddValue(const TValue& AValue) override { Add(AValue.AsType<T>()); }
    IPtr<IReverseEnumeratorHost<IEnumerator<T>>> GetReverse() override {
        return TReverseEnumeratorHost<IEnumerator<T>>::Create(
            [Self = IPtr<TReadArrayList>(this)] { return TReverseEnumerator::Create(Self.get()); });
    }

    int32_t GetCount() override { return FList.GetCount(); }
    T GetItem(int32_t Index) override { return FList.GetItem(Index); }
    T First() override { return GetCount() > 0 ? GetItem(0) : T(); }
    T Last() override { return GetCount() > 0 ? GetItem(GetCount() - 1) : T(); }
    void ForFirst(const TProc<T>& AProc) override {
        if (GetCount() > 0) AProc(First());
    }
    void ForLast(const TProc<T>& AProc) override {
        if (GetCount() > 0) AProc(Last());
    }

    virtual int32_t Add(const T& AItem) { return FList.Add(AItem); }
    virtual void ProcedureAdd(const T& AItem) { Add(AItem); }
    virtual void AddFront(const T& AItem) { FList.Insert(0, AItem); }
    virtual int32_t RemoveOne(const T& AItem) { return FList.Remove(AItem); }

    bool IndexOf(const T& AValue, int32_t& AIndex) override {
        AIndex = FList.IndexOf(AValue);
        return AIndex >= 0;
    }
    bool IndexOf(const TPredicate<T>& ACompareFunc, int32_t& AIndex) override {
        const int32_t Count = GetCount();
        for (AIndex = 0; AIndex < Count; ++AIndex)
            if (ACompareFunc(GetItem(AIndex))) return true;
        AIndex = -1;
        return false;
    }

    bool Find(const TPredicate<T>& ACompareFunc, T& ARes) override {
        return FindIn(false, ACompareFunc, ARes);
    }
    IPtr<IReadArrayList<T>> Find(const TPredicate<T>& ACompareFunc, const TProc<T>& AFoundProc) override {
        T Found;
        if (Find(ACompareFunc, Found)) AFoundProc(Found);
        return Self();
    }
    bool Contains(const TPredicate<T>& ACompareFunc) override { return WalkUntil(false, ACompareFunc); }
    bool Contains(const T& AItem) override { return FList.Contains(AItem); }
    // The first match; when none, appends the created item (or AItem) and returns it.
    T FindOrAdd(const TPredicate<T>& ACompareFunc, const TFunc<T>& ACreateFunc) {
        T Found;
        if (Find(ACompareFunc, Found)) return Found;
        Found = ACreateFunc();
        Add(Found);
        return Found;
    }
    T FindOrAdd(const TPredicate<T>& ACompareFunc, const T& AItem) {
        T Found;
        if (Find(ACompareFunc, Found)) return Found;
        Add(AItem);
        return AItem;
    }
    bool FindReverse(const TPredicate<T>& ACompareFunc, T& ARes) override {
        return FindIn(true, ACompareFunc, ARes);
    }
    IPtr<IReadArrayList<T>> ForEach(const TProc<T>& ALambda) override {
        WalkUntil(false, CallAll(ALambda));
        return Self();
    }
    IPtr<IReadArrayList<T>> ForEachReverse(const TProc<T>& ALambda) override {
        WalkUntil(true, CallAll(ALambda));
        return Self();
    }
    IPtr<IReadArrayList<T>> Filter(const TPredicate<T>& ACompareFunc) override {
        return FilterInto(false, ACompareFunc);
    }
    IPtr<IReadArrayList<T>> FilterReverse(const TPredicate<T>& ACompareFunc) override {
        return FilterInto(true, ACompareFunc);
    }
    bool Equals(const IPtr<IReadArrayList<T>>& AOther, const TPairPredicate& ACompareFunc) override {
        Assert(static_cast<bool>(AOther), SDunrakContainersListUnit, __LINE__);
        IPtr<IEnumerator<T>> Own = GetEnumerator();
        IPtr<IEnumerator<T>> Other = AOther->GetEnumerator();
        while (Own->MoveNext()) {
            if (!Other->MoveNext()) return false;
            if (!ACompareFunc(Own->GenericGetCurrent(), Other->GenericGetCurrent())) return false;
        }
        return !Other->MoveNext();
    }
    std::vector<T> ToArray() override {
        std::vector<T> Result(GetCount());
        for (size_t I = 0; I < Result.size(); ++I)
            Result[I] = GetItem(static_cast<int32_t>(I));
        return Result;
    }

protected:
    TReadArrayList() = default;

    IPtr<IReadArrayList<T>> Self() { return IPtr<IReadArrayList<T>>(this); }

    // Steps through GetEnumerator (forwards) or GetReverse (backwards) until AStop returns true;
    // returns whether it did.
    template <class F>
    bool WalkUntil(bool AReverse, F&& AStop) {
        IPtr<IEnumerator<T>> Enumerator = AReverse ? GetReverse()->GetEnumerator() : GetEnumerator();
        while (Enumerator->MoveNext())
            if (AStop(Enumerator->GenericGetCurrent())) return true;
        return false;
    }
    static auto CallAll(const TProc<T>& ALambda) {
        return [&ALambda](const T& AItem) {
            ALambda(AItem);
            return false;
        };
    }
    bool FindIn(bool AReverse, const TPredicate<T>& ACompareFunc, T& ARes) {
        ARes = T();
        return WalkUntil(AReverse, [&](const T& AItem) {
            if (!ACompareFunc(AItem)) return false;
            ARes = AItem;
            return true;
        });
    }
    // A new TArrayList of the matches, in walking order.
    IPtr<IArrayList<T>> FilterInto(bool AReverse, const TPredicate<T>& ACompareFunc);

    // What the enumerators share: the position, and a counted reference to the list, so that a
    // loop keeps even a temporary list alive. The forward step re-reads the count every time and
    // stays at the end once there; items appended before it gets there are visited.
    template <class I>
    class TCursor : public TInterfacedObject, public I {
    public:
        bool MoveNext() override {
            if (FIndex >= FList->GetCount()) return false;
            return ++FIndex < FList->GetCount();
        }
        void Reset() override { FIndex = -1; }

    protected:
        explicit TCursor(TReadArrayList* AList) : FList(AList) {}

        int32_t FIndex = -1;
        IPtr<TReadArrayList> FList;
    };

    TList<T> FList;
};

// Forward enumerator. The untyped current item is null.
template <class T>
class TReadArrayList<T>::TEnumerator : public TCursor<IEnumerator<T>> {
public:
    static IPtr<IEnumerator<T>> Create(TReadArrayList* AList) {
        return IPtr<IEnumerator<T>>(new TEnumerator(AList));
    }
    TObject* GetCurrent() override { return nullptr; }
    T GenericGetCurrent() override { return this->FList->GetItem(this->FIndex); }

protected:
    using TCursor<IEnumerator<T>>::TCursor;
};

// Forward enumerator over the items as objects: an interface item yields the object that
// implements it (null when that is not a TObject). It is its own enumerable.
template <class T>
class TReadArrayList<T>::TValueEnumerator : public TCursor<IEnumerator<>>, public IEnumerable<> {
public:
    static IPtr<IEnumerator<>> Create(TReadArrayList* AList) {
        return IPtr<IEnumerator<>>(new TValueEnumerator(AList));
    }
    IPtr<IEnumerator<>> GetEnumerator() override { return IPtr<IEnumerator<>>(this); }
    TObject* GetCurrent() override {
        const TValue Value = TValue::From(this->FList->GetItem(this->FIndex));
        if (Value.GetKind() == TValue::TKind::Interface)
            return dynamic_cast<TObject*>(Value.AsInterface().get());
        return Value.AsObject();
    }

protected:
    using TCursor<IEnumerator<>>::TCursor;
};

// Backward enumerator: takes the count once, at creation and Reset, so the current and later
// items may be removed while it runs; items appended meanwhile are not seen.
template <class T>
class TReadArrayList<T>::TReverseEnumerator : public TEnumerator {
public:
    static IPtr<IEnumerator<T>> Create(TReadArrayList* AList) {
        return IPtr<IEnumerator<T>>(new TReverseEnumerator(AList));
    }
    bool MoveNext() override {
        if (this->FIndex <= 0) return false;
        --this->FIndex;
        return true;
    }
    void Reset() override { this->FIndex = this->FList->GetCount(); }

protected:
    explicit TReverseEnumerator(TReadArrayList* AList) : TEnumerator(AList) { Reset(); }
};

// The writable list that holders create. Removals by predicate walk from the last item down, so
// of several matches the one with the highest index goes first and no untested item moves.
template <class T>
class TArrayList : public TReadArrayList<T>, public virtual IArrayList<T> {
public:
    using TReadArrayList<T>::ForEach;
    using TReadArrayList<T>::ForEachReverse;
    using TReadArrayList<T>::Filter;
    using TReadArrayList<T>::FilterReverse;
    using TReadArrayList<T>::Find;

    static IPtr<IArrayList<T>> Create() { return IPtr<IArrayList<T>>(new TArrayList()); }
    // Copies AOther's items through its forward enumerator; a missing AOther fails an assertion.
    static IPtr<IArrayList<T>> CreateCopy(const IPtr<IReadArrayList<T>>& AOther) {
        Assert(static_cast<bool>(AOther), SDunrakContainersListUnit, 1383);
        IPtr<IArrayList<T>> Result = Create();
        for (const T& Item : AOther)
            Result->Add(Item);
        return Result;
    }

    IPtr<IArrayList<T>> ForEach(const TProc<T>& ALambda, void*) override {
        ForEach(ALambda);
        return SelfList();
    }
    IPtr<IArrayList<T>> ForEachReverse(const TProc<T>& ALambda, void*) override {
        ForEachReverse(ALambda);
        return SelfList();
    }
    IPtr<IArrayList<T>> Filter(const TPredicate<T>& ACompareFunc, void*) override {
        return this->FilterInto(false, ACompareFunc);
    }
    IPtr<IArrayList<T>> FilterReverse(const TPredicate<T>& ACompareFunc, void*) override {
        return this->FilterInto(true, ACompareFunc);
    }
    IPtr<IArrayList<T>> Find(const TPredicate<T>& ACompareFunc, const TProc<T>& AFoundProc, void*) override {
        Find(ACompareFunc, AFoundProc);
        return SelfList();
    }

    void Insert(int32_t AIndex, const T& AItem) override { this->FList.Insert(AIndex, AItem); }
    void Insert(int32_t AIndex, const IPtr<IEnumerable<T>>& AOther) override {
        for (const T& Item : Snapshot(AOther))
            this->FList.Insert(AIndex++, Item);
    }
    T FindOrAdd(const TPredicate<T>& ACompareFunc, const TFunc<T>& ACreateFunc) override {
        return TReadArrayList<T>::FindOrAdd(ACompareFunc, ACreateFunc);
    }
    T FindOrAdd(const TPredicate<T>& ACompareFunc, const T& AItem) override {
        return TReadArrayList<T>::FindOrAdd(ACompareFunc, AItem);
    }
    int32_t Add(const T& AItem) override { return TReadArrayList<T>::Add(AItem); }
    void AddFront(const T& AItem) override { TReadArrayList<T>::AddFront(AItem); }

    bool FindAndRemoveOne(const TPredicate<T>& ACompareFunc, T& ARes) override {
        const int32_t Index = LastMatch(ACompareFunc);
        ARes = Index >= 0 ? this->GetItem(Index) : T();
        if (Index >= 0) Delete(Index);
        return Index >= 0;
    }
    IPtr<IArrayList<T>> FindAndRemoveOne(const TPredicate<T>& ACompareFunc,
                                         const TProc<T>& AFoundProc) override {
        T Removed;
        if (FindAndRemoveOne(ACompareFunc, Removed)) AFoundProc(Removed);
        return SelfList();
    }
    int32_t RemoveOne(const T& AItem) override { return TReadArrayList<T>::RemoveOne(AItem); }
    IPtr<IArrayList<T>> RemoveOne(const TPredicate<T>& ACompareFunc) override {
        const int32_t Index = LastMatch(ACompareFunc);
        if (Index >= 0) Delete(Index);
        return SelfList();
    }
    IPtr<IArrayList<T>> RemoveAll(const T& AItem) override {
        return RemoveAll([this, &AItem](const T& AOther) { return FComparer->Compare(AOther, AItem) == 0; },
                         nullptr);
    }
    IPtr<IArrayList<T>> RemoveAll(const TPredicate<T>& ACompareFunc, const TProc<T>& AFoundProc) override {
        for (int32_t Index = this->GetCount() - 1; Index >= 0; --Index) {
            T Item = this->GetItem(Index);
            if (!ACompareFunc(Item)) continue;
            Delete(Index);
            if (AFoundProc) AFoundProc(Item);
        }
        return SelfList();
    }
    void Delete(int32_t AIndex) override { this->FList.Delete(AIndex); }
    void Delete(int32_t AIndex, int32_t ACoint) override { this->FList.DeleteRange(AIndex, ACoint); }
    void Swap(int32_t AIndex1, int32_t AIndex2) override { this->FList.Exchange(AIndex1, AIndex2); }
    IPtr<IArrayList<T>> Clear() override {
        this->FList.Clear();
        return SelfList();
    }
    void Sort(const TComparison<T>& ACompareFunc) override {
        this->FList.Sort(TComparer<T>::Construct(ACompareFunc));
    }
    void Append(const IPtr<IEnumerable<T>>& AOther) override {
        for (const T& Item : Snapshot(AOther))
            Add(Item);
    }
    void SetItem(int32_t AIndex, const T& AItem) override { this->FList.SetItem(AIndex, AItem); }

protected:
    TArrayList() : FComparer(TComparer<T>::Default()) {}

private:
    IPtr<IArrayList<T>> SelfList() { return IPtr<IArrayList<T>>(this); }

    // Index of the last match, or -1; the predicate sees the items from the last one backwards.
    int32_t LastMatch(const TPredicate<T>& ACompareFunc) {
        int32_t Index = this->GetCount() - 1;
        while (Index >= 0 && !ACompareFunc(this->GetItem(Index)))
            --Index;
        return Index;
    }

    // AOther's items taken before the list changes: AOther may be this list, whose forward
    // enumerator would otherwise visit the items being added and never end.
    static std::vector<T> Snapshot(const IPtr<IEnumerable<T>>& AOther) {
        std::vector<T> Result;
        for (const T& Item : AOther)
            Result.push_back(Item);
        return Result;
    }

    IPtr<IComparer<T>> FComparer;
};

template <class T>
IPtr<IArrayList<T>> TReadArrayList<T>::FilterInto(bool AReverse, const TPredicate<T>& ACompareFunc) {
    IPtr<IArrayList<T>> Result = TArrayList<T>::Create();
    WalkUntil(AReverse, [&](const T& AItem) {
        if (ACompareFunc(AItem)) Result->Add(AItem);
        return false;
    });
    return Result;
}
