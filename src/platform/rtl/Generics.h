#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interface.h"

// Function references of the run-time library. Callers pass them by const reference; a callee
// calls them during the call and never keeps them.
template <class T>
using TProc = std::function<void(const T&)>;
template <class R>
using TFunc = std::function<R()>;
template <class T>
using TPredicate = std::function<bool(const T&)>;
// Negative when the first goes before the second, zero when equal, positive otherwise.
template <class T>
using TComparison = std::function<int32_t(const T&, const T&)>;

// Orders two items for sorting and searching; counted.
template <class T>
class IComparer : public virtual IInterface {
public:
    virtual int32_t Compare(const T& ALeft, const T& ARight) = 0;
};

// Comparers of the run-time library. Default() orders object and interface references by
// identity: two items compare equal only when they are the same reference.
template <class T>
class TComparer : public TInterfacedObject, public IComparer<T> {
public:
    static IPtr<IComparer<T>> Default() {
        static const IPtr<IComparer<T>> Instance(new TDefault());
        return Instance;
    }
    static IPtr<IComparer<T>> Construct(TComparison<T> AComparison) {
        return IPtr<IComparer<T>>(new TDelegated(std::move(AComparison)));
    }

protected:
    TComparer() = default;

private:
    class TDefault;
    class TDelegated;
};

template <class T>
class TComparer<T>::TDefault : public TComparer<T> {
public:
    int32_t Compare(const T& ALeft, const T& ARight) override {
        const auto* Left = Identity(ALeft);
        const auto* Right = Identity(ARight);
        if (Left == Right) return 0;
        return std::less<>()(Left, Right) ? -1 : 1;
    }

private:
    static const void* Identity(const T& AItem) {
        if constexpr (IsIPtrV<T>) {
            return InterfaceIdentity(AItem.get());
        } else {
            static_assert(std::is_pointer_v<T>, "the default comparer orders references only");
            return AItem;
        }
    }
};

template <class T>
class TComparer<T>::TDelegated : public TComparer<T> {
public:
    explicit TDelegated(TComparison<T> AComparison) : FComparison(std::move(AComparison)) {}
    int32_t Compare(const T& ALeft, const T& ARight) override { return FComparison(ALeft, ARight); }

private:
    TComparison<T> FComparison;
};

// The run-time library's generic list: a contiguous array of items with a count. Items are
// compared with ==, which is identity for object and interface references; interface items hold
// one reference per position. Indexed access is constant time, Add amortised constant (the
// capacity doubles), Insert and Delete move the later items. A bad index raises
// EArgumentOutOfRangeException and changes nothing.
template <class T>
class TList {
public:
    int32_t GetCount() const noexcept { return static_cast<int32_t>(FItems.size()); }
    int32_t GetCapacity() const noexcept { return static_cast<int32_t>(FItems.capacity()); }

    // The reference stays valid until the list changes.
    const T& GetItem(int32_t AIndex) const {
        CheckIndex(AIndex, GetCount());
        return FItems[AIndex];
    }
    void SetItem(int32_t AIndex, const T& AItem) {
        CheckIndex(AIndex, GetCount());
        FItems[AIndex] = AItem;
    }

    // Returns the new item's index.
    int32_t Add(const T& AItem) {
        T Item(AItem);  // AItem may live in this list; growing would move it
        GrowIfFull();
        FItems.push_back(std::move(Item));
        return GetCount() - 1;
    }
    // AIndex in 0..Count; Count appends.
    void Insert(int32_t AIndex, const T& AItem) {
        CheckIndex(AIndex, GetCount() + 1);
        T Item(AItem);
        GrowIfFull();
        FItems.insert(FItems.begin() + AIndex, std::move(Item));
    }
    void Delete(int32_t AIndex) {
        CheckIndex(AIndex, GetCount());
        FItems.erase(FItems.begin() + AIndex);
    }
    // Removes ACount items from AIndex on in one move.
    void DeleteRange(int32_t AIndex, int32_t ACount) {
        if (AIndex < 0 || ACount < 0 || AIndex > GetCount() || ACount > GetCount() - AIndex)
            throw EArgumentOutOfRangeException();
        FItems.erase(FItems.begin() + AIndex, FItems.begin() + AIndex + ACount);
    }
    void Exchange(int32_t AIndex1, int32_t AIndex2) {
        CheckIndex(AIndex1, GetCount());
        CheckIndex(AIndex2, GetCount());
        std::swap(FItems[AIndex1], FItems[AIndex2]);
    }
    // Removes the first item identical to AItem and returns it; a null item when absent.
    T Extract(const T& AItem) {
        const int32_t Index = IndexOf(AItem);
        if (Index < 0) return T();
        T Result = std::move(FItems[Index]);
        FItems.erase(FItems.begin() + Index);
        return Result;
    }

    int32_t IndexOf(const T& AItem) const {
        for (size_t I = 0; I < FItems.size(); ++I)
            if (FItems[I] == AItem) return static_cast<int32_t>(I);
        return -1;
    }
    bool Contains(const T& AItem) const { return IndexOf(AItem) >= 0; }
    // Removes the first item identical to AItem; returns the index it had, -1 when absent.
    int32_t Remove(const T& AItem) {
        const int32_t Index = IndexOf(AItem);
        if (Index >= 0) FItems.erase(FItems.begin() + Index);
        return Index;
    }
    // Count and capacity become 0.
    void Clear() noexcept { std::vector<T>().swap(FItems); }

    // In place and not stable. Heap sort: any comparison, even an inconsistent one, keeps every
    // access inside the items and leaves a permutation of them; an exception from the comparer
    // passes out with the items permuted but none lost.
    void Sort(const IPtr<IComparer<T>>& AComparer) {
        const int32_t Count = GetCount();
        if (Count < 2) return;
        for (int32_t Root = Count / 2 - 1; Root >= 0; --Root)
            SiftDown(*AComparer, Root, Count);
        for (int32_t End = Count - 1; End > 0; --End) {
            std::swap(FItems[0], FItems[End]);
            SiftDown(*AComparer, 0, End);
        }
    }

private:
    void GrowIfFull() {
        if (FItems.size() == FItems.capacity()) FItems.reserve(FItems.empty() ? 4 : FItems.capacity() * 2);
    }
    static void CheckIndex(int32_t AIndex, int32_t ALimit) {
        if (AIndex < 0 || AIndex >= ALimit) throw EArgumentOutOfRangeException();
    }

    void SiftDown(IComparer<T>& AComparer, int32_t ARoot, int32_t ACount) {
        for (;;) {
            int32_t Child = 2 * ARoot + 1;
            if (Child >= ACount) return;
            if (Child + 1 < ACount && AComparer.Compare(FItems[Child], FItems[Child + 1]) < 0) ++Child;
            if (AComparer.Compare(FItems[ARoot], FItems[Child]) >= 0) return;
            std::swap(FItems[ARoot], FItems[Child]);
            ARoot = Child;
        }
    }

    std::vector<T> FItems;
};
