/*
 * Registers two test stream types, publishes the properties of the fixture classes, and implements
 * the recording notifier and the builders that tests assemble modules from. Each builder names or
 * attaches what it creates through the framework's own calls, and the notices the framework then
 * delivers reach TVLRecordingNotifier, where each method turns its arguments into one line of text
 * through NameOf and Log. A test usually creates the notifier, acts on the fixtures and compares
 * the lines it gets from Take.
 */
#include "support/VLPinsTestSupport.h"

const TGUID VLTestAudio{0xA0D10000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
const TGUID VLTestVideo{0xA0D10000, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};

namespace {

// The constant exists only to run this lambda during static initialization, so the types are
// registered before main starts. The GUIDs are defined above it because the lambda reads them.
// Only Audio to Video gets a converter, not the reverse.
[[maybe_unused]] const bool GStreamTypes = [] {
    VLRegisterStreamType(VLTestAudio, "Audio");
    VLRegisterStreamType(VLTestVideo, "Video");
    VLRegisterConverter(VLTestAudio, VLTestVideo);
    return true;
}();

const char* Flag(bool AValue) {
    return AValue ? "T" : "F";
}

}  // namespace

// clang-format off
VL_CLASS(TVLTestItem, TCollectionItem)
    VL_PROP_OBJECT(In, In)
VL_END_CLASS
VL_CLASS(TVLTestComponent, TComponent)
    VL_PROP_INT(PinCount, GetPinCount, SetPinCount)
    VL_PROP_OBJECT(Items, GetItems)
VL_END_CLASS
VL_CLASS(TVLTestSub, TPersistent)
    VL_PROP_OBJECT(State, State)
VL_END_CLASS
VL_CLASS(TVLTestFilter, TComponent)
    VL_PROP_OBJECT(In, In)
    VL_PROP_OBJECT(Out, Out)
    VL_PROP_OBJECT(Sub, Sub)
    VL_PROP_INT(PinCount, GetPinCount, SetPinCount)
    VL_PROP_OBJECT(Pins, Pins)
    VL_PROP_ATTR(Pins, TVLResizePropertyAttribute("PinCount"))
VL_END_CLASS
// clang-format on

TVLRecordingNotifier::TVLRecordingNotifier() {
    // The framework is handed a bare pointer to this object, so the destructor has to take it back
    // before the log goes away.
    VLAddPinNotifier(this);
}
TVLRecordingNotifier::~TVLRecordingNotifier() {
    VLRemovePinNotifier(this);
}

// Moves the lines out and leaves an empty log, so a second call with no notice in between returns
// an empty vector.
std::vector<std::string> TVLRecordingNotifier::Take() {
    return std::exchange(FLog, {});
}

// The first cast that matches decides the form of the name, and the class name is the last resort.
// A list "Pins" owned by component "A" gives "A.Pins", and just "Pins" when it has no owner
// component. Names are read at the moment of the notice, so a later rename does not change lines
// already logged.
std::string TVLRecordingNotifier::NameOf(const TObject* AObject) {
    if (AObject == nullptr) return "nil";
    if (auto* Pin = dynamic_cast<const TVLBasicPin*>(AObject)) return Pin->GetLabelName(false);
    if (auto* List = dynamic_cast<const TVLBasicPinList*>(AObject)) {
        TComponent* Owner = List->GetOwnerComponent();
        return (Owner ? Owner->GetName() + "." : std::string()) + List->GetListName();
    }
    if (auto* Dispatcher = dynamic_cast<const TVLBasicStateDispatcher*>(AObject))
        return Dispatcher->GetDispatcherName();
    if (auto* Component = dynamic_cast<const TComponent*>(AObject)) return Component->GetName();
    if (auto* Item = dynamic_cast<const TCollectionItem*>(AObject))
        return "item" + std::to_string(Item->GetIndex());
    if (dynamic_cast<const TCollection*>(AObject)) return "collection";
    return AObject->ClassName();
}

// The line is stored before OnNotice runs, so notices caused by the callback are logged after the
// one that caused them. The callback gets AText rather than the element in FLog, which stays valid
// even if the callback adds lines or calls Take.
void TVLRecordingNotifier::Log(std::string AText) {
    FLog.push_back(AText);
    if (OnNotice) OnNotice(AText);
}

void TVLRecordingNotifier::AddPin(TVLBasicPin* APin) {
    Log("AddPin(" + NameOf(APin) + ")");
}
void TVLRecordingNotifier::RemovePin(TVLBasicPin* APin, bool DesignFormClosing) {
    Log("RemovePin(" + NameOf(APin) + ", " + Flag(DesignFormClosing) + ")");
}
void TVLRecordingNotifier::ChangePin(TVLBasicPin* APin) {
    Log("ChangePin(" + NameOf(APin) + ")");
}
void TVLRecordingNotifier::Connected(TVLObject* AObject1, TVLObject* AObject2) {
    Log("Connected(" + NameOf(AObject1) + ", " + NameOf(AObject2) + ")");
}
void TVLRecordingNotifier::Disconnecting(TVLObject* AObject1, TVLObject* AObject2, bool AFromConnect) {
    Log("Disconnecting(" + NameOf(AObject1) + ", " + NameOf(AObject2) + ", " + Flag(AFromConnect) + ")");
}
void TVLRecordingNotifier::Disconnected(TVLObject* AObject1, bool AFromConnect) {
    Log("Disconnected(" + NameOf(AObject1) + ", " + Flag(AFromConnect) + ")");
}
// The number is the pin count the list has when the notice arrives.
void TVLRecordingNotifier::AddPinList(TVLBasicPinList* APinList) {
    Log("AddPinList(" + NameOf(APinList) + ", " + std::to_string(APinList->GetPinCount()) + ")");
}
void TVLRecordingNotifier::RemovePinList(TVLBasicPinList* APinList) {
    Log("RemovePinList(" + NameOf(APinList) + ")");
}
void TVLRecordingNotifier::ChangePinList(TVLBasicPinList* APinList) {
    Log("ChangePinList(" + NameOf(APinList) + ")");
}
void TVLRecordingNotifier::PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) {
    Log("PinListPinAdded(" + NameOf(APinList) + ", " + NameOf(APin) + ", " + std::to_string(Index) + ")");
}
void TVLRecordingNotifier::PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) {
    Log("PinListPinRemoved(" + NameOf(APinList) + ", " + NameOf(APin) + ", " + std::to_string(Index) + ")");
}
void TVLRecordingNotifier::PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin* APin1, int Index1,
                                              TVLBasicPin* APin2, int Index2) {
    Log("PinListPinsSwapped(" + NameOf(APinList) + ", " + NameOf(APin1) + ", " + std::to_string(Index1) +
        ", " + NameOf(APin2) + ", " + std::to_string(Index2) + ")");
}
void TVLRecordingNotifier::AddDispatcher(TVLBasicStateDispatcher* ADispatcher) {
    Log("AddDispatcher(" + NameOf(ADispatcher) + ")");
}
void TVLRecordingNotifier::RemoveDispatcher(TVLBasicStateDispatcher* ADispatcher, bool DesignFormClosing) {
    Log("RemoveDispatcher(" + NameOf(ADispatcher) + ", " + Flag(DesignFormClosing) + ")");
}
void TVLRecordingNotifier::ChangeDispatcher(TVLBasicStateDispatcher* ADispatcher) {
    Log("ChangeDispatcher(" + NameOf(ADispatcher) + ")");
}
// A class reference has no NameOf form, so the null case is handled here with the same "nil".
void TVLRecordingNotifier::NestedComponentRegistered(TClass AClass) {
    Log("NestedComponentRegistered(" + (AClass ? AClass->GetName() : std::string("nil")) + ")");
}
void TVLRecordingNotifier::ComponentOwnerChanged(TComponent* AComponent) {
    Log("ComponentOwnerChanged(" + NameOf(AComponent) + ")");
}
void TVLRecordingNotifier::ComponentIndexChanged(TComponent* AComponent, int AIndex) {
    Log("ComponentIndexChanged(" + NameOf(AComponent) + ", " + std::to_string(AIndex) + ")");
}
void TVLRecordingNotifier::CollectionItemAdded(TPersistent* ACollection, TPersistent* AItem) {
    Log("CollectionItemAdded(" + NameOf(ACollection) + ", " + NameOf(AItem) + ")");
}
void TVLRecordingNotifier::CollectionItemRemoved(TPersistent* ACollection, TPersistent* AItem) {
    Log("CollectionItemRemoved(" + NameOf(ACollection) + ", " + NameOf(AItem) + ")");
}
void TVLRecordingNotifier::CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1,
                                                  TPersistent* AItem2) {
    Log("CollectionOrderChanged(" + NameOf(ACollection) + ", " + NameOf(AItem1) + ", " + NameOf(AItem2) +
        ")");
}
// The item's name carries the index it reports during the notice, while the last two numbers are
// the ones the framework passed.
void TVLRecordingNotifier::CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int AFromIndex,
                                               int AToIndex) {
    Log("CollectionItemMoved(" + NameOf(ACollection) + ", " + NameOf(AItem) + ", " +
        std::to_string(AFromIndex) + ", " + std::to_string(AToIndex) + ")");
}

