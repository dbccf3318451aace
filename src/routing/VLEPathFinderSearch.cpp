#include <cstdlib>

#include "routing/VLEPathFinder.h"

namespace {

TPFDirection DirectionOf(uint8_t AState) {
    return TPFDirection((AState >> csDirectionShift) & 3);
}

// CostPlus - Cost of a reached cell.
int32_t TurnOf(uint8_t AState) {
    constexpr int32_t Turns[4] = {0, 3000, 12000, 0};
    return Turns[(AState >> csTurnShift) & 3];
}

}  // namespace

namespace {

constexpr uint8_t SlowFlags = cfRingHorizontal | cfRingVertical;

}  // namespace

// Cells without pin data, path marks or rings cost their base cost and are occupied only as boxes.
inline int32_t TPFGrid::PreparedCost(const TPFCell& ACell, TPFDirection ADirection, bool AFlag) const {
    if ((ACell.PathIndex | ACell.RippleIndex) == 0 && (ACell.Flags & SlowFlags) == 0)
        return IsHorizontalDirection(ADirection) ? ACell.HorizontalCost : ACell.VerticalCost;
    bool Over;
    const int32_t Cost = CellCost(ACell, ADirection, FPins, Over, AFlag);
    const uint8_t Ring = IsHorizontalDirection(ADirection) ? cfRingHorizontal : cfRingVertical;
    return AFlag && (ACell.Flags & Ring) != 0 && Cost < PFRingCost ? PFRingCost : Cost;
}

inline bool TPFGrid::PreparedInUse(const TPFCell& ACell, TPFDirection ADirection, bool AFlag) const {
    if (ACell.PathIndex == 0) return (ACell.Flags & (cfMasterFilter | cfPin)) != 0;
    if (AFlag) return CellIsUsedDir(ACell, ADirection, TPFLinkPins{});
    return CellIsUsedDir(ACell, ADirection, FPins) ||
           CellIsUsedDir(ACell, OppositeDirection(ADirection), FPins);
}

// Runs backwards from end' towards start', cheapest (bad steps, cost) first. The next cell of a
// reached cell is always its neighbour in its direction, so only the direction is kept.
bool TPFGrid::Search(const TPoint& AStartEnd, const TPoint& AEndEnd) {
    const int32_t CX = FFullSize.cx;
    const int32_t CY = FFullSize.cy;
    const TPFLinkPins FirstPin{FPins[0], nullptr};
    const bool CanDropPin = FPins[0] != nullptr && FPins[1] != nullptr;
    uint32_t Sequence = 0;

    FQueue.Clear();
    TPFCell& E = At(AEndEnd.X, AEndEnd.Y);
    E.State |= csClosed | csOpen;
    FQueue.Add(E.BadSteps, {TPFQueueEntry::MakeKey(E.Cost, std::abs(AStartEnd.X - AEndEnd.X) +
                                                               std::abs(AStartEnd.Y - AEndEnd.Y)),
                            uint16_t(AEndEnd.X), uint16_t(AEndEnd.Y), Sequence++});
    ++FPushed;
    // An entry whose cell was pushed again since, at another cost, or was closed, is superseded for
    // good; one at the same cost pops after the later push, which closes the cell.
    const auto IsLive = [this](const TPFQueueEntry& AEntry) {
        const TPFCell& C = FCells[Index(AEntry.X, AEntry.Y)];
        return (C.State & csOpen) != 0 && C.Cost == int64_t(AEntry.Key >> 17);
    };
    TPFQueueEntry Entry;
    while (FQueue.Pop(Entry, IsLive)) {
        if (GetCanceled()) return false;
        const int32_t QX = Entry.X;
        const int32_t QY = Entry.Y;
        TPFCell* const Q = &FCells[Index(QX, QY)];
        if (!IsLive(Entry)) [[unlikely]]
            continue;
        ++FPopped;
        if (QX == AStartEnd.X && QY == AStartEnd.Y) return true;
        Q->State = uint8_t((Q->State & ~csOpen) | csClosed);
        const bool QFull = (Q->State & csPinsFull) != 0;
        const TPFLinkPins& QPins = QFull ? FPins : FirstPin;
        const TPFDirection QDirection = DirectionOf(Q->State);

        // R is the cell from which a step in direction K leads into Q, at (RX, RY).
        const auto Relax = [&]<TPFDirection K>(TPFCell& R, int32_t RX, int32_t RY) {
            const uint8_t RState = R.State;
            if ((RState & csClosed) != 0) return;
            const TPFLinkPins* RPins = DirectionPinsOf(R);
            bool Flag = true;
            if (RPins != nullptr)
                for (TPFDirection L : PFDirections)
                    if (L != OppositeDirection(K) && HasCommonPin(QPins, RPins[L])) Flag = false;
            int64_t Cost =
                int64_t(PreparedCost(*Q, K, Flag)) + Q->Cost + PreparedCost(R, K, Flag) + (Flag ? 3000 : 375);
            int32_t Turn = 0;
            if (QDirection != K)
                Cost += RPins == nullptr ? 12000 : CellChangeDirectionCost(R, FPins);
            else if (IsHorizontalDirection(K) ? RX == AStartEnd.X : RY == AStartEnd.Y)
                Turn = RPins == nullptr ? 12000 : CellChangeDirectionCost(R, FPins);
            const int32_t BadSteps = Q->BadSteps + (PreparedInUse(R, K, Flag) ? 1 : 0);
            if ((RState & csOpen) != 0 &&
                !(BadSteps < R.BadSteps || (BadSteps == R.BadSteps && Cost + Turn < R.Cost + TurnOf(RState))))
                return;

            // Off the own net's paths the search carries only the first pin of the net.
            const bool PinsFull =
                QFull && (!CanDropPin || (RPins != nullptr && HasCommonPin(FPins, RPins[K])));
            if (RState == 0) FTouched.push_back(uint32_t(&R - FCells.data()));
            R.State = uint8_t(csOpen | (PinsFull ? csPinsFull : 0) | (K << csDirectionShift) |
                              (Turn == 0      ? 0
                               : Turn == 3000 ? 1
                                              : 2)
                                  << csTurnShift);
            R.Cost = Cost;
            R.BadSteps = BadSteps;
            FQueue.Add(BadSteps,
                       {TPFQueueEntry::MakeKey(Cost, std::abs(AStartEnd.X - RX) + std::abs(AStartEnd.Y - RY)),
                        uint16_t(RX), uint16_t(RY), Sequence++});
            ++FPushed;
        };
        if (QX + 1 < CX) Relax.template operator()<dLeft>(Q[CY], QX + 1, QY);
        if (QY + 1 < CY) Relax.template operator()<dUp>(Q[1], QX, QY + 1);
        if (QX > 0) Relax.template operator()<dRight>(Q[-CY], QX - 1, QY);
        if (QY > 0) Relax.template operator()<dDown>(Q[-1], QX, QY - 1);
    }
    return false;
}

void TPFGrid::AppendWalk(const TPoint& AStartEnd, const TPoint& AEndEnd, TGPoints& APoints) const {
    TPoint P = AStartEnd;
    while (!(P == AEndEnd)) {
        const TPFDirection D = DirectionOf(At(P.X, P.Y).State);
        APoints.Add(new TPFPoint(P.X, P.Y, D));
        switch (D) {
            case dLeft:
                --P.X;
                break;
            case dUp:
                --P.Y;
                break;
            case dRight:
                ++P.X;
                break;
            case dDown:
                ++P.Y;
                break;
        }
    }
}
