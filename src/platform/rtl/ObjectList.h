#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"

// Ordered list of object references compared by identity, with an owns-objects flag: an owning
// list frees an entry that leaves it through Delete, Remove or Clear, the entry replaced by
// SetItem, and what it still holds when destroyed; Extract never frees. An index outside
// 0..Count-1 raises EArgumentOutOfRangeException. Objects derived from TObject are freed with
// Free (so BeforeDestruction runs), others with delete.
template <class T>
class TObjectList {
public:
    explicit TObjectList(bool AOwnsObjects = false) : FOwnsObjects(AOwnsObjects) {}
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;
    virtual ~TObjectList() { ListClear(); }

    int32_t GetCount() const { return static_cast<int32_t>(FItems.size()); }
    T* GetItem(int32_t Index) const { return FItems[CheckIndex(Index)]; }
    void SetItem(int32_t Index, T* AItem) {
        T* Old = FItems[CheckIndex(Index)];
        FItems[Index] = AItem;
        if (FOwnsObjects && Old != AItem) FreeItem(Old);
    }
    int32_t IndexOf(const T* AItem) const {
        for (size_t I = 0; I < FItems.size(); ++I)
            if (FItems[I] == AItem) return static_cast<int32_t>(I);
        return -1;
    }
    bool ContainsItem(const T* AItem) const { return IndexOf(AItem) >= 0; }
    bool GetOwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool AValue) { FOwnsObjects = AValue; }

    int32_t Add(T* AItem) {
        FItems.push_back(AItem);
        return GetCount() - 1;
    }
    void Insert(int32_t Index, T* AItem) {
        if (Index < 0 || Index > GetCount()) throw EArgumentOutOfRangeException();
        FItems.insert(FItems.begin() + Index, AItem);
    }
    void Delete(int32_t Index) {
        T* Old = FItems[CheckIndex(Index)];
        FItems.erase(FItems.begin() + Index);
        if (FOwnsObjects) FreeItem(Old);
    }
    // Removes the first entry of AItem; returns its former index or -1.
    int32_t Remove(T* AItem) {
        const int32_t Index = IndexOf(AItem);
        if (Index >= 0) Delete(Index);
        return Index;
    }
    // As Remove, without freeing; answers the item, or nullptr when it was absent.
    T* Extract(T* AItem) {
        const int32_t Index = IndexOf(AItem);
        if (Index < 0) return nullptr;
        FItems.erase(FItems.begin() + Index);
        return AItem;
    }
    void Clear() { ListClear(); }
    void Exchange(int32_t Index1, int32_t Index2) {
        std::swap(FItems[CheckIndex(Index1)], FItems[CheckIndex(Index2)]);
    }

    const std::vector<T*>& Items() const { return FItems; }

protected:
    std::vector<T*>& MutableItems() { return FItems; }

private:
    static void FreeItem(T* AItem) {
        if constexpr (std::is_base_of_v<TObject, T>)
            Free(AItem);
        else
            delete AItem;
    }
    size_t CheckIndex(int32_t Index) const {
        if (Index < 0 || Index >= GetCount()) throw EArgumentOutOfRangeException();
        return static_cast<size_t>(Index);
    }
    void ListClear() {
        std::vector<T*> Old;
        Old.swap(FItems);
        if (FOwnsObjects)
            for (T* Item : Old)
                FreeItem(Item);
    }

    std::vector<T*> FItems;
    bool FOwnsObjects;
};
