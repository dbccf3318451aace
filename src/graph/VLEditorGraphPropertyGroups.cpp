/*
 * Sorts a component's pins into framed groups, one per sub-object, and keeps those groups in step
 * with the component. A pin's dotted name drives it: TryAddPin cuts the name down to a property
 * path, AddGetProperty finds or makes the group at that path, and the pin lands in one of that
 * group's kind lists or in a pin-list group inside it. Removal retraces this by asking each group
 * in turn. Group names are cached paths, so code that removes or reorders groups must invalidate
 * them before the next GetName.
 */
#include "graph/VLEditorGraphPropertyGroups.h"

#include <algorithm>
#include <vector>

#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphGroupBand.h"
#include "graph/VLEditorGraphPinNames.h"
#include "graph/VLEditorGraphPropertyPaths.h"
#include "platform/framework/VLPins.h"
#include "platform/rtl/StringList.h"

// TVLEBasicPropertyProxy

TVLEBasicPropertyProxy::TVLEBasicPropertyProxy(TVLEComponent* AComponnet, const std::string& NameBase)
    : TVLEVisibleObject(AComponnet->GetGraph(), NameBase, false),
      FComponent(AComponnet),
      FInnerObjects(std::make_unique<TVLEInnerObjects>(AComponnet, AComponnet->GetAllPins(), false)) {}

TVLEBasicPropertyProxy::~TVLEBasicPropertyProxy() {
    // Must run before the reset below: the list of nested boxes it works on belongs to
    // FInnerObjects.
    ReleaseNestedBoxes(FGraph, *FInnerObjects->FComponentList);
    FInnerObjects.reset();
}

void TVLEBasicPropertyProxy::OrderContainedItems() {
    FInnerObjects->FComponentList->Sort();
}

bool TVLEBasicPropertyProxy::RemovePin(TVLEPinProxyPoint* APinPoint) {
    TVLEInnerObjects& Inner = *FInnerObjects;
    // The search ends at the first holder: own kind lists, then pin-list groups, then the nested
    // property groups, whose list calls this method again one level down.
    for (TVLEPinPointListEx* List :
         {Inner.FSinkPins.get(), Inner.FSourcePins.get(), Inner.FMultiSinkPins.get(), Inner.FStatePins.get()})
        if (List->Extract(APinPoint)) return true;
    // Pins of this object's pin lists are held by the pin-list groups inside it.
    for (TVLEPinListProxy* Group : Inner.FPinLists->Items())
        if (Group->RemovePin(APinPoint)) return true;
    return Inner.FPropertyList->RemovePin(APinPoint);
}

bool TVLEBasicPropertyProxy::IsInputSide() {
    TVLEInnerObjects& Inner = *FInnerObjects;
    // Nested boxes count here and in IsOutputSide, so a group holding just a box is dual-sided. An
    // empty group is dual-sided too, as both answers are false; HasPins tells the two apart. Pins
    // inside pin-list groups are not counted.
    return Inner.FSinkPins->GetCount() + Inner.FMultiSinkPins->GetCount() + Inner.FStatePins->GetCount() >
               0 ||
           Inner.FComponentList->GetCount() > 0;
}

bool TVLEBasicPropertyProxy::IsOutputSide() {
    return FInnerObjects->FSourcePins->GetCount() > 0 || FInnerObjects->FComponentList->GetCount() > 0;
}

// TVLEPropertyProxy

TVLEPropertyProxy::TVLEPropertyProxy(TVLEComponent* AComponnet, const std::string& NameBase,
                                     TPersistent* AProperty)
    : TVLEBasicPropertyProxy(AComponnet, NameBase), FProperty(AProperty), FNameBase(NameBase) {}

