#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

// One queued visit of a cell, with the keys it had when queued. Tie orders equal (BadSteps, Cost):
// the goal distance in the high half, the complement of the push sequence in the low half, so that
// of fully equal keys the visit queued last comes first.
struct TPFQueueEntry {
    int64_t Cost;
    uint64_t Tie;
    int32_t BadSteps;
    uint32_t Cell;

    static uint64_t MakeTie(int32_t AGoalDistance, uint32_t ASequence) {
        return (uint64_t(uint32_t(AGoalDistance)) << 32) | uint32_t(~ASequence);
    }
    uint32_t Sequence() const { return ~uint32_t(Tie); }
};

// Priority queue of the path search: least (BadSteps, Cost, GoalDistance) first, of equal keys the
// one added last. A cell whose keys change is pushed again; the grid skips the older entry when it
// is popped, which gives the pop order of a sorted list with removal.
//
// The search only ever pushes keys above the one it popped last (every step costs), so this is a
// radix heap over the 128-bit key (BadSteps, Cost): bucket b holds the entries whose key first
// differs from the last popped key at bit b - 1, bucket 0 those equal to it, sorted by the rest of
// the order. An entry moves down at most 128 buckets in its life; Add is O(1). The storage is kept
// between searches, so a search allocates only when its frontier outgrows all earlier ones.
class TPFQueue {
public:
    bool IsEmpty() const { return FCount == 0; }

    void Clear() {
        for (std::vector<TPFQueueEntry>& B : FBuckets) B.clear();
        FUsed = {};
        FLast = 0;
        FCount = 0;
    }

    void Add(const TPFQueueEntry& AEntry) {
        const size_t B = BucketOf(KeyOf(AEntry));
        if (B == 0) {
            std::vector<TPFQueueEntry>& Zero = FBuckets[0];
            Zero.insert(std::upper_bound(Zero.begin(), Zero.end(), AEntry, IsLaterPopped), AEntry);
        } else {
            FBuckets[B].push_back(AEntry);
        }
        FUsed[B / 64] |= uint64_t(1) << (B % 64);
        ++FCount;
    }

    // The queue must not be empty.
    TPFQueueEntry Pop() {
        if (FBuckets[0].empty()) Refill();
        std::vector<TPFQueueEntry>& Zero = FBuckets[0];
        const TPFQueueEntry Result = Zero.back();
        Zero.pop_back();
        if (Zero.empty()) FUsed[0] &= ~uint64_t(1);
        --FCount;
        return Result;
    }

    size_t GetAllocatedBytes() const {
        size_t Result = 0;
        for (const std::vector<TPFQueueEntry>& B : FBuckets) Result += B.capacity() * sizeof(TPFQueueEntry);
        return Result;
    }

private:
    using TKey = unsigned __int128;
    static constexpr size_t BucketCount = 129;

    static TKey KeyOf(const TPFQueueEntry& AEntry) {
        return (TKey(uint32_t(AEntry.BadSteps)) << 64) | TKey(uint64_t(AEntry.Cost));
    }

    size_t BucketOf(TKey AKey) const {
        const TKey Diff = AKey ^ FLast;
        const uint64_t High = uint64_t(Diff >> 64);
        if (High != 0) return size_t(128 - std::countl_zero(High));
        return size_t(64 - std::countl_zero(uint64_t(Diff)));
    }

    // Bucket 0 is sorted so that its back is popped first.
    static constexpr auto IsLaterPopped = [](const TPFQueueEntry& A, const TPFQueueEntry& B) {
        return A.Tie > B.Tie;
    };

    // Moves the entries of the least key from the first non-empty bucket into bucket 0.
    void Refill() {
        size_t B = 0;
        for (size_t Word = 0; Word < FUsed.size(); ++Word) {
            if (FUsed[Word] != 0) {
                B = Word * 64 + size_t(std::countr_zero(FUsed[Word]));
                break;
            }
        }
        std::vector<TPFQueueEntry>& Source = FBuckets[B];
        TKey Least = KeyOf(Source.front());
        for (const TPFQueueEntry& E : Source) Least = std::min(Least, KeyOf(E));
        FLast = Least;
        FUsed[B / 64] &= ~(uint64_t(1) << (B % 64));
        for (const TPFQueueEntry& E : Source) {
            const size_t Target = BucketOf(KeyOf(E));
            FBuckets[Target].push_back(E);
            FUsed[Target / 64] |= uint64_t(1) << (Target % 64);
        }
        Source.clear();
        std::sort(FBuckets[0].begin(), FBuckets[0].end(), IsLaterPopped);
    }

    std::array<std::vector<TPFQueueEntry>, BucketCount> FBuckets;
    std::array<uint64_t, 3> FUsed{};  // bit b: bucket b is not empty
    TKey FLast = 0;
    size_t FCount = 0;
};
