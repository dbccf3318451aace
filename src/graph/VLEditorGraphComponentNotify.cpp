/*
 * Keeps a box's pin points and pin lists in step with its component. PinAdded parks a new point in
 * FUnassignedPins and PinListAdded parks a nameless list in FUnassignedPinLists; AssignPins later
 * moves both into their groups, property groups or kind lists. UpdatePinOrder runs that placing
 * first and then sorts the results by the order of published properties. The list and pin handlers
 * call each other: PinListAdded goes through PinChanged to PinListPinAdded to pull existing points
 * into a new group. PinRemoved and PinListRemoved may end with Free(this), so a caller must not
 * touch the box after them without knowing it still exists.
 */
#include <algorithm>
#include <vector>

#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphPinNames.h"
#include "graph/VLEditorGraphPropertyPaths.h"
#include "platform/framework/VLPins.h"
#include "platform/rtl/StringList.h"

// A component box's answers to the framework's notices, and the placing of its pin points into
// groups and kind lists. Each handler answers only for the box's own component.

namespace {
// The point takes the pin's full name as it is now; PinChanged and Reorder refresh it through
// PopulateNames. Any kind other than the three named becomes a state point.
TVLEPinProxyPoint* NewPinPoint(TVLEComponent* ABox, TVLBasicPin* APin) {
    const std::string Name = APin->GetFullName();
    switch (APin->GetKind()) {
        case ptSource:
            return New<TVLESourcePinPoint>(ABox, TPoint{}, Name, APin);
        case ptSink:
            return New<TVLESinkPinPoint>(ABox, TPoint{}, Name, APin);
        case ptMultiSink:
            return New<TVLEMultiSinkPinPoint>(ABox, TPoint{}, Name, APin);
        default:
            return New<TVLEStatePinPoint>(ABox, TPoint{}, Name, APin);
    }
}

// Brings the points of APins whose pins are published properties (AProperties) into property
// order, ahead of the others, which keep their order; the lists the kind list is chained to
// take the same order in the places its points hold there.
void Reorder(TVLEPinPointList& APins, const TStringList& AProperties,
             std::initializer_list<TVLEPinPointList*> AAlso) {
    // With a single point or no published property there is nothing to sort.
    if (APins.GetCount() < 2 || AProperties.GetCount() == 0) return;
    std::vector<TVLEPinProxyPoint*> Ordered;
    // The outer loop runs over the properties, so their order decides. Pins are matched by object
    // identity, not by name, and the search in Ordered keeps a pin published under two properties
    // at its first place only.
    for (int32_t I = 0; I < AProperties.GetCount(); ++I)
        for (TVLEPinProxyPoint* Point : APins.Items())
            if (Point->GetPin() == AProperties.GetObject(I) &&
                std::find(Ordered.begin(), Ordered.end(), Point) == Ordered.end()) {
                Point->PopulateNames();
                Ordered.push_back(Point);
            }
    // Unpublished points follow in their old order, so Ordered ends up with the same points as
    // APins and none is lost.
    for (TVLEPinProxyPoint* Point : APins.Items())
        if (std::find(Ordered.begin(), Ordered.end(), Point) == Ordered.end()) Ordered.push_back(Point);
    if (Ordered == APins.Items()) return;
    // Points of other kinds keep their slots here; only the slots held by points of APins are
    // refilled, in the new order. With kind list A, B, C and properties C, A, Ordered is C, A, B,
    // and a chained list A, x, B, C becomes C, x, A, B.
    for (TVLEPinPointList* Other : AAlso) {
        std::vector<TVLEPinProxyPoint*> Items = Other->Items();
        size_t Next = 0;
        // Next stays within Ordered as long as a chained list holds each point of APins at most
        // once.
        for (TVLEPinProxyPoint*& Item : Items)
            if (APins.ContainsItem(Item)) Item = Ordered[Next++];
        Other->SetOrder(Items);
    }
    APins.SetOrder(Ordered);
}

// The pin and pin list properties of one object, sorted by class. Only the objects and their
// positions matter to the users of these lists: position gives the order of pins, presence tells
// whether a list is published.
struct TPinProperties {
    TStringList Sink, MultiSink, Source, State, Lists;

