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
// sequence. Add is O(1); an entry moves at most eight times in its life. The buckets are chains of
// chunks from one pool, so the queue holds about as much as its largest frontier; the storage is
// kept between searches, so a search allocates only when its frontier outgrows all earlier ones.
class TPFQueue {
public:
    void Clear();
    bool IsEmpty() const { return FCount == 0 && FNext.empty(); }

    // ABadSteps is the bad steps of the cell popped last or one more (0 for the first push).
    void Add(int32_t ABadSteps, const TPFQueueEntry& AEntry) {
        if (ABadSteps != FBadSteps) {
            FNext.push_back(AEntry);
            return;
        }
        ++FCount;
        if (AEntry.Key == FLast)
            FReady.insert(std::upper_bound(FReady.begin(), FReady.end(), AEntry, IsLaterPopped), AEntry);
        else
            Place(AEntry);
    }

    // The queue must not be empty.
    TPFQueueEntry Pop() {
        if (FReady.empty()) Refill();
        const TPFQueueEntry Result = FReady.back();
        FReady.pop_back();
        --FCount;
        return Result;
    }

    size_t GetAllocatedBytes() const;

private:
    static constexpr size_t DigitCount = 8;
    static constexpr uint32_t ChunkSize = 30;
    static constexpr uint32_t NoChunk = UINT32_MAX;

    struct TChunk {
        TPFQueueEntry Items[ChunkSize];
        uint32_t Count;
        uint32_t Next;
    };

    static bool IsLaterPopped(const TPFQueueEntry& A, const TPFQueueEntry& B) {
        return A.Sequence < B.Sequence;
    }

    // AEntry.Key differs from FLast.
    void Place(const TPFQueueEntry& AEntry) {
        const size_t Level = size_t(63 - std::countl_zero(AEntry.Key ^ FLast)) / 8;
        const size_t Digit = size_t(AEntry.Key >> (Level * 8)) & 255;
        uint32_t& Head = FBuckets[Level * 256 + Digit];
        if (Head == NoChunk || FChunks[Head].Count == ChunkSize) Head = NewChunk(Head);
        TChunk& C = FChunks[Head];
        C.Items[C.Count++] = AEntry;
        FUsed[Level][Digit / 64] |= uint64_t(1) << (Digit % 64);
        FLevels |= 1u << Level;
    }

    // Files an entry of a refilled bucket anew against the new FLast.
    void Respread(const TPFQueueEntry& AEntry) {
        if (AEntry.Key == FLast)
            FReady.push_back(AEntry);
        else
            Place(AEntry);
    }

    uint32_t NewChunk(uint32_t ANext);
    void Refill();

    std::vector<TChunk> FChunks;  // the pool; free ones chained from FFree
    uint32_t FFree = NoChunk;
    std::array<uint32_t, DigitCount * 256> FBuckets;          // first chunk of each bucket
    std::array<std::array<uint64_t, 4>, DigitCount> FUsed{};  // per level, bit d: bucket d in use
    uint32_t FLevels = 0;                                     // bit l: level l has a bucket in use
    std::vector<TPFQueueEntry> FReady;  // keys equal to FLast, the next to pop at the back
    std::vector<TPFQueueEntry> FNext;   // the next level of bad steps
    std::vector<TPFQueueEntry> FSpare;  // the level of bad steps being spread
    uint64_t FLast = 0;
    int32_t FBadSteps = 0;
    size_t FCount = 0;  // in the buckets and the ready list
};
