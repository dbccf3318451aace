/*
 * Builds and tears down the box that shows one component, with its nested boxes, pin points,
 * pin-list groups and hosted editor. The constructor looks for a container, either a property of
 * another box or that box itself, and enters this box there; the destructor undoes this, hands
 * directly nested boxes back to the graph and frees the points. Points and groups sit in several
 * lists at once, and FreePinPoint and ReleaseGroupPins keep those lists in step.
 */
#include "graph/VLEditorGraphComponent.h"

#include <vector>

#include "graph/VLEditorGraph.h"
#include "platform/framework/VLPins.h"

namespace {
int32_t GLiveComponents = 0;

TVLEPinUpdater* Updater(TVLEGraph* AGraph) {
    return AGraph->FUpdater.get();
}

// Data modules and forms hold components of their own as parent components without showing
// them inside; those are never nested through their parent.
bool MayNestInParent(TComponent* AComponent) {
    TComponent* Parent = AComponent->GetParentComponent();
    if (Parent == nullptr || Parent == AComponent->GetOwner()) return false;
    return dynamic_cast<TDataModule*>(AComponent) == nullptr;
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
                // Both owner fields are set in this branch, but the box is listed only with the
                // property. LeaveContainer therefore tests the property first.
                FOwnerProperty =
                    FOwnerComponent->FInnerObjects->FPropertyList->GetPropertyProxy(OwnerProperty);
                FOwnerProperty->FInnerObjects->FComponentList->Add(this);
                FOwnerProperty->FInnerObjects->FAllInnerObjects->Add(this);
                FOwnerProperty->OrderContainedItems();
                FOwnerComponent->InvalidateSize();
            }
        } else if (MayNestInParent(AComponent)) {
            // MayNestInParent has already ruled out a null parent component.
            FOwnerComponent = FGraph->FProxiesList->GetComponentProxy(AComponent->GetParentComponent(), true);
            FOwnerComponent->FInnerObjects->FComponentList->Add(this);
            FOwnerComponent->FInnerObjects->FAllInnerObjects->Add(this);
            FOwnerComponent->InvalidateSize();
        }
        GetHostedEditors();
    } catch (...) {
        // A constructor that throws gets no destructor call for this class, so the container
        // entry, the temporary listing and the live count are undone by hand. LeaveContainer does
        // nothing when no owner was set yet.
        LeaveContainer();
        FGraph->FProxiesList->RemoveObject(this);
        FInnerObjects.reset();
        --GLiveComponents;
        throw;
    }
    // Ends the temporary listing; AfterConstruction makes the lasting entry.
    FGraph->FProxiesList->RemoveObject(this);
}

