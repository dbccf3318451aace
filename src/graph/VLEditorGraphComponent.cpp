/*
 * Builds the box of a component, places it in the box of its parent component and takes it apart
 * again. The constructor decides where the box belongs: in a property group of the parent's box,
 * directly in that box, or at top level. Pin points are freed one at a time through FreePinPoint,
 * which works on the inner lists, so the order of the teardown matters. Searches for pin-list
 * groups share one walk that the callback's answer can stop. A hosted editor is chosen here, but
 * its window is made later, by a layout or a paint.
 */
#include "graph/VLEditorGraphComponent.h"

#include <vector>

#include "graph/VLEditorGraph.h"
#include "platform/framework/VLPins.h"
#include "platform/vcl/Controls.h"

namespace {
int32_t GLiveComponents = 0;

TVLEPinUpdater* Updater(TVLEGraph* AGraph) {
    return AGraph->FUpdater.get();
}

// Controls (forms among them) and data modules have parent components of their own that do not
// show them inside; those are never nested through their parent.
bool MayNestInParent(TComponent* AComponent) {
    TComponent* Parent = AComponent->GetParentComponent();
    // A parent that is also the owner adds no nesting, so such a component gets a top-level box.
    if (Parent == nullptr || Parent == AComponent->GetOwner()) return false;
    return dynamic_cast<TControl*>(AComponent) == nullptr &&
           dynamic_cast<TDataModule*>(AComponent) == nullptr;
}
}  // namespace

TVLEComponent::TVLEComponent(TVLEGraph* AContainer, TComponent* AComponent)
    : TVLEBasicProxi(AContainer, ""), FComponent(AComponent) {
    ++GLiveComponents;
    FSize = {48, 48};
    // Listed while it is built, so that a parent box made on the way finds this one.
    FGraph->FProxiesList->Add(this);
    try {
        FInnerObjects = std::make_unique<TVLEComponentInnerObjects>(this, FAllPins.get(), true);
        IVLEDesignerInterface* Designer = Updater(FGraph)->FDesignerIntf.get();
        TPersistent* OwnerProperty = Designer->GetComponentOwnerProperty(AComponent);
        if (OwnerProperty != nullptr) {
            // Without a parent component there is no box to nest in: the box stays top-level.
            FOwnerComponent = FGraph->FProxiesList->GetComponentProxy(AComponent->GetParentComponent(), true);
            if (FOwnerComponent != nullptr) {
                FOwnerProperty =
                    FOwnerComponent->FInnerObjects->FPropertyList->GetPropertyProxy(OwnerProperty);
                // Both lists are needed: the layout stacks the boxes in FComponentList, while Draw
                // paints what is in FAllInnerObjects.
                FOwnerProperty->FInnerObjects->FComponentList->Add(this);
                FOwnerProperty->FInnerObjects->FAllInnerObjects->Add(this);
                FOwnerProperty->OrderContainedItems();
                FOwnerComponent->InvalidateSize();
            }
        } else if (MayNestInParent(AComponent)) {
            // FOwnerProperty stays null on this path, which tells LeaveContainer to use the lists
            // of the box itself.
            FOwnerComponent = FGraph->FProxiesList->GetComponentProxy(AComponent->GetParentComponent(), true);
            FOwnerComponent->FInnerObjects->FComponentList->Add(this);
            FOwnerComponent->FInnerObjects->FAllInnerObjects->Add(this);
            FOwnerComponent->InvalidateSize();
        }
        GetHostedEditors();
    } catch (...) {
        // No destructor runs for a constructor that throws, so the container, the proxy list and
        // the live count are put right by hand before the exception goes on.
        LeaveContainer();
        FGraph->FProxiesList->RemoveObject(this);
        FInnerObjects.reset();
        --GLiveComponents;
        throw;
    }
    // The temporary entry goes on success too: the constructor itself leaves the finished box
    // unlisted.
    FGraph->FProxiesList->RemoveObject(this);
}

TVLEComponent::~TVLEComponent() {
    try {
        // An exception leaving a destructor would end the program, so one from the hosting is
        // swallowed and the teardown below still runs.
        ReleaseHosting();
    } catch (...) {
    }
    // Parked groups give their points back first, so that every point is freed below.
    while (FInnerObjects->FUnassignedPinLists->GetCount() > 0) {
        TVLEPinListProxy* Group = FInnerObjects->FUnassignedPinLists->GetItem(0);
        // The points must leave the group before its entry is deleted. Item 0 is taken each time
        // because the deletion shortens the list.
        ReleaseGroupPins(Group);
        FInnerObjects->FUnassignedPinLists->Delete(0);
    }
    LeaveContainer();
    ReleaseNestedBoxes(FGraph, *FInnerObjects->FComponentList);
    // Grouped points are held by lists that do not own them: every point goes here, each taken
    // out of its lists first, so that no list or graph container keeps a freed point.
    while (FAllPins->GetCount() > 0)
        FreePinPoint(FAllPins->GetItem(FAllPins->GetCount() - 1));
    // Comes after the points, since FreePinPoint still works through these lists.
    FInnerObjects.reset();
    FComponent = nullptr;
    --GLiveComponents;
}

