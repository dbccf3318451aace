#pragma once

#include <gtest/gtest.h>

#include <string>

#include "containers/DunrakContainersList.h"

// Element types of the list tests: plain objects that the lists never own, and counted interface
// items that report how many of them are alive.

class TItem : public TObject {
public:
    explicit TItem(int AKey = 0) : Key(AKey) {}
    int Key;
};

class IItem : public virtual IInterface {
public:
    virtual int GetKey() = 0;
};

class TCountedItem : public TInterfacedObject, public IItem {
public:
    static IPtr<IItem> Create(int AKey) { return IPtr<IItem>(new TCountedItem(AKey)); }
    int GetKey() override { return FKey; }
    inline static int Alive = 0;

protected:
    explicit TCountedItem(int AKey) : FKey(AKey) { ++Alive; }
    ~TCountedItem() override { --Alive; }

private:
    int FKey;
};

using TObjectList = IPtr<IArrayList<TItem*>>;

// The keys of a list's items, in list order ("-" for a null item).
inline std::string Keys(const IPtr<IReadArrayList<TItem*>>& AList) {
    std::string Result;
    for (TItem* Item : AList)
        Result += Item ? std::to_string(Item->Key) : "-";
    return Result;
}

inline std::string Keys(const IPtr<IReadArrayList<IPtr<IItem>>>& AList) {
    std::string Result;
    for (const IPtr<IItem>& Item : AList)
        Result += Item ? std::to_string(Item->GetKey()) : "-";
    return Result;
}

// Objects keyed 0..9 for building lists by key string: List("312") holds items 3, 1 and 2.
class ObjectListTest : public ::testing::Test {
protected:
    TObjectList List(const std::string& AKeys) {
        TObjectList Result = TArrayList<TItem*>::Create();
        for (char Key : AKeys)
            Result->Add(&Items[Key - '0']);
        return Result;
    }
    TItem* Item(int AKey) { return &Items[AKey]; }

    ObjectListTest() {
        for (int Key = 0; Key < 10; ++Key)
            Items[Key].Key = Key;
    }

    TItem Items[10];
};
