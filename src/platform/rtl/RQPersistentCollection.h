#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Classes.h"

// The maker's persistent collections: an owning list of TRQPersistent items with a count and a
// range-checked item read, apart from the class library's TCollection.

class TRQPersistent : public TPersistent {};

class TRQPersistentCollection : public TPersistent {
public:
    virtual int GetCount() const = 0;
    // EListError for a bad index.
    virtual TRQPersistent* GetItem(int AIndex) const = 0;
};

// Items of one class T, made by Add and freed with the collection.
template <class T>
class TRQTypedBasicPersistentCollection : public TRQPersistentCollection {
public:
    int GetCount() const override { return static_cast<int>(FItems.size()); }
    T* GetItem(int AIndex) const override {
        if (AIndex < 0 || AIndex >= GetCount()) throw EListError(AIndex);
        return FItems[static_cast<size_t>(AIndex)].get();
    }
    T* Add() {
        FItems.push_back(std::unique_ptr<T, TFreeDeleter>(New<T>()));
        return FItems.back().get();
    }
    void Delete(int AIndex) {
        GetItem(AIndex);
        FItems.erase(FItems.begin() + AIndex);
    }

private:
    std::vector<std::unique_ptr<T, TFreeDeleter>> FItems;
};
