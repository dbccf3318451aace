/*
 * Checks counted interface pointers: when the last one goes, the object is deleted, unless its
 * class opts out of counting. A destructor that sets a caller's flag makes the moment of deletion
 * visible, and equality is tested on the object rather than on the interface type.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/rtl/Interface.h"

namespace {

class IFirst : public virtual IInterface {
public:
    virtual int First() = 0;
};
class ISecond : public virtual IInterface {
public:
    virtual int Second() = 0;
};

class TBoth : public TInterfacedObject, public IFirst, public ISecond {
public:
    // The constructor is protected, so outside code gets the object already held by a counted
    // pointer.
    static IPtr<IFirst> Create(bool* ADestroyed) { return IPtr<IFirst>(new TBoth(ADestroyed)); }
    int First() override { return 1; }
    int Second() override { return 2; }

protected:
    explicit TBoth(bool* ADestroyed) : FDestroyed(ADestroyed) {}
    // Writes to the caller's flag, so the flag must outlive the object; the tests declare it
    // before the pointers.
    ~TBoth() override { *FDestroyed = true; }

private:
    bool* FDestroyed;
};

class TUncounted : public TNoRefCountObject, public IFirst {
public:
    int First() override { return 3; }
};

TEST(Interface, LastReleaseDeletesTheObjectOnce) {
    bool Destroyed = false;
    {
        IPtr<IFirst> A = TBoth::Create(&Destroyed);
        IPtr<IFirst> B = A;
        IPtr<ISecond> C = Supports<ISecond>(A);
        ASSERT_TRUE(C);
        EXPECT_EQ(C->Second(), 2);
        A.reset();
        B = nullptr;
        // C came from a query on A but counts by itself, so it alone keeps the object alive here.
        EXPECT_FALSE(Destroyed);
    }
    EXPECT_TRUE(Destroyed);
}

TEST(Interface, EqualityIsIdentityAcrossInterfaceTypes) {
    bool D1 = false, D2 = false;
    IPtr<IFirst> A = TBoth::Create(&D1);
    IPtr<IFirst> Other = TBoth::Create(&D2);
    IPtr<ISecond> SameObject = Supports<ISecond>(A);
    EXPECT_TRUE(A == SameObject);
    EXPECT_FALSE(A == Other);
    EXPECT_TRUE(IPtr<IFirst>() == nullptr);
    EXPECT_FALSE(A == nullptr);
}

TEST(Interface, MissingInterfaceGivesNull) {
    // Lives on the stack, which works only because releasing the last pointer does not delete it.
    TUncounted Object;
    IPtr<IFirst> A(&Object);
    EXPECT_FALSE(Supports<ISecond>(A));
}

TEST(Interface, UncountedObjectOutlivesItsPointers) {
    auto* Object = new TUncounted();
    { IPtr<IFirst> A(Object); }
    EXPECT_EQ(Object->First(), 3);  // still alive: counting does not govern its life
    delete Object;
}

TEST(Interface, CountsAcrossThreads) {
    bool Destroyed = false;
    IPtr<IFirst> A = TBoth::Create(&Destroyed);
    std::vector<std::thread> Threads;
    for (int T = 0; T < 4; ++T)
        Threads.emplace_back([A] {
            for (int I = 0; I < 10000; ++I)
                IPtr<IFirst> Copy = A;
        });
    for (auto& T : Threads)
        T.join();
    EXPECT_FALSE(Destroyed);
    // The threads' copies are gone after the joins, so this is the last reference.
    A.reset();
    EXPECT_TRUE(Destroyed);
}

}  // namespace
