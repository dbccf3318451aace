#pragma once

#include <cstdint>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interface.h"

// An ordered list of object references with a register of its iterators. An iterator stays on
// its item while items are inserted or removed through the list; once the list is destroyed its
// iterators raise TVELListException instead of touching it. Single-threaded, no locks.

class TVLEListIterator;

// Raised by an iterator whose list has been destroyed.
class TVELListException : public Exception {
public:
    using Exception::Exception;
};

// A plain object owned by its creator. Items and iterators are not owned. GetItem, SetItem and
// Add are constant time; Insert and Remove search from index 0 and tell every iterator.
class TVLEList : public TObject {
public:
    TVLEList() = default;
    // Detaches every registered iterator.
    ~TVLEList() override;

    int32_t GetCount() const noexcept { return static_cast<int32_t>(FItems.size()); }
    // Outside 0..Count-1: EListError. A replacement moves no iterator.
    TObject* GetItem(int32_t Index) const;
    void SetItem(int32_t Index, TObject* Item);
    void Add(TObject* AItem);
    // Inserts AItem directly before the first occurrence of BeforeItem; nothing when it is absent.
    void Insert(TObject* BeforeItem, TObject* AItem);
    // Removes the first occurrence of AItem; nothing when it is absent.
    void Remove(TObject* AItem);
    // Iterators that stood on an item move before the first item.
    void Clear();

private:
    friend class TVLEListIterator;

    void NotifyInsertingOfIndex(int32_t AIndex);
    void NotifyRemovalOfIndex(int32_t AIndex);
    int32_t IndexOfItem(TObject* AItem) const;

    std::vector<TVLEListIterator*> FIterators;  // registration order
    std::vector<TObject*> FItems;
};

class IVLEListIterator : public virtual IInterface {
public:
    virtual void ListBegin() = 0;
    virtual void ListEnd() = 0;
    // The item reached, or null when the step ends before the first or after the last item.
    virtual TObject* FirstItem() = 0;
    virtual TObject* LastItem() = 0;
    virtual TObject* NextItem() = 0;
    virtual TObject* PrevItem() = 0;
    // Null before the first and after the last item.
    virtual TObject* CurrentItem() = 0;
    virtual TVLEListIterator* _GetInstance() = 0;
};

// Stands before the first item, on an item, or after the last item; a new one stands before the
// first. Counted: lives while an IPtr to it (interface or object) exists. Every operation but
// _GetInstance raises TVELListException once the list is gone, changing nothing.
class TVLEListIterator : public TInterfacedObject, public IVLEListIterator {
public:
    // Registers with AList, which must outlive the iterator or detach it by being destroyed.
    static IPtr<IVLEListIterator> Create(TVLEList* AList);

    void ListBegin() override;
    void ListEnd() override;
    TObject* FirstItem() override;
    TObject* LastItem() override;
    TObject* NextItem() override;
    TObject* PrevItem() override;
    TObject* CurrentItem() override;
    // What NextItem (PrevItem) would return, without moving.
    virtual TObject* PeekNextItem();
    virtual TObject* PeekPrevItem();

    bool IsListBegin();
    bool IsListEnd();
    // On the item at 0 (at Count-1); false before the first and after the last item.
    bool IsFirst();
    bool IsLast();
    // Replaces the current item in the list; nothing when not on an item.
    void SetCurrentItem(TObject* AItem);
    TVLEListIterator* _GetInstance() override { return this; }

protected:
    explicit TVLEListIterator(TVLEList* AList);
    ~TVLEListIterator() override;

private:
    friend class TVLEList;

    void CheckList() const;
    bool OnItem() const noexcept { return !FIAtBegin && !FIAtEnd; }
    void NotifyInsertingOfIndex(int32_t AIndex) noexcept;
    void NotifyRemovalOfIndex(int32_t AIndex) noexcept;
    void NotifyCleared() noexcept;
    void Detach() noexcept;

    TVLEList* FList;  // null once the list is destroyed
    int32_t FCurrentIndex = 0;
    bool FIAtBegin = true;
    bool FIAtEnd = false;
};