// The boxes are not owned, so they outlive their container as top-level boxes. With both pointers
// cleared, GetAbsolutePosition no longer follows a container that is about to go.
void ReleaseNestedBoxes(TVLEGraph* AGraph, TVLEComponentsList& ABoxes) {
    for (int32_t I = ABoxes.GetCount() - 1; I >= 0; --I) {
        TVLEComponent* Box = ABoxes.GetCompItem(I);
        AGraph->PositionObjects->Add(Box);
        Box->FOwnerProperty = nullptr;
        Box->FOwnerComponent = nullptr;
    }
    ABoxes.Clear();
}

int32_t TVLEComponent::GetClassCount() {
    return GLiveComponents;
}

std::string TVLEComponent::GetName() {
    return FComponent != nullptr ? FComponent->GetName() : std::string();
}

std::string TVLEComponent::GetTypeName() {
    return GetName();
}

std::string TVLEComponent::GetClassName() {
    return FComponent != nullptr ? FComponent->ClassName() : std::string();
}

std::string TVLEComponent::GetPanelText() {
    const TPoint Position = GetPosition();
    return GetTypeName() + ":" + GetName() + " " + std::to_string(Position.X) + ":" +
           std::to_string(Position.Y) + " Size " + std::to_string(FSize.cx) + ":" + std::to_string(FSize.cy) +
           GetGridInfo();
}

bool TVLEComponent::GetIsContained() {
    return FOwnerProperty != nullptr || FOwnerComponent != nullptr;
}

// Walks up the containers and adds their positions. A box at 0:64 inside a top-level box at
// 100:200 answers 100:264.
TPoint TVLEComponent::GetAbsolutePosition() {
    TPoint Result = GetPosition();
    if (FOwnerComponent != nullptr) {
        const TPoint Owner = FOwnerComponent->GetAbsolutePosition();
        Result = {Result.X + Owner.X, Result.Y + Owner.Y};
    }
    return Result;
}

void TVLEComponent::LeaveContainer() {
    // A box in a property group has both owner pointers set, so the property must be tested first.
    // The pointers keep their values, and no new layout is requested.
    if (FOwnerProperty != nullptr) {
        FOwnerProperty->FInnerObjects->FAllInnerObjects->Extract(this);
        FOwnerProperty->FInnerObjects->FComponentList->Remove(this);
    } else if (FOwnerComponent != nullptr) {
        FOwnerComponent->FInnerObjects->FAllInnerObjects->Extract(this);
        FOwnerComponent->FInnerObjects->FComponentList->Remove(this);
    }
}

// Hosted editors

void TVLEComponent::GetHostedEditors() {
    TClass Class = FComponent != nullptr ? FComponent->ClassInfo() : nullptr;
    FHostedEditors =
        Updater(FGraph)->FDesignerIntf->GetHostedComponentEditors(FComponent, VLGetIsNestedComponent(Class));
    // The list may be null or empty, and just the first editor can be preselected.
    if (FHostedEditors && FHostedEditors->GetCount() > 0 &&
        dynamic_cast<IHostedComponentEditorAutoShow*>(FHostedEditors->GetItem(0).get()) != nullptr)
        FCurrentHostedEditor = FHostedEditors->GetItem(0);
}

void TVLEComponent::MakeHostedWindow() {
    // Needs a current editor. The result may be null, so MakeHostedWindowNow tests it.
    FHostedWindow = FCurrentHostedEditor->CreateHostedWindow(FGraph->GetPrimarySurface(),
                                                             static_cast<TDesignMode>(FGraph->FMode));
}

