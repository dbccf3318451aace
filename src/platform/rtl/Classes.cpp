/*
 * Keeps owner and child lists for components, a mutual free-notification list between components,
 * and ordered collections that own their items. Constructing a component links it into its owner,
 * and destroying it undoes every link, so the lists hold no pointer to it afterwards. One
 * process-wide observer hears of creation, renaming and destruction. Collection edits change the
 * list first, then run a specific hook, then Changed, which holds back Update while an update
 * bracket is open; Delete differs in notifying before it removes.
 */
#include "platform/rtl/Classes.h"

#include <algorithm>
#include <atomic>

#include "platform/rtl/Strings.h"

namespace {

// Callers load this once into a local, so the null test and the call use the same pointer even if
// another thread swaps it.
std::atomic<IComponentObserver*> GObserver{nullptr};

// Drops every occurrence of AItem and keeps the order of the rest; an absent item changes nothing,
// and the object itself is not freed.
template <class T>
void Erase(std::vector<T*>& AList, T* AItem) {
    AList.erase(std::remove(AList.begin(), AList.end(), AItem), AList.end());
}

}  // namespace

void SetComponentObserver(IComponentObserver* AObserver) noexcept {
    GObserver.store(AObserver);
}

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner) {
        FOwner->FComponents.push_back(this);
        // Runs before any derived constructor body, so the owner's override sees only the
        // TComponent part of the new component.
        FOwner->Notification(this, opInsert);
    }
}

TComponent::~TComponent() {
    // Deleted without Free (New does that when AfterConstruction fails): tell the observer now.
    if (!(FComponentState & csDestroying)) {
        FComponentState |= csDestroying;
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // process.
        try {
            if (auto* Observer = GObserver.load()) Observer->ComponentDestroying(this);
        } catch (...) {
        }
    }
    // Iterate over a copy: a notified component may drop its own subscription.
    const auto Notifies = FFreeNotifies;
    for (TComponent* Other : Notifies) {
        // The back link goes first, so Other no longer lists this component when its handler runs.
        Erase(Other->FFreeNotifies, this);
        Other->Notification(this, opRemove);
    }
    // Ends because each child's destructor takes itself out of this list through RemoveComponent.
    while (!FComponents.empty())
        Free(FComponents.back());
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::AfterConstruction() {
    if (auto* Observer = GObserver.load()) Observer->ComponentCreated(this);
}

void TComponent::BeforeDestruction() {
    // The flag makes a second call harmless and keeps the destructor from telling the observer
    // twice.
    if (FComponentState & csDestroying) return;
    FComponentState |= csDestroying;
    if (auto* Observer = GObserver.load()) Observer->ComponentDestroying(this);
}

void TComponent::SetName(const std::string& AName) {
    // An exact comparison: a change of case alone still counts as a rename.
    if (AName == FName) return;
    FName = AName;
    if (auto* Observer = GObserver.load()) Observer->ComponentRenamed(this);
}

TComponent* TComponent::GetComponent(int AIndex) const {
    if (AIndex < 0 || AIndex >= GetComponentCount()) throw EListError(AIndex);
    return FComponents[static_cast<size_t>(AIndex)];
}

int TComponent::GetComponentIndex() const {
    if (FOwner == nullptr) return -1;
    const auto& List = FOwner->FComponents;
    return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
    // Unnamed components have an empty name, so an empty search must not match them.
    if (AName.empty()) return nullptr;
    for (TComponent* Component : FComponents)
        if (SameText(Component->FName, AName)) return Component;
    return nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end()) return;
    FFreeNotifies.push_back(AComponent);
    // Registered on both sides, so whichever is freed first notifies the other and clears its
    // entry.
    AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr) return;
    Erase(FFreeNotifies, AComponent);
    Erase(AComponent->FFreeNotifies, static_cast<TComponent*>(this));
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::RemoveComponent(TComponent* AComponent) {
    Erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
    Notification(AComponent, opRemove);
}

