/*
 * Finds the pins and pin lists reachable through a component's class-typed properties and brings
 * the registry in line with them. Walk collects the finds and builds their names from the property
 * path. VLScanComponent attaches them, compares them with the record of the previous scan and, for
 * a live component, unregisters what has vanished, registers what is new and announces renames, in
 * that order. TVLCollection starts a scan when an item is added or updated, and takes out a
 * removed item's pins directly. Scans rely on the caller being inside VLMutate.
 */
#include <algorithm>

#include "platform/framework/VLPinsInternal.h"

namespace {

// Deep enough for any sensible nesting; guards against cyclic object graphs.
constexpr int MaxDepth = 32;

// One find of a walk. It holds bare pointers, so it is good only while the objects found stay
// alive.
struct TFound {
    TVLObject* Object;
    std::string Path;  // pins: full-name prefix; lists: the list name
    std::string Name;
    // The object whose property led to the find, which may be a nested object or collection item;
    // BindCount takes it as the count holder.
    TObject* Holder;
    const TPropInfo* Prop;
};

void Walk(TObject* AObject, const std::string& APrefix, std::vector<TFound>& AOut,
          std::unordered_set<const TObject*>& AVisited, int ADepth) {
    // An object is entered once, which ends cycles and means that its pins are named after the
    // first path that reaches it.
    if (ADepth > MaxDepth || !AVisited.insert(AObject).second) return;
    // Prefixes end in a dot, which pins drop and lists keep for joining. With prefix "Items[0]." a
    // pin In gets path "Items[0]" and name "In", while a list Pins gets "Items[0].Pins".
    const std::string PinPath = APrefix.empty() ? std::string() : APrefix.substr(0, APrefix.size() - 1);
    for (const TPropInfo* Prop : GetPropList(AObject->ClassInfo())) {
        if (Prop->GetKind() != tkClass) continue;
        TObject* Value = Prop->GetObject(AObject);
        if (Value == nullptr) continue;
        const std::string& Name = Prop->GetName();
        // Pins and lists are tested before TPersistent, from which they descend; otherwise they
        // would be walked into instead of collected.
        if (auto* Pin = dynamic_cast<TVLBasicPin*>(Value)) {
            AOut.push_back({Pin, PinPath, Name, AObject, Prop});
        } else if (auto* List = dynamic_cast<TVLBasicPinList*>(Value)) {
            AOut.push_back({List, APrefix + Name, {}, AObject, Prop});
        } else if (dynamic_cast<TComponent*>(Value) || dynamic_cast<TVLBasicStateDispatcher*>(Value)) {
            continue;  // components carry their own pins; dispatchers stand alone
        } else if (auto* Collection = dynamic_cast<TCollection*>(Value)) {
            for (int I = 0; I < Collection->GetCount(); ++I)
                Walk(Collection->GetItem(I), APrefix + Name + "[" + std::to_string(I) + "].", AOut, AVisited,
                     ADepth + 1);
        } else if (dynamic_cast<TPersistent*>(Value)) {
            Walk(Value, APrefix + Name + ".", AOut, AVisited, ADepth + 1);
        }
    }
}

std::vector<TFound> FindIn(TObject* AObject, const std::string& APrefix = {}) {
    std::vector<TFound> Result;
    std::unordered_set<const TObject*> Visited;
    Walk(AObject, APrefix, Result, Visited, 0);
    return Result;
}

// Pins leave first, while the list is still registered, so that each can report its index.
void RemoveList(TVLBasicPinList* AList) {
    for (auto& Pin : TVLPinsAccess::PinsOf(AList))
        TVLPinsAccess::UnregisterPin(Pin.get(), TVLRemoval::Notify);
    TVLPinsAccess::UnregisterList(AList);
}

}  // namespace

