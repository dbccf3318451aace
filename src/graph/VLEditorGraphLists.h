#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "containers/DunrakContainersList.h"
#include "graph/VLEditorGraphPoints.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ObjectList.h"

class TComponent;
class TVLEBasicProxi;
class TVLEButton;
class TVLEComponent;
class TVLEDispatcherProxi;
class TVLEGraph;
class TVLELink;
class TVLEProxiLabel;

// The diagram lists below build on the run-time library's owning object list (TObjectList); their
// operations of the same name hide its own (call them as the "inherited" step).

// The visible inner objects of a box, in order of arrival; never owning.
class TVLEVisibleObjectsList : public TObjectList<TVLEVisibleObject> {
public:
    TVLEVisibleObjectsList() : TObjectList(false) {}
};

// Pin points, each at most once when filled through Add. Remove and Extract never free.
class TVLEPinPointList : public TObjectList<TVLEPinProxyPoint> {
public:
    explicit TVLEPinPointList(bool AOwnsObjects = false) : TObjectList(AOwnsObjects) {}

    virtual void Add(TVLEPinProxyPoint* APinPoint);
    virtual void Delete(int32_t Index);
    virtual bool Extract(TVLEPinProxyPoint* APinPoint);
    virtual bool Remove(TVLEPinProxyPoint* APinPoint);
    virtual void Clear();
    // Takes the order of AOrder, a permutation of the list's points; nothing is filed or freed.
    void SetOrder(const std::vector<TVLEPinProxyPoint*>& AOrder) { MutableItems() = AOrder; }
    // Adds a clone made for AOwner of each point from FromIndex on that the list does not hold
    // under the same owner and name.
    virtual void Append(TVLEBasicProxi* AOwner, TVLEPinPointList* APinPointList, int32_t FromIndex);

    TVLEPinProxyPoint* Find(TVLBasicPin* APin) const;
    // Exact, case-sensitive name.
    TVLEPinProxyPoint* GetPinByName(const std::string& APinName) const;
    // Some point has APinPoint's owner box and exactly its name (not an identity test).
    bool ContainsSameName(TVLEPinProxyPoint* APinPoint) const;
    // From the last point: the first point of APin leaves through Delete, freed when
    // ADeleteInstance. Only for lists that do not own their points with ADeleteInstance.
    void RemoveByPin(TVLBasicPin* APin, bool ADeleteInstance);
};

// A box's or group's pin list whose changes are mirrored into the list of all its pins and into
// the visible inner objects (both not owned).
class TVLEPinPointListEx : public TVLEPinPointList {
public:
    TVLEPinPointListEx(TVLEVisibleObjectsList* AAllVisibleObjects, TVLEPinPointList* AAllPinsList,
                       bool AOwnsPins);
    ~TVLEPinPointListEx() override;

    // A point already in this list is not filed again anywhere.
    void Add(TVLEPinProxyPoint* APinPoint) override;
    void Delete(int32_t Index) override;
    bool Extract(TVLEPinProxyPoint* APinPoint) override;
    bool Remove(TVLEPinProxyPoint* APinPoint) override;
    // Leaves FAllPinsList untouched.
    void Clear() override;

private:
    TVLEPinPointList* FAllPinsList;
    TVLEVisibleObjectsList* FAllVisibleObjects;
};

// A non-owning pin-point list that also knows where each framework pin first stands, so that
// Find and Add do not walk the list: the graph's containers, asked for every reported pin. Kept
// in step by its own operations, and told by a point whose pin changes; the operations that
// would reorder it are hidden.
class TVLEPinPointIndexedList : public TVLEPinPointList {
public:
    TVLEPinPointIndexedList() : TVLEPinPointList(false) {}

    void Add(TVLEPinProxyPoint* APinPoint) override;
    void Delete(int32_t Index) override;
    bool Extract(TVLEPinProxyPoint* APinPoint) override;
    bool Remove(TVLEPinProxyPoint* APinPoint) override;
    void Clear() override;
    bool ContainsPoint(const TVLEPinProxyPoint* APinPoint) const { return FPinOfPoint.count(APinPoint) != 0; }
    // The first point of APin in list order.
    TVLEPinProxyPoint* Find(TVLBasicPin* APin) const;
    // APinPoint now stands for another pin (or none).
    void PinChanged(TVLEPinProxyPoint* APinPoint);

private:
    using TVLEPinPointList::Exchange;
    using TVLEPinPointList::Insert;
    using TVLEPinPointList::SetItem;
    using TVLEPinPointList::SetOrder;

