/*
 * Checks which items an object list frees and when, by running the same tests over an item type
 * that derives from TObject and one that does not. Items add their Id to one shared set when
 * constructed and take it out when destroyed, so comparing the set with the expected Ids shows
 * what is alive. The set outlives each test, so a test that compares it has to clear it first.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/rtl/ObjectList.h"

namespace {

// Records which items are alive; one item type derives from TObject, the other does not.
std::set<int> GAlive;

struct TPlain {
    explicit TPlain(int AId) : Id(AId) { GAlive.insert(Id); }
    ~TPlain() { GAlive.erase(Id); }
    int Id;
};

struct TCounted : public TObject {
    explicit TCounted(int AId) : Id(AId) { GAlive.insert(Id); }
    ~TCounted() override { GAlive.erase(Id); }
    void BeforeDestruction() override { ++GBeforeDestruction; }
    int Id;
    static inline int GBeforeDestruction = 0;
};

template <class T>
class ObjectListTest : public ::testing::Test {};
using ItemTypes = ::testing::Types<TPlain, TCounted>;
TYPED_TEST_SUITE(ObjectListTest, ItemTypes);

TYPED_TEST(ObjectListTest, OwningListFreesWhatLeavesItButExtracted) {
    GAlive.clear();
    TypeParam* Extracted = new TypeParam(5);
    {
        TObjectList<TypeParam> List(true);
        for (int I = 1; I <= 4; ++I)
            List.Add(new TypeParam(I));
        List.Add(Extracted);
        List.Delete(0);                     // frees 1
        List.Remove(List.GetItem(0));       // frees 2
        List.SetItem(0, new TypeParam(6));  // frees 3
        // By now the list holds 6, 4, 5: the steps above dropped 1 and 2 and put 6 in the place of
        // 3. Extract hands 5 back to the test, which must delete it itself.
        EXPECT_EQ(List.Extract(Extracted), Extracted);
        EXPECT_EQ(GAlive, (std::set<int>{4, 5, 6}));
    }  // frees 4 and 6
    EXPECT_EQ(GAlive, (std::set<int>{5}));
    delete Extracted;
}

TYPED_TEST(ObjectListTest, BadIndexRaisesAndChangesNothing) {
    // The list does not own its items, which is why the address of a stack object may go in.
    TObjectList<TypeParam> List(false);
    TypeParam Item(1);
    List.Add(&Item);
    EXPECT_THROW(List.GetItem(1), EArgumentOutOfRangeException);
    EXPECT_THROW(List.Delete(-1), EArgumentOutOfRangeException);
    EXPECT_THROW(List.Insert(2, &Item), EArgumentOutOfRangeException);
    EXPECT_EQ(List.GetCount(), 1);
}

TEST(ObjectList, ObjectsAreFreedThroughTheirTwoPhaseLifetime) {
    TCounted::GBeforeDestruction = 0;
    {
        TObjectList<TCounted> List(true);
        List.Add(new TCounted(1));
    }
    EXPECT_EQ(TCounted::GBeforeDestruction, 1);
}

}  // namespace
