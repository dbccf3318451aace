/*
 * Finds the cheapest way for one link across a grid of cells, using a sorted list of open cells.
 * Filters, pins and links leave lasting marks on the cells; PrepareCells turns these into costs
 * for the current link and clears the previous search. Stub cells are then closed, the two stub
 * ends reopened and the goal distances set before Search runs. Search goes from the end back to
 * the start, so that AppendWalk can follow NextCell forwards, which is valid only after Search
 * returned true.
 */
#include "VLEPathFinderReference.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"

namespace reference {

namespace {

constexpr TPFLinkPins EmptyPins{};

// Fewer bad steps win whatever the cost: a cell with 0 bad steps and cost 50000 comes before one
// with 1 and cost 375. Goal distance merely breaks ties. These three fields must not change while
// a cell is queued.
bool IsLess(const TPFCell* A, const TPFCell* B) {
    if (A->BadSteps != B->BadSteps) return A->BadSteps < B->BadSteps;
    if (A->Cost != B->Cost) return A->Cost < B->Cost;
    return A->GoalDistance < B->GoalDistance;
}

}  // namespace

// The setters only raise a cost, so filters and links may be entered in any order without a weaker
// one undoing a stronger one.
void TPFCell::SetToBiggerCost(int32_t AValue) {
    SetToBiggerHorizontalCost(AValue);
    SetToBiggerVerticalCost(AValue);
}

void TPFCell::SetToBiggerHorizontalCost(int32_t AValue) {
    if (AValue > HorizontalCost) HorizontalCost = AValue;
}

void TPFCell::SetToBiggerVerticalCost(int32_t AValue) {
    if (AValue > VerticalCost) VerticalCost = AValue;
}

void TPFCell::SetToFilterCost() {
    SetToBiggerCost(1000000);
    IsVUsedLocation = true;
    IsHUsedLocation = true;
    IsMasterFilter = true;
}

void TPFCell::SetPinRippleVerticalCost(const TPFLinkPins& APins, int32_t AValue) {
    // A tie keeps the pins that came first; the cost and the pins it belongs to change together.
    if (AValue > PinRippleVerticalCost) {
        PinRippleVerticalCost = AValue;
        VerticalRipplePins = APins;
    }
}

void TPFCell::SetPinRippleHorizontalCost(TPFDirection ADirection, const TPFLinkPins& APins, int32_t AValue) {
    if (AValue > PinRippleHorizontalCost) {
        PinRippleHorizontalCost = AValue;
        HorizontalRipplePins = APins;
        HorizontalRippleDirection = ADirection;
    }
}

// Running along a laid link costs 1000000, crossing it 10000, so later links cross rather than
// overlap.
void TPFCell::SetDirectionLinkCost(TPFDirection ADirection) {
    if (IsHorizontalDirection(ADirection)) {
        SetToBiggerHorizontalCost(1000000);
        SetToBiggerVerticalCost(10000);
        IsHUsedLocation = true;
    } else {
        SetToBiggerVerticalCost(1000000);
        SetToBiggerHorizontalCost(10000);
        IsVUsedLocation = true;
    }
}

// Raises the prepared cost for steps off the link's own paths. PrepareCells overwrites it, so a
// call made before that is lost.
void TPFCell::HigherHorizontalCost(int32_t ACost) {
    for (TPFDirection D : {dLeft, dRight})
        if (ACost > DirectionData[D].Cost[true]) DirectionData[D].Cost[true] = ACost;
}

void TPFCell::HigherVerticalCost(int32_t ACost) {
    for (TPFDirection D : {dUp, dDown})
        if (ACost > DirectionData[D].Cost[true]) DirectionData[D].Cost[true] = ACost;
}

// Clears pins and their ripples but keeps filters, laid links and the costs they raised.
void TPFCell::ResetPins() {
    PinRippleVerticalCost = 0;
    VerticalRipplePins = EmptyPins;
    PinRippleHorizontalCost = 0;
    HorizontalRipplePins = EmptyPins;
    IsPin = false;
}

int32_t TPFCell::GetCost(TPFDirection ADirection, const TPFLinkPins& APins, bool& AIsOverExistingPath,
                         bool AIgnoreExistingPath) const {
    if (!AIgnoreExistingPath) {
        for (TPFDirection D : PFDirections) {
            // A path sharing a pin with this link costs a flat 10, whatever the cell's other
            // costs, unless it runs the opposite way.
            if (!IsOppositeDirection(D, ADirection) && HasCommonPin(APins, DirectionPins[D])) {
                AIsOverExistingPath = true;
                return 10;
            }
        }
    }
    AIsOverExistingPath = false;
    if (IsHorizontalDirection(ADirection)) {
        // The ripple spares its own pins and its own direction. With a horizontal cost of 0 and a
        // ripple of 4000 set for dLeft, another link pays 0 going dLeft and 4000 going dRight,
        // while a link with a common pin pays 0 both ways.
        if (HorizontalRipplePins[0] == nullptr || HorizontalRippleDirection == ADirection ||
            HasCommonPin(APins, HorizontalRipplePins))
            return HorizontalCost;
        return std::max(PinRippleHorizontalCost, HorizontalCost);
    }
    if (VerticalRipplePins[0] == nullptr || HasCommonPin(APins, VerticalRipplePins)) return VerticalCost;
    return std::max(PinRippleVerticalCost, VerticalCost);
}

bool TPFCell::GetIsUsedDir(TPFDirection ADirection, const TPFLinkPins& APins) const {
    if (IsMasterFilter || IsPin) return true;
    bool HasPin = false;
    for (const void* Pin : DirectionPins[ADirection]) {
        if (Pin == nullptr) continue;
        // One shared pin makes the direction free even if other links use it too. With EmptyPins
        // nothing matches, so any recorded pin counts as use.
        if (Pin == APins[0] || Pin == APins[1]) return false;
        HasPin = true;
    }
    return HasPin;
}

bool TPFCell::GetIsUsed(const TPFLinkPins& APins) const {
    if (IsMasterFilter || IsPin) return true;
    for (TPFDirection D : PFDirections)
        if (GetIsUsedDir(D, APins)) return true;
    return false;
}

int32_t TPFCell::GetChangeDirectionCost(const TPFLinkPins& APins) const {
    // Turning is cheaper, 3000 instead of 12000, where links run both ways through the cell and
    // one of them shares a pin with this link.
    if (IsVUsedLocation && IsHUsedLocation && (APins[0] != nullptr || APins[1] != nullptr))
        for (TPFDirection D : PFDirections)
            if (HasCommonPin(APins, DirectionPins[D])) return 3000;
    return 12000;
}

void TPFQueue::Add(PPFCell ACell) {
    // A new cell goes before its equals, so the latest of equal cells is popped first. This
    // decides between equally good routes and so affects the digest.
    FList.insert(std::lower_bound(FList.begin(), FList.end(), ACell, IsLess), ACell);
}

void TPFQueue::Remove(PPFCell ACell) {
    // Searches by sort key, then by identity among equals, so the cell must still hold the values
    // it was queued with.
    auto It = std::lower_bound(FList.begin(), FList.end(), ACell, IsLess);
    while (It != FList.end() && *It != ACell)
        ++It;
    Assert(It != FList.end(), "VLEPathFinderReference", __LINE__);
    FList.erase(It);
}

// The queue must not be empty.
PPFCell TPFQueue::Pop() {
    PPFCell Result = FList.front();
    FList.erase(FList.begin());
    return Result;
}

TPFGrid::TPFGrid(int32_t AWidth, int32_t AHeight, int32_t AGrain, int32_t AExpantion,
                 const TPoint& AFilterOffset)
    : TPFGridBase(AWidth, AHeight, AGrain, AExpantion, AFilterOffset) {
    const int32_t CX = FFullSize.cx;
    const int32_t CY = FFullSize.cy;
    // Cells are linked by pointers into these columns, so all of them get their final size before
    // the first address is taken and must not be resized later.
    FCells.resize(size_t(CX));
    for (auto& Column : FCells)
        Column.resize(size_t(CY));
    for (int32_t X = 0; X < CX; ++X) {
        for (int32_t Y = 0; Y < CY; ++Y) {
            TPFCell& C = Cell(X, Y);
            C.Position = {X, Y};
            // Neighbours are named by the finished route's direction, not the search's. Search
            // walks backwards, so the cell at X + 1 is the one from which the route steps left
            // into this one.
            C.Neighbors[dLeft] = X + 1 < CX ? &Cell(X + 1, Y) : nullptr;
            C.Neighbors[dUp] = Y + 1 < CY ? &Cell(X, Y + 1) : nullptr;
            C.Neighbors[dRight] = X > 0 ? &Cell(X - 1, Y) : nullptr;
            C.Neighbors[dDown] = Y > 0 ? &Cell(X, Y - 1) : nullptr;
        }
    }
}

void TPFGrid::ResetMasterCells() {
    for (auto& Column : FCells) {
        if (GetCanceled()) return;
        for (TPFCell& C : Column)
            C.ResetPins();
    }
}

void TPFGrid::PrepareCells(const TPFLinkPins& APins) {
    bool Over;
    for (auto& Column : FCells) {
        if (GetCanceled()) return;
        for (TPFCell& C : Column) {
            for (TPFDirection D : PFDirections) {
                TPFCellDirectionData& Data = C.DirectionData[D];
                // The index says whether the step leaves the link's own paths: true ignores them,
                // false grants their low cost. Search picks one through Flag.
                Data.Cost[true] = C.GetCost(D, APins, Over, true);
                Data.Cost[false] = C.GetCost(D, APins, Over, false);
                Data.InUse[false] = C.GetIsUsedDir(D, APins) || C.GetIsUsedDir(OppositeDirection(D), APins);
                Data.InUse[true] = C.GetIsUsedDir(D, EmptyPins);
            }
            C.InUse[false] = C.GetIsUsed(APins);
            C.InUse[true] = C.GetIsUsed(EmptyPins);
            C.ChangeDirectionCost = C.GetChangeDirectionCost(APins);
            C.IsCellFilter = C.IsMasterFilter || C.IsPin;
            // Reopens every cell, so CloseStubCell has to come after this.
            C.Closed = false;
            C.Open = false;
            C.Cost = 0;
            C.CostPlus = 0;
            C.BadSteps = 0;
            C.Direction = dLeft;
            C.NextCell = nullptr;
        }
    }
}

size_t TPFGrid::GetGridBytes() const {
    return size_t(FFullSize.cx) * size_t(FFullSize.cy) * sizeof(TPFCell);
}

// A closed cell is never entered by Search, which keeps the route off the stubs. The direction
// also matters at the end stub, where Search compares its first step with it.
void TPFGrid::CloseStubCell(int32_t AX, int32_t AY, TPFDirection ADirection) {
    TPFCell& C = Cell(AX, AY);
    C.Cost = 1073741823;
    C.CostPlus = 1073741823;
    C.Direction = ADirection;
    C.Closed = true;
}

void TPFGrid::SetGoal(const TPoint& AStartEnd) {
    for (auto& Column : FCells) {
        if (GetCanceled()) return;
        // Distance in cells without diagonals: from (10, 2) to a start at (3, 4) it is 7 + 2 = 9.
        for (TPFCell& C : Column)
            C.GoalDistance = std::abs(AStartEnd.X - C.Position.X) + std::abs(AStartEnd.Y - C.Position.Y);
    }
}

// Without this the start could never be reached if its stub cell was closed. The end cell receives
// the link's pins, which Search hands on from cell to cell.
void TPFGrid::OpenStubEnds(const TPoint& AStartEnd, const TPoint& AEndEnd, const TPFLinkPins& APins) {
    TPFCell& S = Cell(AStartEnd.X, AStartEnd.Y);
    S.Closed = false;
    S.Cost = 0;
    S.CostPlus = 0;
    TPFCell& E = Cell(AEndEnd.X, AEndEnd.Y);
    E.Closed = false;
    E.Cost = 0;
    E.CostPlus = 0;
    E.Pins = APins;
}

bool TPFGrid::Search(const TPoint& AStartEnd, const TPoint& AEndEnd) {
    PPFCell StartEnd = &Cell(AStartEnd.X, AStartEnd.Y);
    PPFCell EndEnd = &Cell(AEndEnd.X, AEndEnd.Y);
    TPFQueue Queue;
    Queue.Add(EndEnd);
    ++FPushed;
    EndEnd->Closed = true;
    EndEnd->Open = true;
    while (!Queue.IsEmpty()) {
        if (GetCanceled()) return false;
        PPFCell Q = Queue.Pop();
        ++FPopped;
        // Tested when popped, not when queued, because a queued start may still be improved. If
        // both ends are the same cell, this succeeds at once and AppendWalk adds nothing.
        if (Q == StartEnd) return true;
        Q->Open = false;
        Q->Closed = true;
        for (TPFDirection K : PFDirections) {
            PPFCell R = Q->Neighbors[K];
            if (R == nullptr || R->Closed) continue;
            bool Flag = true;
            // Flag turns false when the step joins a path sharing a pin, other than one running
            // the opposite way. If both cells then cost 10, the step adds 10 + 10 + 375 = 395,
            // against 3000 between free cells of cost 0, so links of one pin tend to merge.
            for (TPFDirection L : PFDirections)
                if (L != OppositeDirection(K) && HasCommonPin(Q->Pins, R->DirectionPins[L])) Flag = false;
            int64_t Cost = int64_t(Q->DirectionData[K].Cost[Flag]) + Q->Cost +
                           R->DirectionData[K].Cost[Flag] + (Flag ? 3000 : 375);
            // CostPlus also charges the turn expected when a straight run reaches the start's
            // column or row. It is used to compare ways into the same cell, while the queue is
            // ordered by Cost.
            int64_t CostPlus = Cost;
            if (Q->Direction != K) {
                Cost += R->ChangeDirectionCost;
                CostPlus = Cost;
            } else if (IsHorizontalDirection(K) ? R->Position.X == AStartEnd.X
                                                : R->Position.Y == AStartEnd.Y) {
                CostPlus += R->ChangeDirectionCost;
            }
            const int32_t BadSteps = Q->BadSteps + (R->DirectionData[K].InUse[Flag] ? 1 : 0);
            // An open cell is replaced only by fewer bad steps, or by equally many and a lower
            // CostPlus; on a tie the earlier way stays.
            if (R->Open && !(BadSteps < R->BadSteps || (BadSteps == R->BadSteps && CostPlus < R->CostPlus)))
                continue;
            R->Direction = K;
            R->NextCell = Q;
            // Has to happen before Cost and BadSteps change, since the queue finds the cell by its
            // old values.
            if (R->Open)
                Queue.Remove(R);
            else
                R->Open = true;
            R->Cost = Cost;
            R->CostPlus = CostPlus;
            R->BadSteps = BadSteps;
            R->Pins = Q->Pins;
            // Once the route is off any shared path in this direction, only its first pin is
            // carried on, so further back it can no longer join paths through the second.
            if (R->Pins[0] != nullptr && R->Pins[1] != nullptr && !HasCommonPin(R->Pins, R->DirectionPins[K]))
                R->Pins[1] = nullptr;
            Queue.Add(R);
            ++FPushed;
        }
    }
    return false;
}

void TPFGrid::AppendWalk(const TPoint& AStartEnd, const TPoint& AEndEnd, TGPoints& APoints) {
    const PPFCell EndEnd = &Cell(AEndEnd.X, AEndEnd.Y);
    // The end cell itself is not added. Without a successful search the chain of NextCell would
    // run into null before reaching it.
    for (PPFCell C = &Cell(AStartEnd.X, AStartEnd.Y); C != EndEnd; C = C->NextCell)
        APoints.Add(new TPFPoint(C->Position.X, C->Position.Y, C->Direction));
}

}  // namespace reference