TPersistent* TCollectionItem::GetOwner() const {
    return FCollection;
}

int TCollectionItem::GetIndex() const {
    return FCollection ? FCollection->IndexOf(this) : -1;
}

void TCollectionItem::SetIndex(int AIndex) {
    if (FCollection) FCollection->Move(GetIndex(), AIndex);
}

TCollection::TCollection(TClass AItemClass, TPersistent* AOwner) : FItemClass(AItemClass), FOwner(AOwner) {}

TCollection::~TCollection() {
    for (auto It = FItems.rbegin(); It != FItems.rend(); ++It)
        Free(*It);
}

TCollectionItem* TCollection::GetItem(int AIndex) const {
    CheckIndex(AIndex);
    return FItems[static_cast<size_t>(AIndex)];
}

int TCollection::IndexOf(const TCollectionItem* AItem) const {
    auto It = std::find(FItems.begin(), FItems.end(), AItem);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

TCollectionItem* TCollection::Add() {
    if (FItemClass == nullptr) throw EInvalidCast();
    TObject* Made = FItemClass->Create(this);
    auto* Item = dynamic_cast<TCollectionItem*>(Made);
    // The factory may build some other class; that object is freed before raising, leaving the
    // list unchanged.
    if (Item == nullptr) {
        Free(Made);
        throw EInvalidCast();
    }
    FItems.push_back(Item);
    Notify(Item, cnAdded);
    Changed(Item);
    return Item;
}

void TCollection::Delete(int AIndex) {
    TCollectionItem* Item = GetItem(AIndex);
    Notify(Item, cnDeleting);
    // Looked up again because the cnDeleting hook may have moved the item.
    FItems.erase(FItems.begin() + IndexOf(Item));
    Free(Item);
    Changed(nullptr);
}

void TCollection::Clear() {
    while (!FItems.empty())
        Delete(GetCount() - 1);
}

void TCollection::Exchange(int AIndex1, int AIndex2) {
    CheckIndex(AIndex1);
    CheckIndex(AIndex2);
    if (AIndex1 == AIndex2) return;
    std::swap(FItems[static_cast<size_t>(AIndex1)], FItems[static_cast<size_t>(AIndex2)]);
    // After the swap, AIndex2 holds the item that was at AIndex1, so the hook gets the items in
    // argument order.
    ItemsExchanged(FItems[static_cast<size_t>(AIndex2)], FItems[static_cast<size_t>(AIndex1)]);
    Changed(nullptr);
}

void TCollection::Move(int AFromIndex, int AToIndex) {
    CheckIndex(AFromIndex);
    CheckIndex(AToIndex);
    if (AFromIndex == AToIndex) return;
    TCollectionItem* Item = FItems[static_cast<size_t>(AFromIndex)];
    FItems.erase(FItems.begin() + AFromIndex);
    // AToIndex is the final position: moving 0 to 2 in A B C D leaves B C D, then gives B C A D.
    FItems.insert(FItems.begin() + AToIndex, Item);
    ItemMoved(Item, AFromIndex, AToIndex);
    Changed(nullptr);
}

void TCollection::EndUpdate() {
    // An unmatched call does nothing; a matched outermost one calls Update even if nothing
    // changed.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Update(nullptr);
}

void TCollection::Changed(TCollectionItem* AItem) {
    if (FUpdateCount == 0) Update(AItem);
}

void TCollection::CheckIndex(int AIndex) const {
    if (AIndex < 0 || AIndex >= GetCount()) throw EListError(AIndex);
}

namespace {
std::atomic<int> GGlobalLoadingLevel{0};
}

void BeginGlobalLoading() {
    ++GGlobalLoadingLevel;
}
void EndGlobalLoading() {
    --GGlobalLoadingLevel;
}
int GetGlobalLoadingLevel() {
    return GGlobalLoadingLevel;
}
