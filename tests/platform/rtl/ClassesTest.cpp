/*
 * Checks component ownership and collections mainly by the order of the events they report.
 * TLogged writes its destruction steps and incoming notices to the shared GLog, and TWatched keeps
 * a log of its collection hooks. The tests then compare whole logs, so an extra, missing or
 * reordered call fails them.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Classes.h"

namespace {

// Shared by all TLogged objects and filled by their creation too, so a test clears it just before
// the step it measures.
std::vector<std::string> GLog;

// Logs its destruction steps and what its owner is told.
class TLogged : public TComponent {
public:
    explicit TLogged(TComponent* AOwner) : TComponent(AOwner) {}
    // This body runs before the inherited destructor, so the entry comes ahead of anything the
    // base class does, such as freeing owned components.
    ~TLogged() override {
        GLog.push_back("~" + GetName() + (GetComponentState() & csDestroying ? " destroying" : ""));
    }
    void BeforeDestruction() override {
        GLog.push_back("before " + GetName());
        TComponent::BeforeDestruction();
    }

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override {
        GLog.push_back(GetName() + (AOperation == opInsert ? " insert " : " remove ") +
                       AComponent->GetName());
    }
};

TLogged* Make(TComponent* AOwner, const std::string& AName) {
    auto* Result = New<TLogged>(AOwner);
    // The name is set only after construction, so a notice sent while the component is being built
    // would carry an empty name.
    Result->SetName(AName);
    return Result;
}

TEST(Components, OwnerHoldsItsComponentsInCreationOrder) {
    auto* Root = Make(nullptr, "Root");
    auto* A = Make(Root, "A");
    auto* B = Make(Root, "B");
    EXPECT_EQ(Root->GetComponentCount(), 2);
    EXPECT_EQ(Root->GetComponent(1), B);
    EXPECT_EQ(B->GetComponentIndex(), 1);
    // A component without an owner has no position, which is reported as -1.
    EXPECT_EQ(Root->GetComponentIndex(), -1);
    EXPECT_EQ(A->GetOwner(), Root);
    // The lookup ignores case, and an empty name finds nothing.
    EXPECT_EQ(Root->FindComponent("b"), B);
    EXPECT_EQ(Root->FindComponent(""), nullptr);
    EXPECT_THROW(Root->GetComponent(2), EListError);
    A->SetTag(5);
    EXPECT_EQ(A->GetTag(), 5);
    Free(Root);
}

TEST(Components, DestructionFreesOwnedComponentsLastFirstThenLeavesTheOwner) {
    auto* Root = Make(nullptr, "Root");
    auto* Parent = Make(Root, "Parent");
    Make(Parent, "First");
    Make(Parent, "Second");
    GLog.clear();
    Free(Parent);
    // Parent logs no "remove" for its children. They are freed after its ~TLogged has run, when
    // virtual calls no longer reach the TLogged override. Root is still whole, so it logs the
    // removal, and it does so last.
    EXPECT_EQ(GLog, (std::vector<std::string>{"before Parent", "~Parent destroying", "before Second",
                                              "~Second destroying", "before First", "~First destroying",
                                              "Root remove Parent"}));
    EXPECT_EQ(Root->GetComponentCount(), 0);
    Free(Root);
}

TEST(Components, FreeNotificationTellsTheSubscriber) {
    auto* Watcher = Make(nullptr, "Watcher");
    auto* Watched = Make(nullptr, "Watched");
    auto* Dropped = Make(nullptr, "Dropped");
    Watched->FreeNotification(Watcher);
    Dropped->FreeNotification(Watcher);
    // Cancels the subscription made just above, so freeing Dropped must leave no entry from
    // Watcher.
    Dropped->RemoveFreeNotification(Watcher);
    GLog.clear();
    Free(Dropped);
    Free(Watched);
    EXPECT_EQ(GLog, (std::vector<std::string>{"before Dropped", "~Dropped destroying", "before Watched",
                                              "~Watched destroying", "Watcher remove Watched"}));
    GLog.clear();
    Free(Watcher);  // the subscription is gone with Watched
    EXPECT_EQ(GLog, (std::vector<std::string>{"before Watcher", "~Watcher destroying"}));
}

class TItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
};

}  // namespace

// Stands at global scope, so the unnamed namespace is closed before it and opened again after it.
// It precedes the uses of ClassOf<TItem>.
VL_CLASS(TItem, TCollectionItem)
VL_END_CLASS

namespace {
// Records the hooks of a collection.
class TWatched : public TCollection {
public:
    using TCollection::TCollection;
    std::vector<std::string> Log;

protected:
    // The index is read during the call, so "deleting 1" shows that the item still has its place
    // when the hook runs.
    void Notify(TCollectionItem* AItem, TCollectionNotification AAction) override {
        Log.push_back((AAction == cnAdded ? "added " : "deleting ") + std::to_string(AItem->GetIndex()));
    }
    // Called after the swap: Exchange(0, 2) logs "exchanged 2 0", because the item that was at 0
    // already answers 2.
    void ItemsExchanged(TCollectionItem* AItem1, TCollectionItem* AItem2) override {
        Log.push_back("exchanged " + std::to_string(AItem1->GetIndex()) + " " +
                      std::to_string(AItem2->GetIndex()));
    }
    void ItemMoved(TCollectionItem*, int AFrom, int ATo) override {
        Log.push_back("moved " + std::to_string(AFrom) + " " + std::to_string(ATo));
    }
    // A null item means that the collection as a whole changed. An item means that only that one
    // did.
    void Update(TCollectionItem* AItem) override {
        Log.push_back(AItem ? "update " + std::to_string(AItem->GetIndex()) : "update");
    }
};

TEST(Collections, ItemsKeepOrderAndReportEachChange) {
    TPersistent Owner;
    TWatched Items(ClassOf<TItem>(), &Owner);
    TCollectionItem* A = Items.Add();
    TCollectionItem* B = Items.Add();
    TCollectionItem* C = Items.Add();
    EXPECT_EQ(Items.GetCount(), 3);
    EXPECT_EQ(A->GetCollection(), &Items);
    EXPECT_EQ(A->GetOwner(), &Items);
    EXPECT_EQ(Items.GetOwner(), &Owner);
    Items.Exchange(0, 2);
    EXPECT_EQ(Items.GetItem(0), C);
    C->SetIndex(2);  // C, B, A becomes B, A, C
    EXPECT_EQ(Items.GetItem(0), B);
    EXPECT_EQ(Items.GetItem(1), A);
    EXPECT_EQ(C->GetIndex(), 2);
    // Removes A from B, A, C, so C moves down to index 1 and index 2 is no longer valid.
    Items.Delete(1);
    EXPECT_EQ(Items.GetItem(1), C);
    EXPECT_THROW(Items.GetItem(2), EListError);
    EXPECT_THROW(Items.Delete(-1), EListError);
    EXPECT_EQ(Items.Log, (std::vector<std::string>{"added 0", "update 0", "added 1", "update 1", "added 2",
                                                   "update 2", "exchanged 2 0", "update", "moved 0 2",
                                                   "update", "deleting 1", "update"}));
}

TEST(Collections, ChangesWithinAnUpdateBracketAreReportedByOneUpdateAtItsEnd) {
    TPersistent Owner;
    TWatched Items(ClassOf<TItem>(), &Owner);
    // Brackets nest. The inner EndUpdate only lowers the depth, so no update is logged until the
    // outer one closes, although the added, exchanged and deleting hooks still run at once.
    Items.BeginUpdate();
    Items.Add();
    Items.BeginUpdate();
    Items.Add();
    Items.EndUpdate();
    Items.Add();
    Items.Exchange(0, 1);
    Items.Delete(2);
    EXPECT_EQ(Items.Log,
              (std::vector<std::string>{"added 0", "added 1", "added 2", "exchanged 1 0", "deleting 2"}));
    // Five changes end in one update without an item, as no single item accounts for them all.
    Items.EndUpdate();
    Items.EndUpdate();  // unmatched: nothing
    // Reports at once, which shows that the unmatched EndUpdate did not push the depth below zero.
    // Three items were added and one deleted, so the new one gets index 2.
    Items.Add();
    EXPECT_EQ(Items.Log, (std::vector<std::string>{"added 0", "added 1", "added 2", "exchanged 1 0",
                                                   "deleting 2", "update", "added 2", "update 2"}));
}

}  // namespace
