#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/VLPinsNotifier.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Types.h"

// The pin framework runtime (unit VLPins): pins, pin lists, state dispatchers, format
// converters, the registries of all open modules, and the notifier list.
//
// Model
// - A module is a root component (no owner) opened with VLOpenModule. The pins and pin lists of
//   its components are registered while it is open; dispatchers are registered from creation to
//   freeing. A dispatcher that a component holds (made with it as owner) belongs to that
//   component's module; one that no component holds belongs to modules only through its pins.
// - Pins and pin lists are found through the published properties of a component (type
//   information, ancestors first): a pin property gives a pin named like the property; a pin-list
//   property a list named like it; a plain persistent object ("Sub") its pins as "Sub.In"; a
//   collection ("Items") the pins of item i as "Items[i].In". Components held in properties are
//   not looked into (they have pins of their own). Pins that are no published property join
//   with VLAddPin / VLAddPinList.
// - Connections: a source feeds any number of sinks, multi-sinks and state pins; a sink and a
//   state pin take one feed (a new one first breaks the old one with AFromConnect = True); a
//   multi-sink takes many. Only state pins connect to dispatchers (ConnectToState), one each;
//   a new one replaces the old. Pins of different stream types connect only through a format
//   converter registered for (source type, sink type), with converters enabled; ConnectToPin
//   makes and owns the converter and frees it on disconnection. Converters' pins are registered
//   too (AddPin/RemovePin are sent for them) while both ends are; they have no root.
// - Only objects of open modules are reported: a connection is announced when it is made with
//   both ends registered, or else when its later end registers (#1 for its converter's pins,
//   then #4; a state pin's dispatcher: #15, #4); its removal is announced only when it was.
//   So a module built detached and freed unopened sends no pin or connection notices.
// - A pin's first connection list holds the other ends of its direct connections (for a
//   converted one, the converter's near pin), in connection order. Its second list holds its
//   dispatcher, then, for each converted connection, the pin on the far side.
// - Connection ID: the source pin's stream type; VLStateConnectionID for pin-dispatcher links.
// - A pin list owns pins of one kind and stream type named "Pin0", "Pin1", ... by index. While
//   registered it shows only its registered pins, so it is announced empty and a pin leaves it
//   before its #11.
// - Closing a module breaks every connection of its pins, those inside the module included.
//
// Notice sequences (numbers as in IVLPinNotifier)
// - connect a free sink: #4 / a fed sink or state pin: #5(old source, sink, T), removal,
//   #6(sink, T), #4. Through a converter: #1 for its input and output pin, then #4.
// - ConnectToState(d): [#5(pin, old, T), removal, #6(pin, T)], #15(d), #4(pin, d).
//   #15 comes with the pin already among d's pins; the old dispatcher gets no #15.
// - DisconnectFromPin: #5, removal (a converter freed: #2 for its pins), #6(asked pin).
// - pin DisconnectAll: #5 for each connection, removals, #6(pin) for each, #15 per dispatcher.
// - dispatcher DisconnectAll: per pin #5(pin, d), removal, #6(d); then #15(d).
// - list count grows: per new pin #1, #10; shrinks (from the end): per pin its disconnects,
//   #11, #2(F).
// - rename: a component: #3 for each pin it owns or roots; a pin: #3; a list: #9, then #3 per
//   pin; a dispatcher: #15.
// - free a component: for it and its owned components, per pin in registration order its
//   disconnects, [#11], #2(F); then #8 per list.
// - close a module: #2(T) per pin, connections vanish without #5/#6; then #8 per list.
// - dispatcher made / freed: #13 / per pin #5, removal, #6, then #14. Collection items
//   (TVLCollection of a registered component): #19 after the item's pins' #1; #20 after their
//   #2, before the item is freed; #21 / #22, then #3 for each pin whose name changed.
// Delivery: over a snapshot of the notifier list, under the global lock; a notifier removed
// during a broadcast gets nothing more, one added gets only later notices. A notifier that
// raises does not stop delivery or the operation; the first exception is rethrown when the
// outermost framework call ends.
//
// Every routine accepts nullptr (and indexes out of range) and answers False, nullptr, "" or
// VLNULLID. Main thread, except VLGlobalLock/Unlock and the registry reads, which take the lock.
// Cost: queries are linear in a pin's connections; a change of a component's pins re-walks its
// published properties.

