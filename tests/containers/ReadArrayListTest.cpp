/*
 * Checks reading, searching, copying and walking the array lists, mostly with plain objects as
 * elements. Tests build a list from a string of digits, pass in lambdas that record what they are
 * given, and compare the record, so the number and order of the callbacks matter as much as the
 * results. The elements point into an array owned by the fixture, so comparisons are by identity
 * and the lists only borrow the objects. A few tests use counted interface items where typed
 * values or object lookup behave differently for them.
 */
#include <gtest/gtest.h>

#include "ListFixtures.h"

// Every operation must compile for both kinds of element.
template class TReadArrayList<TItem*>;
// An explicit instantiation compiles all ordinary members, even those that no test calls, so a
// member that does not suit one element kind breaks the build here.
template class TArrayList<TItem*>;
template class TReadArrayList<IPtr<IItem>>;
template class TArrayList<IPtr<IItem>>;

namespace {

using ReadArrayList = ObjectListTest;

TEST_F(ReadArrayList, EmptyListFindsNothingAndCallsNothing) {
    IPtr<IReadArrayList<TItem*>> Empty = TReadArrayList<TItem*>::Create();
    int Calls = 0;
    auto Count = [&Calls](TItem* const&) { ++Calls; };
    auto Any = [&Calls](TItem* const&) { return ++Calls > 0; };
    // Found and Index start at values that a failed search must overwrite. If a search left them
    // alone, the checks for nullptr and -1 would fail.
    TItem* Found = Item(1);
    int32_t Index = 5;

    EXPECT_EQ(Empty->GetCount(), 0);
    EXPECT_EQ(Empty->First(), nullptr);
    EXPECT_EQ(Empty->Last(), nullptr);
    Empty->ForFirst(Count);
    Empty->ForLast(Count);
    EXPECT_FALSE(Empty->Find(Any, Found));
    EXPECT_EQ(Found, nullptr);
    // The search above has set Found to nullptr, so it is filled again; otherwise the check on
    // FindReverse would pass even if that call wrote nothing.
    Found = Item(1);
    EXPECT_FALSE(Empty->FindReverse(Any, Found));
    EXPECT_EQ(Found, nullptr);
    EXPECT_FALSE(Empty->IndexOf(Item(1), Index));
    EXPECT_EQ(Index, -1);
    Index = 5;
    EXPECT_FALSE(Empty->IndexOf(Any, Index));
    EXPECT_EQ(Index, -1);
    EXPECT_FALSE(Empty->Contains(Any));
    EXPECT_FALSE(Empty->Contains(Item(1)));
    EXPECT_TRUE(Empty->ForEach(Count) == Empty);
    EXPECT_TRUE(Empty->ToArray().empty());
    IPtr<IReadArrayList<TItem*>> Filtered = Empty->Filter(Any);
    // Filter returns a new list even when there is nothing to copy, while ForEach returns the list
    // it was called on.
    EXPECT_FALSE(Filtered == Empty);
    EXPECT_EQ(Filtered->GetCount(), 0);
    // Count and Any share this counter, so one check covers every callback passed above.
    EXPECT_EQ(Calls, 0);
    EXPECT_THROW(Empty->GetItem(0), EArgumentOutOfRangeException);
}

TEST_F(ReadArrayList, SearchesStopAtTheFirstMatchInTheirDirection) {
    TObjectList L = List("123");
    std::string Seen;
    // Logs each key before testing it, so Seen shows how far a search went and not just what it
    // found.
    auto AboveOne = [&Seen](TItem* const& AItem) {
        Seen += std::to_string(AItem->Key);
        return AItem->Key > 1;
    };
    TItem* Found = nullptr;
    int32_t Index = -1;

    EXPECT_TRUE(L->Find(AboveOne, Found));
    EXPECT_EQ(Found, Item(2));
    EXPECT_TRUE(L->FindReverse(AboveOne, Found));
    EXPECT_EQ(Found, Item(3));
    EXPECT_TRUE(L->IndexOf(AboveOne, Index));
    EXPECT_EQ(Index, 1);
    EXPECT_TRUE(L->Contains(AboveOne));
    // The literals join into one string, one piece per search: Find tests 1 and 2, FindReverse
    // stops at 3 at once, and IndexOf and Contains each test 1 and 2 again.
    EXPECT_EQ(Seen,
              "12"
              "3"
              "12"
              "12");

    std::vector<TItem*> Reported;
    // This overload hands the match to an action instead of an out parameter and returns the list,
    // so calls can be chained.
    EXPECT_TRUE(L->Find(AboveOne, [&Reported](TItem* const& AItem) { Reported.push_back(AItem); }) == L);
    EXPECT_EQ(Reported, std::vector<TItem*>{Item(2)});
}

TEST_F(ReadArrayList, ByValueOperationsFindTheSameObjectAtTheLowestIndex) {
    TObjectList L = List("212");
    // Has the same key as Item(2) but another address, so it shows that by-value searches compare
    // pointers, not keys.
    TItem EqualKey(2);
    int32_t Index = -1;
    EXPECT_TRUE(L->IndexOf(Item(2), Index));
    EXPECT_EQ(Index, 0);
    EXPECT_TRUE(L->Contains(Item(1)));
    EXPECT_FALSE(L->Contains(&EqualKey));
    EXPECT_FALSE(L->IndexOf(&EqualKey, Index));
    // Index held 0 from the successful search, so a failed one has to reset it.
    EXPECT_EQ(Index, -1);
}

TEST_F(ReadArrayList, WalksAndCopiesKeepListOrder) {
    IPtr<IReadArrayList<TItem*>> L = List("1234");
    std::string Forward, Backward;
    EXPECT_TRUE(L->ForEach([&](TItem* const& AItem) { Forward += std::to_string(AItem->Key); }) == L);
    EXPECT_TRUE(L->ForEachReverse([&](TItem* const& AItem) { Backward += std::to_string(AItem->Key); }) == L);
    EXPECT_EQ(Forward, "1234");
    EXPECT_EQ(Backward, "4321");
    EXPECT_EQ(L->ToArray(), (std::vector<TItem*>{Item(1), Item(2), Item(3), Item(4)}));
    EXPECT_EQ(L->First(), Item(1));
    EXPECT_EQ(L->Last(), Item(4));

    auto Even = [](TItem* const& AItem) { return AItem->Key % 2 == 0; };
    IPtr<IReadArrayList<TItem*>> Filtered = L->Filter(Even);
    EXPECT_EQ(Keys(Filtered), "24");
    // The reverse filter tests 4 before 2 and appends matches in that order, so its result is
    // reversed while the source keeps its order.
    EXPECT_EQ(Keys(L->FilterReverse(Even)), "42");
    EXPECT_EQ(Keys(L), "1234");
    EXPECT_EQ(Keys(TReadArrayList<TItem*>::CreateCopy(L)), "1234");
    EXPECT_EQ(Keys(TReadArrayList<TItem*>::CreateArray({Item(3), Item(1)})), "31");
}

TEST_F(ReadArrayList, ForFirstAndForLastPassANullItemToo) {
    TObjectList L = List("5");
    // With a null item in front, ForFirst must decide by the count and not by the item. The
    // callback therefore tells a stored null from an empty list, which First cannot do, as it
    // returns nullptr for both.
    L->AddFront(nullptr);
    std::vector<TItem*> Seen;
    auto Record = [&Seen](TItem* const& AItem) { Seen.push_back(AItem); };
    L->ForFirst(Record);
    L->ForLast(Record);
    EXPECT_EQ(Seen, (std::vector<TItem*>{nullptr, Item(5)}));
}

TEST_F(ReadArrayList, EqualsComparesCountAndEveryPair) {
    auto SameKey = [](TItem* const& A, TItem* const& B) { return A->Key == B->Key; };
    const struct {
        const char *Own, *Other;
        bool Expected;
    } Cases[] = {
        {"", "", true}, {"12", "12", true}, {"12", "123", false}, {"123", "12", false}, {"12", "13", false},
    };
    // The cases include a longer list on either side, so a comparison that walked only one list's
    // length would be caught.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Own) + " vs " + Case.Other);
        EXPECT_EQ(List(Case.Own)->Equals(List(Case.Other), SameKey), Case.Expected);
    }
    // A missing list is a caller error that raises; it does not count as unequal.
    EXPECT_THROW(List("1")->Equals(nullptr, SameKey), EAssertionFailed);
}

