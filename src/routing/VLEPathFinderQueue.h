#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

// One queued visit of a cell: its key when queued (cost and goal distance, see TPFQueue), its column
// and row, and the push sequence that tells a live entry from one superseded by a later push of the
// same cell.
struct TPFQueueEntry {
    uint64_t Key;
    uint16_t X;
    uint16_t Y;
    uint32_t Sequence;

    // Costs stay below 2^47 on grids of at most PFMaxQueueCells cells.
    static uint64_t MakeKey(int64_t ACost, int32_t AGoalDistance) {
        return (uint64_t(ACost) << 17) | uint64_t(AGoalDistance);
    }
};

// A step costs at most 2015000 and a path has fewer steps than the grid has cells, so 2^26 cells
// keep every cost below 2^47; and a goal distance of two sides below 2^16 each stays below 2^17.
inline constexpr uint64_t PFMaxQueueCells = uint64_t(1) << 26;

// Priority queue of the path search: least (BadSteps, Cost, GoalDistance) first, of equal keys the
// one added last. A cell whose keys change is pushed again; the grid skips the older entry when it
// is popped, which gives the pop order of a sorted list with removal.
//
// It relies on how the search pushes: each push has the bad steps of the cell popped last or one
// more, and a cost at least 375 above that cell's. So the key cost * 2^17 + goal distance grows with
// every push, and only two levels of bad steps are alive: the next one is an unsorted list that
// becomes the heap when the current one runs dry. The current one is a radix heap over the key with
// 8-bit digits: an entry sits in the bucket of the highest digit in which its key differs from the
// last popped key, at that digit's value; entries equal to it sit in the ready list, sorted by push
// sequence. Add is O(1); an entry moves at most eight times in its life. The storage is kept
// between searches, so a search allocates only when its frontier outgrows all earlier ones.
class TPFQueue {
public:
    void Clear() {
        for (std::vector<TPFQueueEntry>& B : FBuckets)
            B.clear();
        FReady.clear();
        FNext.clear();
        FUsed = {};
        FLevels = 0;
        FLast = 0;
        FBadSteps = 0;
        FCount = 0;
    }

    bool IsEmpty() const { return FCount == 0 && FNext.empty(); }

    // ABadSteps is the bad steps of the cell popped last or one more (0 for the first push).
    void Add(int32_t ABadSteps, const TPFQueueEntry& AEntry) {
        if (ABadSteps != FBadSteps) {
            FNext.push_back(AEntry);
            return;
        }
        ++FCount;
        if (AEntry.Key == FLast) {
            FReady.insert(std::upper_bound(FReady.begin(), FReady.end(), AEntry, IsLaterPopped), AEntry);
            return;
        }
        Place(AEntry);
    }

    // The queue must not be empty.
    TPFQueueEntry Pop() {
        if (FCount == 0) {
            ++FBadSteps;
            std::swap(FNext, FSpare);
            Spread(FSpare);
        }
        if (FReady.empty()) Refill();
        const TPFQueueEntry Result = FReady.back();
        FReady.pop_back();
        --FCount;
        return Result;
    }

    size_t GetAllocatedBytes() const {
        size_t Result = (FReady.capacity() + FNext.capacity() + FSpare.capacity()) * sizeof(TPFQueueEntry);
        for (const std::vector<TPFQueueEntry>& B : FBuckets)
            Result += B.capacity() * sizeof(TPFQueueEntry);
        return Result;
    }

private:
    static constexpr size_t DigitCount = 8;

    static bool IsLaterPopped(const TPFQueueEntry& A, const TPFQueueEntry& B) {
        return A.Sequence < B.Sequence;
    }

    // AEntry.Key differs from FLast.
    void Place(const TPFQueueEntry& AEntry) {
        const size_t Level = size_t(63 - std::countl_zero(AEntry.Key ^ FLast)) / 8;
        const size_t Digit = size_t(AEntry.Key >> (Level * 8)) & 255;
        FBuckets[Level * 256 + Digit].push_back(AEntry);
        FUsed[Level][Digit / 64] |= uint64_t(1) << (Digit % 64);
        FLevels |= 1u << Level;
    }

    // Makes the least key of AEntries the last popped one and places them anew.
    void Spread(std::vector<TPFQueueEntry>& AEntries) {
        uint64_t Least = AEntries.front().Key;
        for (const TPFQueueEntry& E : AEntries)
            Least = std::min(Least, E.Key);
        FLast = Least;
        FCount += AEntries.size();
        for (const TPFQueueEntry& E : AEntries) {
            if (E.Key == Least)
                FReady.push_back(E);
            else
                Place(E);
        }
        AEntries.clear();
        if (FReady.size() > 1) std::sort(FReady.begin(), FReady.end(), IsLaterPopped);
    }

    // Takes the bucket with the least keys: the lowest digit of the lowest level in use.
    void Refill() {
        const size_t Level = size_t(std::countr_zero(FLevels));
        std::array<uint64_t, 4>& Used = FUsed[Level];
        size_t Word = 0;
        while (Used[Word] == 0)
            ++Word;
        const size_t Digit = Word * 64 + size_t(std::countr_zero(Used[Word]));
        Used[Word] &= Used[Word] - 1;
        if ((Used[0] | Used[1] | Used[2] | Used[3]) == 0) FLevels &= ~(1u << Level);
        std::vector<TPFQueueEntry>& Bucket = FBuckets[Level * 256 + Digit];
        FCount -= Bucket.size();
        std::swap(Bucket, FSpare);
        Spread(FSpare);
    }

    std::array<std::vector<TPFQueueEntry>, DigitCount * 256> FBuckets;
    std::array<std::array<uint64_t, 4>, DigitCount> FUsed{};  // per level, bit d: bucket d in use
    uint32_t FLevels = 0;                                     // bit l: level l has a bucket in use
    std::vector<TPFQueueEntry> FReady;  // keys equal to FLast, the next to pop at the back
    std::vector<TPFQueueEntry> FNext;   // the next level of bad steps
    std::vector<TPFQueueEntry> FSpare;  // being spread
    uint64_t FLast = 0;
    int32_t FBadSteps = 0;
    size_t FCount = 0;  // in the buckets and the ready list
};
