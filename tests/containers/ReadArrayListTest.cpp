#include <gtest/gtest.h>

#include "ListFixtures.h"

// Every operation must compile for both kinds of element.
template class TReadArrayList<TItem*>;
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
    TItem* Found = Item(1);
    int32_t Index = 5;

    EXPECT_EQ(Empty->GetCount(), 0);
    EXPECT_EQ(Empty->First(), nullptr);
    EXPECT_EQ(Empty->Last(), nullptr);
    Empty->ForFirst(Count);
    Empty->ForLast(Count);
    EXPECT_FALSE(Empty->Find(Any, Found));
    EXPECT_EQ(Found, nullptr);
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
    EXPECT_FALSE(Filtered == Empty);
    EXPECT_EQ(Filtered->GetCount(), 0);
    EXPECT_EQ(Calls, 0);
    EXPECT_THROW(Empty->GetItem(0), EArgumentOutOfRangeException);
}

}  // namespace
