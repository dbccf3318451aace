#include "graph/VLEditorGraphPropertyPaths.h"

#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "platform/rtl/RQPersistentCollection.h"

namespace {

// Deep enough for any sensible nesting, and a bound on the stack for cyclic object graphs.
constexpr int MaxDepth = 32;

// One instance serves a whole search and is passed by reference, so an object met on one branch is
// not searched again on another.
struct TSearch {
    TPersistent* Target;
    std::unordered_set<const TObject*> Visited;
};

// AFn returns true to stop the loop. A value of neither collection kind has no items, so AFn is
// not called for it.
template <class F>
void ForEachItem(TObject* AValue, const F& AFn) {
    if (auto* Collection = dynamic_cast<TCollection*>(AValue)) {
        for (int I = 0; I < Collection->GetCount(); ++I)
            if (AFn(I, Collection->GetItem(I))) return;
    } else if (auto* RQ = dynamic_cast<TRQPersistentCollection*>(AValue)) {
        for (int I = 0; I < RQ->GetCount(); ++I)
            if (AFn(I, RQ->GetItem(I))) return;
    }
}

bool Find(TSearch& ASearch, TPersistent* AInstance, std::string& APath, int ADepth) {
    // Depth is tested before the insert, so an object refused for depth is not marked as visited
    // and can still be reached by a shorter way.
    if (ADepth > MaxDepth || !ASearch.Visited.insert(AInstance).second) return false;
    // A failing read ends this level's search; the caller goes on with its next candidate.
    try {
        for (const TPropInfo* Prop : GetPropList(AInstance->ClassInfo())) {
            if (Prop->GetKind() != tkClass) continue;
            TObject* Value = Prop->GetObject(AInstance);
            if (Value == nullptr) continue;
            // Compared before its items are looked at, so a property holding the target itself
            // wins over anything inside that value.
            if (Value == ASearch.Target) {
                APath = Prop->GetName();
                return true;
            }
            bool Found = false;
            // The path grows from the inside out: a target at item 0 of Cells, inside item 2 of
            // Columns, comes back as "Cells[0]" in SubPath and leaves here as
            // "Columns[2].Cells[0]".
            ForEachItem(Value, [&](int AIndex, TPersistent* AItem) {
                const std::string Item = Prop->GetName() + "[" + std::to_string(AIndex) + "]";
                std::string SubPath;
                if (AItem == ASearch.Target)
                    APath = Item;
                else if (AItem && Find(ASearch, AItem, SubPath, ADepth + 1))
                    APath = Item + "." + SubPath;
                else
                    return false;
                // The lambda's return value ends only the item loop; Found carries the success out
                // to the property loop.
                Found = true;
                return true;
            });
            if (Found) return true;
        }
    } catch (...) {
    }
    return false;
}

// The path of every object the search would find from one instance, in one walk of the same
// order: the first path to an object is the one the search returns.
using TPaths = std::unordered_map<const TObject*, std::string>;

void WalkAll(TPaths& APaths, std::unordered_set<const TObject*>& AVisited, TPersistent* AInstance,
             const std::string& APrefix, int ADepth) {
    if (ADepth > MaxDepth || !AVisited.insert(AInstance).second) return;
    try {
        for (const TPropInfo* Prop : GetPropList(AInstance->ClassInfo())) {
            if (Prop->GetKind() != tkClass) continue;
            TObject* Value = Prop->GetObject(AInstance);
            if (Value == nullptr) continue;
            APaths.emplace(Value, APrefix + Prop->GetName());
            ForEachItem(Value, [&](int AIndex, TPersistent* AItem) {
                if (AItem == nullptr) return false;
                const std::string Item = APrefix + Prop->GetName() + "[" + std::to_string(AIndex) + "]";
                APaths.emplace(AItem, Item);
                WalkAll(APaths, AVisited, AItem, Item + ".", ADepth + 1);
                return false;
            });
        }
    } catch (...) {
    }
}

// The paths of the innermost burst of look-ups on this thread, per instance asked about.
thread_local std::unordered_map<const TPersistent*, TPaths>* GBurst = nullptr;

// Strict decimal as StrToInt reads it (a sign, then digits), blanks around it ignored; ADefault
// for any other text, overflow included.
int ReadIndex(std::string_view AText, int ADefault) {
    while (!AText.empty() && AText.front() == ' ')
        AText.remove_prefix(1);
    while (!AText.empty() && AText.back() == ' ')
        AText.remove_suffix(1);
    // from_chars reads a minus sign but no plus, so the plus is taken off by hand.
    if (!AText.empty() && AText.front() == '+') AText.remove_prefix(1);
    int Value = 0;
    const auto [End, Error] = std::from_chars(AText.data(), AText.data() + AText.size(), Value);
    // The end check refuses trailing text: "3" gives 3, while "3x" stops after one character and
    // gives ADefault.
    if (AText.empty() || Error != std::errc() || End != AText.data() + AText.size()) return ADefault;
    return Value;
}

// The index after the first "[" up to the next "]" or the end, -1 when it is no number.
int BracketIndex(std::string_view ASegment) {
    // Callers make sure there is a "[". From "Columns[ 2 ]" the text " 2 " is cut out and read as
    // 2.
    const size_t Open = ASegment.find('[');
    std::string_view Text = ASegment.substr(Open + 1);
    if (const size_t Close = Text.find(']'); Close != std::string_view::npos) Text = Text.substr(0, Close);
    return ReadIndex(Text, -1);
}

bool IsCollection(const TObject* AValue) {
    return dynamic_cast<const TCollection*>(AValue) || dynamic_cast<const TRQPersistentCollection*>(AValue);
}

// Item AIndex of a collection of either kind; raises for anything else or a bad index.
TObject* ItemOf(TObject* AValue, int AIndex) {
    if (auto* Collection = dynamic_cast<TCollection*>(AValue)) return Collection->GetItem(AIndex);
    if (auto* RQ = dynamic_cast<TRQPersistentCollection*>(AValue)) return RQ->GetItem(AIndex);
    throw EListError("Object is not a collection");
}

TObject* LastSegment(TObject* AInstance, const std::string& APath) {
    const bool Bracket = APath.find('[') != std::string::npos;
    // On a collection the text before a bracket is not looked at, since the instance itself
    // supplies the items.
    if (IsCollection(AInstance)) {
        if (Bracket) return ItemOf(AInstance, BracketIndex(APath));
        if (!APath.empty() && APath.front() == '_')
            return ItemOf(AInstance, ReadIndex(std::string_view(APath).substr(1), 0));
        return AInstance;
    }
    // Elsewhere the name before the bracket is a property to read: "Items[1]" reads Items and then
    // takes its item 1. A nil or non-collection value raises in ItemOf.
    if (Bracket)
        return ItemOf(GetObjectProp(AInstance, APath.substr(0, APath.find('['))), BracketIndex(APath));
    return GetObjectProp(AInstance, APath);
}

}  // namespace