void VLScanComponent(TComponent* AComponent) {
    TVLRegistry& R = VLRegistry();
    // Read once, before any notice; it decides whether this scan may register anything.
    const bool Live = R.Live.count(AComponent) != 0;
    const std::vector<TFound> Found = FindIn(AComponent);
    std::unordered_set<const TVLObject*> Seen;
    std::vector<TVLBasicPin*> RenamedPins;
    std::vector<TVLBasicPinList*> RenamedLists;

    for (const TFound& F : Found) {
        if (auto* Pin = dynamic_cast<TVLBasicPin*>(F.Object)) {
            // A pin that belongs to another component or to a list is skipped. It also stays out
            // of Seen, so the later passes ignore it.
            if ((Pin->GetPinOwner() && Pin->GetPinOwner() != AComponent) || Pin->GetPinList()) continue;
            // Compared before AttachPin overwrites the name; the notice itself waits until the
            // registry is up to date.
            if (TVLPinsAccess::IsRegistered(Pin) &&
                Pin->GetFullName() != (F.Path.empty() ? F.Name : F.Path + "." + F.Name))
                RenamedPins.push_back(Pin);
            TVLPinsAccess::AttachPin(Pin, AComponent, F.Path, F.Name);
            TVLPinsAccess::SetPublished(Pin, true);
        } else {
            auto* List = static_cast<TVLBasicPinList*>(F.Object);
            if (List->GetOwnerComponent() && List->GetOwnerComponent() != AComponent) continue;
            if (TVLPinsAccess::IsRegistered(List) && List->GetListName() != F.Path)
                RenamedLists.push_back(List);
            TVLPinsAccess::AttachList(List, AComponent, F.Path);
            TVLPinsAccess::SetPublished(List, true);
            auto* Counted = dynamic_cast<TVLPinList*>(List);
            // Only a TVLPinList whose property carries the resize attribute is tied to a count
            // property of its holder; it is then synchronized at once.
            if (const auto* Resize = GetAttribute<TVLResizePropertyAttribute>(F.Prop); Counted && Resize) {
                TVLPinsAccess::BindCount(Counted, F.Holder, Resize->GetPropertyName());
                TVLPinsAccess::SyncCount(Counted);
            }
        }
        Seen.insert(F.Object);
    }
    // Only what an earlier scan of the component found can be published as its own.
    TVLScanned Earlier = std::exchange(R.Scanned[AComponent], {});
    TVLScanned& Now = R.Scanned[AComponent];
    for (const TFound& F : Found) {
        if (!Seen.count(F.Object)) continue;
        if (auto* Pin = dynamic_cast<TVLBasicPin*>(F.Object))
            Now.Pins.push_back(Pin);
        else
            Now.Lists.push_back(static_cast<TVLBasicPinList*>(F.Object));
    }
    // For a component that is not live the finds are now attached and recorded, but nothing is
    // registered or announced. MakeLive scans again once the component is live.
    if (!Live) return;

    // What the properties no longer reach leaves the registries, in the order of registration.
    // Earlier finds are only compared until found registered: they may be gone.
    std::vector<TVLBasicPin*> GonePins;
    for (TVLBasicPin* Pin : Earlier.Pins)
        if (!Seen.count(Pin) && R.Pins.contains(Pin)) GonePins.push_back(Pin);
    std::vector<TVLBasicPinList*> GoneLists;
    for (TVLBasicPinList* List : Earlier.Lists)
        if (!Seen.count(List) && R.Lists.contains(List)) GoneLists.push_back(List);
    R.Pins.sort(GonePins);
    R.Lists.sort(GoneLists);
    // Unregistering runs notifiers, so each pin is checked again for being registered, before
    // anything else is read from it, and then for still being a published pin of this component.
    for (TVLBasicPin* Pin : GonePins)
        if (VLStillIn(R.Pins, Pin) && Pin->GetPinOwner() == AComponent && !Pin->GetPinList() &&
            TVLPinsAccess::IsPublished(Pin))
            TVLPinsAccess::UnregisterPin(Pin, TVLRemoval::Notify);
    for (TVLBasicPinList* List : GoneLists)
        if (VLStillIn(R.Lists, List) && List->GetOwnerComponent() == AComponent &&
            TVLPinsAccess::IsPublished(List))
            RemoveList(List);

    // Comes after the removals, so a replaced pin sends RemovePin before its successor sends
    // AddPin. Pins that were already registered pass through without a notice.
    for (const TFound& F : Found) {
        if (!Seen.count(F.Object)) continue;
        if (auto* Pin = dynamic_cast<TVLBasicPin*>(F.Object))
            TVLPinsAccess::RegisterPin(Pin);
        else
            TVLPinsAccess::RegisterList(static_cast<TVLBasicPinList*>(F.Object));
    }
    for (TVLBasicPin* Pin : RenamedPins)
        VLBroadcast([&](IVLPinNotifier* N) { N->ChangePin(Pin); });
    for (TVLBasicPinList* List : RenamedLists) {
        VLBroadcast([&](IVLPinNotifier* N) { N->ChangePinList(List); });
        for (auto& Pin : TVLPinsAccess::PinsOf(List))
            if (TVLPinsAccess::IsRegistered(Pin.get()))
                VLBroadcast([&](IVLPinNotifier* N) { N->ChangePin(Pin.get()); });
    }
}