// The collection is created with this component as its owner while the component is still under
// construction.
TVLTestComponent::TVLTestComponent(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TVLCollection>(ClassOf<TVLTestItem>(), this)) {}

// Members go in reverse order of declaration: the lists first, then the pins, then the collection,
// all before the TComponent base.
TVLTestComponent::~TVLTestComponent() = default;

// The update call receives only the component, not the number, so the new count must be stored
// first.
void TVLTestComponent::SetPinCount(int AValue) {
    FPinCount = AValue;
    VLUpdatePinListCounts(this);
}

// The root has no owner, so this object must free it itself. It gets its name before the module is
// opened.
TVLTestModule::TVLTestModule(const std::string& AName) : FRoot(New<TVLTestComponent>(nullptr)) {
    FRoot->SetName(AName);
    VLOpenModule(FRoot);
}

// The module is closed while its root still exists; freeing first would pass a dangling pointer to
// VLCloseModule.
TVLTestModule::~TVLTestModule() {
    VLCloseModule(FRoot);
    Free(FRoot);
}

TVLTestComponent* NewComponent(TComponent* AOwner, const std::string& AName) {
    auto* Result = New<TVLTestComponent>(AOwner);
    Result->SetName(AName);
    return Result;
}

TVLTestFilter* NewFilter(TComponent* AOwner, const std::string& AName) {
    auto* Result = New<TVLTestFilter>(AOwner);
    Result->SetName(AName);
    return Result;
}