TVLEComponent::~TVLEComponent() {
    // An exception that leaves a destructor ends the program, so a failure here is swallowed and
    // the cleanup goes on.
    try {
        ReleaseHosting();
    } catch (...) {
    }
    // Parked groups give their points back first, so that every point is freed below.
    while (FInnerObjects->FUnassignedPinLists->GetCount() > 0) {
        TVLEPinListProxy* Group = FInnerObjects->FUnassignedPinLists->GetItem(0);
        ReleaseGroupPins(Group);
        FInnerObjects->FUnassignedPinLists->Delete(0);
    }
    LeaveContainer();
    TVLEComponentsList& Nested = *FInnerObjects->FComponentList;
    for (int32_t I = Nested.GetCount() - 1; I >= 0; --I) {
        TVLEComponent* Box = Nested.GetCompItem(I);
        // A nested box outlives its container: it becomes a top-level box of the graph, and its
        // owner fields are cleared so that GetAbsolutePosition and LeaveContainer do not reach the
        // freed box.
        FGraph->PositionObjects->Add(Box);
        Box->FOwnerProperty = nullptr;
        Box->FOwnerComponent = nullptr;
    }
    Nested.Clear();
    // Grouped points are held by lists that do not own them: every point goes here, each taken
    // out of its lists first, so that no list or graph container keeps a freed point.
    while (FAllPins->GetCount() > 0)
        FreePinPoint(FAllPins->GetItem(FAllPins->GetCount() - 1));
    // Goes before the base destructor frees the FAllPins list, whose plain pointer the inner
    // objects were given.
    FInnerObjects.reset();
    FComponent = nullptr;
    --GLiveComponents;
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

// Decides in AfterConstruction whether the box waits in FUnarrangedFilters; a contained box does
// not.
bool TVLEComponent::GetIsContained() {
    return FOwnerProperty != nullptr || FOwnerComponent != nullptr;
}

// A nested position is relative to the owner box, so the sum runs up the whole chain of owners:
// (10, 20) inside a top-level box at (100, 50) gives (110, 70).
TPoint TVLEComponent::GetAbsolutePosition() {
    TPoint Result = GetPosition();
    if (FOwnerComponent != nullptr) {
        const TPoint Owner = FOwnerComponent->GetAbsolutePosition();
        Result = {Result.X + Owner.X, Result.Y + Owner.Y};
    }
    return Result;
}

void TVLEComponent::LeaveContainer() {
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
    // Only the first editor can be preselected, and only when it supports auto-show. Its window is
    // not made here but by MakeHostedWindow.
    if (FHostedEditors && FHostedEditors->GetCount() > 0 &&
        dynamic_cast<IHostedComponentEditorAutoShow*>(FHostedEditors->GetItem(0).get()) != nullptr)
        FCurrentHostedEditor = FHostedEditors->GetItem(0);
}

// Needs a current editor, which is used without a test.
void TVLEComponent::MakeHostedWindow() {
    FHostedWindow = FCurrentHostedEditor->CreateHostedWindow(FGraph->GetPrimarySurface(),
                                                             static_cast<TDesignMode>(FGraph->FMode));
}

// Works as a toggle: with editor A shown, choosing B closes A and selects B, and choosing B again
// leaves no editor. A null AEditor just closes the current one.
void TVLEComponent::SwitchEditor(const IPtr<IHostedComponentEditor>& AEditor) {
    // The editor shown so far is closed first, also when another one is chosen: its window
    // would otherwise stay with the new editor and never be closed.
    const bool WasCurrent = FCurrentHostedEditor == AEditor;
    if (FCurrentHostedEditor) {
        // Notification ends before the window is closed, so that closing it does not call back
        // into this box.
        if (FHostedWindow && FHostedNotify) FHostedWindow->RemoveNotify(FHostedNotify);
        FHostedNotify.reset();
        FCurrentHostedEditor->CloseHostedWindow();
        FCurrentHostedEditor.reset();
        FHostedWindow.reset();
        FHostedSize = {};
    }
    if (!WasCurrent) FCurrentHostedEditor = AEditor;
    FGraph->ItemModified();
    InvalidateSize();
}

// Drops the editor list as well as the current editor, so GetHostedEditors must run again before
// the box has editors to offer.
void TVLEComponent::ReleaseHosting() {
    TVLEUpdateGuard Update(*FGraph);
    if (FHostedWindow && FHostedNotify) FHostedWindow->RemoveNotify(FHostedNotify);
    FHostedNotify.reset();
    FHostedWindow.reset();
    FHostedEditors.reset();
    FCurrentHostedEditor.reset();
}

// Pin points and groups

void TVLEComponent::FreePinPoint(TVLEPinProxyPoint* APinPoint) {
    if (TVLEPinListProxy* Group = APinPoint->GetPinList()) Group->RemovePin(APinPoint);
    // A point found in none of the box's own kind lists is looked for among the properties. The
    // free comes last, once the lists have let go of the point.
    if (!FInnerObjects->ExtractFromKindLists(APinPoint)) FInnerObjects->FPropertyList->RemovePin(APinPoint);
    FInnerObjects->FUnassignedPins->Extract(APinPoint);
    FAllPins->Extract(APinPoint);
    Free(APinPoint);
}

void TVLEComponent::ReleaseGroupPins(TVLEPinListProxy* AGroup) {
    // A copy, because RemovePin changes the group's list while the loop runs.
    const std::vector<TVLEPinProxyPoint*> Points = AGroup->GetAllPins()->Items();
    for (TVLEPinProxyPoint* Point : Points) {
        AGroup->RemovePin(Point);
        // The points are kept, not freed: back in FAllPins the destructor will find them, and
        // FUnassignedPins marks them as having no group.
        FAllPins->Add(Point);
        FInnerObjects->FUnassignedPins->Add(Point);
    }
}

namespace {
// Searches depth first and stops at the first hit: the groups of this level, then the inner
// objects of each property, which may hold properties of their own. FUnassignedPinLists is not
// visited, so HasPinsOrPinLists checks it separately and FindGroup does not look there.
template <class F>
bool AnyGroup(TVLEInnerObjects& AInner, const F& AWanted) {
    for (TVLEPinListProxy* Group : AInner.FPinLists->Items())
        if (AWanted(Group)) return true;
    for (TVLEPropertyProxy* Property : AInner.FPropertyList->Items())
        if (AnyGroup(*Property->FInnerObjects, AWanted)) return true;
    return false;
}
}  // namespace

TVLEPinListProxy* TVLEComponent::FindGroup(const TVLBasicPinList* APinList) {
    TVLEPinListProxy* Found = nullptr;
    AnyGroup(*FInnerObjects, [&](TVLEPinListProxy* AGroup) {
        if (AGroup->GetPinList() != APinList) return false;
        Found = AGroup;
        return true;
    });
    return Found;
}

bool TVLEComponent::HasPinsOrPinLists() {
    return FAllPins->GetCount() > 0 || FInnerObjects->FUnassignedPinLists->GetCount() > 0 ||
           AnyGroup(*FInnerObjects, [](TVLEPinListProxy*) { return true; });
}

void TVLEComponent::FreeWhenEmpty() {
    if (HasPinsOrPinLists()) return;
    // The box is gone after this, so a caller must not touch it again without knowing that it
    // still had pins or groups.
    Free(this);
}