TEST_F(ReadArrayList, CopyOfAMissingListFailsAnAssertionNamingTheSite) {
    const struct {
        std::function<void()> Copy;
        int Line;
    } Cases[] = {
        {[] { TReadArrayList<TItem*>::CreateCopy(nullptr); }, 1064},
        {[] { TArrayList<TItem*>::CreateCopy(nullptr); }, 1383},
    };
    // The exception is caught by hand because its message, unit and line are checked too. The
    // expected lines differ, so each class must report its own site.
    for (const auto& Case : Cases) {
        try {
            Case.Copy();
            ADD_FAILURE() << "no assertion failure";
        } catch (const EAssertionFailed& E) {
            EXPECT_EQ(E.GetMessage(), "Assertion failure");
            EXPECT_EQ(E.GetUnitName(), "Dunrak.Containers.List");
            EXPECT_EQ(E.GetLine(), Case.Line);
        }
    }
}

TEST_F(ReadArrayList, FindOrAddCallsTheFactoryOnlyWithoutAMatch) {
    TObjectList L = List("12");
    int Created = 0;
    auto Factory = [&]() -> TItem* {
        ++Created;
        return Item(7);
    };
    // The inner lambda captures AKey by value because the parameter is gone by the time the
    // predicate runs.
    auto KeyIs = [](int AKey) { return [AKey](TItem* const& AItem) { return AItem->Key == AKey; }; };

    EXPECT_EQ(L->FindOrAdd(KeyIs(2), Factory), Item(2));
    EXPECT_EQ(Created, 0);
    EXPECT_EQ(L->FindOrAdd(KeyIs(7), Factory), Item(7));
    EXPECT_EQ(Created, 1);
    // The same rule with a ready value in place of a factory: 8 has no match and is appended,
    // while 1 matches, so Item(9) is dropped.
    EXPECT_EQ(L->FindOrAdd(KeyIs(8), Item(8)), Item(8));
    EXPECT_EQ(L->FindOrAdd(KeyIs(1), Item(9)), Item(1));
    EXPECT_EQ(Keys(L), "1278");

    // The factory must run before the list is changed; an exception from it then leaves no
    // half-added entry.
    EXPECT_THROW(L->FindOrAdd(KeyIs(9), []() -> TItem* { throw EListError("factory failed"); }), EListError);
    EXPECT_EQ(Keys(L), "1278");
}

