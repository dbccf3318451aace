/*
 * Keeps the process-wide registry of pins, pin lists and open modules, and tells the notifiers
 * when it changes. Opening a root component makes its whole tree live and scans each component;
 * the scan and the add calls register pins and lists through TVLPinsAccess, which sends the
 * notices. Closing or destroying a component reverses this, with pins leaving before their lists.
 * Entry points such as VLOpenModule and VLAddPin work inside VLMutate, while the TVLPinsAccess
 * methods and the local helpers count on being called from within it. Notices run foreign code in
 * the middle of a change, so loops over registry contents walk a copy and check each entry again
 * before touching it.
 */
#include <algorithm>

#include "platform/framework/VLPinsInternal.h"

namespace {

// Removes the first match and keeps the order of the rest; an item that is absent changes nothing.
template <class T>
void EraseOne(std::vector<T*>& AList, const T* AItem) {
    auto It = std::find(AList.begin(), AList.end(), AItem);
    if (It != AList.end()) AList.erase(It);
}

// Membership is decided by the topmost owner alone. A null component yields a null owner, which is
// never found because VLOpenModule refuses null roots.
bool IsInOpenModule(TComponent* AComponent) {
    const auto& Modules = VLRegistry().Modules;
    return std::find(Modules.begin(), Modules.end(), VLGetMainOwnerComponent(AComponent)) != Modules.end();
}

// Lists a parent before its children. Callers finish collecting before they change anything, so
// notices sent later cannot disturb the walk.
void CollectTree(TComponent* AComponent, std::vector<TComponent*>& AOut) {
    AOut.push_back(AComponent);
    for (int I = 0; I < AComponent->GetComponentCount(); ++I)
        CollectTree(AComponent->GetComponent(I), AOut);
}

void MakeLive(TComponent* AComponent) {
    std::vector<TComponent*> Tree;
    CollectTree(AComponent, Tree);
    for (TComponent* Component : Tree) {
        // Must come before the scan: VLScanComponent reads Live at its start and registers nothing
        // for a component that is not in it.
        VLRegistry().Live.insert(Component);
        VLScanComponent(Component);
    }
}

// Unregisters the pins and lists of the live components of AComponent's tree.
void RemoveTree(TComponent* AComponent, TVLRemoval AHow) {
    std::vector<TComponent*> Tree;
    CollectTree(AComponent, Tree);
    std::unordered_set<TComponent*> Doomed;
    for (TComponent* Component : Tree) {
        // Only live components can lose registrations here, but the scan record is dropped for the
        // whole tree, since components that are not live are scanned and recorded too.
        if (VLRegistry().Live.count(Component)) Doomed.insert(Component);
        VLRegistry().Scanned.erase(Component);
    }
    TVLPinsAccess::RemovePinsOf(Doomed, AHow);
    // Live is cleared last, so the components still count as live while RemovePinsOf sends its
    // notices.
    for (TComponent* Component : Doomed)
        VLRegistry().Live.erase(Component);
}

// Keeps the registries in step with the components of open modules.
class TComponentFollower final : public IComponentObserver {
public:
    void ComponentCreated(TComponent* AComponent) override {
        VLMutate([&] {
            // Outside an open module the scan still runs, but it only attaches and names the pins;
            // registration waits until the module is opened.
            if (IsInOpenModule(AComponent)) VLRegistry().Live.insert(AComponent);
            VLScanComponent(AComponent);
        });
    }
    void ComponentDestroying(TComponent* AComponent) override {
        VLMutate([&] {
            RemoveTree(AComponent, TVLRemoval::Notify);
            // Has an effect only when the dying component is itself an open root; for a child
            // there is nothing to erase.
            EraseOne(VLRegistry().Modules, AComponent);
        });
    }
    void ComponentRenamed(TComponent* AComponent) override {
        VLMutate([&] {
            // Walks a copy, as a ChangePin handler may add or free pins. VLStillIn stands first in
            // the condition so that a pin that has gone is never dereferenced.
            const std::vector<TVLBasicPin*> Pins = VLRegistry().Pins.items();
            for (TVLBasicPin* Pin : Pins)
                if (VLStillIn(VLRegistry().Pins, Pin) &&
                    (Pin->GetPinOwner() == AComponent || Pin->GetRootComponent() == AComponent))
                    VLBroadcast([&](IVLPinNotifier* N) { N->ChangePin(Pin); });
        });
    }
};

TComponentFollower GFollower;
// Installs the observer during static initialization; the comma operator drops the call's result
// and yields true. GFollower is defined above it and so is constructed first.
[[maybe_unused]] const bool GFollowing = (SetComponentObserver(&GFollower), true);

}  // namespace