class TVLFormatConverter;
class TVLPinList;

// The all-zero GUID: no connection.
constexpr TGUID VLNULLID{};
// Connection ID of every pin-dispatcher connection.
constexpr TGUID VLStateConnectionID{
    0x5D4E1B70, 0x3C2A, 0x4E8B, {0x9A, 0x61, 0x27, 0xB4, 0xC0, 0x1D, 0x8E, 0x53}};

enum TVLPinType : int { ptSource = 0, ptSink = 1, ptMultiSink = 2, ptState = 3 };
// Bit k stands for pin type k.
using TVLPinTypes = uint32_t;
constexpr TVLPinTypes VLPinTypeBit(TVLPinType AType) {
    return 1u << static_cast<int>(AType);
}

// Placed on a TVLPinList property: names the property (integer, or a TCollection whose item
// count is meant) of the same object that holds the list's pin count.
class TVLResizePropertyAttribute : public TCustomAttribute {
public:
    explicit TVLResizePropertyAttribute(std::string APropertyName)
        : FPropertyName(std::move(APropertyName)) {}
    const std::string& GetPropertyName() const noexcept { return FPropertyName; }

private:
    std::string FPropertyName;
};

// Implemented by a component that lives in another component's property. A component that
// changes either answer calls VLNotifyComponentOwnerChanged / VLNotifyComponentIndexChanged.
class IVLOwnedComponent {
public:
    // The property object that holds the component; nullptr when top-level.
    virtual TPersistent* GetOwnerProperty() const = 0;
    virtual int GetOwnedIndex() const = 0;

protected:
    ~IVLOwnedComponent() = default;
};

// Base of pins and dispatchers.
class TVLObject : public TPersistent {};

// A pin. Made standalone (a pin without owner, "temporary remote") or as a property of a
// component, which finds and names it; never copied. Free a standalone pin with Free so that
// its connections are broken with notices; the destructor only drops them silently.
class TVLBasicPin : public TVLObject {
public:
    explicit TVLBasicPin(const TGUID& AStreamType = VLNULLID) : FStreamType(AStreamType) {}
    ~TVLBasicPin() override;
    void BeforeDestruction() override;

    virtual TVLPinType GetKind() const = 0;
    const TGUID& GetStreamType() const noexcept { return FStreamType; }

    // The component that holds the pin, its converter, or nullptr.
    TComponent* GetPinOwner() const noexcept { return FOwner; }
    TVLBasicPinList* GetPinList() const noexcept { return FPinList; }
    // The main owner of the pin's owner; nullptr for converter pins and ownerless pins.
    TComponent* GetRootComponent() const;
    std::string GetRootName() const;
    // Dotted path in the owner: "In", "Sub.In", "Items[2].In"; a list pin is its list's name,
    // ".", and its own name ("List.Pin0").
    std::string GetFullName() const;
    // The last segment of the full name.
    std::string GetShortPinName() const { return FName; }
    // True: the full name; False: the short name.
    std::string GetPinName(bool AFull) const { return AFull ? GetFullName() : GetShortPinName(); }
    // "Root.Component.FullName" (True) or "Component.FullName"; empty segments and a root that
    // is the owner itself are left out.
    std::string GetLabelName(bool AWithRoot) const;

