/*
 * Keeps the pins of a list in step with a requested count, tracks the pins attached to a
 * dispatcher, and stores the stream types and converter pairs the framework knows. A list owns its
 * pins and creates or frees them in Resize, which the count property and the explicit count setter
 * both reach; a dispatcher only refers to pins owned elsewhere. The work runs inside VLMutate, so
 * it holds the global lock, and a notifier's exception surfaces only after the outermost call has
 * finished its changes.
 */
#include <algorithm>

#include "platform/framework/VLPinsInternal.h"

namespace {

template <class T>
void EraseOne(std::vector<T*>& AList, const T* AItem) {
    // Removes the first match only; an absent item is tolerated because erase must not be given
    // end().
    auto It = std::find(AList.begin(), AList.end(), AItem);
    if (It != AList.end()) AList.erase(It);
}

std::string PinNameAt(size_t AIndex) {
    return "Pin" + std::to_string(AIndex);
}

}  // namespace

// Every pin is disconnected and unregistered before any is deleted, so connections between two
// pins of the same list are broken while both still exist.
TVLBasicPinList::~TVLBasicPinList() {
    VLMutate([this] {
        for (auto& Pin : FPins) {
            TVLPinsAccess::DisconnectAll(Pin.get(), TVLRemoval::Quiet);
            TVLPinsAccess::UnregisterPin(Pin.get(), TVLRemoval::Quiet);
        }
        if (FRegistered) VLRegistry().Lists.erase(this);
        // The pins go quietly: their connections are gone already.
        for (auto& Pin : FPins)
            delete Pin.release();
    });
}

// A registered list counts only its registered pins, so handlers never see one that is still being
// added or removed. With three pins of which one is unregistered, the result is 2; an unregistered
// list reports all three.
int TVLBasicPinList::GetPinCount() const {
    return VLMutate([this] {
        if (!FRegistered || FRegisteredPins == FPins.size()) return static_cast<int>(FPins.size());
        return static_cast<int>(std::count_if(FPins.begin(), FPins.end(), [](const auto& Pin) {
            return TVLPinsAccess::IsRegistered(Pin.get());
        }));
    });
}

TVLBasicPin* TVLBasicPinList::GetPinAt(int AIndex) const {
    return VLMutate([&]() -> TVLBasicPin* {
        if (!FRegistered || FRegisteredPins == FPins.size())
            return AIndex >= 0 && static_cast<size_t>(AIndex) < FPins.size()
                       ? FPins[static_cast<size_t>(AIndex)].get()
                       : nullptr;
        // Index counts visible pins only: if the first of three pins is unregistered, index 0
        // yields the second. A negative or too large index matches nothing and ends in nullptr.
        int Index = 0;
        for (const auto& Pin : FPins) {
            if (FRegistered && !TVLPinsAccess::IsRegistered(Pin.get())) continue;
            if (Index++ == AIndex) return Pin.get();
        }
        return nullptr;
    });
}

// Names follow positions, so both pins are renamed before the notices go out: after
// ExchangePins(0, 2) the pin formerly at 0 is called Pin2 and the other Pin0. Equal or
// out-of-range indexes change nothing and send nothing.
void TVLBasicPinList::ExchangePins(int AIndex1, int AIndex2) {
    VLMutate([&] {
        const int Count = static_cast<int>(FPins.size());
        if (AIndex1 < 0 || AIndex2 < 0 || AIndex1 >= Count || AIndex2 >= Count || AIndex1 == AIndex2) return;
        std::swap(FPins[static_cast<size_t>(AIndex1)], FPins[static_cast<size_t>(AIndex2)]);
        TVLBasicPin* Moved1 = FPins[static_cast<size_t>(AIndex2)].get();  // was at AIndex1
        TVLBasicPin* Moved2 = FPins[static_cast<size_t>(AIndex1)].get();
        TVLPinsAccess::AttachPin(Moved1, FOwner, {}, PinNameAt(static_cast<size_t>(AIndex2)));
        TVLPinsAccess::AttachPin(Moved2, FOwner, {}, PinNameAt(static_cast<size_t>(AIndex1)));
        if (!FRegistered) return;
        VLBroadcast(
            [&](IVLPinNotifier* N) { N->PinListPinsSwapped(this, Moved1, AIndex2, Moved2, AIndex1); });
        VLBroadcast([&](IVLPinNotifier* N) { N->ChangePin(Moved1); });
        VLBroadcast([&](IVLPinNotifier* N) { N->ChangePin(Moved2); });
    });
}