// clang-format off
VL_CLASS(TVLObject, TPersistent) VL_END_CLASS
VL_CLASS(TVLBasicPin, TVLObject) VL_END_CLASS
VL_CLASS(TVLPin, TVLBasicPin) VL_END_CLASS
VL_CLASS(TVLSourcePin, TVLPin) VL_END_CLASS
VL_CLASS(TVLSinkPin, TVLPin) VL_END_CLASS
VL_CLASS(TVLMultiSinkPin, TVLPin) VL_END_CLASS
VL_CLASS(TVLStatePin, TVLPin) VL_END_CLASS
VL_CLASS(TVLBasicPinList, TVLObject) VL_END_CLASS
VL_CLASS(TVLPinList, TVLBasicPinList) VL_END_CLASS
VL_CLASS(TVLPinListOwner, TVLBasicPinList) VL_END_CLASS
VL_CLASS(TVLBasicStateDispatcher, TVLObject) VL_END_CLASS
VL_CLASS(TVLFormatConverter, TComponent) VL_END_CLASS
VL_CLASS(TVLCollection, TCollection)
VL_END_CLASS
// clang-format on

TVLRegistry& VLRegistry() {
    // Never destroyed: pins freed during exit still find it.
    static TVLRegistry* Instance = new TVLRegistry();
    return *Instance;
}

// A fault fires once: the flag is cleared before the throw, so after one VLFailNextCall the first
// check raises and the second returns normally.
void VLCheckFault(TVLFault AFault) {
    bool& Armed = VLRegistry().Faults[static_cast<int>(AFault)];
    if (!Armed) return;
    Armed = false;
    // Indexed by the numeric value of TVLFault, so the names must stay in the enum's order.
    static const char* const Names[] = {"ConnectToPin", "DisconnectAll", "Query"};
    throw EVLInjectedFault(std::string("Injected failure in ") + Names[static_cast<int>(AFault)]);
}

void VLFailNextCall(TVLFault AFault) {
    VLMutate([&] { VLRegistry().Faults[static_cast<int>(AFault)] = true; });
}

void VLClearFaults() {
    VLMutate([] {
        for (bool& Armed : VLRegistry().Faults)
            Armed = false;
    });
}

void TVLPinsAccess::RegisterPin(TVLBasicPin* APin) {
    // Makes repeated calls harmless; a scan calls this for every pin it keeps, not just for new
    // ones.
    if (APin->FRegistered) return;
    APin->FRegistered = true;
    // Counted before any notice goes out; RegisterList compares this number with its loop
    // position.
    if (APin->FPinList) ++APin->FPinList->FRegisteredPins;
    VLRegistry().Pins.push_back(APin);
    VLBroadcast([&](IVLPinNotifier* N) { N->AddPin(APin); });
    // Runs after AddPin, so notifiers have already heard of the pin when its connections are
    // reported.
    ReportConnections(APin);
}

// Disconnects first, then removes the pin, then tells. Quiet sends no removal notice, Closing
// sends only RemovePin with true, and Notify sends PinListPinRemoved, where it applies, followed
// by RemovePin with false.
void TVLPinsAccess::UnregisterPin(TVLBasicPin* APin, TVLRemoval AHow) {
    if (!APin->FRegistered) return;
    DisconnectAll(APin, AHow);
    TVLBasicPinList* List = APin->FPinList;
    // The place among the list's registered pins. It is -1 for a pin without a registered list,
    // which suppresses PinListPinRemoved below.
    const int Index = List && List->FRegistered ? VisibleIndex(List, APin) : -1;
    // The pin is out of the registry before the notices start, so a notifier that looks it up no
    // longer finds it.
    VLRegistry().Pins.erase(APin);
    APin->FRegistered = false;
    if (List) --List->FRegisteredPins;
    if (AHow == TVLRemoval::Quiet) return;
    if (AHow == TVLRemoval::Notify && Index >= 0)
        VLBroadcast([&](IVLPinNotifier* N) { N->PinListPinRemoved(List, APin, Index); });
    VLBroadcast([&](IVLPinNotifier* N) { N->RemovePin(APin, AHow == TVLRemoval::Closing); });
}