    int GetConnectedCount() const;
    TVLObject* GetConnected(int AIndex) const;
    int GetSecondConnectedCount() const;
    TVLObject* GetSecondConnected(int AIndex) const;
    bool GetIsConnected() const;
    // Symmetric; looks through converters.
    bool IsConnectedToPin(const TVLBasicPin* AOther) const;
    bool IsConnectedToState(const TVLBasicStateDispatcher* ADispatcher) const;
    bool UsesConverterTo(const TVLBasicPin* AOther) const;
    bool CanConnectToPin(const TVLBasicPin* AOther, bool AUseConverters) const;
    bool CanConnectToState(const TVLBasicStateDispatcher* ADispatcher) const;
    TGUID GetConnectionIDTo(const TVLBasicPin* AOther) const;
    TGUID GetStateConnectionIDTo(const TVLBasicStateDispatcher* ADispatcher) const;

    // True when connected; works from either end; may use a converter.
    bool ConnectToPin(TVLBasicPin* AOther);
    bool ConnectToState(TVLBasicStateDispatcher* ADispatcher);
    // AOther may be the far pin of a converted connection or the converter's near pin.
    void DisconnectFromPin(TVLBasicPin* AOther);
    void DisconnectAll();

private:
    friend struct TVLPinsAccess;
    friend struct TVLConnections;

    TGUID FStreamType;
    TComponent* FOwner = nullptr;
    TVLBasicPinList* FPinList = nullptr;
    std::string FPath;  // full-name prefix of a pin outside lists ("Sub", "Items[2]")
    std::string FName;
    bool FRegistered = false;
    bool FPublished = false;  // found through the owner's properties
    std::vector<TVLBasicPin*> FLinks;
    TVLBasicStateDispatcher* FDispatcher = nullptr;
};

// Base of the four pin kinds, which converters use too.
class TVLPin : public TVLBasicPin {
public:
    using TVLBasicPin::TVLBasicPin;
};

class TVLSourcePin : public TVLPin {
public:
    using TVLPin::TVLPin;
    TVLPinType GetKind() const override { return ptSource; }
    // The pins it feeds directly (a converter's input pin for a converted connection).
    int GetConnectedSinkCount() const { return GetConnectedCount(); }
    TVLBasicPin* GetConnectedSink(int AIndex) const;
};

class TVLSinkPin : public TVLPin {
public:
    using TVLPin::TVLPin;
    TVLPinType GetKind() const override { return ptSink; }
    // The pin feeding it directly (a converter's output pin for a converted connection).
    TVLBasicPin* GetConnectedSource() const;
};

// Takes many feeds; deliberately no TVLSinkPin.
class TVLMultiSinkPin : public TVLPin {
public:
    using TVLPin::TVLPin;
    TVLPinType GetKind() const override { return ptMultiSink; }
    int GetConnectedSourceCount() const { return GetConnectedCount(); }
    TVLBasicPin* GetConnectedSource(int AIndex = 0) const;
};

class TVLStatePin : public TVLPin {
public:
    using TVLPin::TVLPin;
    TVLPinType GetKind() const override { return ptState; }
    TVLBasicPin* GetConnectedSource() const;
    TVLBasicStateDispatcher* GetDispatcher() const;
};

// Makes a standalone pin of the kind (source, sink, multi-sink or state).
std::unique_ptr<TVLBasicPin, TFreeDeleter> VLCreatePin(TVLPinType AKind, const TGUID& AStreamType);

// The most pins one list holds: more than any real component has (a light desk's universe
// has 512 channels), few enough that a count read from a file cannot exhaust memory.
constexpr int VLMaxPinListCount = 4096;

// A list of pins of one kind and stream type, which it owns and names "Pin0", "Pin1", ...
class TVLBasicPinList : public TVLObject {
public:
    TVLBasicPinList(TVLPinType AKind, const TGUID& AStreamType) : FKind(AKind), FStreamType(AStreamType) {}
    ~TVLBasicPinList() override;

