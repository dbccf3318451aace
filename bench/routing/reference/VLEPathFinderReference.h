/*
 * Declares a routing grid whose cells carry both the costs laid down while the board is filled and
 * the working state of a search, so a cell pointer alone gives access to everything about that
 * spot. TPFGridBase<TPFGrid> drives the fill through the private hooks of TPFGrid, which turn
 * coordinates into a cell and pass the call on to it. A search then orders cell pointers in
 * TPFQueue by values kept in the cells themselves.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "routing/VLEPathFinderBase.h"

// The routing grid and path search built as plainly as they are described: the full cell record,
// neighbour pointers, a whole-grid preparation and goal sweep before every search, and a queue kept
// as a sorted array. It is the baseline the optimised grid is measured and checked against; both
// share the geometry, the fill steps and the path delivery (TPFGridBase).
namespace reference {

struct TPFCell;
using PPFCell = TPFCell*;

struct TPFCellDirectionData {
    // The bool converts to the index: false reads element 0, true element 1. InUse is indexed the
    // same way.
    int32_t Cost[2] = {0, 0};  // index: existing paths ignored
    bool InUse[2] = {false, false};
};

struct TPFCell {
    int32_t HorizontalCost = 0;
    int32_t VerticalCost = 0;
    int32_t PinRippleVerticalCost = 0;
    TPFLinkPins VerticalRipplePins{};
    int32_t PinRippleHorizontalCost = 0;
    TPFLinkPins HorizontalRipplePins{};
    // dLeft is also the initial value, so it does not by itself show that a ripple was set.
    TPFDirection HorizontalRippleDirection = dLeft;
    bool IsVUsedLocation = false;
    bool IsHUsedLocation = false;
    bool IsMasterFilter = false;
    bool IsPin = false;
    // Indexed by TPFDirection, so the direction values used here must lie in 0..3.
    TPFLinkPins DirectionPins[4]{};
    TPFCellDirectionData DirectionData[4]{};
    int32_t ChangeDirectionCost = 0;
    bool IsCellFilter = false;
    bool InUse[2] = {false, false};
    // Non-owning pointers to other cells. Reallocating the cell storage would leave them dangling,
    // and a copied cell keeps pointing at the neighbours of its source.
    PPFCell Neighbors[4]{};
    // Lets code that reached the cell through a pointer recover its coordinates.
    TPoint Position;
    bool Closed = false;
    bool Open = false;
    TPFDirection Direction = dLeft;
    PPFCell NextCell = nullptr;
    // Wider than the 32-bit step costs: three steps of 1,000,000,000 make 3,000,000,000, which an
    // int32_t cannot hold.
    int64_t Cost = 0;
    int64_t CostPlus = 0;
    int32_t GoalDistance = 0;
    // Outranks Cost in the queue order: a cell with 0 bad steps and cost 900 sorts before one with
    // 1 bad step and cost 10.
    int32_t BadSteps = 0;
    TPFLinkPins Pins{};

    void SetToBiggerCost(int32_t AValue);
    void SetToBiggerHorizontalCost(int32_t AValue);
    void SetToBiggerVerticalCost(int32_t AValue);
    void SetToFilterCost();
    void SetPinRippleVerticalCost(const TPFLinkPins& APins, int32_t AValue);
    void SetPinRippleHorizontalCost(TPFDirection ADirection, const TPFLinkPins& APins, int32_t AValue);
    void SetDirectionLinkCost(TPFDirection ADirection);
    void HigherHorizontalCost(int32_t ACost);
    void HigherVerticalCost(int32_t ACost);
    void ResetPins();
    int32_t GetCost(TPFDirection ADirection, const TPFLinkPins& APins, bool& AIsOverExistingPath,
                    bool AIgnoreExistingPath) const;
    bool GetIsUsedDir(TPFDirection ADirection, const TPFLinkPins& APins) const;
    bool GetIsUsed(const TPFLinkPins& APins) const;
    int32_t GetChangeDirectionCost(const TPFLinkPins& APins) const;
};

// Sorted by (BadSteps, Cost, GoalDistance); a new cell goes before equal ones.
class TPFQueue {
public:
    bool IsEmpty() const { return FList.empty(); }
    void Add(PPFCell ACell);
    // The sort keys live in the cell, so a queued cell has to be taken out before its BadSteps,
    // Cost or GoalDistance change and added again afterwards; otherwise the array is no longer
    // sorted.
    void Remove(PPFCell ACell);
    PPFCell Pop();

private:
    std::vector<PPFCell> FList;
};

class TPFGrid : public TPFGridBase<TPFGrid> {
public:
    TPFGrid(int32_t AWidth, int32_t AHeight, int32_t AGrain, int32_t AExpantion, const TPoint& AFilterOffset);

    void ResetMasterCells();
    void PrepareCells(const TPFLinkPins& APins);

    // Unchecked: both coordinates must be inside the grid. A negative one becomes a huge size_t
    // and reads outside the vector.
    TPFCell& Cell(int32_t AX, int32_t AY) { return FCells[size_t(AX)][size_t(AY)]; }
    uint64_t GetPoppedCount() const { return FPopped; }
    uint64_t GetPushedCount() const { return FPushed; }
    size_t GetGridBytes() const;
    // The queue lives only during a search.
    size_t GetSearchBytes() const { return 0; }

private:
    // The base calls the hooks below on the derived class, and they are private.
    friend class TPFGridBase<TPFGrid>;

    void SetToBiggerHorizontalCost(int32_t AX, int32_t AY, int32_t AValue) {
        Cell(AX, AY).SetToBiggerHorizontalCost(AValue);
    }
    void SetToBiggerVerticalCost(int32_t AX, int32_t AY, int32_t AValue) {
        Cell(AX, AY).SetToBiggerVerticalCost(AValue);
    }
    void SetToFilterCost(int32_t AX, int32_t AY) { Cell(AX, AY).SetToFilterCost(); }
    bool GetIsMasterFilter(int32_t AX, int32_t AY) { return Cell(AX, AY).IsMasterFilter; }
    void SetPinRippleVerticalCost(int32_t AX, int32_t AY, const TPFLinkPins& APins, int32_t AValue) {
        Cell(AX, AY).SetPinRippleVerticalCost(APins, AValue);
    }
    void SetPinRippleHorizontalCost(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins,
                                    int32_t AValue) {
        Cell(AX, AY).SetPinRippleHorizontalCost(ADirection, APins, AValue);
    }
    void SetIsPin(int32_t AX, int32_t AY) { Cell(AX, AY).IsPin = true; }
    void SetDirectionLinkCost(int32_t AX, int32_t AY, TPFDirection ADirection) {
        Cell(AX, AY).SetDirectionLinkCost(ADirection);
    }
    // Replaces the pins stored for this direction; the other three directions keep theirs.
    void SetDirectionPins(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins) {
        Cell(AX, AY).DirectionPins[ADirection] = APins;
    }
    void RaiseRingHorizontal(int32_t AX, int32_t AY) { Cell(AX, AY).HigherHorizontalCost(PFRingCost); }
    void RaiseRingVertical(int32_t AX, int32_t AY) { Cell(AX, AY).HigherVerticalCost(PFRingCost); }

    void CloseStubCell(int32_t AX, int32_t AY, TPFDirection ADirection);
    void SetGoal(const TPoint& AStartEnd);
    void OpenStubEnds(const TPoint& AStartEnd, const TPoint& AEndEnd, const TPFLinkPins& APins);
    bool Search(const TPoint& AStartEnd, const TPoint& AEndEnd);
    void AppendWalk(const TPoint& AStartEnd, const TPoint& AEndEnd, TGPoints& APoints);

    // Outer index X, inner index Y: (3, 4) and (3, 5) are adjacent in memory, while (4, 4) lies in
    // another column's allocation.
    std::vector<std::vector<TPFCell>> FCells;
    uint64_t FPopped = 0;
    uint64_t FPushed = 0;
};

}  // namespace reference
