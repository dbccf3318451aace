/*
 * Keeps the cell costs and per-search marks that decide what a routing move costs and where it is
 * barred. Box and link costs last for the whole pass and only grow; ResetMasterCells drops what
 * the pins laid, and PrepareCells drops the rings and search state of the previous net. Rare data
 * sits in side tables that a cell reaches through a 1-based index, so 0 means no record. For one
 * link the order is PrepareCells, the rings, CloseStubCell along both stubs, then OpenStubEnds at
 * their far ends.
 */
#include "routing/VLEPathFinder.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"

namespace {

constexpr TPFLinkPins EmptyPins{};

bool HasAnyPin(const TPFLinkPins& APins) {
    return APins[0] != nullptr || APins[1] != nullptr;
}

// A link of another net than APins passed the cell with these pins.
bool IsOtherNet(const TPFLinkPins& ADirectionPins, const TPFLinkPins& APins) {
    // Stays false for a record without pins, so a direction no link has taken never counts as
    // foreign. One shared pin is enough for the same net: {A, C} against {A, B} gives false, {C,
    // null} gives true.
    bool HasPin = false;
    for (const void* Pin : ADirectionPins) {
        if (Pin == nullptr) continue;
        if (Pin == APins[0] || Pin == APins[1]) return false;
        HasPin = true;
    }
    return HasPin;
}

}  // namespace

TRect TGPoints::GetWrappingRectange() const {
    if (Count() == 0) return {};
    // Seeded from the first point, not from zeros, which would pull the origin into the rectangle.
    // A single point gives zero width and height.
    TRect Result{(*this)[0]->FX, (*this)[0]->FY, (*this)[0]->FX, (*this)[0]->FY};
    for (const TPFPoint* P : *this) {
        Result.Left = std::min(Result.Left, P->FX);
        Result.Top = std::min(Result.Top, P->FY);
        Result.Right = std::max(Result.Right, P->FX);
        Result.Bottom = std::max(Result.Bottom, P->FY);
    }
    return Result;
}

// The base has already turned pixels into cells, margins included: 6400 pixels at grain 10 with a
// margin of 5 make 650 columns. The limits apply to that size.
TPFGrid::TPFGrid(int32_t AWidth, int32_t AHeight, int32_t AGrain, int32_t AExpantion,
                 const TPoint& AFilterOffset)
    : TPFGridBase(AWidth, AHeight, AGrain, AExpantion, AFilterOffset) {
    // The queue keeps a cell's column and row in 16 bits each and its cost in 47 bits.
    if (FFullSize.cx < 0 || FFullSize.cy < 0 || FFullSize.cx > 65535 || FFullSize.cy > 65535 ||
        uint64_t(FFullSize.cx) * uint64_t(FFullSize.cy) > PFMaxGridCells)
        throw EArgumentOutOfRangeException();
    FCells.resize(size_t(FFullSize.cx) * size_t(FFullSize.cy));
}

void TPFGrid::ResetMasterCells() {
    for (size_t I = 0; I < FRipples.size(); ++I) {
        if (PollCanceled(I)) return;
        // The index must go before the records do, or the cell would later read a record that
        // belongs to another cell.
        FCells[FRipples[I].Cell].RippleIndex = 0;
        // cfRippleRight may stay behind: CellCost ignores it until horizontal pins are laid, and
        // laying them rewrites it.
        FCells[FRipples[I].Cell].Flags &= uint8_t(~cfPin);
    }
    FRipples.clear();
}

void TPFGrid::PrepareCells(const TPFLinkPins& APins) {
    FPins = APins;
    for (size_t I = 0; I < FRingCells.size(); ++I) {
        if (PollCanceled(I)) return;
        FCells[FRingCells[I]].Flags &= uint8_t(~(cfRingHorizontal | cfRingVertical));
    }
    FRingCells.clear();
    // A new tag makes every cell's search state stale at once. Once the tags run out, no cell may
    // keep a tag that a later search takes again.
    if (++FSearchTag != 0) return;
    for (size_t I = 0; I < FCells.size(); ++I) {
        if (PollCanceled(I)) return;
        FCells[I].SearchTag = 0;
    }
    // Tag 0 is reserved for cells no search has reached. After search 65535 the counter wraps to
    // 0, the cells are cleared to 0 and this search takes 1.
    FSearchTag = 1;
}

// Counts capacity, since cleared vectors keep their storage.
size_t TPFGrid::GetGridBytes() const {
    return FCells.capacity() * sizeof(TPFCell) + FRipples.capacity() * sizeof(TPFPinRipple) +
           FDirectionPins.capacity() * sizeof(TPFDirectionPins);
}

size_t TPFGrid::GetSearchBytes() const {
    return FRingCells.capacity() * sizeof(uint32_t) + FQueue.GetAllocatedBytes() +
           FBound.capacity() * sizeof(int64_t) + FBoundHeap.capacity() * sizeof(FBoundHeap[0]);
}