// The component takes ownership before the pin is attached under AProp. The returned pointer stays
// valid when FPins grows, since only the smart pointers move, and it must not be freed by the
// caller.
TVLBasicPin* AddPin(TVLTestComponent* AObject, const std::string& AProp, TVLPinType AKind,
                    const TGUID& AStreamType) {
    AObject->FPins.push_back(VLCreatePin(AKind, AStreamType));
    TVLBasicPin* Pin = AObject->FPins.back().get();
    VLAddPin(AObject, Pin, AProp);
    return Pin;
}

// The list is attached under its name first and bound to its count property afterwards. The
// component owns it; the result is only borrowed.
TVLPinList* NewPinList(TVLTestComponent* AObject, const std::string& AName, TVLPinType AKind,
                       const TGUID& AStreamType, const std::string& ACountProp) {
    auto List = std::make_unique<TVLPinList>(AKind, AStreamType);
    TVLPinList* Result = List.get();
    AObject->FLists.push_back(std::move(List));
    VLAddPinList(AObject, Result, AName);
    Result->SetCountProperty(AObject, ACountProp);
    return Result;
}

// Unlike NewPinList, no count property is bound: the list is constructed with ACount before it is
// attached.
TVLPinListOwner* NewPinListOwner(TVLTestComponent* AObject, const std::string& AName, TVLPinType AKind,
                                 const TGUID& AStreamType, int ACount) {
    auto List = std::make_unique<TVLPinListOwner>(AKind, AStreamType, ACount);
    TVLPinListOwner* Result = List.get();
    AObject->FLists.push_back(std::move(List));
    VLAddPinList(AObject, Result, AName);
    return Result;
}

// The caller owns the dispatcher, which is freed when the returned pointer goes.
TVLDispatcherPtr NewDispatcher(const std::string& AName) {
    return TVLDispatcherPtr(New<TVLBasicStateDispatcher>(AName));
}

// Both changes are detected before anything is stored, and both values are stored before the first
// notice, so a listener asking the component sees the new pair. On a new component, which holds
// null and -1, passing null and 0 sends only the index notice; repeating the call sends nothing.
void SetOwnedComponent(TVLTestComponent* AComponent, TPersistent* AOwnerProperty, int AIndex) {
    const bool OwnerChanged = AComponent->FOwnerProperty != AOwnerProperty;
    const bool IndexChanged = AComponent->FOwnedIndex != AIndex;
    AComponent->FOwnerProperty = AOwnerProperty;
    AComponent->FOwnedIndex = AIndex;
    if (OwnerChanged) VLNotifyComponentOwnerChanged(AComponent);
    if (IndexChanged) VLNotifyComponentIndexChanged(AComponent, AIndex);
}