// Shrinks from the back and grows at the back, so surviving pins keep their index and name.
// Growing from 1 to 3 adds Pin1 and Pin2. A negative count empties the list, while one above the
// limit throws before anything changes.
void TVLBasicPinList::Resize(int ACount) {
    if (ACount > VLMaxPinListCount)
        throw EListError("pin count " + std::to_string(ACount) + " is above the limit of " +
                         std::to_string(VLMaxPinListCount));
    VLMutate([&] {
        const size_t Target = ACount < 0 ? 0 : static_cast<size_t>(ACount);
        while (FPins.size() > Target) {
            TVLBasicPin* Pin = FPins.back().get();
            if (TVLPinsAccess::IsRegistered(Pin))
                TVLPinsAccess::UnregisterPin(Pin, TVLRemoval::Notify);
            else
                TVLPinsAccess::DisconnectAll(Pin, TVLRemoval::Notify);
            // Taking the pin out of its slot first means it is freed at the end of this pass, when
            // the list no longer contains it.
            auto Doomed = std::move(FPins.back());
            FPins.pop_back();
        }
        while (FPins.size() < Target) {
            FPins.push_back(VLCreatePin(FKind, FStreamType));
            TVLBasicPin* Pin = FPins.back().get();
            // List, owner and name must be set before RegisterPin, because handlers may read them
            // as soon as the pin is announced.
            TVLPinsAccess::SetPinList(Pin, this);
            TVLPinsAccess::AttachPin(Pin, FOwner, {}, PinNameAt(FPins.size() - 1));
            if (!FRegistered) continue;
            TVLPinsAccess::RegisterPin(Pin);
            const int Index = TVLPinsAccess::VisibleIndex(this, Pin);
            VLBroadcast([&](IVLPinNotifier* N) { N->PinListPinAdded(this, Pin, Index); });
        }
    });
}

TVLPinList::~TVLPinList() {
    // The registry holds plain pointers to counted lists, so this one must be withdrawn before the
    // object goes away.
    VLMutate([this] { VLForgetCount(this); });
}

void TVLPinList::SetCountProperty(TObject* AHolder, const std::string& APropertyName) {
    VLMutate([&] {
        TVLPinsAccess::BindCount(this, AHolder, APropertyName);
        SyncCount();
    });
}

// An integer property gives the count directly, a collection gives its number of items, and a
// class property that is nil or no collection gives 0. A missing property or another kind leaves
// the pins as they are.
void TVLPinList::SyncCount() {
    if (FCountHolder == nullptr) return;
    const TPropInfo* Prop = FindProp(FCountHolder->ClassInfo(), FCountProperty);
    if (Prop == nullptr) return;
    if (Prop->GetKind() == tkInteger) {
        Resize(static_cast<int>(Prop->GetOrd(FCountHolder)));
    } else if (Prop->GetKind() == tkClass) {
        auto* Collection = dynamic_cast<TCollection*>(Prop->GetObject(FCountHolder));
        Resize(Collection ? Collection->GetCount() : 0);
    }
}

TVLPinListOwner::TVLPinListOwner(TVLPinType AKind, const TGUID& AStreamType, int ACount)
    : TVLBasicPinList(AKind, AStreamType) {
    Resize(ACount);
}

void TVLPinListOwner::SetPinCount(int ACount) {
    Resize(ACount);
}

TVLBasicStateDispatcher::~TVLBasicStateDispatcher() {
    VLMutate([this] {
        // The loop ends because each DisconnectAll takes the pin out of FPins.
        while (!FPins.empty())
            TVLPinsAccess::DisconnectAll(FPins.back(), TVLRemoval::Quiet);
        EraseOne(VLRegistry().Dispatchers, static_cast<TVLBasicStateDispatcher*>(this));
    });
}

void TVLBasicStateDispatcher::AfterConstruction() {
    VLMutate([this] {
        // The flag and registry entry come first, so a handler of the announcement already finds
        // the dispatcher registered.
        FRegistered = true;
        VLRegistry().Dispatchers.push_back(this);
        VLBroadcast([&](IVLPinNotifier* N) { N->AddDispatcher(this); });
    });
}