// Announces the list before its pins, so notifiers know the list when PinListPinAdded names it.
void TVLPinsAccess::RegisterList(TVLBasicPinList* AList) {
    if (AList->FRegistered) return;
    AList->FRegistered = true;
    VLRegistry().Lists.push_back(AList);
    VLBroadcast([&](IVLPinNotifier* N) { N->AddPinList(AList); });
    // The size is read again on each pass, so a pin appended by a notifier is reached as well.
    for (size_t I = 0; I < AList->FPins.size(); ++I) {
        TVLBasicPin* Pin = AList->FPins[I].get();
        RegisterPin(Pin);
        // Commonly all pins before it are registered: then its index is its place.
        const int Index = AList->FRegisteredPins == I + 1 ? static_cast<int>(I) : VisibleIndex(AList, Pin);
        VLBroadcast([&](IVLPinNotifier* N) { N->PinListPinAdded(AList, Pin, Index); });
    }
}

// Leaves the list's pins alone; callers take those out beforehand, while the list is still
// registered and their indexes can be reported.
void TVLPinsAccess::UnregisterList(TVLBasicPinList* AList) {
    if (!AList->FRegistered) return;
    VLRegistry().Lists.erase(AList);
    AList->FRegistered = false;
    VLBroadcast([&](IVLPinNotifier* N) { N->RemovePinList(AList); });
}

// Removes all matching pins before any list, because UnregisterPin reports a pin's index only
// while its list is registered.
void TVLPinsAccess::RemovePinsOf(const std::unordered_set<TComponent*>& AComponents, TVLRemoval AHow) {
    if (AComponents.empty()) return;
    const std::vector<TVLBasicPin*> Pins = VLRegistry().Pins.items();
    for (TVLBasicPin* Pin : Pins)
        if (VLStillIn(VLRegistry().Pins, Pin) && AComponents.count(Pin->FOwner)) UnregisterPin(Pin, AHow);
    const std::vector<TVLBasicPinList*> Lists = VLRegistry().Lists.items();
    for (TVLBasicPinList* List : Lists)
        if (VLStillIn(VLRegistry().Lists, List) && AComponents.count(List->FOwner)) UnregisterList(List);
}

// Counts only registered pins ahead of APin when the list is registered, otherwise all of them.
// With pins A, B, C and B unregistered, C is at 1 in a registered list and at 2 in an unregistered
// one. A pin that is not in the list gives -1.
int TVLPinsAccess::VisibleIndex(const TVLBasicPinList* AList, const TVLBasicPin* APin) {
    int Index = 0;
    for (const auto& Pin : AList->FPins) {
        if (Pin.get() == APin) return Index;
        if (!AList->FRegistered || Pin->FRegistered) ++Index;
    }
    return -1;
}

// Only stores the fields: no registration and no notice. A null owner with empty names detaches
// the pin.
void TVLPinsAccess::AttachPin(TVLBasicPin* APin, TComponent* AOwner, const std::string& APath,
                              const std::string& AName) {
    APin->FOwner = AOwner;
    APin->FPath = APath;
    APin->FName = AName;
}

void TVLPinsAccess::AttachList(TVLBasicPinList* AList, TComponent* AOwner, const std::string& AName) {
    AList->FOwner = AOwner;
    AList->FName = AName;
    // The pins take the list's owner as their own, which is what RemovePinsOf matches them by.
    for (auto& Pin : AList->FPins)
        Pin->FOwner = AOwner;
}

void VLForgetCount(TVLPinList* AList) {
    auto& Counted = VLRegistry().CountedLists;
    const auto It = Counted.find(TVLPinsAccess::CountHolder(AList));
    if (It == Counted.end()) return;
    auto& Lists = It->second;
    Lists.erase(std::remove(Lists.begin(), Lists.end(), AList), Lists.end());
    // Drops the holder's entry with its last list, so no empty entry stays behind under that
    // holder's address.
    if (Lists.empty()) Counted.erase(It);
}

