#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/TypeInfo.h"

// The component model: persistent objects, components with owners, collections.

class TPersistent : public TObject {
public:
    // The object that owns this one for naming and streaming (a collection's owner, an item's
    // collection); nullptr by default.
    virtual TPersistent* GetOwner() const { return nullptr; }
};

using TComponentState = uint32_t;
constexpr TComponentState csDestroying = 0x1;

enum TOperation { opInsert, opRemove };

class TComponent;

// Follows every component's life. The pin framework installs one to keep its registries in step
// with the components of open modules; calls come on the thread that creates, renames or frees.
class IComponentObserver {
public:
    virtual void ComponentCreated(TComponent* AComponent) = 0;
    virtual void ComponentDestroying(TComponent* AComponent) = 0;
    virtual void ComponentRenamed(TComponent* AComponent) = 0;

protected:
    ~IComponentObserver() = default;
};
// One observer at a time; nullptr removes it.
void SetComponentObserver(IComponentObserver* AObserver) noexcept;

// A component joins its owner's Components when made and is owned by it: the owner frees it.
// Make components with New (or a class reference's Create) and free them with Free, so that
// AfterConstruction and BeforeDestruction run; an override of either calls the inherited one.
// Destruction: csDestroying is set and the observer told (BeforeDestruction); then free
// notifications go out, the owned components are freed last first, and the component leaves
// its owner.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;

    const std::string& GetName() const noexcept { return FName; }
    void SetName(const std::string& AName);
    TComponent* GetOwner() const override { return FOwner; }
    int GetComponentCount() const noexcept { return static_cast<int>(FComponents.size()); }
    TComponent* GetComponent(int AIndex) const;  // EListError for a bad index
    // Index in the owner's Components; -1 without owner.
    int GetComponentIndex() const;
    // Case-insensitive search of the owned components by name; nullptr when none.
    TComponent* FindComponent(std::string_view AName) const;
    intptr_t GetTag() const noexcept { return FTag; }
    void SetTag(intptr_t AValue) noexcept { FTag = AValue; }
    TComponentState GetComponentState() const noexcept { return FComponentState; }
    virtual TComponent* GetParentComponent() const { return nullptr; }

    // AComponent's Notification(this, opRemove) runs when this component is freed.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

protected:
    // Told of components joining or leaving this one as owner, and of freed components this one
    // asked to hear about.
    virtual void Notification(TComponent* AComponent, TOperation AOperation);

private:
    void RemoveComponent(TComponent* AComponent);

    TComponent* FOwner;
    std::string FName;
    intptr_t FTag = 0;
    TComponentState FComponentState = 0;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
};

// The root of a designed module without a visual form.
class TDataModule : public TComponent {
public:
    using TComponent::TComponent;
};

class TCollection;

// An item of a collection. Items are made by TCollection::Add (through the item class's
// registered factory) and owned by their collection.
class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* ACollection) : FCollection(ACollection) {}

    TCollection* GetCollection() const noexcept { return FCollection; }
    TPersistent* GetOwner() const override;
    int GetIndex() const;
    // Moves the item to AIndex within its collection.
    void SetIndex(int AIndex);

private:
    TCollection* FCollection;
};

enum TCollectionNotification { cnAdded, cnDeleting };

// An ordered, owning list of items of one registered class. The hooks tell subclasses about
// each change; the destructor frees the items without calling them.
class TCollection : public TPersistent {
public:
    explicit TCollection(TClass AItemClass, TPersistent* AOwner = nullptr);
    ~TCollection() override;

    TClass GetItemClass() const noexcept { return FItemClass; }
    TPersistent* GetOwner() const override { return FOwner; }
    int GetCount() const noexcept { return static_cast<int>(FItems.size()); }
    TCollectionItem* GetItem(int AIndex) const;  // EListError for a bad index
    int IndexOf(const TCollectionItem* AItem) const;
    // Appends a new item of the item class.
    TCollectionItem* Add();
    void Delete(int AIndex);
    void Clear();
    void Exchange(int AIndex1, int AIndex2);
    void Move(int AFromIndex, int AToIndex);
    // Nested: Update waits for the last EndUpdate, which calls it once with nullptr.
    void BeginUpdate() noexcept { ++FUpdateCount; }
    void EndUpdate();

protected:
    // cnAdded after an item joined, cnDeleting before one leaves and is freed.
    virtual void Notify(TCollectionItem* /*AItem*/, TCollectionNotification /*AAction*/) {}
    // After two items traded places.
    virtual void ItemsExchanged(TCollectionItem* /*AItem1*/, TCollectionItem* /*AItem2*/) {}
    // After an item moved from one index to another.
    virtual void ItemMoved(TCollectionItem* /*AItem*/, int /*AFromIndex*/, int /*AToIndex*/) {}
    // After every change, once the other hooks ran: AItem is the added item, else nullptr.
    virtual void Update(TCollectionItem* /*AItem*/) {}

private:
    void CheckIndex(int AIndex) const;

    void Changed(TCollectionItem* AItem);

    TClass FItemClass;
    TPersistent* FOwner;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
};

template <>
inline TComponent* CastOwnerFor<TComponent>(TObject* AOwner) {
    return dynamic_cast<TComponent*>(AOwner);
}
template <>
inline TCollection* CastOwnerFor<TCollection>(TObject* AOwner) {
    return dynamic_cast<TCollection*>(AOwner);
}

// Global loading bracket of the component library: a nesting count. Callers end it also on
// failure.
void BeginGlobalLoading();
void EndGlobalLoading();
int GetGlobalLoadingLevel();