namespace {

// Per pin: #5(pin, dispatcher), removal, #6(dispatcher); a pin outside open modules goes
// without notices, as it came. True when a notice was sent.
bool DropPins(TVLBasicStateDispatcher* ADispatcher, std::vector<TVLBasicPin*>& APins) {
    bool Reported = false;
    while (!APins.empty()) {
        TVLBasicPin* Pin = APins.front();
        // Read once before the removal, so both notices are sent or neither is.
        const bool Report = TVLPinsAccess::IsRegistered(Pin);
        Reported = Reported || Report;
        if (Report) VLBroadcast([&](IVLPinNotifier* N) { N->Disconnecting(Pin, ADispatcher, false); });
        TVLPinsAccess::DropDispatcher(Pin);
        if (Report) VLBroadcast([&](IVLPinNotifier* N) { N->Disconnected(ADispatcher, false); });
    }
    return Reported;
}

}  // namespace

void TVLBasicStateDispatcher::BeforeDestruction() {
    VLMutate([this] {
        if (!FRegistered) return;
        // Pins leave while the dispatcher is still registered; its own removal is announced last.
        DropPins(this, FPins);
        EraseOne(VLRegistry().Dispatchers, static_cast<TVLBasicStateDispatcher*>(this));
        FRegistered = false;
        VLBroadcast([&](IVLPinNotifier* N) { N->RemoveDispatcher(this, false); });
    });
}

void TVLBasicStateDispatcher::SetDispatcherName(const std::string& AName) {
    VLMutate([&] {
        if (AName == FName) return;
        FName = AName;
        if (FRegistered) VLBroadcast([&](IVLPinNotifier* N) { N->ChangeDispatcher(this); });
    });
}

int TVLBasicStateDispatcher::GetPinCount() const {
    return VLMutate([this] {
        VLCheckFault(TVLFault::Query);
        return static_cast<int>(FPins.size());
    });
}

TVLBasicPin* TVLBasicStateDispatcher::GetPinAt(int AIndex) const {
    return VLMutate([&]() -> TVLBasicPin* {
        VLCheckFault(TVLFault::Query);
        return VLItemAt(FPins, AIndex);
    });
}

bool TVLBasicStateDispatcher::IsConnectedToPin(const TVLBasicPin* APin) const {
    return VLMutate([&] {
        VLCheckFault(TVLFault::Query);
        return APin != nullptr && std::find(FPins.begin(), FPins.end(), APin) != FPins.end();
    });
}

void TVLBasicStateDispatcher::DisconnectAll() {
    VLMutate([this] {
        VLCheckFault(TVLFault::DisconnectAll);
        // One change notice covers all the pins dropped, and none is sent if no registered pin was
        // among them.
        if (DropPins(this, FPins)) VLBroadcast([&](IVLPinNotifier* N) { N->ChangeDispatcher(this); });
    });
}

TVLFormatConverter::TVLFormatConverter(const TGUID& AFrom, const TGUID& ATo)
    : TComponent(nullptr), FInput(AFrom), FOutput(ATo) {
    TVLPinsAccess::AttachPin(&FInput, this, {}, "Input");
    TVLPinsAccess::AttachPin(&FOutput, this, {}, "Output");
}

void VLRegisterStreamType(const TGUID& AID, const std::string& AName) {
    VLMutate([&] {
        // The null ID is ignored; registering a known ID again replaces its name.
        if (AID != VLNULLID) VLRegistry().StreamTypes[AID] = AName;
    });
}

std::string VLGetStreamTypeFromID(const TGUID& AID) {
    return VLMutate([&] {
        const auto& Types = VLRegistry().StreamTypes;
        auto It = Types.find(AID);
        return It == Types.end() ? std::string() : It->second;
    });
}

void VLRegisterConverter(const TGUID& AFrom, const TGUID& ATo) {
    VLMutate([&] {
        // Pairs are directional: registering A to B does not add B to A. Duplicates collapse in
        // the set.
        if (AFrom != ATo) VLRegistry().ConverterTypes.insert({AFrom, ATo});
    });
}

void VLSetConvertersEnabled(bool AEnabled) {
    VLMutate([&] { VLRegistry().ConvertersEnabled = AEnabled; });
}

bool VLGetConvertersEnabled() {
    return VLMutate([] { return VLRegistry().ConvertersEnabled; });
}
