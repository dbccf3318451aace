#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

// One queued visit of a cell: its key when queued (cost and goal distance, see TPFQueue), its column
// and row. Of equal keys the queue pops the entry added last.
struct TPFQueueEntry {
    uint64_t Key;
    uint16_t X;
    uint16_t Y;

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
// more, and a cost from 375 to 2015000 above that cell's. So only two levels of bad steps are alive:
// the next one is an unsorted list that becomes a sorted list when the current one runs dry. Pushes
// of the current level go to a ring of buckets of 256 cost units that spans the largest step: a push
// never lands in the bucket being popped, which is ordered once when it is taken, its entries in
// push order so that of equal keys the last push comes out first. A bucket's entries are 8 bytes: the
// key's bits inside the bucket, the column and the row; the bucket gives the rest of the key, and the
// place in the bucket the order of pushes. Every bucket entry of a level is pushed after every entry
// of the sorted list, so of equal keys it pops first. Add is O(1), Pop O(1) amortised
// for a large bucket of near goal distances (sorted by counting), else O(log of the bucket's size).
// The buckets are chains of chunks from one pool, so the queue holds about as much as its largest
// frontier; the storage is kept between searches, so a search allocates only when its frontier
// outgrows all earlier ones.
class TPFQueue {
public:
    TPFQueue() { FBuckets.fill(NoChunk); }

    // Empties the queue, in time of the buckets in use, keeping the storage.
    void Clear();

    // ABadSteps is the bad steps of the cell popped last or one more (0 for the first push).
    [[gnu::always_inline]] void Add(int32_t ABadSteps, const TPFQueueEntry& AEntry) {
        if (ABadSteps != FBadSteps) [[unlikely]] {
            FNext.push_back({AEntry.Key, AEntry.X, AEntry.Y, uint32_t(FNext.size())});
            return;
        }
        const uint32_t Slot = uint32_t(BucketOf(AEntry.Key)) & (BucketCount - 1);
        uint32_t& Last = FBuckets[Slot];
        if (Last == NoChunk) [[unlikely]] {
            FUsed[Slot / 64] |= uint64_t(1) << (Slot % 64);
            ++FUsedCount;
            Last = NewChunk(NoChunk);
        } else if (FChunks[Last].Count == ChunkSize) [[unlikely]] {
            const uint32_t Next = NewChunk(FChunks[Last].First);
            FChunks[Last].Next = Next;
            Last = Next;
        }
        TChunk& C = FChunks[Last];
        C.Items[C.Count++] = (AEntry.Key << ItemKeyShift) | (uint32_t(AEntry.X) << 16) | AEntry.Y;
    }

    // Takes the next entry, or returns false once the queue is empty. A bucket's entries that AIsLive
    // rejects when it is taken are dropped, so a rejected entry must stay rejected; the caller still
    // checks the entries it gets.
    template <class F>
    bool Pop(TPFQueueEntry& AEntry, const F& AIsLive) {
        if (FReady.empty()) [[unlikely]]
            return PopSlow(AEntry, AIsLive);
        const TPFQueueEntry Ready = EntryOf(FBase, FReady.back());
        if (!FSorted.empty() && FSorted.back().Key < Ready.Key) {
            AEntry = PopSorted();
            return true;
        }
        FReady.pop_back();
        AEntry = Ready;
        return true;
    }

    size_t GetAllocatedBytes() const;

private:
    static constexpr uint32_t BucketShift = 8;
    static constexpr uint32_t BucketCount = 8192;  // times 256 cost units exceeds the largest step
    static constexpr uint32_t ChunkSize = 30;
    static constexpr uint32_t NoChunk = UINT32_MAX;

    // The bits of a key inside its bucket: the cost's low bits above the goal distance.
    static constexpr uint32_t InBucketBits = 17 + BucketShift;

    // An entry in a bucket: the key's bits inside the bucket at the top, the column and the row at
    // the bottom.
    using TItem = uint64_t;
    static constexpr uint32_t ItemKeyShift = 64 - InBucketBits;
    static_assert(ItemKeyShift >= 32);

    // A bucket's chunks are chained from its first to the one being filled, which also names the
    // first; a free one is chained to the next free one.
    struct TChunk {
        TItem Items[ChunkSize];
        uint32_t Count;
        uint32_t Next;
        uint32_t First;
    };