    struct TPinPlace {
        TVLEPinProxyPoint* First = nullptr;
        int32_t Count = 0;
    };
    void Enter(TVLEPinProxyPoint* APinPoint, bool AAppended);
    void Forget(TVLEPinProxyPoint* APinPoint);

    std::unordered_map<const TVLBasicPin*, TPinPlace> FPlaceOfPin;
    // Every listed point, with the pin it was entered under.
    std::unordered_map<const TVLEPinProxyPoint*, const TVLBasicPin*> FPinOfPoint;
};

// The graph's pin points of class T; never owning. Adding files the point with its kind.
template <class T>
class TVLEPinPointListContainer : public TVLEPinPointIndexedList {
public:
    T* GetItem(int32_t AIndex) const { return static_cast<T*>(TVLEPinPointList::GetItem(AIndex)); }
    // Subscribes the point also when it was already listed.
    void Add(TVLEPinProxyPoint* APinPoint) override {
        TVLEPinPointIndexedList::Add(APinPoint);
        APinPoint->SubscribeOwner();
    }
    void RemoveForProxy(TVLEBasicProxi* AProxiItem) {
        int32_t Index = 0;
        while (Index < GetCount()) {
            if (TVLEPinPointList::GetItem(Index)->GetOwner() == AProxiItem)
                Delete(Index);
            else
                ++Index;
        }
    }
};

// The two ends of one link (not owned).
class TVLELinkPointList {
public:
    TVLELinkPointList(TVLELink* AOwner, TVLEPinProxyPoint* ABegin, TVLEPinProxyPoint* AEnd)
        : FOwner(AOwner), FBeginPoint(ABegin), FEndPoint(AEnd) {}
    ~TVLELinkPointList() {
        SetBeginPoint(nullptr);
        SetEndPoint(nullptr);
        FOwner = nullptr;
    }

    void SetBeginPoint(TVLEPinProxyPoint* APoint) { FBeginPoint = APoint; }
    void SetEndPoint(TVLEPinProxyPoint* APoint) { FEndPoint = APoint; }
    TVLEPinProxyPoint* GetBeginPoint() const { return FBeginPoint; }
    TVLEPinProxyPoint* GetEndPoint() const { return FEndPoint; }
    TVLELink* GetOwner() const { return FOwner; }
    // The point that feeds the link: the begin point, except for a link from a pin that is neither
    // source nor state to a dispatcher, which is fed by the dispatcher's first source or state pin.
    TVLEPinProxyPoint* GetDataSource() const;
    bool Contains(const TVLEPinProxyPoint* APoint) const {
        return APoint == FBeginPoint || APoint == FEndPoint;
    }

private:
    TVLELink* FOwner;
    TVLEPinProxyPoint* FBeginPoint;
    TVLEPinProxyPoint* FEndPoint;
};

// Links, each at most once when filled through Add; never frees a link by itself. With an owner
// pin point, letting go of a link disconnects it from that point (which frees it). The graph's
// list (no owner) also knows its links by their two ends, so that Contains, asked for every
// reported connection, does not walk every link; the operations that bypass that are hidden.
class TVLELinkList : public TObjectList<TVLELink> {
public:
    TVLELinkList() : TObjectList(false), FIndexed(true) {}
    explicit TVLELinkList(TVLEPinProxyPoint* _Owner) : TObjectList(false), FOwner(_Owner) {}
    ~TVLELinkList() override;

    void Add(TVLELink* ALink);
    TVLELink* Extract(TVLELink* ALink);
    bool ContainsLink(const TVLELink* ALink) const;
    bool Contains(const TVLEPinProxyPoint* SourcePinPoint, const TVLEPinProxyPoint* SinkPinPoint) const;
    TVLELink* GetLink(const TVLEPinProxyPoint* PinPoint1, const TVLEPinProxyPoint* PinPoint2) const;
    TVLELink* GetLinkByPoint(const TVLEPinProxyPoint* APinPoint) const;
    TVLELink* GetLinkByEnd(const TVLEPinProxyPoint* EndPinPoint) const;
    // Frees the first link between the two points.
    void Unlink(TVLEPinProxyPoint* PinPoint1, TVLEPinProxyPoint* PinPoint2);
    // Frees every link ending at APinPoint, then asks each far end still on the diagram to
    // disconnect from APinPoint. Far ends are collected first: a far end may free its box.
    void UnlinkPoint(TVLEPinProxyPoint* APinPoint);
    void RemoveInt(TVLELink* ALink) { Extract(ALink); }
    void RemoveForce(TVLELink* ALink);
    void Clear();

private:
    using TObjectList::Delete;
    using TObjectList::Exchange;
    using TObjectList::Insert;
    using TObjectList::Remove;
    using TObjectList::SetItem;