TEST_F(ReadArrayList, ExceptionFromAnActionPassesOutAndKeepsWhatWasDone) {
    TObjectList L = List("123");
    std::string Seen;
    EXPECT_THROW(L->ForEach([&](TItem* const& AItem) {
        Seen += std::to_string(AItem->Key);
        if (AItem->Key == 2) throw EListError("stop");
    }),
                 EListError);
    EXPECT_EQ(Seen, "12");
}

TEST_F(ReadArrayList, ForwardEnumeratorVisitsItemsAppendedDuringTheWalk) {
    TObjectList L = List("12");
    std::string Seen;
    // The end is checked against the current count at each step: 1 appends 3, 2 appends 4 and 3
    // appends 5. The condition stops further appends, without which the loop would not end by
    // itself.
    for (TItem* I : L) {
        Seen += std::to_string(I->Key);
        if (I->Key < 4) L->Add(Item(I->Key + 2));
    }
    EXPECT_EQ(Seen, "12345");
}

TEST_F(ReadArrayList, ForwardEnumeratorStaysAtTheEndAndRejectsReadsOutsideTheItems) {
    TObjectList L = List("1");
    IPtr<IEnumerator<TItem*>> E = L->GetEnumerator();
    EXPECT_THROW(E->GenericGetCurrent(), EArgumentOutOfRangeException);
    ASSERT_TRUE(E->MoveNext());
    EXPECT_EQ(E->GenericGetCurrent(), Item(1));
    // GetCurrent gives nullptr even on a valid item of this enumerator; the item itself comes from
    // GenericGetCurrent.
    EXPECT_EQ(E->GetCurrent(), nullptr);
    EXPECT_FALSE(E->MoveNext());
    // A repeated call at the end must not move the position any further.
    EXPECT_FALSE(E->MoveNext());
    EXPECT_THROW(E->GenericGetCurrent(), EArgumentOutOfRangeException);
    E->Reset();
    ASSERT_TRUE(E->MoveNext());
    EXPECT_EQ(E->GenericGetCurrent(), Item(1));
}

TEST_F(ReadArrayList, ReverseWalkSurvivesRemovingTheCurrentItemAndIgnoresAppends) {
    TObjectList L = List("1234");
    std::string Seen;
    // The walk goes down by index, so a removal shifts only items already visited and appends land
    // behind it. From 1234: visiting 4 gives 12349, 3 gives 12499, 2 gives 124999 and 1 gives
    // 249999.
    for (TItem* I : L->GetReverse()) {
        Seen += std::to_string(I->Key);
        if (I->Key % 2 == 1) L->RemoveOne(I);
        L->Add(Item(9));
    }
    EXPECT_EQ(Seen, "4321");
    EXPECT_EQ(Keys(L), "249999");
}

