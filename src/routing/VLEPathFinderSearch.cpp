#include <algorithm>
#include <cstdlib>
#include <limits>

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
// Offers are not dropped for a lower bound of their cost to start' above the cost start' will
// reach: offers are taken by cost plus the anticipated turn but popped by cost, so such an offer
// can still displace a state in line with start' whose turn made it dearer, and the difference
// can spread, a turn allowance lower at each cell in line, until it blocks an offer of the path.
// A margin of one turn allowance does not close it: the state a dropped offer leaves in place is
// popped, and its offers, within one allowance of the bound, displace or block in line with start'
// states within two allowances, and so on; cost plus bound does not grow along a straight run
// towards start', nor need a later turn cost as much as the one anticipated (3000 against 12000),
// so nothing bounds the length of such a chain below the cells in line with start'.
bool TPFGrid::Search(const TPoint& AStartEnd, const TPoint& AEndEnd) {
    const int32_t CX = FFullSize.cx;
    const int32_t CY = FFullSize.cy;
    const TPFLinkPins FirstPin{FPins[0], nullptr};
    const bool CanDropPin = FPins[0] != nullptr && FPins[1] != nullptr;

    FQueue.Clear();
    TPFCell& E = At(AEndEnd.X, AEndEnd.Y);
    E.State |= csClosed | csOpen;
    FQueue.Add(E.BadSteps, {TPFQueueEntry::MakeKey(E.Cost, std::abs(AStartEnd.X - AEndEnd.X) +
                                                               std::abs(AStartEnd.Y - AEndEnd.Y)),
                            uint16_t(AEndEnd.X), uint16_t(AEndEnd.Y)});
    ++FPushed;
    // An entry whose cell was pushed again since, at another cost, or was closed, is superseded for
    // good; one at the same cost pops after the later push, which closes the cell. A queued cell was
    // reached by this search, so its state is current.
    const auto IsLive = [this](const TPFQueueEntry& AEntry) {
        const TPFCell& C = FCells[Index(AEntry.X, AEntry.Y)];
        return (C.State & csOpen) != 0 && C.Cost == int64_t(AEntry.Key >> 17);
    };
    // The search may stop before start' is popped once no cell left to pop can still improve it: a
    // cell popped later has at least the bad steps and, at equal bad steps, at least the cost of the
    // one popped now (every push lies above the pop it follows), and a step into start' adds at least
    // 375 to the cost and the bad steps of start' itself (one for a pin). Start' takes a new state
    // only when it is strictly better, so its state, and that of every closed cell on its chain, is
    // already the one it has when it is popped: the same path.
    // With lower bounds of the cost from the cells near start' to start' (FBound, FRingBound), a cell
    // still to be popped at the cost popped now bounds every chain from it; the window is scanned
    // for cells that could still do better only once the ring bound allows stopping.
    const TPFCell& S = At(AStartEnd.X, AStartEnd.Y);
    const int32_t StartEndBadStep = (S.Flags & (cfMasterFilter | cfPin)) != 0 ? 1 : 0;
    bool Bounded = false;
    uint64_t NextScan = 0;
    const auto StartEndIsFinal = [&](const TPFCell& AQ) {
        if ((S.State & csOpen) == 0) return false;
        const int32_t BadSteps = AQ.BadSteps + StartEndBadStep;
        if (BadSteps > S.BadSteps) return true;
        if (BadSteps < S.BadSteps) return false;
        const int64_t CostPlus = S.Cost + TurnOf(S.State);
        if (AQ.Cost + 375 >= CostPlus) return true;
        if (!Bounded) {
            BoundNearStartEnd(AStartEnd);
            Bounded = true;
        }
        if (AQ.Cost + FRingBound < CostPlus || FPopped < NextScan) return false;
        NextScan = FPopped + 256;
        return !CanImproveNearStartEnd(AStartEnd, S.BadSteps, CostPlus);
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
        if ((QX == AStartEnd.X && QY == AStartEnd.Y) || StartEndIsFinal(*Q)) return true;
        Q->State = uint8_t((Q->State & ~csOpen) | csClosed);
        const bool QFull = (Q->State & csPinsFull) != 0;
        const TPFLinkPins& QPins = QFull ? FPins : FirstPin;
        const TPFDirection QDirection = DirectionOf(Q->State);

        // R is the cell from which a step in direction K leads into Q, at (RX, RY).
        const auto Relax = [&]<TPFDirection K>(TPFCell& R, int32_t RX, int32_t RY) {
            const uint8_t RState = StateOf(R);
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
            R.SearchTag = FSearchTag;
            R.State = uint8_t(csOpen | (PinsFull ? csPinsFull : 0) | (K << csDirectionShift) |
                              (Turn == 0      ? 0
                               : Turn == 3000 ? 1
                                              : 2)
                                  << csTurnShift);
            R.Cost = Cost;
            R.BadSteps = BadSteps;
            FQueue.Add(BadSteps,
                       {TPFQueueEntry::MakeKey(Cost, std::abs(AStartEnd.X - RX) + std::abs(AStartEnd.Y - RY)),
                        uint16_t(RX), uint16_t(RY)});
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

namespace {

// The cell a step in direction D leads into, from (0, 0).
constexpr int32_t StepX[4] = {-1, 0, 1, 0};
constexpr int32_t StepY[4] = {0, -1, 0, 1};

// Cells of the window on each side of start'. A wider window stops the search hardly any earlier
// (0.1 % fewer pops at 16 cells) but runs its Dijkstra over thirteen times the cells each search.
constexpr int32_t BoundRadius = 4;

}  // namespace

// The least a search step from AQ into AR (a move in ADirection from AR leads into AQ) can add to
// the cost, whatever the net the search carries and the turns: the path flag can only be clear
// when AR holds a path of the net.
int64_t TPFGrid::StepBound(const TPFCell& AQ, const TPFCell& AR, TPFDirection ADirection) const {
    const int64_t Off =
        int64_t(PreparedCost(AQ, ADirection, true)) + PreparedCost(AR, ADirection, true) + 3000;
    const TPFLinkPins* RPins = DirectionPinsOf(AR);
    if (RPins == nullptr) return Off;
    for (TPFDirection L : PFDirections)
        if (L != OppositeDirection(ADirection) && HasCommonPin(FPins, RPins[L]))
            return std::min(Off, int64_t(PreparedCost(AQ, ADirection, false)) +
                                     PreparedCost(AR, ADirection, false) + 375);
    return Off;
}

// Least costs to start' over steps inside the window (Dijkstra outwards from start'). A chain from
// outside the window enters it last through a border cell, so it costs at least the least border
// value from there on; a cell inside is bounded by the lesser of its value and that.
void TPFGrid::BoundNearStartEnd(const TPoint& AStartEnd) {
    FBoundWindow = {std::max(0, AStartEnd.X - BoundRadius), std::max(0, AStartEnd.Y - BoundRadius),
                    std::min(FFullSize.cx - 1, AStartEnd.X + BoundRadius),
                    std::min(FFullSize.cy - 1, AStartEnd.Y + BoundRadius)};
    const int32_t H = FBoundWindow.Bottom - FBoundWindow.Top + 1;
    const auto Local = [&](int32_t AX, int32_t AY) {
        return uint32_t(AX - FBoundWindow.Left) * uint32_t(H) + uint32_t(AY - FBoundWindow.Top);
    };
    FBound.assign(size_t(FBoundWindow.Right - FBoundWindow.Left + 1) * size_t(H),
                  std::numeric_limits<int64_t>::max());
    FBoundHeap.clear();
    FBound[Local(AStartEnd.X, AStartEnd.Y)] = 0;
    FBoundHeap.push_back({0, Local(AStartEnd.X, AStartEnd.Y)});
    const auto Greater = [](const auto& A, const auto& B) { return A.first > B.first; };
    while (!FBoundHeap.empty()) {
        std::pop_heap(FBoundHeap.begin(), FBoundHeap.end(), Greater);
        const auto [D, N] = FBoundHeap.back();
        FBoundHeap.pop_back();
        if (D > FBound[N]) continue;
        const int32_t NX = FBoundWindow.Left + int32_t(N / uint32_t(H));
        const int32_t NY = FBoundWindow.Top + int32_t(N % uint32_t(H));
        for (TPFDirection K : PFDirections) {
            const int32_t CX = NX + StepX[K];
            const int32_t CY = NY + StepY[K];
            if (CX < FBoundWindow.Left || CX > FBoundWindow.Right || CY < FBoundWindow.Top ||
                CY > FBoundWindow.Bottom)
                continue;
            const int64_t Via = D + StepBound(At(CX, CY), At(NX, NY), K);
            if (Via >= FBound[Local(CX, CY)]) continue;
            FBound[Local(CX, CY)] = Via;
            FBoundHeap.push_back({Via, Local(CX, CY)});
            std::push_heap(FBoundHeap.begin(), FBoundHeap.end(), Greater);
        }
    }
    FRingBound = std::numeric_limits<int64_t>::max();
    for (int32_t X = FBoundWindow.Left; X <= FBoundWindow.Right; ++X)
        for (int32_t Y = FBoundWindow.Top; Y <= FBoundWindow.Bottom; ++Y)
            if (X == FBoundWindow.Left || X == FBoundWindow.Right || Y == FBoundWindow.Top ||
                Y == FBoundWindow.Bottom)
                FRingBound = std::min(FRingBound, FBound[Local(X, Y)]);
}

// Whether a cell of the window still waiting to be popped could lead to start' with fewer than
// ABadSteps bad steps, or as many at a cost plus below ACostPlus.
bool TPFGrid::CanImproveNearStartEnd(const TPoint& AStartEnd, int32_t ABadSteps, int64_t ACostPlus) const {
    const int32_t StartEndBadStep =
        (At(AStartEnd.X, AStartEnd.Y).Flags & (cfMasterFilter | cfPin)) != 0 ? 1 : 0;
    size_t I = 0;
    for (int32_t X = FBoundWindow.Left; X <= FBoundWindow.Right; ++X) {
        for (int32_t Y = FBoundWindow.Top; Y <= FBoundWindow.Bottom; ++Y, ++I) {
            const TPFCell& C = At(X, Y);
            if ((StateOf(C) & csOpen) == 0 || (X == AStartEnd.X && Y == AStartEnd.Y)) continue;
            const int32_t BadSteps = C.BadSteps + StartEndBadStep;
            if (BadSteps < ABadSteps ||
                (BadSteps == ABadSteps && C.Cost + std::min(FBound[I], FRingBound) < ACostPlus))
                return true;
        }
    }
    return false;
}
