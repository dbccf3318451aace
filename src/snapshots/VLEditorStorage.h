#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "containers/DunrakContainersList.h"
#include "platform/rtl/Interface.h"

class TComponent;
class TVLEBasicProxi;
class TVLEStorageItem;

// A node of a saved-placement tree, seen through its interface. Trees are immutable once built
// and live while referenced.
class IVLEStorageItem : public virtual IInterface {
public:
    virtual TVLEStorageItem* Instance() = 0;
    // Deep comparison: kind, name, values in order, children in order; all exact.
    virtual bool IsEqual(const IPtr<IVLEStorageItem>& Other) = 0;
};

// The ordered children of a node: a writable array list of nodes, adding nothing.
class IVLEStorageItemsList : public virtual IArrayList<IPtr<IVLEStorageItem>> {};

// A node's child list; made empty by its node, which keeps it for its own lifetime.
class TVLEStorageItemsList : public TArrayList<IPtr<IVLEStorageItem>>, public virtual IVLEStorageItemsList {
public:
    static IPtr<IVLEStorageItemsList> Create() {
        return IPtr<IVLEStorageItemsList>(new TVLEStorageItemsList());
    }

protected:
    TVLEStorageItemsList() = default;
};

// The ordered (name, value) pairs of a node. Names match without regard to case and are kept
// whole, "=" included; Booleans are stored as "TRUE"/"FALSE", integers in decimal. Adding and
// finding a name take constant time, so a node of n values is read in O(n). Owned by its node.
class TVLEStorageValues {
public:
    // Sets AName's value: an existing name keeps its place, a new one is appended, an empty value
    // removes the name.
    void Add(const std::string& AName, const std::string& AValue);
    void Add(const std::string& AName, const char* AValue) { Add(AName, std::string(AValue)); }
    void Add(const std::string& AName, bool AValue);
    void Add(const std::string& AName, int32_t AValue);

    int32_t GetCount() const;
    // Outside 0..Count-1 EArgumentOutOfRangeException.
    std::string GetName(int32_t Index) const;
    std::string GetValue(int32_t Index) const;
    // "" when absent.
    std::string GetValueByName(const std::string& AName) const;
    // The same names and values in the same order, compared exactly.
    bool operator==(const TVLEStorageValues& AOther) const;

private:
    struct TEntry {
        std::string Name;
        std::string Value;
        bool Removed = false;
        bool operator==(const TEntry&) const = default;
    };
    const TEntry& EntryAt(int32_t Index) const;
    // Drops removed entries; their places are only given up when read by index.
    void Compact() const;

    mutable std::vector<TEntry> FEntries;
    mutable std::unordered_map<std::string, size_t> FIndex;  // upper-cased name -> entry
};

// Class reference of a storage item kind: its kind name and its two constructors, so that the
// registry creates items of the registered kind.
struct TVLEStorageItemClass {
    const char* KindName;
    IPtr<IVLEStorageItem> (*Create)(const std::string& AName, TVLEBasicProxi* AProxy);
    IPtr<IVLEStorageItem> (*CreateLoad)(const std::string& AName);
};
using TVLEStorageItemClassRef = const TVLEStorageItemClass*;

// A node of a saved-placement tree: kind, name of the stored box, values (owned) and children
// (held by reference). Boxes write and read their own values into the node they are given.
// Made only through the class references' constructors.
class TVLEStorageItem : public TInterfacedObject, public IVLEStorageItem {
public:
    static TVLEStorageItemClassRef ClassRef();

    TVLEStorageItem* Instance() override { return this; }
    bool IsEqual(const IPtr<IVLEStorageItem>& Other) override;

    // The kind name the class declares ("UNKNOWN" here).
    virtual std::string GetTypeName();
    // Nothing in every kind.
    virtual void Restore(TComponent* AMainRoot, TComponent* ARootComponent, int32_t AMode);

    const std::string& GetName() const { return FName; }
    TVLEStorageValues& GetValues() { return FValues; }
    const IPtr<IVLEStorageItemsList>& GetItems() const { return FItems; }

protected:
    explicit TVLEStorageItem(std::string AName);

private:
    IPtr<IVLEStorageItemsList> FItems;
    TVLEStorageValues FValues;
    std::string FName;
};

#define VLE_STORAGE_KIND(Class)                    \
    class Class : public TVLEStorageItem {         \
    public:                                        \
        static TVLEStorageItemClassRef ClassRef(); \
        std::string GetTypeName() override;        \
                                                   \
    protected:                                     \
        explicit Class(std::string AName);         \
    }

// "UNIT": the root of a tree, named after the module file.
VLE_STORAGE_KIND(TVLEUnitStorageItem);
// "ROOT": declared; no tree uses it.
VLE_STORAGE_KIND(TVLERootStorageItem);
// "COMPONENT": a component box.
VLE_STORAGE_KIND(TVLEComponentStorageItem);
// "STATE": a state-dispatcher box.
VLE_STORAGE_KIND(TVLEDispatcherStorageItem);
// "REMOTE_LINK": a label box for a remote pin.
VLE_STORAGE_KIND(TVLEProxiLabelStorageItem);

#undef VLE_STORAGE_KIND

// Whether items of kind AKind save a box ("COMPONENT", "STATE", "REMOTE_LINK"), the kinds a load
// applies to the boxes of their names.
bool IsBoxStorageKind(const std::string& AKind);

// The storage-class registry: an append-only, process-wide sequence of (box class, item class)
// pairs, filled when the graph unit is initialised. Main thread only.
void RegisterStorageItem(const std::type_info& AProxyClass, TVLEStorageItemClassRef AItemClass);
// The item class of the first pair whose item kind is ATypeName (exact), else TVLEStorageItem.
TVLEStorageItemClassRef GetStorageItemClass(const std::string& ATypeName);
// The item class of the first pair whose box class is exactly AProxyClass, else TVLEStorageItem.
TVLEStorageItemClassRef GetStorageItemClassForProxy(const std::type_info& AProxyClass);
// Empties the registry (unit finalisation).
void ClearStorageItemRegistry();

// Stored numbers, strict decimal. A value outside what a drawing can hold raises EConvertError
// like a malformed one, so a corrupt layout never reaches the extents or the routing grid.
// Positions: -1,000,000..1,000,000; sizes of hosted windows: 1..100,000.
int32_t VLEStoragePosition(const std::string& AText);
int32_t VLEStorageSize(const std::string& AText);
