/*
 * Keeps the values, the nodes and the kind registry of saved-placement trees. A node's values lie
 * in order in a vector, with a map from upper-cased name to position beside it; a removal only
 * marks its entry, and reading by index or comparing drops the marked ones first. Kinds differ in
 * their class reference, which supplies a kind name and functions that make a node. The registry
 * leads from a kind name or a box class to such a reference, so a lookup made before it is filled
 * yields the "UNKNOWN" kind.
 */
#include "snapshots/VLEditorStorage.h"

#include <typeindex>
#include <utility>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

// TVLEStorageValues

void TVLEStorageValues::Add(const std::string& AName, const std::string& AValue) {
    // The key is upper-cased, so "Left" and "LEFT" share one entry; the entry itself keeps the
    // spelling given last.
    const std::string Key = UpperCase(AName);
    const auto Found = FIndex.find(Key);
    if (AValue.empty()) {
        if (Found == FIndex.end()) return;
        // Marked, not erased: erasing would shift the later entries and make their positions in
        // FIndex wrong. The same name added again gets a new entry at the end.
        FEntries[Found->second].Removed = true;
        FIndex.erase(Found);
        return;
    }
    if (Found != FIndex.end()) {
        TEntry& Entry = FEntries[Found->second];
        Entry.Name = AName;
        Entry.Value = AValue;
        return;
    }
    // The position is read before the push, so after two entries the new one gets 2. Marked
    // entries count here, as they still hold a place.
    FIndex.emplace(Key, FEntries.size());
    FEntries.push_back({AName, AValue});
}

void TVLEStorageValues::Add(const std::string& AName, bool AValue) {
    Add(AName, std::string(AValue ? "TRUE" : "FALSE"));
}

void TVLEStorageValues::Add(const std::string& AName, int32_t AValue) {
    Add(AName, std::to_string(AValue));
}

// FIndex holds live names only, so equal sizes mean that nothing is marked. Erasing moves entries
// (of a removed A and a live B, B goes from 1 to 0), hence the rebuilt index. Even const readers
// may change both containers through this.
void TVLEStorageValues::Compact() const {
    if (FIndex.size() == FEntries.size()) return;
    std::erase_if(FEntries, [](const TEntry& AEntry) { return AEntry.Removed; });
    FIndex.clear();
    for (size_t I = 0; I < FEntries.size(); ++I)
        FIndex.emplace(UpperCase(FEntries[I].Name), I);
}

int32_t TVLEStorageValues::GetCount() const {
    return static_cast<int32_t>(FIndex.size());
}

const TVLEStorageValues::TEntry& TVLEStorageValues::EntryAt(int32_t Index) const {
    // The range is that of the live entries, and the later cast relies on negative indexes being
    // refused here.
    if (Index < 0 || Index >= GetCount()) throw EArgumentOutOfRangeException();
    Compact();
    return FEntries[static_cast<size_t>(Index)];
}

std::string TVLEStorageValues::GetName(int32_t Index) const {
    return EntryAt(Index).Name;
}

std::string TVLEStorageValues::GetValue(int32_t Index) const {
    return EntryAt(Index).Value;
}

std::string TVLEStorageValues::GetValueByName(const std::string& AName) const {
    // Needs no Compact, since FIndex never leads to a marked entry.
    const auto Found = FIndex.find(UpperCase(AName));
    return Found != FIndex.end() ? FEntries[Found->second].Value : std::string();
}

bool TVLEStorageValues::operator==(const TVLEStorageValues& AOther) const {
    // Without this, a list that had a name removed would differ from one that never held it.
    Compact();
    AOther.Compact();
    return FEntries == AOther.FEntries;
}

// Items

TVLEStorageItem::TVLEStorageItem(std::string AName)
    : FItems(TVLEStorageItemsList::Create()), FName(std::move(AName)) {}

// One static object per kind, so the returned pointer stays valid and can be kept. The lambdas
// stand inside a member function because the constructor is protected.
TVLEStorageItemClassRef TVLEStorageItem::ClassRef() {
    static const TVLEStorageItemClass Class{
        "UNKNOWN",
        [](const std::string& AName, TVLEBasicProxi*) {
            return IPtr<IVLEStorageItem>(new TVLEStorageItem(AName));
        },
        [](const std::string& AName) { return IPtr<IVLEStorageItem>(new TVLEStorageItem(AName)); }};
    return &Class;
}