TVLEPropertyNameBurst::TVLEPropertyNameBurst() {
    if (GBurst != nullptr) return;
    GBurst = new std::unordered_map<const TPersistent*, TPaths>();
    FOwnsPaths = true;
}

TVLEPropertyNameBurst::~TVLEPropertyNameBurst() {
    if (!FOwnsPaths) return;
    delete GBurst;
    GBurst = nullptr;
}

bool VLEGetPropertyName(TPersistent* AInstance, TPersistent* AObject, std::string& APath) {
    APath.clear();
    if (AInstance == nullptr || AObject == nullptr) return false;
    if (GBurst != nullptr) {
        auto [It, New] = GBurst->try_emplace(AInstance);
        if (New) {
            std::unordered_set<const TObject*> Visited;
            WalkAll(It->second, Visited, AInstance, {}, 0);
        }
        const auto Found = It->second.find(AObject);
        if (Found == It->second.end()) return false;
        APath = Found->second;
        return true;
    }
    TSearch Search{AObject, {}};
    std::string Path;
    if (!Find(Search, AInstance, Path, 0)) return false;
    APath = std::move(Path);
    return true;
}

TObject* VLEGetObjectProp(TObject* AInstance, const std::string& APath) {
    if (AInstance == nullptr) return nullptr;
    const size_t Dot = APath.find('.');
    if (Dot == std::string::npos) {
        try {
            return LastSegment(AInstance, APath);
        } catch (...) {
            return AInstance;
        }
    }
    std::string Head = APath.substr(0, Dot);
    // Stays -1 when the segment has no bracket; the property's value is then stepped into
    // directly.
    int Index = -1;
    if (const size_t Open = Head.find('['); Open != std::string::npos) {
        Index = BracketIndex(Head);
        // Cut only after BracketIndex has read the bracket out of Head.
        Head.resize(Open);
    }
    TObject* Value = GetObjectProp(AInstance, Head);
    if (Value == nullptr) return nullptr;
    if (Index >= 0) Value = ItemOf(Value, Index);
    // "Items[1].Sub.Obj" reads Items, takes item 1 and goes on from there with "Sub.Obj". This
    // call is outside the try block, so faults before the last dot reach the caller.
    return VLEGetObjectProp(Value, APath.substr(Dot + 1));
}
