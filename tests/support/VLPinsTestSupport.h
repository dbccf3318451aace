#pragma once

// Builders and a recording notifier for tests of the pin framework and of its callers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/VLPins.h"

// Stream types registered for tests: "Audio" and "Video", with a converter Audio -> Video.
extern const TGUID VLTestAudio;
extern const TGUID VLTestVideo;

// Logs every notice as text, objects by name: a pin as "Component.FullName" (a converter pin
// by its own name), a list as "Component.List", a dispatcher and a component by name, a
// collection item as "item<index>". For example "Connected(A.Out, B.In)".
class TVLRecordingNotifier : public TNoRefCountObject, public IVLPinNotifier {
public:
    // Registers itself; removes itself on destruction.
    TVLRecordingNotifier();
    ~TVLRecordingNotifier() override;

    const std::vector<std::string>& GetLog() const noexcept { return FLog; }
    // The log since the last call, then cleared.
    std::vector<std::string> Take();
    // Runs after each notice is logged, with its text (to act during a delivery).
    std::function<void(const std::string&)> OnNotice;

    static std::string NameOf(const TObject* AObject);

    void AddPin(TVLBasicPin* APin) override;
    void RemovePin(TVLBasicPin* APin, bool DesignFormClosing) override;
    void ChangePin(TVLBasicPin* APin) override;
    void Connected(TVLObject* AObject1, TVLObject* AObject2) override;
    void Disconnecting(TVLObject* AObject1, TVLObject* AObject2, bool AFromConnect) override;
    void Disconnected(TVLObject* AObject1, bool AFromConnect) override;
    void AddPinList(TVLBasicPinList* APinList) override;
    void RemovePinList(TVLBasicPinList* APinList) override;
    void ChangePinList(TVLBasicPinList* APinList) override;
    void PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) override;
    void PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) override;
    void PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin* APin1, int Index1, TVLBasicPin* APin2,
                            int Index2) override;
    void AddDispatcher(TVLBasicStateDispatcher* ADispatcher) override;
    void RemoveDispatcher(TVLBasicStateDispatcher* ADispatcher, bool DesignFormClosing) override;
    void ChangeDispatcher(TVLBasicStateDispatcher* ADispatcher) override;
    void NestedComponentRegistered(TClass AClass) override;
    void ComponentOwnerChanged(TComponent* AComponent) override;
    void ComponentIndexChanged(TComponent* AComponent, int AIndex) override;
    void CollectionItemAdded(TPersistent* ACollection, TPersistent* AItem) override;
    void CollectionItemRemoved(TPersistent* ACollection, TPersistent* AItem) override;
    void CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1, TPersistent* AItem2) override;
    void CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int AFromIndex,
                             int AToIndex) override;

private:
    void Log(std::string AText);

    std::vector<std::string> FLog;
};

// An item of TVLTestComponent's Items: one published sink pin "In" of type Audio.
class TVLTestItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    TVLSinkPin In{VLTestAudio};
};

// A component for fixtures: published "PinCount" (integer) and "Items" (a watched collection of
// TVLTestItem), plus pins and lists added at run time, which it owns. It implements
// IVLOwnedComponent with settable answers.
class TVLTestComponent : public TComponent, public IVLOwnedComponent {
public:
    explicit TVLTestComponent(TComponent* AOwner);
    ~TVLTestComponent() override;

    int GetPinCount() const { return FPinCount; }
    // Stores the count, then lets the bound pin lists follow.
    void SetPinCount(int AValue);
    TVLCollection* GetItems() const { return FItems.get(); }

    TPersistent* GetOwnerProperty() const override { return FOwnerProperty; }
    int GetOwnedIndex() const override { return FOwnedIndex; }

private:
    friend TVLBasicPin* AddPin(TVLTestComponent*, const std::string&, TVLPinType, const TGUID&);
    friend TVLPinList* NewPinList(TVLTestComponent*, const std::string&, TVLPinType, const TGUID&,
                                  const std::string&);
    friend TVLPinListOwner* NewPinListOwner(TVLTestComponent*, const std::string&, TVLPinType, const TGUID&,
                                            int);
    friend void SetOwnedComponent(TVLTestComponent*, TPersistent*, int);

    int FPinCount = 0;
    std::unique_ptr<TVLCollection> FItems;
    std::vector<std::unique_ptr<TVLBasicPin, TFreeDeleter>> FPins;
    std::vector<std::unique_ptr<TVLBasicPinList>> FLists;
    TPersistent* FOwnerProperty = nullptr;
    int FOwnedIndex = -1;
};

// A sub-object with one published state pin "State".
class TVLTestSub : public TPersistent {
public:
    TVLStatePin State;
};

// A component class declared the ordinary way: published In (sink, Audio), Out (source,
// Audio), Sub (TVLTestSub), PinCount and Pins (a TVLPinList of Audio sinks following
// PinCount).
class TVLTestFilter : public TComponent {
public:
    using TComponent::TComponent;

    int GetPinCount() const { return FPinCount; }
    void SetPinCount(int AValue) {
        FPinCount = AValue;
        VLUpdatePinListCounts(this);
    }

    TVLSinkPin In{VLTestAudio};
    TVLSourcePin Out{VLTestAudio};
    TVLTestSub Sub;
    TVLPinList Pins{ptSink, VLTestAudio};

private:
    int FPinCount = 2;
};

// A module root opened on construction, closed and freed on destruction.
class TVLTestModule {
public:
    explicit TVLTestModule(const std::string& AName);
    ~TVLTestModule();
    TVLTestComponent* GetRoot() const { return FRoot; }
    TVLTestComponent* operator->() const { return FRoot; }

private:
    TVLTestComponent* FRoot;
};

// Builders (renames: TComponent::SetName, VLRenamePin, VLRenamePinList,
// TVLBasicStateDispatcher::SetDispatcherName). Components belong to their owner; pins and lists to their
// component.
TVLTestComponent* NewComponent(TComponent* AOwner, const std::string& AName);
TVLTestFilter* NewFilter(TComponent* AOwner, const std::string& AName);
TVLBasicPin* AddPin(TVLTestComponent* AObject, const std::string& AProp, TVLPinType AKind,
                    const TGUID& AStreamType = VLTestAudio);
// A TVLPinList whose count follows ACountProp ("PinCount" or "Items") of the component.
TVLPinList* NewPinList(TVLTestComponent* AObject, const std::string& AName, TVLPinType AKind,
                       const TGUID& AStreamType = VLTestAudio, const std::string& ACountProp = "PinCount");
TVLPinListOwner* NewPinListOwner(TVLTestComponent* AObject, const std::string& AName, TVLPinType AKind,
                                 const TGUID& AStreamType = VLTestAudio, int ACount = 0);
using TVLDispatcherPtr = std::unique_ptr<TVLBasicStateDispatcher, TFreeDeleter>;
TVLDispatcherPtr NewDispatcher(const std::string& AName);
// Sets the IVLOwnedComponent answers and sends the notices of what changed (#17, then #18).
void SetOwnedComponent(TVLTestComponent* AComponent, TPersistent* AOwnerProperty, int AIndex);
