#pragma once

// Private to the framework library: the registry state and the helpers its units share.

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/framework/VLPins.h"
#include "platform/framework/VLPinsFaults.h"

// How a removal is reported: with every notice, as a module closing (no #5/#6/#11, #2 with
// True), or not at all (destructors).
enum class TVLRemoval { Notify, Closing, Quiet };

// A registry in the order of registration, with constant-time membership and removal: a
// removed entry leaves a gap that is closed before the next read by position.
template <class T>
class TVLRegistryList {
public:
    void push_back(T* AItem) {
        FIndex.emplace(AItem, FItems.size());
        FItems.push_back(AItem);
    }
    void erase(const T* AItem) {
        const auto It = FIndex.find(AItem);
        if (It == FIndex.end()) return;
        FItems[It->second] = nullptr;
        FIndex.erase(It);
    }
    bool contains(const T* AItem) const { return FIndex.count(AItem) != 0; }
    size_t size() const { return FIndex.size(); }
    // Puts registered items in their order of registration.
    void sort(std::vector<T*>& AItems) {
        items();
        std::sort(AItems.begin(), AItems.end(),
                  [&](const T* A, const T* B) { return FIndex.at(A) < FIndex.at(B); });
    }
    // The items in order.
    const std::vector<T*>& items() {
        if (FItems.size() == FIndex.size()) return FItems;
        FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end());
        for (size_t I = 0; I < FItems.size(); ++I)
            FIndex[FItems[I]] = I;
        return FItems;
    }

private:
    std::vector<T*> FItems;
    std::unordered_map<const T*, size_t> FIndex;
};

// The pins and lists a scan of a component found.
struct TVLScanned {
    std::vector<TVLBasicPin*> Pins;
    std::vector<TVLBasicPinList*> Lists;
};

struct TVLRegistry {
    std::recursive_mutex Mutex;
    int Depth = 0;               // nesting of framework calls on the lock-holding thread
    std::exception_ptr Pending;  // first notifier exception of the outermost call
    std::vector<TComponent*> Modules;
    std::unordered_set<TComponent*> Live;  // components whose pins are registered
    TVLRegistryList<TVLBasicPin> Pins;
    TVLRegistryList<TVLBasicPinList> Lists;
    // What the last scan of a component found: what a later scan may find gone.
    std::unordered_map<const TComponent*, TVLScanned> Scanned;
    std::vector<TVLBasicStateDispatcher*> Dispatchers;
    std::vector<TClass> Nested;
    std::vector<IVLPinNotifier*> Notifiers;
    // Lists whose count follows a property, by the object that holds the property.
    std::unordered_map<const TObject*, std::vector<TVLPinList*>> CountedLists;
    std::vector<std::unique_ptr<TVLFormatConverter, TFreeDeleter>> Converters;
    std::map<TGUID, std::string> StreamTypes;
    std::set<std::pair<TGUID, TGUID>> ConverterTypes;
    bool ConvertersEnabled = true;
    bool Faults[3] = {};
};

TVLRegistry& VLRegistry();

// Runs a framework call under the global lock. When the outermost call ends normally, the first
// exception a notifier raised during it is rethrown.
template <class F>
auto VLMutate(F&& AFn) {
    TVLRegistry& R = VLRegistry();
    std::lock_guard Lock(R.Mutex);
    struct TDepth {
        TVLRegistry& R;
        const bool Outer;
        const int Uncaught = std::uncaught_exceptions();
        explicit TDepth(TVLRegistry& ARegistry) : R(ARegistry), Outer(R.Depth++ == 0) {}
        ~TDepth() {
            --R.Depth;
            if (Outer && std::uncaught_exceptions() > Uncaught) R.Pending = nullptr;
        }
        void Finish() {
            if (Outer && R.Pending) std::rethrow_exception(std::exchange(R.Pending, nullptr));
        }
    } Depth(R);
    if constexpr (std::is_void_v<decltype(AFn())>) {
        AFn();
        Depth.Finish();
    } else {
        auto Result = AFn();
        Depth.Finish();
        return Result;
    }
}

// Delivers one notice to every notifier (call inside VLMutate).
template <class F>
void VLBroadcast(F&& AFn) {
    TVLRegistry& R = VLRegistry();
    const std::vector<IVLPinNotifier*> Snapshot = R.Notifiers;
    for (IVLPinNotifier* Notifier : Snapshot) {
        if (std::find(R.Notifiers.begin(), R.Notifiers.end(), Notifier) == R.Notifiers.end()) continue;
        try {
            AFn(Notifier);
        } catch (...) {
            if (!R.Pending) R.Pending = std::current_exception();
        }
    }
}