std::string TVLEPropertyProxy::GetName() {
    if (FNameValid) return FName;
    // Set before the lookup, so a call arriving during it gets the previous name instead of
    // looking again.
    FNameValid = true;
    std::string Name =
        FGraph->FUpdater->FDesignerIntf->GetPropertyName(FComponent->GetComponent(), FProperty);
    // A path the designer cannot name (a plain nested object) keeps the one it was made for.
    if (Name.empty()) Name = FNameBase;
    // The box is re-measured just for a real change; renewing an unchanged path costs no layout.
    if (Name != FName) {
        FName = Name;
        FComponent->InvalidateSize();
    }
    return FName;
}

void TVLEPropertyProxy::Draw(WPXGraphics& AGraphics, bool, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
                             bool AMainView) {
    const TVLEFilterDrawingItems& Items = FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)];
    // The band goes first because the name and the contents are painted over it.
    DrawGroupBand(AGraphics, Items.PinList, FRectangle, IsDualSide(), IsInputSide(), 5);
    AGraphics.DrawString(GetName(), FGraph->FFilterTextFont, Items.NestedTextBrush,
                         static_cast<float>(FTextRelativePosition.X),
                         static_cast<float>(FTextRelativePosition.Y));
    for (TVLEVisibleObject* Object : FInnerObjects->FAllInnerObjects->Items())
        Object->Draw(AGraphics, true, ADrawRect, ADrawState, AMainView);
}

// TVLEPropertyList

TVLEPropertyProxy* TVLEPropertyList::GetPropertyProxy(TPersistent* AProperty) {
    // Matching is by object, not by path. A new group starts with an empty base name and is
    // appended, without the ordering AddGetProperty applies.
    if (AProperty == nullptr) return nullptr;
    for (TVLEPropertyProxy* Group : Items())
        if (Group->FProperty == AProperty) return Group;
    FComponent->InvalidateSize();
    auto* Group = New<TVLEPropertyProxy>(FComponent, "", AProperty);
    Add(Group);
    return Group;
}

TVLEPropertyProxy* TVLEPropertyList::AddGetProperty(TVLEComponent* AComponnet,
                                                    TPersistent* AComponentPersistent,
                                                    const std::string& APropertyName) {
    {
        // Renaming every group asks for each group's path: one walk of the component answers all.
        const TVLEPropertyNameBurst Burst;
        // Cached paths may be stale: once item 0 of a collection is gone, the group cached as
        // "Items[1]" stands for "Items[0]". Each name is therefore looked up afresh before it is
        // compared.
        for (TVLEPropertyProxy* Group : Items()) {
            Group->InvalidateName();
            if (Group->GetName() == APropertyName) return Group;
        }
    }
    // The cast gives nullptr when the path leads to no persistent object; the group is still made,
    // with the path as its fallback name.
    auto* Property = dynamic_cast<TPersistent*>(VLEGetObjectProp(AComponentPersistent, APropertyName));
    auto* Group = New<TVLEPropertyProxy>(AComponnet, APropertyName, Property);
    // Groups follow the order of the component's published properties; one not found goes first.
    TStringList Properties;
    // A failed listing is tolerated: it costs the new group its ordered place, not its existence.
    try {
        VLGetClassPropertiesOfType(FComponent->GetComponent(), ClassOf<TPersistent>(), &Properties, false);
    } catch (...) {
    }
    // Stays 0 when the object is not listed, so no group counts as earlier and the new one is
    // inserted at the front.
    int32_t P = 0;
    for (int32_t I = 0; I < Properties.GetCount(); ++I)
        if (Properties.GetObject(I) == Property) {
            P = I;
            break;
        }
    auto IsEarlier = [&](TPersistent* AProperty) {
        for (int32_t I = 0; I < P; ++I)
            if (Properties.GetObject(I) == AProperty) return true;
        return false;
    };
    // Inserts before the first group that is not earlier. With properties A, B, C and groups for A
    // and C, a group for B has P = 1: A is earlier, C is not, so it goes in at index 1.
    for (int32_t I = 0; I < GetCount(); ++I)
        if (!IsEarlier(GetItem(I)->FProperty)) {
            Insert(I, Group);
            return Group;
        }
    Add(Group);
    return Group;
}