    explicit TPinProperties(TObject* AObject) {
        // A getter that raises ends that walk; what it found stays.
        auto Fill = [AObject](TClass AClass, TStringList& AList) {
            try {
                VLGetClassPropertiesOfType(AObject, AClass, &AList, false);
            } catch (...) {
            }
        };
        // Five separate walks, each with its own guard, so a failure while collecting sinks still
        // leaves the sources, states and lists to be filled.
        Fill(ClassOf<TVLSinkPin>(), Sink);
        Fill(ClassOf<TVLMultiSinkPin>(), MultiSink);
        Fill(ClassOf<TVLSourcePin>(), Source);
        Fill(ClassOf<TVLStatePin>(), State);
        Fill(ClassOf<TVLBasicPinList>(), Lists);
    }

    // Sorts the four kind lists one after another, carrying each result into the owner's list of
    // all its pins and into the box-wide list, so that the three views agree on the order within a
    // kind.
    void ReorderKinds(TVLEBasicPinsInnerObjects& AInner, TVLEPinPointList* ABoxPins) {
        for (auto [List, Properties] :
             {std::pair{AInner.FSinkPins.get(), &Sink}, std::pair{AInner.FMultiSinkPins.get(), &MultiSink},
              std::pair{AInner.FSourcePins.get(), &Source}, std::pair{AInner.FStatePins.get(), &State}})
            Reorder(*List, *Properties, {AInner.FAllPins.get(), ABoxPins});
    }
};
}  // namespace

// Placing pins

void TVLEComponent::AssignPins() {
    // Lists go before pins. Placing a list pulls its known pins out of FUnassignedPins by way of
    // PinChanged and PinListPinAdded, so the copy of the parked points taken further down no
    // longer holds them.
    TVLEComponentInnerObjects& Inner = *FInnerObjects;
    // Each parked list is offered once: one still without a name stays parked.
    const std::vector<TVLEPinListProxy*> Parked = Inner.FUnassignedPinLists->Items();
    for (TVLEPinListProxy* Group : Parked) {
        TVLBasicPinList* List = Group->GetPinList();
        if (List == nullptr || List->GetListName().empty()) continue;
        // The placeholder gives up its pins and leaves the parked lists before PinListAdded runs,
        // because that method returns early for a list that already has a group and would then
        // create no named one.
        ReleaseGroupPins(Group);
        Inner.FUnassignedPinLists->Remove(Group);
        PinListAdded(List);
    }
    const std::vector<TVLEPinProxyPoint*> Points = Inner.FUnassignedPins->Items();
    // The loop works on the copy in Points; the points themselves are still needed after this
    // call, which must therefore not destroy them.
    Inner.FUnassignedPins->Clear();
    // Placing pins changes no object of the component: their groups' paths come from one walk.
    const TVLEPropertyNameBurst Burst;
    for (TVLEPinProxyPoint* Point : Points) {
        // Guarded per point, so a pin that raises while being asked for its name or list does not
        // stop the placing of those after it.
        try {
            TVLBasicPin* Pin = Point->GetPin();
            if (Pin == nullptr) continue;
            const std::string FullName = Pin->GetFullName();
            // For a pin in a list the order of choice is the list's existing group, then a
            // property group that accepts the full name, then a group created for the list. A pin
            // without a list tries the property groups and falls back to the box's own kind list.
            if (TVLBasicPinList* List = Pin->GetPinList()) {
                if (TVLEPinListProxy* Group = FindGroup(List)) {
                    Group->AddPin(Point);
                    continue;
                }
                if (Inner.FPropertyList->TryAddPin(this, FComponent, Point, FullName)) continue;
                Inner.FPinLists->GetAdd(this, List)->AddPin(Point);
                continue;
            }
            if (Inner.FPropertyList->TryAddPin(this, FComponent, Point, FullName)) continue;
            if (TVLEPinPointListEx* Kind = Inner.KindList(Point->GetPinType())) Kind->Add(Point);
        } catch (...) {
        }
    }
}