void TVLPinsAccess::BindCount(TVLPinList* AList, TObject* AHolder, const std::string& AProperty) {
    auto& Counted = VLRegistry().CountedLists;
    // Has to run before FCountHolder is overwritten, since VLForgetCount finds the old entry
    // through the present holder.
    if (AList->FCountHolder != AHolder) VLForgetCount(AList);
    std::vector<TVLPinList*>& Lists = Counted[AHolder];
    // Every scan binds again, so a list that is already entered is not added twice.
    if (std::find(Lists.begin(), Lists.end(), AList) == Lists.end()) Lists.push_back(AList);
    AList->FCountHolder = AHolder;
    AList->FCountProperty = AProperty;
}

void VLGlobalLock() {
    VLRegistry().Mutex.lock();
}
void VLGlobalUnlock() {
    VLRegistry().Mutex.unlock();
}

void VLOpenModule(TComponent* ARoot) {
    VLMutate([&] {
        auto& Modules = VLRegistry().Modules;
        // Only a component without an owner can be a module; null, owned or already open roots are
        // ignored.
        if (ARoot == nullptr || ARoot->GetOwner() != nullptr) return;
        if (std::find(Modules.begin(), Modules.end(), ARoot) != Modules.end()) return;
        // Listed before the tree is made live, so a component that a notifier creates under this
        // root during the scans is already recognized as part of an open module.
        Modules.push_back(ARoot);
        MakeLive(ARoot);
    });
}

void VLCloseModule(TComponent* ARoot) {
    VLMutate([&] {
        if (!VLIsModuleOpen(ARoot)) return;
        // Closing makes each pin send RemovePin with true and leaves out the notices about its
        // place in a list.
        RemoveTree(ARoot, TVLRemoval::Closing);
        EraseOne(VLRegistry().Modules, ARoot);
    });
}

// VLCloseModule calls this from inside its own VLMutate, so VLMutate has to allow nesting.
bool VLIsModuleOpen(const TComponent* ARoot) {
    return VLMutate([&] {
        const auto& Modules = VLRegistry().Modules;
        return ARoot != nullptr && std::find(Modules.begin(), Modules.end(), ARoot) != Modules.end();
    });
}

namespace {

// A registry read: under the lock, and a query for failure injection.
template <class L>
int CountOf(L TVLRegistry::*AList) {
    // Works for plain vectors and TVLRegistryList alike, as both offer size(). The fault check
    // comes first, so an armed Query fault raises before anything is read.
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        return static_cast<int>((VLRegistry().*AList).size());
    });
}

template <class T>
T* ItemOf(std::vector<T*> TVLRegistry::*AList, int AIndex) {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        return VLItemAt(VLRegistry().*AList, AIndex);
    });
}
// Overload for TVLRegistryList, whose elements are reached through items().
template <class T>
T* ItemOf(TVLRegistryList<T> TVLRegistry::*AList, int AIndex) {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        return VLItemAt((VLRegistry().*AList).items(), AIndex);
    });
}

}  // namespace

// Each of these getters locks for itself. An index is just a position at that moment and can shift
// when pins are removed between two calls.
int VLGetPinCount() {
    return CountOf(&TVLRegistry::Pins);
}
TVLBasicPin* VLGetPin(int AIndex) {
    return ItemOf(&TVLRegistry::Pins, AIndex);
}
int VLGetPinListCount() {
    return CountOf(&TVLRegistry::Lists);
}
TVLBasicPinList* VLGetPinList(int AIndex) {
    return ItemOf(&TVLRegistry::Lists, AIndex);
}
int VLGetDispatcherCount() {
    return CountOf(&TVLRegistry::Dispatchers);
}
TVLBasicStateDispatcher* VLGetDispatcher(int AIndex) {
    return ItemOf(&TVLRegistry::Dispatchers, AIndex);
}

