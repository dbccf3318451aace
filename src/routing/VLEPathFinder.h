#pragma once

#include <cstdint>
#include <vector>

#include "routing/VLEPathFinderBase.h"
#include "routing/VLEPathFinderQueue.h"
#include "routing/VLEPathFinderTypes.h"

// One cell of the routing grid, 32 bytes, two to a cache line. What most cells never carry lives in
// side tables of the grid: the pin data laid for the current search (RippleIndex) and the nets of
// routed links that passed the cell (PathIndex). The per-search values (prepared costs, occupation,
// turn cost, goal distance, next cell) are derived when the search reaches the cell instead of being
// stored.
struct alignas(32) TPFCell {
    // Search state, valid only while SearchTag is the grid's current search; any other tag reads as
    // a cell the current search has not reached (State 0). CostPlus is Cost plus the anticipated
    // turn recorded in State.
    int64_t Cost = 0;
    int32_t BadSteps = 0;
    // Kept for the pass.
    int32_t HorizontalCost = 0;
    int32_t VerticalCost = 0;
    uint32_t PathIndex = 0;    // 1-based record of the nets per direction; 0: no routed link passed
    uint32_t RippleIndex = 0;  // 1-based pin ripple record; 0: none since ResetMasterCells
    uint8_t Flags = 0;         // TPFCellFlag
    // Search state.
    uint8_t State = 0;  // TPFCellState, the direction towards the next cell and the anticipated turn
    uint16_t SearchTag = 0;
};
static_assert(sizeof(TPFCell) == 32);

enum TPFCellFlag : uint8_t {
    cfVUsedLocation = 1,
    cfHUsedLocation = 2,
    cfMasterFilter = 4,
    cfPin = 8,
    cfRingHorizontal = 16,  // this search: PFRingCost on horizontal moves when paths are ignored
    cfRingVertical = 32,
    cfRippleRight = 64,  // HorizontalRippleDirection is dRight (else dLeft)
};

enum TPFCellState : uint8_t {
    csClosed = 1,
    csOpen = 2,
    csPinsFull = 4,  // the search carries the whole net here, else only its first pin
    csDirectionShift = 3,
    csTurnShift = 5,  // CostPlus - Cost: 0, 3000 or 12000 (0, 1, 2)
};

// The pin data of one cell: ripple costs and the nets that own them.
struct TPFPinRipple {
    TPFLinkPins VerticalRipplePins{};
    TPFLinkPins HorizontalRipplePins{};
    int32_t PinRippleVerticalCost = 0;
    int32_t PinRippleHorizontalCost = 0;
    uint32_t Cell = 0;
};

// Per direction, the net of the last routed link that passed the cell in that direction.
struct TPFDirectionPins {
    TPFLinkPins Pins[4]{};
};

// The most cells a grid may have: 128 MiB of cells, a few hundred megabytes with a search's working
// storage, and more than five times the grid of a 6400 x 4800 pixel diagram with 500 links. A larger
// drawing leaves its links unrouted rather than stalling or exhausting the editor.
inline constexpr uint64_t PFMaxGridCells = uint64_t(1) << 22;
static_assert(PFMaxGridCells <= PFMaxQueueCells);

// The routing grid of one pass: boxes, pins and routed links as cell costs, and the path search over
// them. Owns its cells. Used by one thread at a time; only Cancel may be called from another.
// Memory: 32 bytes a cell plus the side tables. A search costs O(cells reached) and allocates only
// its result once its working storage, kept from search to search, has grown to the largest search.
class TPFGrid : public TPFGridBase<TPFGrid> {
public:
    // AWidth, AHeight and AFilterOffset in pixels; AGrain pixels a cell; AExpantion cells of margin on
    // every side. Raises EArgumentOutOfRangeException, before allocating anything, for more than
    // 65535 columns or rows or more than PFMaxGridCells cells.
    TPFGrid(int32_t AWidth, int32_t AHeight, int32_t AGrain, int32_t AExpantion, const TPoint& AFilterOffset);

    // Drops the pin data of every cell, before the pins are laid again for the next search. Costs
    // O(cells that carry pin data).
    void ResetMasterCells();
    // Starts a search for the net APins: every cell's search state and prepared values become those
    // of a fresh cell for this net. O(cells with rings of the previous search); every 65535th search
    // O(cells), when the search tags start over.
    void PrepareCells(const TPFLinkPins& APins);

    // The cost rules of a cell (AX, AY) inside the grid, for the net APins.
    int32_t GetCost(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins,
                    bool& AIsOverExistingPath, bool AIgnoreExistingPath) const;
    bool GetIsUsedDir(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins) const;
    bool GetIsUsed(int32_t AX, int32_t AY, const TPFLinkPins& APins) const;
    int32_t GetChangeDirectionCost(int32_t AX, int32_t AY, const TPFLinkPins& APins) const;