// The reference holds only until the next record is added, which may move the table.
TPFPinRipple& TPFGrid::RippleOf(TPFCell& ACell, uint32_t AIndex) {
    if (ACell.RippleIndex == 0) {
        FRipples.push_back({});
        FRipples.back().Cell = AIndex;
        ACell.RippleIndex = uint32_t(FRipples.size());
    }
    return FRipples[ACell.RippleIndex - 1];
}

// Resets a cell left over from an earlier search on first contact, so state must be written
// through here and not through At.
TPFCell& TPFGrid::Touch(int32_t AX, int32_t AY) {
    TPFCell& C = At(AX, AY);
    if (C.SearchTag != FSearchTag) {
        C.SearchTag = FSearchTag;
        C.State = 0;
        C.Cost = 0;
        C.BadSteps = 0;
    }
    return C;
}

int32_t TPFGrid::CellCost(const TPFCell& ACell, TPFDirection ADirection, const TPFLinkPins& APins,
                          bool& AIsOverExistingPath, bool AIgnoreExistingPath) const {
    // Comes first because a routed link has raised its cells to 1000000 along its run; the flat 10
    // lets a link that shares a pin join it. A record opposite to the move does not count.
    if (!AIgnoreExistingPath) {
        if (const TPFLinkPins* DirectionPins = DirectionPinsOf(ACell)) {
            for (TPFDirection D : PFDirections) {
                if (!IsOppositeDirection(D, ADirection) && HasCommonPin(APins, DirectionPins[D])) {
                    AIsOverExistingPath = true;
                    return 10;
                }
            }
        }
    }
    AIsOverExistingPath = false;
    const bool Horizontal = IsHorizontalDirection(ADirection);
    const int32_t Base = Horizontal ? ACell.HorizontalCost : ACell.VerticalCost;
    if (ACell.RippleIndex == 0) return Base;
    const TPFPinRipple& R = FRipples[ACell.RippleIndex - 1];
    if (Horizontal) {
        // A horizontal ripple is one-way: if laid as dRight at 1000000, another net pays that for
        // dLeft but only the base cost for dRight.
        const TPFDirection RippleDirection = (ACell.Flags & cfRippleRight) != 0 ? dRight : dLeft;
        if (R.HorizontalRipplePins[0] == nullptr || RippleDirection == ADirection ||
            HasCommonPin(APins, R.HorizontalRipplePins))
            return Base;
        return std::max(R.PinRippleHorizontalCost, Base);
    }
    if (R.VerticalRipplePins[0] == nullptr || HasCommonPin(APins, R.VerticalRipplePins)) return Base;
    return std::max(R.PinRippleVerticalCost, Base);
}

bool TPFGrid::CellIsUsedDir(const TPFCell& ACell, TPFDirection ADirection, const TPFLinkPins& APins) const {
    // Box cells and pin cells are barred in every direction, even to the net that owns the pin.
    if ((ACell.Flags & (cfMasterFilter | cfPin)) != 0) return true;
    const TPFLinkPins* DirectionPins = DirectionPinsOf(ACell);
    return DirectionPins != nullptr && IsOtherNet(DirectionPins[ADirection], APins);
}

int32_t TPFGrid::CellChangeDirectionCost(const TPFCell& ACell, const TPFLinkPins& APins) const {
    constexpr uint8_t Crossing = cfVUsedLocation | cfHUsedLocation;
    // A turn is cheaper only where both axes are marked used and a link sharing a pin has passed,
    // as at a corner of its path.
    if ((ACell.Flags & Crossing) == Crossing && HasAnyPin(APins))
        if (const TPFLinkPins* DirectionPins = DirectionPinsOf(ACell))
            for (TPFDirection D : PFDirections)
                if (HasCommonPin(APins, DirectionPins[D])) return 3000;
    return 12000;
}

// The cell must lie inside the grid, as nothing checks it: with 100 rows, (2, 100) would read
// index 300, which is cell (3, 0).
int32_t TPFGrid::GetCost(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins,
                         bool& AIsOverExistingPath, bool AIgnoreExistingPath) const {
    return CellCost(At(AX, AY), ADirection, APins, AIsOverExistingPath, AIgnoreExistingPath);
}

bool TPFGrid::GetIsUsedDir(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins) const {
    return CellIsUsedDir(At(AX, AY), ADirection, APins);
}

bool TPFGrid::GetIsUsed(int32_t AX, int32_t AY, const TPFLinkPins& APins) const {
    for (TPFDirection D : PFDirections)
        if (CellIsUsedDir(At(AX, AY), D, APins)) return true;
    return false;
}

int32_t TPFGrid::GetChangeDirectionCost(int32_t AX, int32_t AY, const TPFLinkPins& APins) const {
    return CellChangeDirectionCost(At(AX, AY), APins);
}

void TPFGrid::SetToBiggerHorizontalCost(int32_t AX, int32_t AY, int32_t AValue) {
    TPFCell& C = At(AX, AY);
    // Keeping the maximum makes the result independent of the order in which boxes and links are
    // entered.
    C.HorizontalCost = std::max(C.HorizontalCost, AValue);
}