void VLRegisterNestedComponent(TClass AClass) {
    VLMutate([&] {
        auto& Nested = VLRegistry().Nested;
        // Null and repeated classes are ignored, so NestedComponentRegistered is sent once per
        // class.
        if (AClass == nullptr || std::find(Nested.begin(), Nested.end(), AClass) != Nested.end()) return;
        Nested.push_back(AClass);
        VLBroadcast([&](IVLPinNotifier* N) { N->NestedComponentRegistered(AClass); });
    });
}

int VLGetNestedComponentCount() {
    return VLMutate([] { return static_cast<int>(VLRegistry().Nested.size()); });
}

TClass VLGetNestedComponent(int AIndex) {
    return VLMutate([&] { return VLItemAt(VLRegistry().Nested, AIndex); });
}

bool VLGetIsNestedComponent(TClass AClass) {
    return VLMutate([&] {
        const auto& Nested = VLRegistry().Nested;
        return AClass != nullptr && std::find(Nested.begin(), Nested.end(), AClass) != Nested.end();
    });
}

// Returns the component itself when it has no owner, and null for null.
TComponent* VLGetMainOwnerComponent(TComponent* AComponent) {
    while (AComponent && AComponent->GetOwner())
        AComponent = AComponent->GetOwner();
    return AComponent;
}

void VLGetClassPropertiesOfType(TObject* AObject, TClass AClass, TStringList* AList, bool) {
    if (AObject == nullptr || AClass == nullptr || AList == nullptr) return;
    for (const TPropInfo* Prop : GetPropList(AObject->ClassInfo())) {
        if (Prop->GetKind() != tkClass) continue;
        TClass Declared = Prop->GetPropClass();
        // Tests the declared type of the property, not the object it holds: a property declared as
        // TPersistent is skipped even if its value is an AClass. Matches are appended without
        // clearing AList, and null values are left out.
        if (Declared == nullptr || !Declared->InheritsFrom(AClass)) continue;
        if (TObject* Value = Prop->GetObject(AObject)) AList->AddObject(Prop->GetName(), Value);
    }
}

void VLAddPinNotifier(IVLPinNotifier* ANotifier) {
    VLMutate([&] {
        auto& List = VLRegistry().Notifiers;
        // Null and duplicates are ignored. Only the pointer is kept, so a notifier has to be
        // removed before it is freed.
        if (ANotifier && std::find(List.begin(), List.end(), ANotifier) == List.end())
            List.push_back(ANotifier);
    });
}

void VLRemovePinNotifier(IVLPinNotifier* ANotifier) {
    VLMutate([&] { EraseOne(VLRegistry().Notifiers, ANotifier); });
}

void VLUpdatePinListCounts(TObject* AHolder) {
    VLMutate([&] {
        if (AHolder == nullptr) return;
        auto& Counted = VLRegistry().CountedLists;
        const auto Found = Counted.find(AHolder);
        if (Found == Counted.end()) return;
        // Copied because SyncCount can lead to notices that change the entry. The holder is also
        // looked up afresh on each pass, as the entry itself may have been erased.
        const std::vector<TVLPinList*> Lists = Found->second;
        for (TVLPinList* List : Lists)
            // A list freed by a notifier meanwhile has left the holder's entry.
            if (const auto It = Counted.find(AHolder); It != Counted.end() && VLStillIn(It->second, List) &&
                                                       TVLPinsAccess::IsCountHolder(List, AHolder))
                TVLPinsAccess::SyncCount(List);
    });
}

namespace {

// Splits at the last dot: "Items[0].In" gives path "Items[0]" and short name "In", while "In"
// gives an empty path.
void SplitName(const std::string& AName, std::string& APath, std::string& AShort) {
    const size_t Dot = AName.rfind('.');
    APath = Dot == std::string::npos ? std::string() : AName.substr(0, Dot);
    AShort = Dot == std::string::npos ? AName : AName.substr(Dot + 1);
}

bool IsLive(TComponent* AOwner) {
    return AOwner && VLRegistry().Live.count(AOwner);
}

}  // namespace

void VLAddPin(TComponent* AOwner, TVLBasicPin* APin, const std::string& AName) {
    VLMutate([&] {
        // Takes only a free pin: one that has an owner or sits in a list is left as it is.
        if (AOwner == nullptr || APin == nullptr || APin->GetPinOwner() || APin->GetPinList()) return;
        std::string Path, Short;
        SplitName(AName, Path, Short);
        TVLPinsAccess::AttachPin(APin, AOwner, Path, Short);
        if (IsLive(AOwner)) TVLPinsAccess::RegisterPin(APin);
    });
}

