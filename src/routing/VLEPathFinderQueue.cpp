#include "routing/VLEPathFinderQueue.h"

#include <functional>

void TPFQueue::Clear() {
    FChunks.clear();
    FFree = NoChunk;
    for (uint32_t Word = 0; Word < BucketCount / 64; ++Word)
        for (uint64_t Bits = FUsed[Word]; Bits != 0; Bits &= Bits - 1)
            FBuckets[Word * 64 + uint32_t(std::countr_zero(Bits))] = NoChunk;
    FUsed = {};
    FBase = 0;
    FReady.clear();
    FSorted.clear();
    FNext.clear();
    FBadSteps = -1;
    FUsedCount = 0;
}

size_t TPFQueue::GetAllocatedBytes() const {
    return FChunks.capacity() * sizeof(TChunk) + (FReady.capacity() + FTaken.capacity()) * sizeof(TItem) +
           (FSorted.capacity() + FNext.capacity()) * sizeof(TLevelEntry) +
           FCounts.capacity() * sizeof(uint32_t) + FRanks.capacity() * sizeof(uint64_t);
}

// A new last chunk of a bucket whose first chunk is AFirst, NoChunk for a new bucket.
uint32_t TPFQueue::NewChunk(uint32_t AFirst) {
    uint32_t Result = FFree;
    if (Result == NoChunk) {
        Result = uint32_t(FChunks.size());
        FChunks.emplace_back();
    } else {
        FFree = FChunks[Result].Next;
    }
    FChunks[Result].Count = 0;
    FChunks[Result].Next = NoChunk;
    FChunks[Result].First = AFirst == NoChunk ? Result : AFirst;
    return Result;
}

// With a bucket taken, the sorted rest of the level lies in that bucket or above, so FBase stays.
TPFQueueEntry TPFQueue::PopSorted() {
    const TLevelEntry Result = FSorted.back();
    FSorted.pop_back();
    FBase = BucketOf(Result.Key);
    return {Result.Key, Result.X, Result.Y};
}

// Below this many entries, or with goal distances spread wider than a few times the entries, a
// comparison sort is cheaper than counting; up to the second, insertion beats sorting ranks.
constexpr size_t PFCountingSortLeast = 32;
constexpr uint32_t PFCountingSpreadPerEntry = 4;
constexpr size_t PFInsertionSortMost = 16;

// FTaken, in push order, becomes the ready list: the greatest key at the front and, of equal keys,
// the entry pushed last at the back. Inside a bucket the keys differ only in their low 25 bits, the
// cost's low byte above the goal distance. Small buckets are sorted stably by insertion; large
// buckets of near goal distances stably by counting, on the goal distance and then, unless all share
// it, on the low byte; the others as 64-bit words of those bits above the entry's place from the end
// of FTaken, which have no ties.
void TPFQueue::OrderTakenBucket() {
    const size_t N = FTaken.size();
    // A few entries are sorted in place by insertion, stably, greatest key first.
    if (N <= PFInsertionSortMost) {
        for (size_t I = 1; I < N; ++I) {
            const TItem E = FTaken[I];
            size_t J = I;
            for (; J > 0 && (FTaken[J - 1] >> ItemKeyShift) < (E >> ItemKeyShift); --J)
                FTaken[J] = FTaken[J - 1];
            FTaken[J] = E;
        }
        std::swap(FReady, FTaken);
        return;
    }
    constexpr uint32_t GoalMask = (uint32_t(1) << 17) - 1;
    if (N >= PFCountingSortLeast) {
        uint32_t MinGoal = GoalMask;
        uint32_t MaxGoal = 0;
        uint32_t MinLow = 0xFF;
        uint32_t MaxLow = 0;
        for (const TItem E : FTaken) {
            const uint32_t Goal = uint32_t(E >> ItemKeyShift) & GoalMask;
            const uint32_t Low = uint32_t(E >> (ItemKeyShift + 17));
            MinGoal = std::min(MinGoal, Goal);
            MaxGoal = std::max(MaxGoal, Goal);
            MinLow = std::min(MinLow, Low);
            MaxLow = std::max(MaxLow, Low);
        }
        const uint32_t Range = MaxGoal - MinGoal + 1;
        if (Range <= PFCountingSpreadPerEntry * N) {
            CountingSortDescending(FTaken, FReady, ItemKeyShift, GoalMask, MaxGoal, Range);
            if (MinLow == MaxLow) return;
            CountingSortDescending(FReady, FTaken, ItemKeyShift + 17, 0xFF, MaxLow, MaxLow - MinLow + 1);
            std::swap(FReady, FTaken);
            return;
        }
    }
    FRanks.resize(N);
    for (size_t I = 0; I < N; ++I)
        FRanks[I] = (FTaken[I] & ~uint64_t(UINT32_MAX)) | uint64_t(N - 1 - I);
    std::sort(FRanks.begin(), FRanks.end(), std::greater<uint64_t>());
    FReady.resize(N);
    for (size_t I = 0; I < N; ++I)
        FReady[I] = FTaken[N - 1 - size_t(uint32_t(FRanks[I]))];
}

// ATo becomes AFrom ordered stably by the field (item >> AShift) & AMask, greatest first; every
// field lies in (AMax - ARange, AMax].
void TPFQueue::CountingSortDescending(const std::vector<TItem>& AFrom, std::vector<TItem>& ATo,
                                      uint32_t AShift, uint32_t AMask, uint32_t AMax, uint32_t ARange) {
    const auto Place = [&](TItem E) { return AMax - (uint32_t(E >> AShift) & AMask); };
    FCounts.assign(ARange + 1, 0);
    for (const TItem E : AFrom)
        ++FCounts[Place(E) + 1];
    for (uint32_t I = 1; I < ARange; ++I)
        FCounts[I] += FCounts[I - 1];
    ATo.resize(AFrom.size());
    for (const TItem E : AFrom)
        ATo[FCounts[Place(E)]++] = E;
}

// Sorts the next level of bad steps for popping; false when it is empty.
bool TPFQueue::StartNextLevel() {
    if (FNext.empty()) return false;
    ++FBadSteps;
    std::swap(FNext, FSorted);
    std::sort(FSorted.begin(), FSorted.end(), IsLaterPopped);
    return true;
}

// The ring holds the buckets from FBase on, so the first in use from there is the least.
uint32_t TPFQueue::FirstSlot() const {
    const uint32_t BaseSlot = uint32_t(FBase) & (BucketCount - 1);
    uint32_t Word = BaseSlot / 64;
    uint64_t Bits = FUsed[Word] & (~uint64_t(0) << (BaseSlot % 64));
    while (Bits == 0) {
        Word = (Word + 1) % (BucketCount / 64);
        Bits = FUsed[Word];
    }
    return Word * 64 + uint32_t(std::countr_zero(Bits));
}