void TPFGrid::SetToBiggerVerticalCost(int32_t AX, int32_t AY, int32_t AValue) {
    TPFCell& C = At(AX, AY);
    C.VerticalCost = std::max(C.VerticalCost, AValue);
}

void TPFGrid::SetToFilterCost(int32_t AX, int32_t AY) {
    SetToBiggerHorizontalCost(AX, AY, 1000000);
    SetToBiggerVerticalCost(AX, AY, 1000000);
    At(AX, AY).Flags |= cfVUsedLocation | cfHUsedLocation | cfMasterFilter;
}

void TPFGrid::SetPinRippleVerticalCost(int32_t AX, int32_t AY, const TPFLinkPins& APins, int32_t AValue) {
    TPFCell& C = At(AX, AY);
    // Tested before RippleOf so that a cost of 0, the last step of AddPin's ripple, creates no
    // record. The dearest net owns the cell: 10000 replaces 7600 together with its pins, and a tie
    // keeps the earlier net.
    if (AValue <= (C.RippleIndex == 0 ? 0 : FRipples[C.RippleIndex - 1].PinRippleVerticalCost)) return;
    TPFPinRipple& R = RippleOf(C, Index(AX, AY));
    R.PinRippleVerticalCost = AValue;
    R.VerticalRipplePins = APins;
}

void TPFGrid::SetPinRippleHorizontalCost(int32_t AX, int32_t AY, TPFDirection ADirection,
                                         const TPFLinkPins& APins, int32_t AValue) {
    TPFCell& C = At(AX, AY);
    if (AValue <= (C.RippleIndex == 0 ? 0 : FRipples[C.RippleIndex - 1].PinRippleHorizontalCost)) return;
    TPFPinRipple& R = RippleOf(C, Index(AX, AY));
    R.PinRippleHorizontalCost = AValue;
    R.HorizontalRipplePins = APins;
    if (ADirection == dRight)
        C.Flags |= cfRippleRight;
    else
        C.Flags &= uint8_t(~cfRippleRight);
}

void TPFGrid::SetIsPin(int32_t AX, int32_t AY) {
    // The record makes ResetMasterCells find the cell again.
    RippleOf(At(AX, AY), Index(AX, AY));
    At(AX, AY).Flags |= cfPin;
}

void TPFGrid::SetDirectionLinkCost(int32_t AX, int32_t AY, TPFDirection ADirection) {
    // Running along the link costs 1000000, crossing it 10000. A cell marked on both axes ends
    // with 1000000 for each.
    if (IsHorizontalDirection(ADirection)) {
        SetToBiggerHorizontalCost(AX, AY, 1000000);
        SetToBiggerVerticalCost(AX, AY, 10000);
        At(AX, AY).Flags |= cfHUsedLocation;
    } else {
        SetToBiggerVerticalCost(AX, AY, 1000000);
        SetToBiggerHorizontalCost(AX, AY, 10000);
        At(AX, AY).Flags |= cfVUsedLocation;
    }
}

void TPFGrid::SetDirectionPins(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins) {
    TPFCell& C = At(AX, AY);
    // Adding a record may move the table, so pointers from DirectionPinsOf must not be held across
    // this call.
    if (C.PathIndex == 0) {
        FDirectionPins.push_back({});
        C.PathIndex = uint32_t(FDirectionPins.size());
    }
    FDirectionPins[C.PathIndex - 1].Pins[ADirection] = APins;
}

void TPFGrid::RaiseRing(int32_t AX, int32_t AY, TPFCellFlag AFlag) {
    TPFCell& C = At(AX, AY);
    // Tested before the flag is set, so a cell raised on both axes is listed once for PrepareCells
    // to clear.
    if ((C.Flags & (cfRingHorizontal | cfRingVertical)) == 0) FRingCells.push_back(Index(AX, AY));
    C.Flags |= AFlag;
}

void TPFGrid::CloseStubCell(int32_t AX, int32_t AY, TPFDirection ADirection) {
    TPFCell& C = Touch(AX, AY);
    C.Cost = 1073741823;
    // Replaces the old direction and turn bits. Direction 2 in a fresh cell gives 2 << 3 | 1 = 17.
    C.State = uint8_t((C.State & (csOpen | csPinsFull)) | csClosed | (ADirection << csDirectionShift));
}

void TPFGrid::OpenStubEnds(const TPoint& AStartEnd, const TPoint& AEndEnd, const TPFLinkPins& APins) {
    FPins = APins;
    TPFCell& S = Touch(AStartEnd.X, AStartEnd.Y);
    // CloseStubCell has closed the whole stub, this end included; without reopening it the search
    // could not use the cell. Touch no longer resets it in this search, hence the explicit cost of
    // 0.
    S.State &= uint8_t(~csClosed);
    S.Cost = 0;
    TPFCell& E = Touch(AEndEnd.X, AEndEnd.Y);
    E.State = uint8_t((E.State & ~csClosed) | csPinsFull);
    E.Cost = 0;
}