void VLRemovePin(TVLBasicPin* APin) {
    VLMutate([&] {
        // Pins in a list and published pins are refused; they come and go with their list or with
        // the scan.
        if (APin == nullptr || APin->GetPinList() || TVLPinsAccess::IsPublished(APin)) return;
        // UnregisterPin returns at once for an unregistered pin, so that case needs its own
        // DisconnectAll to drop the links.
        if (TVLPinsAccess::IsRegistered(APin))
            TVLPinsAccess::UnregisterPin(APin, TVLRemoval::Notify);
        else
            TVLPinsAccess::DisconnectAll(APin, TVLRemoval::Notify);
        TVLPinsAccess::AttachPin(APin, nullptr, {}, {});
    });
}

void VLRenamePin(TVLBasicPin* APin, const std::string& AName) {
    VLMutate([&] {
        if (APin == nullptr || TVLPinsAccess::IsPublished(APin)) return;
        std::string Path, Short;
        SplitName(AName, Path, Short);
        // A pin in a list keeps no path, so renaming it to "A.B" leaves just "B".
        if (APin->GetPinList()) Path.clear();
        TVLPinsAccess::AttachPin(APin, APin->GetPinOwner(), Path, Short);
        if (TVLPinsAccess::IsRegistered(APin)) VLBroadcast([&](IVLPinNotifier* N) { N->ChangePin(APin); });
    });
}

void VLAddPinList(TComponent* AOwner, TVLBasicPinList* AList, const std::string& AName) {
    VLMutate([&] {
        if (AOwner == nullptr || AList == nullptr || AList->GetOwnerComponent()) return;
        TVLPinsAccess::AttachList(AList, AOwner, AName);
        if (IsLive(AOwner)) TVLPinsAccess::RegisterList(AList);
    });
}

void VLRemovePinList(TVLBasicPinList* AList) {
    VLMutate([&] {
        if (AList == nullptr || TVLPinsAccess::IsPublished(AList)) return;
        // Pins go from the front while the list is still registered. Since unregistered pins are
        // not counted, pins A, B and C each report index 0.
        for (auto& Pin : TVLPinsAccess::PinsOf(AList)) {
            if (TVLPinsAccess::IsRegistered(Pin.get()))
                TVLPinsAccess::UnregisterPin(Pin.get(), TVLRemoval::Notify);
            else
                TVLPinsAccess::DisconnectAll(Pin.get(), TVLRemoval::Notify);
        }
        TVLPinsAccess::UnregisterList(AList);
        TVLPinsAccess::AttachList(AList, nullptr, {});
    });
}

void VLRenamePinList(TVLBasicPinList* AList, const std::string& AName) {
    VLMutate([&] {
        if (AList == nullptr || TVLPinsAccess::IsPublished(AList)) return;
        // Attaching to the same owner again changes only the name.
        TVLPinsAccess::AttachList(AList, AList->GetOwnerComponent(), AName);
        if (!TVLPinsAccess::IsRegistered(AList)) return;
        VLBroadcast([&](IVLPinNotifier* N) { N->ChangePinList(AList); });
        for (auto& Pin : TVLPinsAccess::PinsOf(AList))
            if (TVLPinsAccess::IsRegistered(Pin.get()))
                VLBroadcast([&](IVLPinNotifier* N) { N->ChangePin(Pin.get()); });
    });
}

// Only passes the news on to the notifiers; the registry itself is not changed.
void VLNotifyComponentOwnerChanged(TComponent* AComponent) {
    VLMutate([&] {
        if (AComponent) VLBroadcast([&](IVLPinNotifier* N) { N->ComponentOwnerChanged(AComponent); });
    });
}

void VLNotifyComponentIndexChanged(TComponent* AComponent, int AIndex) {
    VLMutate([&] {
        if (AComponent) VLBroadcast([&](IVLPinNotifier* N) { N->ComponentIndexChanged(AComponent, AIndex); });
    });
}
