/*
 * Checks the generic list and the default comparer. Most list tests fill a list with pointers to
 * the fixture's ten objects and compare the keys read back, which shows both content and order in
 * one value. Items are matched by identity, never by key, and a bad index has to raise before
 * anything changes. The comparer tests do the same for interface pointers, where one object can be
 * reached through several interfaces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "platform/rtl/Generics.h"

namespace {

class TKeyed : public TObject {
public:
    int Key = 0;
};

// Virtual inheritance gives a class with both interfaces a single IInterface part for the two of
// them.
class IThing : public virtual IInterface {};
class IOther : public virtual IInterface {};
class TThing : public TInterfacedObject, public IThing, public IOther {
public:
    static IPtr<IThing> Create() { return IPtr<IThing>(new TThing()); }
};

// Ten keyed objects; Build(L, n) fills L with the first n of them.
class GenericList : public ::testing::Test {
protected:
    GenericList() {
        // Each key equals the object's position, so a list of keys tells which objects a list
        // holds.
        for (int I = 0; I < 10; ++I)
            Objects[I].Key = I;
    }
    void Build(TList<TKeyed*>& AList, int ACount) {
        for (int I = 0; I < ACount; ++I)
            AList.Add(&Objects[I]);
    }
    static std::vector<int> KeysOf(const TList<TKeyed*>& AList) {
        std::vector<int> Result;
        for (int32_t I = 0; I < AList.GetCount(); ++I)
            Result.push_back(AList.GetItem(I)->Key);
        return Result;
    }
    // The lists hold plain pointers into this array and do not own the objects.
    TKeyed Objects[10];
};

TEST_F(GenericList, BadIndexRaisesAndChangesNothing) {
    TList<TKeyed*> L;
    Build(L, 3);
    const struct {
        const char* Name;
        std::function<void()> Call;
    } Cases[] = {
        {"GetItem(-1)", [&] { L.GetItem(-1); }},
        {"GetItem(Count)", [&] { L.GetItem(3); }},
        {"SetItem(Count)", [&] { L.SetItem(3, &Objects[9]); }},
        {"Insert(Count+1)", [&] { L.Insert(4, &Objects[9]); }},
        {"Delete(Count)", [&] { L.Delete(3); }},
        {"DeleteRange(1, 3)", [&] { L.DeleteRange(1, 3); }},
        {"DeleteRange(0, INT32_MAX)", [&] { L.DeleteRange(2, INT32_MAX); }},
        {"DeleteRange(-1, 1)", [&] { L.DeleteRange(-1, 1); }},
        {"Exchange(0, Count)", [&] { L.Exchange(0, 3); }},
    };
    // All cases run on the same list, so a call that altered it before raising would show in the
    // keys.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_THROW(Case.Call(), EArgumentOutOfRangeException);
        EXPECT_EQ(KeysOf(L), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(GenericList, AddDoublesTheCapacityAndClearGivesItBack) {
    TList<TKeyed*> L;
    std::vector<int32_t> Capacities;
    for (int I = 0; I < 9; ++I) {
        L.Add(&Objects[I]);
        Capacities.push_back(L.GetCapacity());
    }
    // The first Add reserves 4 places; the fifth and the ninth find the list full and double it to
    // 8 and 16.
    EXPECT_EQ(Capacities, (std::vector<int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
    L.Clear();
    EXPECT_EQ(L.GetCount(), 0);
    EXPECT_EQ(L.GetCapacity(), 0);
}

TEST_F(GenericList, AddingAnItemOfTheListWhileItGrowsKeepsIt) {
    TList<IPtr<IThing>> L;
    for (int I = 0; I < 4; ++I)
        L.Add(TThing::Create());
    // The list is full with 4 items, so it must grow while the item being added is one of its own.
    L.Add(L.GetItem(0));
    // The source item itself shifts up by one during this insert. Afterwards places 0, 1 and 5
    // hold the same object.
    L.Insert(0, L.GetItem(4));
    EXPECT_TRUE(L.GetItem(0) == L.GetItem(5));
    EXPECT_TRUE(L.GetItem(1) == L.GetItem(0));
}

TEST_F(GenericList, RemoveAndExtractTakeTheFirstIdenticalItem) {
    TList<TKeyed*> L;
    Build(L, 3);
    L.Add(&Objects[1]);
    // Has the key of a listed object but is a different one, so Remove and Extract must not find
    // it.
    TKeyed SameKey;
    SameKey.Key = 1;
    EXPECT_EQ(L.Remove(&SameKey), -1);
    EXPECT_EQ(L.Extract(&SameKey), nullptr);
    // Object 1 is listed twice; Remove returns the index of the first, and Extract then takes the
    // second.
    EXPECT_EQ(L.Remove(&Objects[1]), 1);
    EXPECT_EQ(L.Extract(&Objects[1]), &Objects[1]);
    EXPECT_EQ(KeysOf(L), (std::vector<int>{0, 2}));
    // Inserting at the count appends: 0, 2, 5. The exchange makes it 5, 2, 0, and deleting one
    // item at index 1 leaves 5, 0.
    L.Insert(2, &Objects[5]);
    L.Exchange(0, 2);
    L.DeleteRange(1, 1);
    EXPECT_EQ(KeysOf(L), (std::vector<int>{5, 0}));
}

TEST_F(GenericList, SortOrdersByTheComparer) {
    // A fixed seed gives the same keys in each run. With 200 items and ten keys, the sort meets
    // many equal ones.
    std::mt19937 Random(3);
    std::vector<int> Keys(200);
    for (int& Key : Keys)
        Key = static_cast<int>(Random() % 10);
    TList<TKeyed*> L;
    for (int Key : Keys)
        L.Add(&Objects[Key]);
    // Keys run from 0 to 9, so the subtraction cannot overflow.
    L.Sort(TComparer<TKeyed*>::Construct([](TKeyed* const& A, TKeyed* const& B) { return A->Key - B->Key; }));
    std::sort(Keys.begin(), Keys.end());
    EXPECT_EQ(KeysOf(L), Keys);
}

TEST_F(GenericList, SortWithAnInconsistentComparerStaysInsideTheItems) {
    std::mt19937 Random(5);
    TList<TKeyed*> L;
    Build(L, 10);
    Build(L, 10);
    // The answers are random, from -1 to 1, so no order can be expected. The sort must still end
    // and lose or repeat no item.
    L.Sort(TComparer<TKeyed*>::Construct(
        [&](TKeyed* const&, TKeyed* const&) { return int32_t(Random() % 3) - 1; }));
    std::vector<int> Keys = KeysOf(L);
    std::sort(Keys.begin(), Keys.end());
    std::vector<int> Expected(20);
    // Each object was added twice, so the sorted keys are 0, 0, 1, 1 and so on up to 9, 9.
    for (int I = 0; I < 20; ++I)
        Expected[I] = I / 2;
    EXPECT_EQ(Keys, Expected);
}

TEST(Comparer, DefaultComparesIdentity) {
    TKeyed A, B;
    IPtr<IComparer<TKeyed*>> Objects = TComparer<TKeyed*>::Default();
    EXPECT_EQ(Objects->Compare(&A, &A), 0);
    EXPECT_NE(Objects->Compare(&A, &B), 0);
    // Swapping the arguments flips the sign, as a sort needs.
    EXPECT_EQ(Objects->Compare(&A, &B), -Objects->Compare(&B, &A));

    IPtr<IThing> Thing = TThing::Create();
    // Goes to the other interface and back, which gives a second counted pointer to the same
    // object.
    IPtr<IThing> SameThroughOther(dynamic_cast<TThing*>(Supports<IOther>(Thing).get()));
    IPtr<IComparer<IPtr<IThing>>> Interfaces = TComparer<IPtr<IThing>>::Default();
    EXPECT_EQ(Interfaces->Compare(Thing, SameThroughOther), 0);
    EXPECT_NE(Interfaces->Compare(Thing, TThing::Create()), 0);
    EXPECT_NE(Interfaces->Compare(Thing, nullptr), 0);
}

}  // namespace