    // Both walk the pins only while some of a registered list's pins are not registered.
    int GetPinCount() const;
    TVLBasicPin* GetPinAt(int AIndex) const;
    TComponent* GetOwnerComponent() const noexcept { return FOwner; }
    // Dotted like a pin's full name; "" while unnamed.
    std::string GetListName() const { return FName; }
    // The declared kinds, also while the list is empty.
    TVLPinTypes GetPinKinds() const noexcept { return VLPinTypeBit(FKind); }
    const TGUID& GetStreamType() const noexcept { return FStreamType; }
    // Swaps two pins; names follow the indexes: #12, then #3 for both.
    void ExchangePins(int AIndex1, int AIndex2);

protected:
    // Grows with new pins at the end or drops pins from the end (negative counts as 0). A count
    // above VLMaxPinListCount raises EListError and changes nothing.
    void Resize(int ACount);

private:
    friend struct TVLPinsAccess;

    TVLPinType FKind;
    TGUID FStreamType;
    TComponent* FOwner = nullptr;
    std::string FName;
    bool FRegistered = false;
    bool FPublished = false;
    std::vector<std::unique_ptr<TVLBasicPin, TFreeDeleter>> FPins;
    size_t FRegisteredPins = 0;  // of FPins
};

// A pin list whose count follows a property of the object that holds it: the one named by the
// TVLResizePropertyAttribute on the list's property, or set with SetCountProperty. The count is
// read when the list is found and when VLUpdatePinListCounts is called for the holder, which
// the count property's setter does (and TVLCollection on every change).
class TVLPinList : public TVLBasicPinList {
public:
    using TVLBasicPinList::TVLBasicPinList;
    ~TVLPinList() override;

    // Binds the count to AHolder's property APropertyName and reads it.
    void SetCountProperty(TObject* AHolder, const std::string& APropertyName);
    const std::string& GetCountProperty() const noexcept { return FCountProperty; }

private:
    friend struct TVLPinsAccess;
    void SyncCount();

    TObject* FCountHolder = nullptr;
    std::string FCountProperty;
};

// A pin list whose count is set directly.
class TVLPinListOwner : public TVLBasicPinList {
public:
    TVLPinListOwner(TVLPinType AKind, const TGUID& AStreamType, int ACount = 0);
    void SetPinCount(int ACount);
};

// A named hub for state pins. Make it with New (registered, #13) and free it with Free
// (disconnected, #14).
class TVLBasicStateDispatcher : public TVLObject {
public:
    explicit TVLBasicStateDispatcher(std::string AName = {}) : FName(std::move(AName)) {}
    // Held by AOwnerComponent, which frees it: known as that component's from its creation on.
    explicit TVLBasicStateDispatcher(TComponent* AOwnerComponent, std::string AName = {})
        : FOwnerComponent(AOwnerComponent), FName(std::move(AName)) {}
    ~TVLBasicStateDispatcher() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    const std::string& GetDispatcherName() const noexcept { return FName; }
    void SetDispatcherName(const std::string& AName);
    // The component that holds it; nullptr for a dispatcher of its own.
    TComponent* GetOwnerComponent() const noexcept { return FOwnerComponent; }
    // The connected pins, in connection order.
    int GetPinCount() const;
    TVLBasicPin* GetPinAt(int AIndex) const;
    bool IsConnectedToPin(const TVLBasicPin* APin) const;
    void DisconnectAll();

private:
    friend struct TVLPinsAccess;

    TComponent* FOwnerComponent = nullptr;
    std::string FName;
    bool FRegistered = false;
    std::vector<TVLBasicPin*> FPins;
};

// Sits in a connection between pins of two stream types: its input (sink kind) takes the
// source, its output (source kind) feeds the sink. Made and freed by the framework; no owner,
// so its pins have no root.
class TVLFormatConverter : public TComponent {
public:
    TVLFormatConverter(const TGUID& AFrom, const TGUID& ATo);

    TVLBasicPin* GetInputPin() const { return const_cast<TVLSinkPin*>(&FInput); }
    TVLBasicPin* GetOutputPin() const { return const_cast<TVLSourcePin*>(&FOutput); }

private:
    TVLSinkPin FInput;
    TVLSourcePin FOutput;
};