    // The two ends as a link had them when it was added, the lower address first. A link's ends
    // only ever change to nil, so its entry still finds it while it joins them.
    using TEnds = std::pair<const TVLEPinProxyPoint*, const TVLEPinProxyPoint*>;
    struct TEndsHash {
        size_t operator()(const TEnds& AEnds) const {
            return std::hash<const void*>()(AEnds.first) * 31 + std::hash<const void*>()(AEnds.second);
        }
    };
    static TEnds EndsOf(const TVLEPinProxyPoint* A, const TVLEPinProxyPoint* B);

    TVLEPinProxyPoint* FOwner = nullptr;
    bool FIndexed = false;
    std::unordered_map<TEnds, std::vector<TVLELink*>, TEndsHash> FLinksByEnds;
    std::unordered_map<const TVLELink*, TEnds> FEndsOfLink;
};

// The pin points of a connect drag; the first is the main point. Never owning.
class TVLConnectingPoints : public TObjectList<TVLEPinProxyPoint> {
public:
    TVLConnectingPoints() : TObjectList(false) {}
    TVLEPinProxyPoint* GetMainPoint() const { return GetCount() > 0 ? GetItem(0) : nullptr; }
};

// Object list whose basic operations are virtual, so that subclasses mirror changes.
template <class T>
class TVLEBasicList : public TObjectList<T> {
    using TBase = TObjectList<T>;

public:
    explicit TVLEBasicList(bool AOwnsObjects) : TBase(AOwnsObjects) {}

    virtual T* GetItem(int32_t Index) { return TBase::GetItem(Index); }
    virtual void SetItem(int32_t Index, T* AItem) { TBase::SetItem(Index, AItem); }
    virtual void Add(T* AItem) { TBase::Add(AItem); }
    virtual void Insert(int32_t Index, T* AItem) { TBase::Insert(Index, AItem); }
    virtual void Delete(int32_t Index) { TBase::Delete(Index); }
    virtual void Remove(T* AItem) { TBase::Remove(AItem); }
    virtual int32_t IndexOf(const T* AItem) { return TBase::IndexOf(AItem); }
};

// A list of inner objects of a box whose entries are also appended, in order of arrival, to the
// box's visible inner objects (not owned).
template <class T>
class TVLEBasicInnerList : public TVLEBasicList<T> {
    using TBase = TVLEBasicList<T>;

public:
    TVLEBasicInnerList(TVLEVisibleObjectsList* AAllInnerObjects, bool AOwnsPins)
        : TBase(AOwnsPins), FAllInnerObjects(AAllInnerObjects) {}

    void Add(T* AItem) override {
        TBase::Add(AItem);
        FAllInnerObjects->Add(AItem);
    }
    void Insert(int32_t Index, T* AItem) override {
        TBase::Insert(Index, AItem);
        FAllInnerObjects->Add(AItem);
    }
    void Delete(int32_t Index) override {
        FAllInnerObjects->Extract(TBase::GetItem(Index));
        TBase::Delete(Index);
    }
    void Remove(T* AItem) override {
        FAllInnerObjects->Extract(AItem);
        TBase::Remove(AItem);
    }

private:
    TVLEVisibleObjectsList* FAllInnerObjects;
};

template <class T>
class TVLEBasicSetterList : public TVLEBasicList<T> {
public:
    using TVLEBasicList<T>::TVLEBasicList;
};

class TVLEBasicSimpleProxyList : public TVLEBasicSetterList<TVLEBasicProxi> {
public:
    using TVLEBasicSetterList::TVLEBasicSetterList;
};

// Every box of a diagram, each once, with the component, label and dispatcher boxes also in a
// typed sub-list in order of addition. Never owning.
class TVLEProxiesList : public TVLEBasicSimpleProxyList {
public:
    explicit TVLEProxiesList(TVLEGraph* AGraph);

