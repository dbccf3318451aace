/*
 * Checks the writable array list: removal, insertion, index limits, sorting and the list that each
 * chained call hands back. Most tests build a list from a string of digits, one item per digit,
 * change it and read the keys back as a string, so the expected order is visible at a glance. Item
 * gives the same object for the same digit, which lets tests tell identity from equal keys. The
 * last two tests hold interface items instead, and watch reference counts and identity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ListFixtures.h"

namespace {

using ArrayList = ObjectListTest;

// Makes a predicate: KeyIn("13") accepts keys 1 and 3. Keys must be single digits, since each is
// turned into one character. The string is captured by value, so the predicate may outlive the
// argument.
auto KeyIn(std::string AKeys) {
    return [AKeys](TItem* const& AItem) { return AKeys.find(char('0' + AItem->Key)) != std::string::npos; };
}

TEST_F(ArrayList, SingleRemovalsByPredicateTakeTheLastMatch) {
    TObjectList L = List("123");
    EXPECT_TRUE(L->RemoveOne(KeyIn("13")) == L);
    EXPECT_EQ(Keys(L), "12");

    L = List("123");
    TItem* Removed = nullptr;
    EXPECT_TRUE(L->FindAndRemoveOne(KeyIn("13"), Removed));
    EXPECT_EQ(Removed, Item(3));
    EXPECT_EQ(Keys(L), "12");

    // Starts as a real item, so the null below proves that a miss clears the result.
    Removed = Item(9);
    EXPECT_FALSE(L->FindAndRemoveOne(KeyIn("5"), Removed));
    EXPECT_EQ(Removed, nullptr);
    EXPECT_EQ(Keys(L), "12");

    std::string Reported;
    L->FindAndRemoveOne(KeyIn("12"), [&](TItem* const& AItem) {
        Reported = std::to_string(AItem->Key) + " of " + std::to_string(L->GetCount());
    });
    EXPECT_EQ(Reported, "2 of 1");  // called after the removal
}

TEST_F(ArrayList, RemoveOneByItemTakesTheFirstOccurrence) {
    TObjectList L = List("121");
    // The result is the index the item had, or -1 when it is not in the list.
    EXPECT_EQ(L->RemoveOne(Item(1)), 0);
    EXPECT_EQ(Keys(L), "21");
    EXPECT_EQ(L->RemoveOne(Item(5)), -1);
    EXPECT_EQ(Keys(L), "21");
}

TEST_F(ArrayList, RemoveAllReportsRemovalsFromTheLastAndKeepsTheRestInOrder) {
    TObjectList L = List("1213");
    std::string Reported;
    EXPECT_TRUE(L->RemoveAll(KeyIn("1"), [&](TItem* const& AItem) {
        Reported += std::to_string(AItem->Key) + "@" + std::to_string(L->GetCount());
    }) == L);
    // Each report follows its own removal and not the whole pass: four items less one gives 1@3,
    // then 1@2.
    EXPECT_EQ(Reported,
              "1@3"
              "1@2");
    EXPECT_EQ(Keys(L), "23");

    L = List("1213");
    L->RemoveAll(KeyIn("1"), nullptr);
    EXPECT_EQ(Keys(L), "23");

    L = List("31232");
    // Has key 3 but is another object than Item(3), so it stays as the final 3 of "1223".
    TItem SameKey(3);
    L->Add(&SameKey);
    L->RemoveAll(Item(3));
    EXPECT_EQ(Keys(L), "1223");  // only the same object goes
}

TEST_F(ArrayList, RemovalsReturnTheListItselfEvenWhenNothingMatches) {
    TObjectList L = List("12");
    // Run in order on one list. The first four match nothing, so the first Clear still finds two
    // items.
    const std::function<TObjectList()> Removals[] = {
        [&] { return L->RemoveOne(KeyIn("7")); },
        [&] { return L->RemoveAll(KeyIn("7"), nullptr); },
        [&] { return L->RemoveAll(Item(7)); },
        [&] { return L->FindAndRemoveOne(KeyIn("7"), [](TItem* const&) { FAIL(); }); },
        [&] { return L->Clear(); },
        [&] { return L->Clear(); },  // on the now empty list
    };
    for (const auto& Removal : Removals)
        EXPECT_TRUE(Removal() == L);
    EXPECT_EQ(L->GetCount(), 0);
}

TEST_F(ArrayList, InsertPlacesItemsAtTheIndexInOrder) {
    TObjectList L = List("1");
    L->Insert(0, List("34"));
    EXPECT_EQ(Keys(L), "341");
    // An index equal to the count is allowed and appends. From "341" the steps give "3415",
    // "36415", "364157", "8364157" and "83641579".
    L->Insert(L->GetCount(), List("5"));
    L->Insert(1, Item(6));
    L->Insert(L->GetCount(), Item(7));
    L->AddFront(Item(8));
    L->Append(List("9"));
    EXPECT_EQ(Keys(L),
              "836415"
              "79");
}

TEST_F(ArrayList, InsertingOrAppendingAListIntoItselfCopiesItFirst) {
    TObjectList L = List("12");
    L->Append(L);
    EXPECT_EQ(Keys(L), "1212");
    L = List("12");
    // The copied "12" goes between 1 and 2, giving 1, 12, 2.
    L->Insert(1, L);
    EXPECT_EQ(Keys(L), "1122");
}

TEST_F(ArrayList, IndexOutsideTheRangeRaisesAndChangesNothing) {
    TObjectList L = List("123");
    // All cases use the same list, so each must leave it whole for the next. Delete(2, 2) starts
    // at a valid index but runs past the end; Delete(4, 0) is rejected although it would remove
    // nothing.
    const struct {
        const char* Name;
        std::function<void()> Call;
    } Cases[] = {
        {"GetItem(-1)", [&] { L->GetItem(-1); }},
        {"GetItem(Count)", [&] { L->GetItem(3); }},
        {"SetItem(Count)", [&] { L->SetItem(3, Item(9)); }},
        {"Delete(-1)", [&] { L->Delete(-1); }},
        {"Delete(Count)", [&] { L->Delete(3); }},
        {"Delete(0, Count+1)", [&] { L->Delete(0, 4); }},
        {"Delete(2, 2)", [&] { L->Delete(2, 2); }},
        {"Delete(-1, 1)", [&] { L->Delete(-1, 1); }},
        {"Delete(0, -1)", [&] { L->Delete(0, -1); }},
        {"Delete(Count+1, 0)", [&] { L->Delete(4, 0); }},
        {"Insert(Count+1)", [&] { L->Insert(4, Item(9)); }},
        {"Insert(-1)", [&] { L->Insert(-1, Item(9)); }},
        {"Insert(Count+1, list)", [&] { L->Insert(4, List("98")); }},
        {"Swap(0, Count)", [&] { L->Swap(0, 3); }},
        {"Swap(-1, 0)", [&] { L->Swap(-1, 0); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_THROW(Case.Call(), EArgumentOutOfRangeException);
        EXPECT_EQ(Keys(L), "123");
    }
    L->Insert(9, List(""));  // nothing to insert, so nothing to reject
    // With nothing to delete, an index equal to the count is accepted.
    L->Delete(3, 0);
    EXPECT_EQ(Keys(L), "123");
}

TEST_F(ArrayList, IndexedChanges) {
    TObjectList L = List("1234");
    L->Delete(1, 2);
    EXPECT_EQ(Keys(L), "14");
    // From "14" the swap gives "41", SetItem "45", and deleting the first leaves "5".
    L->Swap(0, 1);
    L->SetItem(1, Item(5));
    L->Delete(0);
    EXPECT_EQ(Keys(L), "5");
}

TEST_F(ArrayList, SortOrdersByTheComparisonAndSkipsShortLists) {
    int Calls = 0;
    auto Ascending = [&Calls](TItem* const& A, TItem* const& B) {
        ++Calls;
        return A->Key - B->Key;
    };
    for (const char* Short : {"", "5"}) {
        TObjectList L = List(Short);
        L->Sort(Ascending);
        EXPECT_EQ(Keys(L), Short);
    }
    EXPECT_EQ(Calls, 0);
    TObjectList L = List("312");
    L->Sort(Ascending);
    EXPECT_EQ(Keys(L), "123");
    // Holds every digit twice, so the sort also meets equal items.
    L = List(
        "9081726354"
        "5463728190");
    L->Sort(Ascending);
    EXPECT_EQ(Keys(L),
              "0011223344"
              "5566778899");
}

TEST_F(ArrayList, SortWithAnInconsistentComparisonKeepsEveryItem) {
    // A fixed seed makes the random comparison repeat the same sequence in each run.
    std::mt19937 Random(7);
    TObjectList L = TArrayList<TItem*>::Create();
    for (int I = 0; I < 200; ++I)
        L->Add(Item(I % 10));
    const std::function<int32_t(TItem* const&, TItem* const&)> Comparisons[] = {
        [](TItem* const&, TItem* const&) { return -1; },
        [](TItem* const&, TItem* const&) { return 1; },
        [&Random](TItem* const&, TItem* const&) { return int32_t(Random() % 3) - 1; },
    };
    for (const auto& Comparison : Comparisons) {
        L->Sort(Comparison);
        std::vector<TItem*> Sorted = L->ToArray();
        // The order Sort leaves is not checked, only its content: a copy is ordered by key, and
        // with twenty items of each key, position 45 must hold key 45 / 20 = 2.
        std::sort(Sorted.begin(), Sorted.end(), [](TItem* A, TItem* B) { return A->Key < B->Key; });
        ASSERT_EQ(Sorted.size(), 200u);
        for (int I = 0; I < 200; ++I)
            EXPECT_EQ(Sorted[I]->Key, I / 20);
    }
}

TEST_F(ArrayList, WritableFormsOfTheReadOperationsReturnTheWritableList) {
    TObjectList L = List("123");
    std::string Seen;
    auto Record = [&Seen](TItem* const& AItem) { Seen += std::to_string(AItem->Key); };
    // Compiles only if ForEach returns something convertible to the writable list type.
    TObjectList Same = L->ForEach(Record, nullptr);
    EXPECT_TRUE(Same == L);
    EXPECT_TRUE(L->ForEachReverse(Record, nullptr) == L);
    EXPECT_TRUE(L->Find(KeyIn("23"), Record, nullptr) == L);
    // ForEach, ForEachReverse and Find in turn; Find reports just its first match, 2.
    EXPECT_EQ(Seen,
              "123"
              "321"
              "2");

    TObjectList Copy = L->Filter(KeyIn("123"), nullptr);
    EXPECT_FALSE(Copy == L);
    // Changing the filtered list must not reach the source.
    Copy->Delete(0);
    EXPECT_EQ(Keys(Copy), "23");
    EXPECT_EQ(Keys(L), "123");
    EXPECT_EQ(Keys(L->FilterReverse(KeyIn("13"), nullptr)), "31");
    EXPECT_EQ(Keys(TArrayList<TItem*>::CreateCopy(L)), "123");
}

// Interface items hold one reference per position, dropped when the position is overwritten or
// removed, or when the list goes.
TEST(ArrayListOfInterfaces, ItemsAreReleasedWithTheirPositions) {
    // The counts below are absolute, so an item left alive elsewhere would shift them all.
    ASSERT_EQ(TCountedItem::Alive, 0);
    IPtr<IArrayList<IPtr<IItem>>> L = TArrayList<IPtr<IItem>>::Create();
    for (int Key = 0; Key < 6; ++Key)
        L->Add(TCountedItem::Create(Key));
    EXPECT_EQ(TCountedItem::Alive, 6);

    // Alive counts objects, not positions: item 0 is released, while item 1 now fills two places.
    L->SetItem(0, L->GetItem(1));
    EXPECT_EQ(TCountedItem::Alive, 5);
    L->Delete(5);
    L->RemoveOne(L->GetItem(4));
    EXPECT_EQ(TCountedItem::Alive, 3);
    EXPECT_EQ(Keys(L), "1123");
    // Both positions of the shared object go, yet Alive falls by just one.
    L->RemoveAll(L->GetItem(0));
    EXPECT_EQ(Keys(L), "23");
    EXPECT_EQ(TCountedItem::Alive, 2);
    L->Clear();
    EXPECT_EQ(TCountedItem::Alive, 0);

    IPtr<IItem> Kept = TCountedItem::Create(7);
    L->Add(Kept);
    L->Add(Kept);
    L->Append(L);
    // One reference is Kept's own and four are the list's: two added, then doubled by appending
    // the list to itself.
    EXPECT_EQ(dynamic_cast<TCountedItem*>(Kept.get())->GetRefCount(), 5);
    // Even a comparison that contradicts itself must neither lose nor duplicate a reference; the
    // count of 1 after the reset shows it.
    L->Sort([](const IPtr<IItem>&, const IPtr<IItem>&) { return 1; });
    L.reset();
    EXPECT_EQ(dynamic_cast<TCountedItem*>(Kept.get())->GetRefCount(), 1);
}

TEST(ArrayListOfInterfaces, SearchesCompareIdentityAcrossInterfaceTypes) {
    IPtr<IItem> A = TCountedItem::Create(1);
    IPtr<IArrayList<IPtr<IItem>>> L = TArrayList<IPtr<IItem>>::Create();
    L->Add(TCountedItem::Create(1));
    L->Add(A);
    int32_t Index = -1;
    EXPECT_TRUE(L->IndexOf(A, Index));
    // Both items have key 1, so index 1 shows that the search compares objects.
    EXPECT_EQ(Index, 1);
    EXPECT_TRUE(L->Contains(IPtr<IItem>(dynamic_cast<TCountedItem*>(A.get()))));
    IPtr<IItem> Found;
    // Both items match; the last one, A, is taken and the other stays.
    EXPECT_TRUE(L->FindAndRemoveOne([](const IPtr<IItem>& AItem) { return AItem->GetKey() == 1; }, Found));
    EXPECT_TRUE(Found == A);
    EXPECT_EQ(Keys(L), "1");
}

}  // namespace