// Parked points must be placed first, since the sorting below works on the kind lists and would
// miss a point that is in none of them yet.
void TVLEComponent::UpdatePinOrder() {
    AssignPins();
    TPinProperties Properties(FComponent);
    Properties.ReorderKinds(*FInnerObjects, FAllPins.get());
    // A list is published as a property of the component or of the sub-object of its group.
    auto Publish = [&](TVLEInnerObjects& AInner, const TStringList* AOwnLists) {
        for (TVLEPinListProxy* Group : AInner.FPinLists->Items()) {
            const TObject* List = Group->GetPinList();
            Group->FPublished = Properties.Lists.IndexOfObject(List) >= 0 ||
                                (AOwnLists != nullptr && AOwnLists->IndexOfObject(List) >= 0);
            // The component's own pin properties set the order inside groups as well, and the
            // box-wide list follows along.
            Properties.ReorderKinds(*Group->FInnerObjects, FAllPins.get());
        }
    };
    // Groups directly on the box have no sub-object, so the component's list properties alone
    // decide whether they count as published.
    Publish(*FInnerObjects, nullptr);
    for (TVLEPropertyProxy* Group : FInnerObjects->FPropertyList->Items()) {
        TPinProperties Own(Group->FProperty);
        Publish(*Group->FInnerObjects, &Own.Lists);
    }
}

// Pins

bool TVLEComponent::PinAdded(TVLBasicPin* APin) {
    // Every box is asked in turn: the cheap owner test first.
    if (APin == nullptr || APin->GetPinOwner() != FComponent || dynamic_cast<TVLPin*>(APin) == nullptr)
        return false;
    FGraph->Invalidate();
    // Only parked here: which group the pin belongs to is settled by AssignPins, from the name and
    // list the pin has by then.
    FInnerObjects->FUnassignedPins->Add(NewPinPoint(this, APin));
    FSizeValid = false;
    return true;
}

// A pin without a point gives false, yet the check for an empty box still runs.
bool TVLEComponent::PinRemoved(TVLBasicPin* APin, bool) {
    if (APin == nullptr || APin->GetPinOwner() != FComponent) return false;
    bool Result = false;
    try {
        if (TVLEPinProxyPoint* Point = FAllPins->Find(APin)) {
            InvalidateSize();
            FGraph->Invalidate();
            FreePinPoint(Point);
            Result = true;
        }
    } catch (...) {
        Result = false;
    }
    // Must stay the last use of the box: Result is a local, so returning it reads no member after
    // the box is freed.
    if (!HasPinsOrPinLists()) Free(this);
    return Result;
}

// Besides refreshing the names, this catches a pin that has joined a list whose group does not
// hold its point yet. The position passed on is not used by PinListPinAdded. A pin that has no
// point in this box gives false.
bool TVLEComponent::PinChanged(TVLBasicPin* APin) {
    if (APin == nullptr || APin->GetPinOwner() != FComponent) return false;
    try {
        TVLEPinProxyPoint* Point = FAllPins->Find(APin);
        if (Point == nullptr) return false;
        if (TVLBasicPinList* List = APin->GetPinList())
            if (TVLEPinListProxy* Group = FindGroup(List);
                Group != nullptr && !Group->GetAllPins()->ContainsItem(Point))
                PinListPinAdded(List, APin, List->GetPinCount());
        Point->PopulateNames();
        InvalidateSize();
        FGraph->Invalidate();
        return true;
    } catch (...) {
        return false;
    }
}

// The two pins are not looked at: the order is rebuilt for the whole box from the properties, and
// the answer is false regardless.
bool TVLEComponent::PinsSwapped(TVLPin*, TVLPin*) {
    UpdatePinOrder();
    FGraph->Invalidate();
    return false;
}

// Pin lists

