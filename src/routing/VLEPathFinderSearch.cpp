#include <cstdlib>

#include "routing/VLEPathFinder.h"

namespace {

TPFDirection DirectionOf(uint8_t AState) { return TPFDirection((AState >> csDirectionShift) & 3); }

// CostPlus - Cost of a reached cell.
int32_t TurnOf(uint8_t AState) {
    constexpr int32_t Turns[4] = {0, 3000, 12000, 0};
    return Turns[(AState >> csTurnShift) & 3];
}

}  // namespace

int32_t TPFGrid::PreparedCost(const TPFCell& ACell, TPFDirection ADirection, bool AFlag) const {
    bool Over;
    const int32_t Cost = CellCost(ACell, ADirection, FPins, Over, AFlag);
    const uint8_t Ring = IsHorizontalDirection(ADirection) ? cfRingHorizontal : cfRingVertical;
    return AFlag && (ACell.Flags & Ring) != 0 && Cost < PFRingCost ? PFRingCost : Cost;
}

bool TPFGrid::PreparedInUse(const TPFCell& ACell, TPFDirection ADirection, bool AFlag) const {
    if (AFlag) return CellIsUsedDir(ACell, ADirection, TPFLinkPins{});
    return CellIsUsedDir(ACell, ADirection, FPins) || CellIsUsedDir(ACell, OppositeDirection(ADirection), FPins);
}

// Runs backwards from end' towards start', cheapest (bad steps, cost) first. The next cell of a
// reached cell is always its neighbour in its direction, so only the direction is kept.
bool TPFGrid::Search(const TPoint& AStartEnd, const TPoint& AEndEnd) {
    const int32_t CX = FFullSize.cx;
    const int32_t CY = FFullSize.cy;
    const uint32_t StartEnd = Index(AStartEnd.X, AStartEnd.Y);
    const uint32_t EndEnd = Index(AEndEnd.X, AEndEnd.Y);
    // Index steps to the cell from which a move in each direction leads into a cell.
    const int64_t Offset[4] = {CY, 1, -int64_t(CY), -1};
    const TPFLinkPins FirstPin{FPins[0], nullptr};
    const bool CanDropPin = FPins[0] != nullptr && FPins[1] != nullptr;
    uint32_t Sequence = 0;

    FQueue.Clear();
    TPFCell& E = FCells[EndEnd];
    E.State |= csClosed | csOpen;
    E.Sequence = Sequence;
    FQueue.Add({E.Cost,
                TPFQueueEntry::MakeTie(std::abs(AStartEnd.X - AEndEnd.X) + std::abs(AStartEnd.Y - AEndEnd.Y),
                                       Sequence++),
                E.BadSteps, EndEnd});
    ++FPushed;
    while (!FQueue.IsEmpty()) {
        if (GetCanceled()) return false;
        const TPFQueueEntry Entry = FQueue.Pop();
        TPFCell& Q = FCells[Entry.Cell];
        if ((Q.State & csOpen) == 0 || Q.Sequence != Entry.Sequence()) continue;  // superseded
        ++FPopped;
        if (Entry.Cell == StartEnd) return true;
        Q.State = uint8_t((Q.State & ~csOpen) | csClosed);
        const int32_t QX = int32_t(Entry.Cell / uint32_t(CY));
        const int32_t QY = int32_t(Entry.Cell - uint32_t(QX) * uint32_t(CY));
        const bool Exists[4] = {QX + 1 < CX, QY + 1 < CY, QX > 0, QY > 0};
        const TPFLinkPins& QPins = (Q.State & csPinsFull) != 0 ? FPins : FirstPin;
        const TPFDirection QDirection = DirectionOf(Q.State);
        for (TPFDirection K : PFDirections) {
            if (!Exists[K]) continue;
            const uint32_t RIndex = uint32_t(int64_t(Entry.Cell) + Offset[K]);
            TPFCell& R = FCells[RIndex];
            const uint8_t RState = R.Stamp == FStamp ? R.State : 0;
            if ((RState & csClosed) != 0) continue;
            const int32_t RX = K == dLeft ? QX + 1 : K == dRight ? QX - 1 : QX;
            const int32_t RY = K == dUp ? QY + 1 : K == dDown ? QY - 1 : QY;

            const TPFLinkPins* RPins = DirectionPinsOf(R);
            bool Flag = true;
            if (RPins != nullptr)
                for (TPFDirection L : PFDirections)
                    if (L != OppositeDirection(K) && HasCommonPin(QPins, RPins[L])) Flag = false;
            int64_t Cost = int64_t(PreparedCost(Q, K, Flag)) + Q.Cost + PreparedCost(R, K, Flag) + (Flag ? 3000 : 375);
            int32_t Turn = 0;
            if (QDirection != K)
                Cost += CellChangeDirectionCost(R, FPins);
            else if (IsHorizontalDirection(K) ? RX == AStartEnd.X : RY == AStartEnd.Y)
                Turn = CellChangeDirectionCost(R, FPins);
            const int32_t BadSteps = Q.BadSteps + (PreparedInUse(R, K, Flag) ? 1 : 0);
            if ((RState & csOpen) != 0 &&
                !(BadSteps < R.BadSteps || (BadSteps == R.BadSteps && Cost + Turn < R.Cost + TurnOf(RState))))
                continue;

            // Off the own net's paths the search carries only the first pin of the net.
            const bool PinsFull = (Q.State & csPinsFull) != 0 &&
                                  (!CanDropPin || (RPins != nullptr && HasCommonPin(FPins, RPins[K])));
            R.Stamp = FStamp;
            R.State = uint8_t(csOpen | (PinsFull ? csPinsFull : 0) | (K << csDirectionShift) |
                              (Turn == 0 ? 0 : Turn == 3000 ? 1 : 2) << csTurnShift);
            R.Cost = Cost;
            R.BadSteps = BadSteps;
            R.Sequence = Sequence;
            FQueue.Add({Cost, TPFQueueEntry::MakeTie(std::abs(AStartEnd.X - RX) + std::abs(AStartEnd.Y - RY), Sequence++),
                        BadSteps, RIndex});
            ++FPushed;
        }
    }
    return false;
}

void TPFGrid::AppendWalk(const TPoint& AStartEnd, const TPoint& AEndEnd, TGPoints& APoints) const {
    TPoint P = AStartEnd;
    while (!(P == AEndEnd)) {
        const TPFDirection D = DirectionOf(At(P.X, P.Y).State);
        APoints.Add(new TPFPoint(P.X, P.Y, D));
        switch (D) {
            case dLeft: --P.X; break;
            case dUp: --P.Y; break;
            case dRight: ++P.X; break;
            case dDown: ++P.Y; break;
        }
    }
}
