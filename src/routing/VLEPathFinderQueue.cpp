#include "routing/VLEPathFinderQueue.h"

void TPFQueue::Clear() {
    FChunks.clear();
    FFree = NoChunk;
    FBuckets.fill(NoChunk);
    FUsed = {};
    FLevels = 0;
    FReady.clear();
    FNext.clear();
    FLast = 0;
    FBadSteps = 0;
    FCount = 0;
}

size_t TPFQueue::GetAllocatedBytes() const {
    return FChunks.capacity() * sizeof(TChunk) +
           (FReady.capacity() + FNext.capacity() + FSpare.capacity()) * sizeof(TPFQueueEntry);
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

// Takes the bucket with the least keys, the lowest digit of the lowest level in use, or when the
// level of bad steps has run dry, the next level.
void TPFQueue::Refill() {
    if (FCount == 0) {
        ++FBadSteps;
        std::swap(FNext, FSpare);
        FNext.clear();
        uint64_t Least = FSpare.front().Key;
        for (const TPFQueueEntry& E : FSpare)
            Least = std::min(Least, E.Key);
        FLast = Least;
        for (const TPFQueueEntry& E : FSpare)
            Respread(E);
        FCount += FSpare.size();
    } else {
        const size_t Level = size_t(std::countr_zero(FLevels));
        std::array<uint64_t, 4>& Used = FUsed[Level];
        size_t Word = 0;
        while (Used[Word] == 0)
            ++Word;
        const size_t Digit = Word * 64 + size_t(std::countr_zero(Used[Word]));
        Used[Word] &= Used[Word] - 1;
        if ((Used[0] | Used[1] | Used[2] | Used[3]) == 0) FLevels &= ~(1u << Level);
        uint32_t& Head = FBuckets[Level * 256 + Digit];
        uint32_t Chain = Head;
        Head = NoChunk;
        if (Level == 0) {
            // The bucket holds one key only, next to the last popped one.
            FLast = (FLast & ~uint64_t(255)) | Digit;
            for (uint32_t C = Chain; C != NoChunk;) {
                TChunk& Chunk = FChunks[C];
                FReady.insert(FReady.end(), Chunk.Items, Chunk.Items + Chunk.Count);
                const uint32_t Next = Chunk.Next;
                Chunk.Next = FFree;
                FFree = C;
                C = Next;
            }
            if (FReady.size() > 1) std::sort(FReady.begin(), FReady.end(), IsLaterPopped);
            return;
        }
        uint64_t Least = UINT64_MAX;
        for (uint32_t C = Chain; C != NoChunk; C = FChunks[C].Next)
            for (uint32_t I = 0; I < FChunks[C].Count; ++I)
                Least = std::min(Least, FChunks[C].Items[I].Key);
        FLast = Least;
        // Placing may grow the pool, so the chunk is read by index; it is freed once read.
        while (Chain != NoChunk) {
            const uint32_t C = Chain;
            for (uint32_t I = 0; I < FChunks[C].Count; ++I) {
                const TPFQueueEntry E = FChunks[C].Items[I];
                Respread(E);
            }
            Chain = FChunks[C].Next;
            FChunks[C].Next = FFree;
            FFree = C;
        }
    }
    if (FReady.size() > 1) std::sort(FReady.begin(), FReady.end(), IsLaterPopped);
}