bool TVLEComponent::PinListAdded(TVLBasicPinList* APinList) {
    if (APinList == nullptr || APinList->GetOwnerComponent() != FComponent) return false;
    // A repeated notice for a list that already has a group is answered with true and adds
    // nothing.
    if (FindGroup(APinList) != nullptr) return true;
    const std::string Name = APinList->GetListName();
    if (Name.empty()) {
        FInnerObjects->FUnassignedPinLists->Add(New<TVLEPinListProxy>(this, "", APinList));
        return true;
    }
    // A dotted name puts the list into the group of a sub-object: "Video.Out" goes to the property
    // group "Video" under the name "Out", while plain "Out" stays directly on the box.
    TVLEInnerObjects* Target = FInnerObjects.get();
    std::string GroupName = Name;
    if (Name.find('.') != std::string::npos) {
        Target = FInnerObjects->FPropertyList->AddGetProperty(this, FComponent, BeforeLastDot(Name))
                     ->FInnerObjects.get();
        GroupName = AfterLastDot(Name);
    }
    Target->FPinLists->Add(New<TVLEPinListProxy>(this, GroupName, APinList));
    // The group has to be in its list by now, as PinChanged looks it up to move the points into
    // it. Pins without a point yet are passed over there.
    for (int32_t I = 0; I < APinList->GetPinCount(); ++I)
        PinChanged(APinList->GetPinAt(I));
    InvalidateSize();
    FGraph->Invalidate();
    return true;
}

// Looks through the parked lists, then the box's own groups, then the property groups until one
// holds the list.
bool TVLEComponent::PinListRemoved(TVLBasicPinList* APinList) {
    if (APinList == nullptr || APinList->GetOwnerComponent() != FComponent) return false;
    bool Result = false;
    try {
        TVLEComponentInnerObjects& Inner = *FInnerObjects;
        for (TVLEPinListProxy* Group : Inner.FUnassignedPinLists->Items())
            if (Group->GetPinList() == APinList) {
                ReleaseGroupPins(Group);
                Inner.FUnassignedPinLists->Remove(Group);
                Result = true;
                // Leaving at once matters, because the removal has just changed the list being
                // walked.
                break;
            }
        if (TVLEPinListProxy* Group = Inner.FPinLists->Find(APinList)) {
            ReleaseGroupPins(Group);
            Inner.FPinLists->Remove(Group);
            Result = true;
        }
        for (int32_t I = 0; !Result && I < Inner.FPropertyList->GetCount(); ++I) {
            TVLEPropertyProxy* Property = Inner.FPropertyList->GetItem(I);
            TVLEPinListProxy* Group = Property->FInnerObjects->FPinLists->Find(APinList);
            if (Group == nullptr) continue;
            ReleaseGroupPins(Group);
            Property->FInnerObjects->FPinLists->Remove(Group);
            if (!Property->HasPins() && Property->FInnerObjects->FPinLists->GetCount() == 0)
                Inner.FPropertyList->Delete(I);
            Result = true;
        }
        if (Result) {
            InvalidateSize();
            FGraph->Invalidate();
        }
    } catch (...) {
        Result = false;
    }
    // Once the box is freed the answer is true even if no group was found or an exception cleared
    // Result; nothing of the box may be read after Free.
    if (!HasPinsOrPinLists()) {
        Free(this);
        return true;
    }
    return Result;
}

bool TVLEComponent::PinListChanged(TVLBasicPinList* APinList) {
    if (APinList == nullptr || APinList->GetOwnerComponent() != FComponent) return false;
    if (TVLEPinListProxy* Group = FInnerObjects->FPinLists->Find(APinList))
        Group->SetName(APinList->GetListName());
    // Also for a parked list that got its name: the next layout places it.
    InvalidateSize();
    FGraph->Invalidate();
    return true;
}

bool TVLEComponent::PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t) {
    if (APinList == nullptr || APinList->GetOwnerComponent() != FComponent) return false;
    try {
        TVLEPinListProxy* Group = FindGroup(APinList);
        TVLEPinProxyPoint* Point = FAllPins->Find(APin);
        // Both the group and the point must exist, and a point already in the group is refused, so
        // a repeated notice cannot add it twice.
        if (Group == nullptr || Point == nullptr || Group->GetAllPins()->ContainsItem(Point)) return false;
        FGraph->Invalidate();
        // A grouped point belongs to the kind lists of its group, so it leaves those of the box
        // first; otherwise it would appear in both.
        FInnerObjects->ExtractFromKindLists(Point);
        // Placed now: the next assignment must not place it a second time.
        FInnerObjects->FUnassignedPins->Extract(Point);
        Group->AddPin(Point);
        return true;
    } catch (...) {
        return false;
    }
}