// Walks over a snapshot of a registry skip what has left it meanwhile (a freed converter's pins,
// objects a notifier freed).
template <class T>
bool VLStillIn(const std::vector<T*>& ARegistry, const T* AItem) {
    return std::find(ARegistry.begin(), ARegistry.end(), AItem) != ARegistry.end();
}
template <class T>
bool VLStillIn(const TVLRegistryList<T>& ARegistry, const T* AItem) {
    return ARegistry.contains(AItem);
}

// The item at AIndex, or nullptr outside the list: framework queries answer nothing for a bad index.
template <class T>
T* VLItemAt(const std::vector<T*>& AList, int AIndex) {
    return AIndex >= 0 && static_cast<size_t>(AIndex) < AList.size() ? AList[static_cast<size_t>(AIndex)]
                                                                     : nullptr;
}

// Raises the armed fault of that kind, disarming it.
void VLCheckFault(TVLFault AFault);

// Access to the private state of pins, lists and dispatchers for the framework's units.
struct TVLPinsAccess {
    // Connections.
    static TVLFormatConverter* ConverterOf(const TVLBasicPin* APin);
    static TVLBasicPin* FarEnd(const TVLBasicPin* ANear);
    static bool IsConnectedToPin(const TVLBasicPin* APin, const TVLBasicPin* AOther);
    static bool CanConnectToPin(const TVLBasicPin* APin, const TVLBasicPin* AOther, bool AUseConverters);
    // Breaks every connection of APin: with notices (#5 each, removals, #6 each, #15 per
    // dispatcher), or without them (a freed converter's pins still get #2 when closing).
    static void DisconnectAll(TVLBasicPin* APin, TVLRemoval AHow);
    // Reports the connections of a pin that has just registered whose other ends are registered
    // too (registering their converters' pins), and its dispatcher connection.
    static void ReportConnections(TVLBasicPin* APin);
    // Takes APin off its dispatcher, without notices.
    static void DropDispatcher(TVLBasicPin* APin);

    // Registration.
    static void RegisterPin(TVLBasicPin* APin);
    static void UnregisterPin(TVLBasicPin* APin, TVLRemoval AHow);
    static void RegisterList(TVLBasicPinList* AList);
    static void UnregisterList(TVLBasicPinList* AList);
    static void SetPinList(TVLBasicPin* APin, TVLBasicPinList* AList) { APin->FPinList = AList; }
    static void AttachPin(TVLBasicPin* APin, TComponent* AOwner, const std::string& APath,
                          const std::string& AName);
    static void AttachList(TVLBasicPinList* AList, TComponent* AOwner, const std::string& AName);
    static void BindCount(TVLPinList* AList, TObject* AHolder, const std::string& AProperty);
    static void RemovePinsOf(const std::unordered_set<TComponent*>& AComponents, TVLRemoval AHow);

    // Pin lists: the index among the pins it shows (registered ones while it is registered).
    static int VisibleIndex(const TVLBasicPinList* AList, const TVLBasicPin* APin);
    static void SyncCount(TVLPinList* AList) { AList->SyncCount(); }
    static bool IsCountHolder(const TVLPinList* AList, const TObject* AHolder) {
        return AList->FCountHolder == AHolder;
    }
    static const TObject* CountHolder(const TVLPinList* AList) { return AList->FCountHolder; }

    static bool IsRegistered(const TVLBasicPin* APin) { return APin->FRegistered; }
    static bool IsRegistered(const TVLBasicPinList* AList) { return AList->FRegistered; }
    static bool IsPublished(const TVLBasicPin* APin) { return APin->FPublished; }
    static bool IsPublished(const TVLBasicPinList* AList) { return AList->FPublished; }
    static void SetPublished(TVLBasicPin* APin, bool AValue) { APin->FPublished = AValue; }
    static void SetPublished(TVLBasicPinList* AList, bool AValue) { AList->FPublished = AValue; }
    static std::vector<TVLBasicPin*>& DispatcherPins(TVLBasicStateDispatcher* ADispatcher) {
        return ADispatcher->FPins;
    }
    static std::vector<std::unique_ptr<TVLBasicPin, TFreeDeleter>>& PinsOf(TVLBasicPinList* AList) {
        return AList->FPins;
    }
};

// Finds the pins and lists of a component through its published properties, names them, binds
// list counts, and, when the component is live, registers what is new, renames what moved and
// removes what is gone (discovery in VLPinsScan.cpp).
void VLScanComponent(TComponent* AComponent);
// Takes AList out of its count holder's entry of the counted lists.
void VLForgetCount(TVLPinList* AList);
// The component that holds AObject through persistent owners (collections, sub-objects).
TComponent* VLOwningComponent(TPersistent* AObject);