// Walks the properties afresh instead of reading the registry, so it also works for components
// that are not live. Lists are expanded in place, and null gives an empty result.
std::vector<TVLBasicPin*> VLGetComponentPins(TComponent* AComponent) {
    return VLMutate([&] {
        std::vector<TVLBasicPin*> Result;
        if (AComponent == nullptr) return Result;
        for (const TFound& F : FindIn(AComponent)) {
            if (auto* Pin = dynamic_cast<TVLBasicPin*>(F.Object))
                Result.push_back(Pin);
            else
                for (int I = 0, N = static_cast<TVLBasicPinList*>(F.Object)->GetPinCount(); I < N; ++I)
                    Result.push_back(static_cast<TVLBasicPinList*>(F.Object)->GetPinAt(I));
        }
        return Result;
    });
}

// Climbs the owners to the nearest component, the object itself included. It gives up with null
// after MaxDepth + 1 = 33 objects, so a ring of owners cannot hang it.
TComponent* VLOwningComponent(TPersistent* AObject) {
    for (int Depth = 0; AObject && Depth <= MaxDepth; ++Depth) {
        if (auto* Component = dynamic_cast<TComponent*>(AObject)) return Component;
        AObject = AObject->GetOwner();
    }
    return nullptr;
}

namespace {

bool IsLive(TComponent* AComponent) {
    return AComponent && VLRegistry().Live.count(AComponent);
}

}  // namespace

void TVLCollection::Notify(TCollectionItem* AItem, TCollectionNotification AAction) {
    VLMutate([&] {
        TComponent* Owner = VLOwningComponent(this);
        if (!IsLive(Owner)) return;
        if (AAction == cnAdded) {
            // Scans before the notice, so the new item's pins are registered when
            // CollectionItemAdded arrives.
            VLScanComponent(Owner);
            VLBroadcast([&](IVLPinNotifier* N) { N->CollectionItemAdded(this, AItem); });
            return;
        }
        // Every action other than cnAdded counts as removal. Searching from the item itself finds
        // its pins whether or not the collection still lists it; the shorter names this gives are
        // not used.
        for (const TFound& F : FindIn(AItem)) {
            if (auto* Pin = dynamic_cast<TVLBasicPin*>(F.Object))
                TVLPinsAccess::UnregisterPin(Pin, TVLRemoval::Notify);
            else
                RemoveList(static_cast<TVLBasicPinList*>(F.Object));
        }
        VLBroadcast([&](IVLPinNotifier* N) { N->CollectionItemRemoved(this, AItem); });
    });
}

// Only announces the swap; names that contain an item index are renewed by the scan in Update.
void TVLCollection::ItemsExchanged(TCollectionItem* AItem1, TCollectionItem* AItem2) {
    VLMutate([&] {
        if (IsLive(VLOwningComponent(this)))
            VLBroadcast([&](IVLPinNotifier* N) { N->CollectionOrderChanged(this, AItem1, AItem2); });
    });
}

void TVLCollection::ItemMoved(TCollectionItem* AItem, int AFromIndex, int AToIndex) {
    VLMutate([&] {
        if (IsLive(VLOwningComponent(this)))
            VLBroadcast(
                [&](IVLPinNotifier* N) { N->CollectionItemMoved(this, AItem, AFromIndex, AToIndex); });
    });
}

void TVLCollection::Update(TCollectionItem*) {
    VLMutate([&] {
        // Runs for owners that are not live too, which keeps their pins attached and named.
        if (TComponent* Owner = VLOwningComponent(this)) VLScanComponent(Owner);
        // Follows the scan because that is what binds lists to their holders; here the holder is
        // the object that owns the collection.
        VLUpdatePinListCounts(GetOwner());
    });
}