bool TVLEComponent::PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t) {
    if (APinList == nullptr || APinList->GetOwnerComponent() != FComponent) return false;
    try {
        TVLEPinListProxy* Group = FindGroup(APinList);
        if (Group == nullptr) return false;
        TVLEPinProxyPoint* Point = Group->GetAllPins()->Find(APin);
        if (Point == nullptr) return false;
        FGraph->Invalidate();
        Group->RemovePin(Point);
        // The point outlives its place in the group: the pin still exists on the component, so its
        // point returns to the box's own list for its kind.
        if (TVLEPinPointListEx* Kind = FInnerObjects->KindList(Point->GetPinType())) Kind->Add(Point);
        return true;
    } catch (...) {
        return false;
    }
}

// The pins and positions are not used; the box is marked for a new size and a redraw, and no list
// is reordered here.
bool TVLEComponent::PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin*, int32_t, TVLBasicPin*,
                                       int32_t) {
    if (APinList == nullptr || APinList->GetOwnerComponent() != FComponent) return false;
    FSizeValid = false;
    FGraph->Invalidate();
    return true;
}

// Owners and collections

bool TVLEComponent::ComponentOwnerChanged(TComponent* AComponent) {
    // Moves the box between standing free on the graph and nesting in a property group of its
    // parent's box. A missing owner property, parent box or property group all leave Group null,
    // which means standing free.
    if (AComponent == nullptr || AComponent != FComponent) return false;
    TVLEPropertyProxy* Group = nullptr;
    TVLEComponent* Container = nullptr;
    auto* Owned = dynamic_cast<IVLOwnedComponent*>(AComponent);
    if (TPersistent* Property = Owned != nullptr ? Owned->GetOwnerProperty() : nullptr) {
        // Without a parent component there is no box to nest in.
        Container = FGraph->FProxiesList->GetComponentProxy(AComponent->GetParentComponent(), true);
        if (Container != nullptr) Group = Container->FInnerObjects->FPropertyList->GetPropertyProxy(Property);
    }
    // Also covers a free box that stays free, where both are null.
    if (Group == FOwnerProperty) return true;
    // Read before LeaveContainer, since the old container must be measured again after the box has
    // left it.
    TVLEComponent* OldContainer = FOwnerComponent;
    LeaveContainer();
    if (OldContainer != nullptr) OldContainer->InvalidateSize();
    FOwnerProperty = Group;
    // Both owner fields are set or null together; ComponentIndexChanged tests the pair before
    // using either.
    FOwnerComponent = Group != nullptr ? Container : nullptr;
    if (Group != nullptr) {
        FIntPosition = {0, 0};
        Group->FInnerObjects->FComponentList->Add(this);
        Group->FInnerObjects->FAllInnerObjects->Add(this);
        Container->InvalidateSize();
        // A nested box is laid out by its group, so it leaves the graph's own positioning; the
        // other branch puts it back there.
        FGraph->PositionObjects->Remove(this);
        FGraph->FUnarrangedFilters->Extract(this);
        Group->OrderContainedItems();
    } else {
        FGraph->PositionObjects->Add(this);
    }
    return true;
}

bool TVLEComponent::ComponentIndexChanged(TComponent* AComponent, int32_t) {
    if (AComponent == nullptr || AComponent != FComponent) return false;
    // The index matters only among the boxes nested in one group. A free box changes nothing but
    // still answers true, as the notice was for its component.
    if (FOwnerProperty != nullptr && FOwnerComponent != nullptr) {
        FOwnerProperty->OrderContainedItems();
        FOwnerComponent->InvalidateSize();
        FGraph->Invalidate();
    }
    return true;
}

bool TVLEComponent::CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1,
                                           TPersistent* AItem2) {
    // No owner test here: the property groups tell whether the collection is one of theirs, and if
    // not the box stays untouched.
    if (!FInnerObjects->FPropertyList->CollectionOrderChanged(ACollection, AItem1, AItem2)) return false;
    InvalidateSize();
    FGraph->Invalidate();
    return true;
}

bool TVLEComponent::CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int32_t AFromIndex,
                                        int32_t AToIndex) {
    if (!FInnerObjects->FPropertyList->CollectionItemMoved(ACollection, AItem, AFromIndex, AToIndex))
        return false;
    InvalidateSize();
    FGraph->Invalidate();
    return true;
}
