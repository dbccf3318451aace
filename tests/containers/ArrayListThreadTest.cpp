#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ListFixtures.h"

namespace {

// Several threads may walk one list at once while none changes it: each loop has its own
// enumerator, and the counts of the list and of its items are taken and dropped concurrently.
TEST(ArrayListThreads, ConcurrentReadersSeeEveryItem) {
    IPtr<IArrayList<IPtr<IItem>>> L = TArrayList<IPtr<IItem>>::Create();
    for (int Key = 0; Key < 100; ++Key)
        L->Add(TCountedItem::Create(Key));
    std::vector<int> Sums(4);
    std::vector<std::thread> Threads;
    for (int T = 0; T < 4; ++T)
        Threads.emplace_back([&L, &Sums, T] {
            for (int Pass = 0; Pass < 50; ++Pass) {
                for (const IPtr<IItem>& Item : L)
                    Sums[T] += Item->GetKey();
                for (const IPtr<IItem>& Item : L->GetReverse())
                    Sums[T] -= Item->GetKey();
                IPtr<IItem> Found;
                if (L->Find([](const IPtr<IItem>& AItem) { return AItem->GetKey() == 99; }, Found))
                    Sums[T] += Found->GetKey();
            }
        });
    for (auto& Thread : Threads)
        Thread.join();
    for (int Sum : Sums)
        EXPECT_EQ(Sum, 50 * 99);
}

}  // namespace
