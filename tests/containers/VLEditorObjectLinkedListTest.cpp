/*
 * Checks an object list whose iterators keep their place while the list changes under them. An
 * iterator stands before the first item, on an item or after the last one; tests place several,
 * insert, remove, clear or destroy, then ask where each one is. The fixture owns the items, the
 * list and the iterators separately, so a test can destroy the list while its iterators live on.
 * List contents are read back by index, independently of the iterators.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "containers/VLEditorObjectLinkedList.h"

namespace {

class TNamed : public TObject {
public:
    explicit TNamed(char AName) : Name(AName) {}
    char Name;
};

// Items a, b, c, x and z; z is never in a list. Lists are built from names: Build("ab").
class ObjectLinkedList : public ::testing::Test {
protected:
    // Returns nullptr for a name outside the five, and Build would pass that on to Add unchecked.
    TNamed* Item(char AName) {
        for (TNamed* Named : {&A, &B, &C, &X, &Z})
            if (Named->Name == AName) return Named;
        return nullptr;
    }
    void Build(const std::string& ANames) {
        for (char Name : ANames)
            List->Add(Item(Name));
    }
    // Casts without a check, so each item in the list must be a non-null TNamed.
    std::string Names() {
        std::string Result;
        for (int32_t I = 0; I < List->GetCount(); ++I)
            Result += static_cast<TNamed*>(List->GetItem(I))->Name;
        return Result;
    }
    // Turning nullptr into '-' makes a wrong end position show up as a failed comparison instead
    // of a null dereference.
    static char NameOf(TObject* AItem) { return AItem ? static_cast<TNamed*>(AItem)->Name : '-'; }
    // The returned pointer is borrowed: the entry in Iterators keeps the object alive, so it must
    // not be used after that entry is erased.
    TVLEListIterator* NewIterator() {
        Iterators.push_back(TVLEListIterator::Create(List.get()));
        return Iterators.back()->_GetInstance();
    }

    // Members are destroyed in reverse order: first the iterators, then the list they are attached
    // to, then the items the list points to.
    TNamed A{'a'}, B{'b'}, C{'c'}, X{'x'}, Z{'z'};
    std::unique_ptr<TVLEList> List = std::make_unique<TVLEList>();
    std::vector<IPtr<IVLEListIterator>> Iterators;
};

TEST_F(ObjectLinkedList, IteratorWalksBothWaysBetweenTheEnds) {
    Build("ab");
    TVLEListIterator* It = NewIterator();
    EXPECT_EQ(It->CurrentItem(), nullptr);
    EXPECT_TRUE(It->IsListBegin());
    EXPECT_EQ(It->PeekPrevItem(), nullptr);
    EXPECT_EQ(NameOf(It->PeekNextItem()), 'a');
    EXPECT_EQ(NameOf(It->NextItem()), 'a');
    EXPECT_TRUE(It->IsFirst());
    EXPECT_FALSE(It->IsLast());
    EXPECT_EQ(NameOf(It->PeekNextItem()), 'b');
    EXPECT_EQ(NameOf(It->NextItem()), 'b');
    EXPECT_EQ(NameOf(It->PeekPrevItem()), 'a');
    // Peeking past the last item returns nullptr and does not move, whereas NextItem below steps
    // to the position after it.
    EXPECT_EQ(It->PeekNextItem(), nullptr);
    EXPECT_EQ(It->NextItem(), nullptr);
    EXPECT_TRUE(It->IsListEnd());
    // Moving on from the end stays there, so a single PrevItem is enough to return to b.
    EXPECT_EQ(It->NextItem(), nullptr);
    EXPECT_EQ(NameOf(It->PeekPrevItem()), 'b');
    EXPECT_EQ(NameOf(It->PrevItem()), 'b');
    EXPECT_EQ(NameOf(It->PrevItem()), 'a');
    EXPECT_EQ(It->PrevItem(), nullptr);
    EXPECT_TRUE(It->IsListBegin());
    EXPECT_EQ(It->PrevItem(), nullptr);
    EXPECT_EQ(NameOf(It->LastItem()), 'b');
    EXPECT_EQ(NameOf(It->FirstItem()), 'a');
    It->ListEnd();
    EXPECT_EQ(It->NextItem(), nullptr);
    It->ListBegin();
    EXPECT_EQ(It->PrevItem(), nullptr);
}

TEST_F(ObjectLinkedList, IteratorOnAnEmptyListCrossesStraightToTheOtherEnd) {
    TVLEListIterator* It = NewIterator();
    EXPECT_EQ(It->PeekNextItem(), nullptr);
    EXPECT_EQ(It->PeekPrevItem(), nullptr);
    // With no item between them, one step leads from before the first to after the last, and one
    // step leads back.
    EXPECT_EQ(It->NextItem(), nullptr);
    EXPECT_TRUE(It->IsListEnd());
    EXPECT_EQ(It->PeekPrevItem(), nullptr);
    EXPECT_EQ(It->PrevItem(), nullptr);
    EXPECT_TRUE(It->IsListBegin());
    EXPECT_EQ(It->FirstItem(), nullptr);
    EXPECT_EQ(It->LastItem(), nullptr);
    EXPECT_FALSE(It->IsFirst());
    EXPECT_FALSE(It->IsLast());
}

TEST_F(ObjectLinkedList, IteratorKeepsItsItemAcrossInsertsAndRemovals) {
    Build("abc");
    TVLEListIterator* OnB = NewIterator();
    OnB->NextItem();
    OnB->NextItem();
    TVLEListIterator* OnC = NewIterator();
    OnC->LastItem();
    TVLEListIterator* AtEnd = NewIterator();
    AtEnd->ListEnd();

    // X goes in front of A, which shifts every index by one. An iterator that stored only an index
    // would now be on a instead of b.
    List->Insert(&A, &X);
    EXPECT_EQ(Names(), "xabc");
    EXPECT_EQ(NameOf(OnB->CurrentItem()), 'b');
    List->Remove(&A);
    EXPECT_EQ(NameOf(OnB->CurrentItem()), 'b');
    List->Remove(&B);
    EXPECT_EQ(Names(), "xc");
    // An iterator whose item is removed steps back to the item before it, here x. NextItem then
    // gives c, so a forward walk skips nothing.
    EXPECT_EQ(NameOf(OnB->CurrentItem()), 'x');
    EXPECT_EQ(NameOf(OnB->NextItem()), 'c');
    EXPECT_EQ(NameOf(OnC->CurrentItem()), 'c');
    EXPECT_TRUE(AtEnd->IsListEnd());
    EXPECT_EQ(NameOf(AtEnd->PrevItem()), 'c');
}

TEST_F(ObjectLinkedList, RemovingTheFirstItemUnderAnIteratorMovesItBeforeTheFirst) {
    Build("ab");
    TVLEListIterator* It = NewIterator();
    It->NextItem();
    List->Remove(&A);
    // There is no item before a to step back to, so the iterator goes to the position before the
    // first, and the next step still reaches b.
    EXPECT_TRUE(It->IsListBegin());
    EXPECT_EQ(NameOf(It->NextItem()), 'b');
}

TEST_F(ObjectLinkedList, AbsentItemsChangeNothingAndDuplicatesActOnTheFirstOccurrence) {
    Build("aba");
    TVLEListIterator* It = NewIterator();
    // Stands on the second a. The changes below act on the first a, so the iterator must follow
    // its place in the list and not the object, which occurs twice.
    It->LastItem();
    List->Insert(&Z, &X);
    List->Remove(&Z);
    EXPECT_EQ(Names(), "aba");
    EXPECT_TRUE(It->IsLast());
    List->Insert(&A, &X);
    EXPECT_EQ(Names(), "xaba");
    List->Remove(&A);
    EXPECT_EQ(Names(), "xba");
    EXPECT_TRUE(It->IsLast());
}

TEST_F(ObjectLinkedList, SetCurrentItemReplacesOnlyWhenOnAnItem) {
    Build("ab");
    TVLEListIterator* It = NewIterator();
    // The iterator is still before the first item, so there is nothing to replace; the same holds
    // after the last item further down.
    It->SetCurrentItem(&X);
    EXPECT_EQ(Names(), "ab");
    It->NextItem();
    It->NextItem();
    It->SetCurrentItem(&X);
    EXPECT_EQ(Names(), "ax");
    It->NextItem();
    It->SetCurrentItem(&C);
    EXPECT_EQ(Names(), "ax");
}

TEST_F(ObjectLinkedList, OneItemIsBothFirstAndLast) {
    Build("a");
    TVLEListIterator* It = NewIterator();
    // A position before the first item counts as neither first nor last, even in a list of one.
    EXPECT_FALSE(It->IsFirst());
    EXPECT_FALSE(It->IsLast());
    It->NextItem();
    EXPECT_TRUE(It->IsFirst());
    EXPECT_TRUE(It->IsLast());
}

TEST_F(ObjectLinkedList, ClearMovesIteratorsOnItemsBeforeTheFirst) {
    Build("ab");
    TVLEListIterator* OnB = NewIterator();
    OnB->LastItem();
    TVLEListIterator* AtEnd = NewIterator();
    AtEnd->ListEnd();
    List->Clear();
    EXPECT_EQ(List->GetCount(), 0);
    // Clearing moves only iterators that stood on an item; one after the last item stays there.
    // Both remain attached, so the first one sees items added later.
    EXPECT_TRUE(OnB->IsListBegin());
    EXPECT_EQ(OnB->CurrentItem(), nullptr);
    EXPECT_TRUE(AtEnd->IsListEnd());
    Build("c");
    EXPECT_EQ(NameOf(OnB->NextItem()), 'c');
}

TEST_F(ObjectLinkedList, BadIndexRaisesTheListIndexError) {
    Build("a");
    // Index 1 equals the count and is already out of range; a failed SetItem must leave the list
    // as it was.
    EXPECT_THROW(List->GetItem(1), EListError);
    EXPECT_THROW(List->GetItem(-1), EListError);
    EXPECT_THROW(List->SetItem(1, &B), EListError);
    EXPECT_EQ(Names(), "a");
}

TEST_F(ObjectLinkedList, IteratorsOfADestroyedListRaiseButStayUsableForRelease) {
    Build("ab");
    TVLEListIterator* It = NewIterator();
    It->NextItem();
    // Destroys the list while Iterators still holds the iterator, so It stays a valid pointer to a
    // detached object.
    List.reset();
    const struct {
        const char* Name;
        std::function<void()> Call;
    } Cases[] = {
        {"NextItem", [It] { It->NextItem(); }},
        {"PrevItem", [It] { It->PrevItem(); }},
        {"PeekNextItem", [It] { It->PeekNextItem(); }},
        {"PeekPrevItem", [It] { It->PeekPrevItem(); }},
        {"CurrentItem", [It] { It->CurrentItem(); }},
        {"ListBegin", [It] { It->ListBegin(); }},
        {"ListEnd", [It] { It->ListEnd(); }},
        {"FirstItem", [It] { It->FirstItem(); }},
        {"LastItem", [It] { It->LastItem(); }},
        {"IsListBegin", [It] { It->IsListBegin(); }},
        {"IsListEnd", [It] { It->IsListEnd(); }},
        {"IsFirst", [It] { It->IsFirst(); }},
        {"IsLast", [It] { It->IsLast(); }},
        {"SetCurrentItem", [It] { It->SetCurrentItem(nullptr); }},
    };
    // Every move and query must raise, even those that return nothing, and the message is compared
    // to rule out another cause.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        try {
            Case.Call();
            ADD_FAILURE() << "no exception";
        } catch (const TVELListException& E) {
            EXPECT_EQ(E.GetMessage(), "List has been destroyed");
        }
    }
    EXPECT_EQ(It->_GetInstance(), It);
    Iterators.clear();  // releasing a detached iterator touches no list
}

TEST_F(ObjectLinkedList, ReleasedIteratorsLeaveTheRegister) {
    Build("ab");
    // This iterator stands on a, the item removed below, so the list would have to move it if it
    // were still registered.
    NewIterator()->NextItem();
    TVLEListIterator* Kept = NewIterator();
    Kept->LastItem();
    Iterators.erase(Iterators.begin());
    List->Remove(&A);  // must not reach the released iterator
    EXPECT_EQ(NameOf(Kept->CurrentItem()), 'b');
}

TEST_F(ObjectLinkedList, IteratorWithoutAListRaises) {
    EXPECT_THROW(TVLEListIterator::Create(nullptr), TVELListException);
}

}  // namespace