// A collection whose changes the framework follows: the pins of its items join and leave the
// registries with the items, their names follow the item indexes, and notices #19-#22 go out
// (for a collection held by a registered component: its GetOwner chain must lead there).
class TVLCollection : public TCollection {
public:
    using TCollection::TCollection;

protected:
    void Notify(TCollectionItem* AItem, TCollectionNotification AAction) override;
    void ItemsExchanged(TCollectionItem* AItem1, TCollectionItem* AItem2) override;
    void ItemMoved(TCollectionItem* AItem, int AFromIndex, int AToIndex) override;
    void Update(TCollectionItem* AItem) override;
};

// Global lock, recursive; every framework call takes it too. [MT]
void VLGlobalLock();
void VLGlobalUnlock();

// Modules. Opening registers the pins and lists of the root and every component it owns;
// closing unregisters them (notices above). Opening twice or closing an unknown root does nothing.
void VLOpenModule(TComponent* ARoot);
void VLCloseModule(TComponent* ARoot);
bool VLIsModuleOpen(const TComponent* ARoot);

// Registries of all open modules, in registration order.
int VLGetPinCount();
TVLBasicPin* VLGetPin(int AIndex);
int VLGetPinListCount();
TVLBasicPinList* VLGetPinList(int AIndex);
int VLGetDispatcherCount();
TVLBasicStateDispatcher* VLGetDispatcher(int AIndex);

// Classes whose components live in other components' properties; registering sends #16.
void VLRegisterNestedComponent(TClass AClass);
int VLGetNestedComponentCount();
TClass VLGetNestedComponent(int AIndex);
bool VLGetIsNestedComponent(TClass AClass);

// Follows Owner to the top (the component itself when it has none).
TComponent* VLGetMainOwnerComponent(TComponent* AComponent);

// Appends (name, object) for each published property of AObject whose declared class is AClass
// or derives from it, in type-information order; nil values are skipped. A raising getter ends
// the walk with what was appended kept. The last argument is ignored.
void VLGetClassPropertiesOfType(TObject* AObject, TClass AClass, TStringList* AList, bool ARecursive);

// Stream types: a GUID with a name. VLGetStreamTypeFromID gives "" for unknown ones.
void VLRegisterStreamType(const TGUID& AID, const std::string& AName);
std::string VLGetStreamTypeFromID(const TGUID& AID);
// Lets connections from AFrom to ATo go through a converter, while converters are enabled
// (they are by default).
void VLRegisterConverter(const TGUID& AFrom, const TGUID& ATo);
void VLSetConvertersEnabled(bool AEnabled);
bool VLGetConvertersEnabled();

// Notifiers: not owned; adding twice or removing an unknown one does nothing.
void VLAddPinNotifier(IVLPinNotifier* ANotifier);
void VLRemovePinNotifier(IVLPinNotifier* ANotifier);

// The pins AComponent's published properties reach (not those of components it owns), in
// property order, a list's pins by index; also while its module is closed.
std::vector<TVLBasicPin*> VLGetComponentPins(TComponent* AComponent);

// Re-reads the count of every TVLPinList bound to a count property of AHolder.
void VLUpdatePinListCounts(TObject* AHolder);

// Pins and lists that are no published property. The caller keeps ownership and removes them
// before freeing them; freeing the owner component removes them too. AName may be dotted.
void VLAddPin(TComponent* AOwner, TVLBasicPin* APin, const std::string& AName);
void VLRemovePin(TVLBasicPin* APin);
void VLRenamePin(TVLBasicPin* APin, const std::string& AName);
void VLAddPinList(TComponent* AOwner, TVLBasicPinList* AList, const std::string& AName);
void VLRemovePinList(TVLBasicPinList* AList);
void VLRenamePinList(TVLBasicPinList* AList, const std::string& AName);

// Sends #17 / #18 for a component implementing IVLOwnedComponent.
void VLNotifyComponentOwnerChanged(TComponent* AComponent);
void VLNotifyComponentIndexChanged(TComponent* AComponent, int AIndex);