    // Cells taken from the queue and put into it over the grid's life.
    uint64_t GetPoppedCount() const { return FPopped; }
    uint64_t GetPushedCount() const { return FPushed; }
    // Bytes held for the pass (cells and side tables) and kept for the searches (queue and lists).
    size_t GetGridBytes() const;
    size_t GetSearchBytes() const;

private:
    friend class TPFGridBase<TPFGrid>;

    uint32_t Index(int32_t AX, int32_t AY) const {
        return uint32_t(AX) * uint32_t(FFullSize.cy) + uint32_t(AY);
    }
    TPFCell& At(int32_t AX, int32_t AY) { return FCells[Index(AX, AY)]; }
    const TPFCell& At(int32_t AX, int32_t AY) const { return FCells[Index(AX, AY)]; }
    TPFPinRipple& RippleOf(TPFCell& ACell, uint32_t AIndex);
    const TPFLinkPins* DirectionPinsOf(const TPFCell& ACell) const {
        return ACell.PathIndex == 0 ? nullptr : FDirectionPins[ACell.PathIndex - 1].Pins;
    }
    TPFCell& Touch(int32_t AX, int32_t AY);
    // The search state of a cell as the current search sees it. A mask, not a branch: whether a
    // neighbour was reached is as good as random.
    uint8_t StateOf(const TPFCell& ACell) const {
        return ACell.State & uint8_t(-int32_t(ACell.SearchTag == FSearchTag));
    }

    int32_t CellCost(const TPFCell& ACell, TPFDirection ADirection, const TPFLinkPins& APins,
                     bool& AIsOverExistingPath, bool AIgnoreExistingPath) const;
    bool CellIsUsedDir(const TPFCell& ACell, TPFDirection ADirection, const TPFLinkPins& APins) const;
    int32_t CellChangeDirectionCost(const TPFCell& ACell, const TPFLinkPins& APins) const;
    int32_t PreparedCost(const TPFCell& ACell, TPFDirection ADirection, bool AFlag) const;
    bool PreparedInUse(const TPFCell& ACell, TPFDirection ADirection, bool AFlag) const;

    // Cell operations used by TPFGridBase.
    void SetToBiggerHorizontalCost(int32_t AX, int32_t AY, int32_t AValue);
    void SetToBiggerVerticalCost(int32_t AX, int32_t AY, int32_t AValue);
    void SetToFilterCost(int32_t AX, int32_t AY);
    bool GetIsMasterFilter(int32_t AX, int32_t AY) const { return (At(AX, AY).Flags & cfMasterFilter) != 0; }
    void SetPinRippleVerticalCost(int32_t AX, int32_t AY, const TPFLinkPins& APins, int32_t AValue);
    void SetPinRippleHorizontalCost(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins,
                                    int32_t AValue);
    void SetIsPin(int32_t AX, int32_t AY);
    void SetDirectionLinkCost(int32_t AX, int32_t AY, TPFDirection ADirection);
    void SetDirectionPins(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins);
    void RaiseRingHorizontal(int32_t AX, int32_t AY) { RaiseRing(AX, AY, cfRingHorizontal); }
    void RaiseRingVertical(int32_t AX, int32_t AY) { RaiseRing(AX, AY, cfRingVertical); }
    void RaiseRing(int32_t AX, int32_t AY, TPFCellFlag AFlag);

    // Search steps used by TPFGridBase.
    void CloseStubCell(int32_t AX, int32_t AY, TPFDirection ADirection);
    void SetGoal(const TPoint& AStartEnd) { FGoal = AStartEnd; }
    void OpenStubEnds(const TPoint& AStartEnd, const TPoint& AEndEnd, const TPFLinkPins& APins);
    bool Search(const TPoint& AStartEnd, const TPoint& AEndEnd);
    int64_t StepBound(const TPFCell& AQ, const TPFCell& AR, TPFDirection ADirection) const;
    void BoundNearStartEnd(const TPoint& AStartEnd);
    bool CanImproveNearStartEnd(const TPoint& AStartEnd, int32_t ABadSteps, int64_t ACostPlus) const;
    void AppendWalk(const TPoint& AStartEnd, const TPoint& AEndEnd, TGPoints& APoints) const;

    std::vector<TPFCell> FCells;  // column by column
    std::vector<TPFPinRipple> FRipples;
    std::vector<TPFDirectionPins> FDirectionPins;
    std::vector<uint32_t> FRingCells;
    TPFQueue FQueue;
    TPFLinkPins FPins{};  // the net of the current search
    TPoint FGoal;
    uint16_t FSearchTag = 0;  // of the current search; never 0 once a search is prepared
    // Lower bounds of the cost from the cells of a window around start' to start', and from any cell
    // outside it (FRingBound); see Search.
    TRect FBoundWindow{};
    std::vector<int64_t> FBound;
    std::vector<std::pair<int64_t, uint32_t>> FBoundHeap;
    int64_t FRingBound = 0;
    uint64_t FPopped = 0;
    uint64_t FPushed = 0;
};
