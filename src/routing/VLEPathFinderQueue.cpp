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