TEST_F(ReadArrayList, ReverseHostGivesAFreshEnumeratorEachTime) {
    TObjectList L = List("123");
    IPtr<IReverseEnumeratorHost<IEnumerator<TItem*>>> Host = L->GetReverse();
    for (int Pass = 0; Pass < 2; ++Pass) {
        std::string Seen;
        for (TItem* I : Host)
            Seen += std::to_string(I->Key);
        EXPECT_EQ(Seen, "321");
    }
    IPtr<IEnumerator<TItem*>> E = Host->GetEnumerator();
    EXPECT_EQ(E->GetCurrent(), nullptr);
    // Runs the enumerator out, so that Reset has to bring it back behind the last item.
    while (E->MoveNext()) {
    }
    E->Reset();
    ASSERT_TRUE(E->MoveNext());
    EXPECT_EQ(E->GenericGetCurrent(), Item(3));
}

TEST_F(ReadArrayList, LoopsKeepATemporaryListAlive) {
    std::string Seen;
    for (TItem* I : TArrayList<TItem*>::CreateCopy(List("12")))
        Seen += std::to_string(I->Key);
    // The list returned by List may be destroyed before the loop body runs, leaving only the host
    // from GetReverse, so the host must keep the list alive.
    for (TItem* I : List("34")->GetReverse())
        Seen += std::to_string(I->Key);
    EXPECT_EQ(Seen, "1243");
}

TEST_F(ReadArrayList, AddValueAppendsOnlyItemsOfTheListType) {
    TObjectList L = List("1");
    IPtr<IList> Untyped = Supports<IList>(L);
    ASSERT_TRUE(Untyped);
    Untyped->AddValue(TValue::From(Item(2)));
    // A plain TObject is an object but not a TItem, so the cast has to check the actual class. The
    // failed calls must append nothing.
    TObject Other;
    EXPECT_THROW(Untyped->AddValue(TValue::From(&Other)), EInvalidCast);
    EXPECT_THROW(Untyped->AddValue(TValue::From(3)), EInvalidCast);
    EXPECT_EQ(Keys(L), "12");

    IPtr<IArrayList<IPtr<IItem>>> Interfaces = TArrayList<IPtr<IItem>>::Create();
    Supports<IList>(Interfaces)->AddValue(TValue::From(TCountedItem::Create(4)));
    EXPECT_THROW(Supports<IList>(Interfaces)->AddValue(TValue::From(Item(2))), EInvalidCast);
    EXPECT_EQ(Keys(Interfaces), "4");
}

TEST_F(ReadArrayList, ObjectEnumeratorYieldsTheObjectBehindEachItem) {
    TObjectList L = List("1");
    L->Add(nullptr);
    IPtr<IEnumerator<>> E = Supports<IList>(L)->GetObjectEnumerator();
    IPtr<IEnumerable<>> AsEnumerable = Supports<IEnumerable<>>(E);
    ASSERT_TRUE(AsEnumerable);
    // The enumerator returns itself as its own enumerator, so whoever loops over it shares its one
    // position.
    EXPECT_TRUE(AsEnumerable->GetEnumerator() == E);
    ASSERT_TRUE(E->MoveNext());
    EXPECT_EQ(E->GetCurrent(), Item(1));
    ASSERT_TRUE(E->MoveNext());
    EXPECT_EQ(E->GetCurrent(), nullptr);
    EXPECT_FALSE(E->MoveNext());
    EXPECT_THROW(E->GetCurrent(), EArgumentOutOfRangeException);

    IPtr<IItem> Counted = TCountedItem::Create(1);
    IPtr<IArrayList<IPtr<IItem>>> Interfaces = TArrayList<IPtr<IItem>>::Create();
    Interfaces->Add(Counted);
    IPtr<IEnumerator<>> IE = Supports<IList>(Interfaces)->GetObjectEnumerator();
    ASSERT_TRUE(IE->MoveNext());
    // The enumerator yields the object and not the interface pointer, whose address may differ;
    // dynamic_cast finds the TObject part of the same instance.
    EXPECT_EQ(IE->GetCurrent(), dynamic_cast<TObject*>(Counted.get()));
}

}  // namespace