    void Add(TVLEBasicProxi* Item) override;
    void Remove(TVLEBasicProxi* Item) override;
    // Item must be nil or of the class of the box it replaces.
    void SetItem(int32_t Index, TVLEBasicProxi* Item) override;

    TVLEComponent* GetComponent(int32_t Index) { return FListComponents->GetItem(Index); }
    TVLEProxiLabel* GetLabel(int32_t Index) { return FListLabels->GetItem(Index); }
    TVLEDispatcherProxi* GetDispatcher(int32_t Index) { return FListDispatchers->GetItem(Index); }
    int32_t GetCountComponents() { return FListComponents->GetCount(); }
    int32_t GetCountLabels() { return FListLabels->GetCount(); }
    int32_t GetCountDispatchers() { return FListDispatchers->GetCount(); }
    void SetComponent(int32_t Index, TVLEComponent* Item);
    void SetLabel(int32_t Index, TVLEProxiLabel* Item);
    void SetDispatcher(int32_t Index, TVLEDispatcherProxi* Item);

    void DeleteItem(int32_t Index);
    void Clear();
    // Takes the component boxes out; label and dispatcher boxes stay.
    void ClearComponents();
    // The box of AComponent; made when missing and ACreate. nullptr for a nil component.
    TVLEComponent* GetComponentProxy(TComponent* AComponent, bool ACreate);
    // Removes the box that is AObject, compared by address; used while the box is destroyed.
    void RemoveObject(const TVLESelectableObject* AObject);
    // Grows with every box removed, so that a walk over a snapshot knows when to re-check.
    int64_t GetRemovalCount() const { return FRemovalCount; }

private:
    // The sub-lists would fall out of step.
    using TVLEBasicSimpleProxyList::Delete;
    using TVLEBasicSimpleProxyList::Insert;

    void RemoveFromSubLists(const TVLEBasicProxi* Item);

    TVLEGraph* FGraph;
    IPtr<IArrayList<TVLEComponent*>> FListComponents;
    IPtr<IArrayList<TVLEProxiLabel*>> FListLabels;
    IPtr<IArrayList<TVLEDispatcherProxi*>> FListDispatchers;
    int64_t FRemovalCount = 0;
};

// Component boxes contained in a box or property group, sortable by owned-component index.
class TVLEComponentsList : public TVLEBasicSimpleProxyList {
public:
    TVLEComponentsList() : TVLEBasicSimpleProxyList(false) {}

    TVLEComponent* GetCompItem(int32_t Index);
    void SetCompItem(int32_t Index, TVLEComponent* AValue);
    // Ascending owned-component index; boxes whose component has none go last, in their order.
    void Sort();
};

// Boxes not yet placed; never owning.
class TVLEBasicProxyList : public TObjectList<TVLEBasicProxi> {
public:
    TVLEBasicProxyList() : TObjectList(false) {}
};

// Buttons; owning in a box, not owning as the graph's list.
class TVLEButtonList : public TObjectList<TVLEButton> {
public:
    explicit TVLEButtonList(bool AOwnsObjects) : TObjectList(AOwnsObjects) {}
};

// Selectable objects, each once, with the boxes among them also in a box list. Never owning.
class TVLESelectablesList {
public:
    explicit TVLESelectablesList(TVLEGraph* AGraph);
    ~TVLESelectablesList();

    // -1 for nil; the present index for an object already listed.
    int32_t Add(TVLESelectableObject* Item);
    // Compares addresses only, so it is safe while Item is being destroyed.
    void Remove(TVLESelectableObject* Item);
    bool Contains(TVLESelectableObject* Item) { return FList->Contains(Item); }
    TVLESelectableObject* GetItem(int32_t Index) { return FList->GetItem(Index); }
    int32_t GetCount() { return FList->GetCount(); }
    // The component boxes among the objects.
    TVLEBasicProxi* GetComponent(int32_t Index);
    int32_t GetComponentCount() { return FComponentsList->GetCountComponents(); }
    // The boxes among the objects (all kinds).
    TVLEProxiesList* GetBoxes() const { return FComponentsList.get(); }
    void Clear();
    // Takes the component boxes out; every other object stays.
    void ClearComponents();

private:
    IPtr<IArrayList<TVLESelectableObject*>> FList;
    std::unique_ptr<TVLEProxiesList> FComponentsList;
};
