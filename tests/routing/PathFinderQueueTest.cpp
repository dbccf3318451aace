#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "routing/VLEPathFinderQueue.h"

namespace {

struct TQueued {
    int32_t BadSteps;
    uint64_t Key;
    uint32_t Sequence;
};

// The pop order the queue promises: least (bad steps, key) first, of equal ones the last added.
bool PopsBefore(const TQueued& A, const TQueued& B) {
    return std::tie(A.BadSteps, A.Key) != std::tie(B.BadSteps, B.Key)
               ? std::tie(A.BadSteps, A.Key) < std::tie(B.BadSteps, B.Key)
               : A.Sequence > B.Sequence;
}

// Pushes as a search does (each push at the bad steps of the entry popped last or one more, its cost
// a step above that entry's) and checks every pop against a plain sorted list. The steps, costs and
// goal distances are drawn from few values, so that buckets grow large and hold many equal keys,
// or from a wide spread of goal distances.
void ExpectPopOrder(uint32_t ASeed, std::vector<int64_t> ASteps, int32_t AGoalSpread) {
    std::mt19937 Random(ASeed);
    TPFQueue Queue;
    Queue.Clear();
    std::vector<TQueued> Plain;
    uint32_t Sequence = 0;
    const auto Push = [&](int32_t ABadSteps, int64_t ACost) {
        const int32_t Goal = int32_t(Random() % uint32_t(AGoalSpread));
        // The column and row name the push.
        const TPFQueueEntry E{TPFQueueEntry::MakeKey(ACost, Goal), uint16_t(Sequence % 65536),
                              uint16_t(Sequence / 65536)};
        Queue.Add(ABadSteps, E);
        Plain.push_back({ABadSteps, E.Key, Sequence});
        ++Sequence;
    };
    Push(0, 0);
    TPFQueueEntry Entry;
    size_t Pops = 0;
    while (Queue.Pop(Entry, [](const TPFQueueEntry&) { return true; })) {
        const auto Next = std::min_element(Plain.begin(), Plain.end(), PopsBefore);
        ASSERT_EQ(Entry.X + 65536 * uint32_t(Entry.Y), Next->Sequence) << "pop " << Pops;
        ASSERT_EQ(Entry.Key, Next->Key) << "pop " << Pops;
        const TQueued Popped = *Next;
        Plain.erase(Next);
        ++Pops;
        if (Sequence >= 20000) continue;
        for (uint32_t I = 1 + Random() % 3; I > 0; --I)
            Push(Popped.BadSteps + (Random() % 8 == 0 ? 1 : 0),
                 int64_t(Popped.Key >> 17) + ASteps[Random() % ASteps.size()]);
    }
    EXPECT_TRUE(Plain.empty());
    EXPECT_GT(Pops, 10000u);
}

TEST(PathFinderQueue, PopsLeastKeyAndOfEqualKeysTheLastAdded) {
    ExpectPopOrder(1, {375, 3000}, 40);                       // few keys: large buckets of ties
    ExpectPopOrder(2, {375, 385, 3000, 3010, 12000}, 400);    // low cost bytes differ in a bucket
    ExpectPopOrder(3, {375, 3000, 1000000, 2015000}, 60000);  // goal distances spread wide
}

}  // namespace