bool TVLEPropertyList::TryAddPin(TVLEComponent* AComponnet, TPersistent* APersistent,
                                 TVLEPinProxyPoint* APinPoint, const std::string& APinSubName) {
    if (APinSubName.find('.') == std::string::npos) return false;
    // "Font.Sink" gives the path "Font". For a pin of a pin list, "Font.Inputs.Sink" is cut twice
    // to reach "Font", while "Inputs.Sink" is refused below because its list sits directly on the
    // component.
    std::string Path = BeforeLastDot(APinSubName);
    TVLBasicPin* Pin = APinPoint->GetPin();
    TVLBasicPinList* PinList = Pin != nullptr ? Pin->GetPinList() : nullptr;
    if (PinList != nullptr) {
        // The last segment of the path names the list.
        if (Path.find('.') == std::string::npos) return false;
        Path = BeforeLastDot(Path);
    }
    TVLEPropertyProxy* Group = AddGetProperty(AComponnet, APersistent, Path);
    TVLEInnerObjects& Inner = *Group->FInnerObjects;
    if (PinList != nullptr) {
        // Made here when missing: looking for it in a deeper group would make groups without end.
        const bool Known = Inner.FPinLists->Find(PinList) != nullptr;
        // Known has to be read before this call, which adds the missing group; a group that was
        // already there keeps its name.
        TVLEPinListProxy* ListGroup = Inner.FPinLists->GetAdd(AComponnet, PinList);
        if (!Known) ListGroup->SetName(AfterLastDot(PinList->GetListName()));
        ListGroup->AddPin(APinPoint);
        return true;
    }
    if (TVLEPinPointListEx* List = Inner.KindList(APinPoint->GetPinType())) List->Add(APinPoint);
    return true;
}

bool TVLEPropertyList::RemovePin(TVLEPinProxyPoint* APinPoint) {
    for (int32_t I = 0; I < GetCount(); ++I) {
        TVLEPropertyProxy* Group = GetItem(I);
        if (!Group->RemovePin(APinPoint)) continue;
        // A group still holding pin-list groups stays: their pins are not its own.
        if (!Group->HasPins() && Group->FInnerObjects->FPinLists->GetCount() == 0) Delete(I);
        for (int32_t J = I; J < GetCount(); ++J)
            GetItem(J)->InvalidateName();
        return true;
    }
    return false;
}

bool TVLEPropertyList::CollectionOrderChanged(TPersistent*, TPersistent* AItem1, TPersistent* AItem2) {
    std::vector<int32_t> Found;
    for (int32_t I = 0; I < GetCount() && Found.size() < 2; ++I)
        if (GetItem(I)->FProperty == AItem1 || GetItem(I)->FProperty == AItem2) Found.push_back(I);
    // Both items need a group for a swap to show; otherwise the order stays as it is.
    if (Found.size() < 2) return false;
    Exchange(Found[0], Found[1]);
    InvalidateNames();
    return true;
}

bool TVLEPropertyList::CollectionItemMoved(TPersistent*, TPersistent* APersistent, int32_t,
                                           int32_t AToIndex) {
    for (int32_t I = 0; I < GetCount(); ++I) {
        if (GetItem(I)->FProperty != APersistent) continue;
        // The group of the moved item moves, not whichever group stands at the item's old index:
        // not every item has a group.
        std::vector<TVLEPropertyProxy*>& Groups = MutableItems();
        TVLEPropertyProxy* Group = Groups[static_cast<size_t>(I)];
        Groups.erase(Groups.begin() + I);
        // Clamped against the size after the erase. Moving the first of three groups to index 2
        // leaves two, so 2 is the end and A, B, C becomes B, C, A; a larger index ends there too.
        const int32_t To = std::clamp(AToIndex, 0, static_cast<int32_t>(Groups.size()));
        Groups.insert(Groups.begin() + To, Group);
        InvalidateNames();
        return true;
    }
    return false;
}

void TVLEPropertyList::InvalidateNames() {
    for (TVLEPropertyProxy* Group : Items())
        Group->InvalidateName();
}