void TVLEComponent::SwitchEditor(const IPtr<IHostedComponentEditor>& AEditor) {
    // The editor shown so far is closed first, also when another one is chosen: its window
    // would otherwise stay with the new editor and never be closed.
    const bool WasCurrent = FCurrentHostedEditor == AEditor;
    if (FCurrentHostedEditor) {
        // The notify holds a plain pointer to this box, so it leaves the window before closing can
        // raise events.
        if (FHostedWindow && FHostedNotify) FHostedWindow->RemoveNotify(FHostedNotify);
        FHostedNotify.reset();
        FCurrentHostedEditor->CloseHostedWindow();
        FCurrentHostedEditor.reset();
        FHostedWindow.reset();
        // MakeHostedWindowNow asks a new window for its size only while this width is 0.
        FHostedSize = {};
    }
    // Choosing the editor already shown leaves none current, so the same button opens and closes
    // it. The comparison had to be made before the reset above.
    if (!WasCurrent) FCurrentHostedEditor = AEditor;
    FGraph->ItemModified();
    InvalidateSize();
}

void TVLEComponent::ReleaseHosting() {
    TVLEUpdateGuard Update(*FGraph);
    // Unlike SwitchEditor, this drops the references without calling CloseHostedWindow. A second
    // call finds nothing left to release.
    if (FHostedWindow && FHostedNotify) FHostedWindow->RemoveNotify(FHostedNotify);
    FHostedNotify.reset();
    FHostedWindow.reset();
    FHostedEditors.reset();
    FCurrentHostedEditor.reset();
}

// Pin points and groups

void TVLEComponent::FreePinPoint(TVLEPinProxyPoint* APinPoint) {
    if (TVLEPinListProxy* Group = APinPoint->GetPinList()) Group->RemovePin(APinPoint);
    // The property groups are tried only when the point was in none of the box's own kind lists.
    if (!FInnerObjects->ExtractFromKindLists(APinPoint)) FInnerObjects->FPropertyList->RemovePin(APinPoint);
    FInnerObjects->FUnassignedPins->Extract(APinPoint);
    FAllPins->Extract(APinPoint);
    Free(APinPoint);
}

void TVLEComponent::ReleaseGroupPins(TVLEPinListProxy* AGroup) {
    // A copy is walked, because RemovePin changes the group's own list during the loop.
    const std::vector<TVLEPinProxyPoint*> Points = AGroup->GetAllPins()->Items();
    for (TVLEPinProxyPoint* Point : Points) {
        AGroup->RemovePin(Point);
        // Back in FAllPins the destructor finds the point again; in FUnassignedPins it waits for
        // AssignPins.
        FAllPins->Add(Point);
        FInnerObjects->FUnassignedPins->Add(Point);
    }
}

namespace {
// Own groups come first, then those of the property groups, depth first. A callback that answers
// false throughout therefore sees each group.
bool AnyGroup(TVLEInnerObjects& AInner, const std::function<bool(TVLEPinListProxy*)>& AWanted) {
    for (TVLEPinListProxy* Group : AInner.FPinLists->Items())
        if (AWanted(Group)) return true;
    for (TVLEPropertyProxy* Property : AInner.FPropertyList->Items())
        if (AnyGroup(*Property->FInnerObjects, AWanted)) return true;
    return false;
}
}  // namespace

bool TVLEComponent::AnyPinListGroup(const std::function<bool(TVLEPinListProxy*)>& AWanted) {
    return AnyGroup(*FInnerObjects, AWanted);
}

// Goes one level down; EditorEdgeBox and PositionChanged recurse for the deeper ones. The result
// is a separate vector, so later changes to the lists do not disturb a loop over it.
std::vector<TVLEComponent*> TVLEComponent::NestedBoxes() {
    std::vector<TVLEComponent*> Result;
    const auto Append = [&](TVLEComponentsList& ABoxes) {
        for (int32_t I = 0; I < ABoxes.GetCount(); ++I)
            Result.push_back(ABoxes.GetCompItem(I));
    };
    Append(*FInnerObjects->FComponentList);
    for (TVLEPropertyProxy* Group : FInnerObjects->FPropertyList->Items())
        Append(*Group->FInnerObjects->FComponentList);
    return Result;
}

TVLEPinListProxy* TVLEComponent::FindGroup(const TVLBasicPinList* APinList) {
    TVLEPinListProxy* Found = nullptr;
    AnyPinListGroup([&](TVLEPinListProxy* AGroup) {
        if (AGroup->GetPinList() != APinList) return false;
        Found = AGroup;
        return true;
    });
    return Found;
}

bool TVLEComponent::HasPinsOrPinLists() {
    // Parked pin lists count too, so a box is not freed while one still waits for its place.
    return FAllPins->GetCount() > 0 || FInnerObjects->FUnassignedPinLists->GetCount() > 0 ||
           AnyPinListGroup([](TVLEPinListProxy*) { return true; });
}

void TVLEComponent::FreeWhenEmpty() {
    if (HasPinsOrPinLists()) return;
    Free(this);
}
