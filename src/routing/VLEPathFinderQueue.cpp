#include "routing/VLEPathFinderQueue.h"

void TPFQueue::Clear() {
    FChunks.clear();
    FFree = NoChunk;
    FBuckets.fill(NoChunk);
    FUsed = {};
    FBase = 0;
    FReady.clear();
    FSorted.clear();
    FNext.clear();
    FBadSteps = -1;
    FCount = 0;
}

size_t TPFQueue::GetAllocatedBytes() const {
    return FChunks.capacity() * sizeof(TChunk) +
           (FReady.capacity() + FSorted.capacity() + FNext.capacity()) * sizeof(TPFQueueEntry);
}

uint32_t TPFQueue::NewChunk(uint32_t ANext) {
    uint32_t Result = FFree;
    if (Result == NoChunk) {
        Result = uint32_t(FChunks.size());
        FChunks.emplace_back();
    } else {
        FFree = FChunks[Result].Next;
    }
    FChunks[Result].Count = 0;
    FChunks[Result].Next = ANext;
    return Result;
}

TPFQueueEntry TPFQueue::PopSorted() {
    const TPFQueueEntry Result = FSorted.back();
    FSorted.pop_back();
    FBase = BucketOf(Result);
    return Result;
}

// The ready list has run dry: pops the least of the sorted rest of the level and the ring's first
// bucket in use, which then becomes the ready list; when the level has run dry, sorts the next one.
TPFQueueEntry TPFQueue::PopSlow() {
    if (FCount == 0) {
        if (FSorted.empty()) {
            ++FBadSteps;
            std::swap(FNext, FSorted);
            std::sort(FSorted.begin(), FSorted.end(), IsLaterPopped);
        }
        return PopSorted();
    }
    const uint32_t BaseSlot = uint32_t(FBase) & (BucketCount - 1);
    uint32_t Word = BaseSlot / 64;
    uint64_t Bits = FUsed[Word] & (~uint64_t(0) << (BaseSlot % 64));
    while (Bits == 0) {
        Word = (Word + 1) % (BucketCount / 64);
        Bits = FUsed[Word];
    }
    const uint32_t Slot = Word * 64 + uint32_t(std::countr_zero(Bits));
    const uint64_t Bucket = FBase + ((Slot - BaseSlot) & (BucketCount - 1));
    if (!FSorted.empty() && BucketOf(FSorted.back()) < Bucket) return PopSorted();

    FUsed[Slot / 64] &= ~(uint64_t(1) << (Slot % 64));
    uint32_t C = FBuckets[Slot];
    FBuckets[Slot] = NoChunk;
    while (C != NoChunk) {
        TChunk& Chunk = FChunks[C];
        FReady.insert(FReady.end(), Chunk.Items, Chunk.Items + Chunk.Count);
        FCount -= Chunk.Count;
        const uint32_t Next = Chunk.Next;
        Chunk.Next = FFree;
        FFree = C;
        C = Next;
    }
    FBase = Bucket;
    if (FReady.size() > 1) std::sort(FReady.begin(), FReady.end(), TIsLaterPoppedInBucket{});
    return Pop();
}