std::string TVLEStorageItem::GetTypeName() {
    return ClassRef()->KindName;
}

void TVLEStorageItem::Restore(TComponent*, TComponent*, int32_t) {}

bool TVLEStorageItem::IsEqual(const IPtr<IVLEStorageItem>& Other) {
    if (!Other) return false;
    TVLEStorageItem* That = Other->Instance();
    // GetTypeName is virtual, so this compares the actual kinds of the two nodes. The child counts
    // are compared before the recursion, which keeps both GetItem calls in range.
    if (GetTypeName() != That->GetTypeName() || FName != That->FName) return false;
    if (!(FValues == That->FValues)) return false;
    const int32_t Count = FItems->GetCount();
    if (Count != That->FItems->GetCount()) return false;
    for (int32_t I = 0; I < Count; ++I)
        if (!FItems->GetItem(I)->IsEqual(That->FItems->GetItem(I))) return false;
    return true;
}

// Gives a kind its constructor, its own class reference and the override that reports its name. A
// kind without that override would report "UNKNOWN".
#define VLE_STORAGE_KIND_BODY(Class, Kind)                                                     \
    Class::Class(std::string AName) : TVLEStorageItem(std::move(AName)) {}                     \
    TVLEStorageItemClassRef Class::ClassRef() {                                                \
        static const TVLEStorageItemClass Result{                                              \
            Kind,                                                                              \
            [](const std::string& AName, TVLEBasicProxi*) {                                    \
                return IPtr<IVLEStorageItem>(new Class(AName));                                \
            },                                                                                 \
            [](const std::string& AName) { return IPtr<IVLEStorageItem>(new Class(AName)); }}; \
        return &Result;                                                                        \
    }                                                                                          \
    std::string Class::GetTypeName() {                                                         \
        return ClassRef()->KindName;                                                           \
    }

VLE_STORAGE_KIND_BODY(TVLEUnitStorageItem, "UNIT")
VLE_STORAGE_KIND_BODY(TVLERootStorageItem, "ROOT")
VLE_STORAGE_KIND_BODY(TVLEComponentStorageItem, "COMPONENT")
VLE_STORAGE_KIND_BODY(TVLEDispatcherStorageItem, "STATE")
VLE_STORAGE_KIND_BODY(TVLEProxiLabelStorageItem, "REMOTE_LINK")

#undef VLE_STORAGE_KIND_BODY

// Registry

namespace {
// Holds a type_index because a type_info cannot be copied into a vector.
struct TRegistryEntry {
    std::type_index ProxyClass;
    TVLEStorageItemClassRef ItemClass;
};

std::vector<TRegistryEntry>& Registry() {
    static std::vector<TRegistryEntry> Instance;
    return Instance;
}
}  // namespace

void RegisterStorageItem(const std::type_info& AProxyClass, TVLEStorageItemClassRef AItemClass) {
    Registry().push_back({std::type_index(AProxyClass), AItemClass});
}

// A linear scan in order of registration, so of two pairs with the same kind name the earlier one
// wins.
TVLEStorageItemClassRef GetStorageItemClass(const std::string& ATypeName) {
    for (const TRegistryEntry& Entry : Registry())
        if (ATypeName == Entry.ItemClass->KindName) return Entry.ItemClass;
    return TVLEStorageItem::ClassRef();
}

TVLEStorageItemClassRef GetStorageItemClassForProxy(const std::type_info& AProxyClass) {
    for (const TRegistryEntry& Entry : Registry())
        if (Entry.ProxyClass == std::type_index(AProxyClass)) return Entry.ItemClass;
    return TVLEStorageItem::ClassRef();
}

void ClearStorageItemRegistry() {
    Registry().clear();
}

// Stored numbers

namespace {
// Both bounds are allowed: as a size "1" passes, while "0" raises.
int32_t StorageInteger(const std::string& AText, int32_t AMin, int32_t AMax) {
    const int32_t Value = StrToInt(AText);
    if (Value < AMin || Value > AMax) throw EConvertError("'" + AText + "' is out of range");
    return Value;
}
}  // namespace

bool IsBoxStorageKind(const std::string& AKind) {
    return AKind == "COMPONENT" || AKind == "REMOTE_LINK" || AKind == "STATE";
}

int32_t VLEStoragePosition(const std::string& AText) {
    return StorageInteger(AText, -1000000, 1000000);
}
int32_t VLEStorageSize(const std::string& AText) {
    return StorageInteger(AText, 1, 100000);
}