    // An entry of a level of bad steps and its place among the level's pushes.
    struct TLevelEntry {
        uint64_t Key;
        uint16_t X;
        uint16_t Y;
        uint32_t Sequence;
    };

    // Whether A pops after B: a greater key, or an equal key added earlier.
    struct TIsLaterPopped {
        bool operator()(const TLevelEntry& A, const TLevelEntry& B) const {
            return A.Key != B.Key ? A.Key > B.Key : A.Sequence < B.Sequence;
        }
    };
    static constexpr TIsLaterPopped IsLaterPopped{};

    static uint64_t BucketOf(uint64_t AKey) { return AKey >> InBucketBits; }
    static TPFQueueEntry EntryOf(uint64_t ABucket, TItem AItem) {
        return {(ABucket << InBucketBits) | (AItem >> ItemKeyShift), uint16_t(AItem >> 16), uint16_t(AItem)};
    }

    uint32_t NewChunk(uint32_t AFirst);
    void OrderTakenBucket();
    void CountingSortDescending(const std::vector<TItem>& AFrom, std::vector<TItem>& ATo, uint32_t AShift,
                                uint32_t AMask, uint32_t AMax, uint32_t ARange);
    TPFQueueEntry PopSorted();
    bool StartNextLevel();
    uint32_t FirstSlot() const;
    uint64_t BucketAt(uint32_t ASlot) const {
        return FBase + ((ASlot - (uint32_t(FBase) & (BucketCount - 1))) & (BucketCount - 1));
    }

    // The ready list has run dry: pops the least of the sorted rest of the level and the ring's first
    // bucket in use, whose live entries then become the ready list; when the level has run dry, sorts
    // the next one.
    template <class F>
    bool PopSlow(TPFQueueEntry& AEntry, const F& AIsLive) {
        for (;;) {
            if (FUsedCount == 0) {
                if (FSorted.empty() && !StartNextLevel()) return false;
                AEntry = PopSorted();
                return true;
            }
            const uint32_t Slot = FirstSlot();
            const uint64_t Bucket = BucketAt(Slot);
            if (!FSorted.empty() && BucketOf(FSorted.back().Key) < Bucket) {
                AEntry = PopSorted();
                return true;
            }
            FUsed[Slot / 64] &= ~(uint64_t(1) << (Slot % 64));
            // The live entries are taken in push order, and the whole chain is freed at once.
            const uint32_t Last = FBuckets[Slot];
            const uint32_t First = FChunks[Last].First;
            FBuckets[Slot] = NoChunk;
            --FUsedCount;
            FTaken.clear();
            for (uint32_t C = First;; C = FChunks[C].Next) {
                const TChunk& Chunk = FChunks[C];
                for (uint32_t I = 0; I < Chunk.Count; ++I)
                    if (AIsLive(EntryOf(Bucket, Chunk.Items[I]))) FTaken.push_back(Chunk.Items[I]);
                if (C == Last) break;
            }
            FChunks[Last].Next = FFree;
            FFree = First;
            FBase = Bucket;
            if (FTaken.empty()) continue;
            OrderTakenBucket();
            return Pop(AEntry, AIsLive);
        }
    }

    std::vector<TChunk> FChunks;  // the pool; free ones chained from FFree
    uint32_t FFree = NoChunk;
    std::array<uint32_t, BucketCount> FBuckets;      // last chunk of each bucket; NoChunk when not in use
    std::array<uint64_t, BucketCount / 64> FUsed{};  // bit s: bucket s in use
    uint64_t FBase = 0;         // the bucket of the entry popped last; the ring holds the 8192 from it on
    std::vector<TItem> FReady;  // the rest of bucket FBase, the next to pop at the back
    std::vector<TLevelEntry> FSorted;  // the rest of the level entered last, the next at the back
    std::vector<TLevelEntry> FNext;    // the next level of bad steps, in push order
    // Scratch of taking a bucket: its live entries in push order, counts and ranks.
    std::vector<TItem> FTaken;
    std::vector<uint32_t> FCounts;
    std::vector<uint64_t> FRanks;
    int32_t FBadSteps = -1;   // the first push starts the next level
    uint32_t FUsedCount = 0;  // buckets in use
};
