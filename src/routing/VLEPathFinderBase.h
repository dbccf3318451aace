#pragma once

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "routing/VLEPathFinderTypes.h"

// The least cost of moves parallel to a pin's box near it, for one search, per cell of stub length.
inline constexpr int32_t PFRingCost = 1500;

// Sweeps over cells look at the cancel flag this often: well under a millisecond of work.
inline constexpr size_t PFCancelPollCells = 4096;

// What every routing grid does the same way, whatever its cell layout: the geometry, entering boxes
// and pins, and turning a finished search into a delivered, marked path. TGrid supplies the cell
// operations and the search (CRTP, so the fill loops call them without indirection).
//
// TGrid provides, for a cell (x, y) inside the grid:
//   SetToBiggerHorizontalCost, SetToBiggerVerticalCost(x, y, v), SetToFilterCost(x, y),
//   GetIsMasterFilter(x, y), SetPinRippleVerticalCost(x, y, pins, v),
//   SetPinRippleHorizontalCost(x, y, dir, pins, v), SetIsPin(x, y), SetDirectionLinkCost(x, y, dir),
//   SetDirectionPins(x, y, dir, pins), and, for one search only, RaiseRingHorizontal(x, y) and
//   RaiseRingVertical(x, y): raise the cost of that move, when existing paths are ignored, to PFRingCost;
// and for one search: PrepareCells(pins), CloseStubCell(x, y, dir), SetGoal(startEnd),
//   OpenStubEnds(startEnd, endEnd, pins), Search(startEnd, endEnd) -> reached,
//   AppendWalk(startEnd, endEnd, points).
template <class TGrid>
class TPFGridBase {
public:
    TPFGridBase(const TPFGridBase&) = delete;
    TPFGridBase& operator=(const TPFGridBase&) = delete;

    // Columns (cx) and rows (cy).
    TSize GetFullSize() const { return FFullSize; }
    int32_t GetGrain() const { return FGrain; }
    int32_t GetExpantion() const { return FExpantion; }
    // In cells.
    TPoint GetFilterOffset() const { return FFilterOffset; }

    int32_t PixelToColumn(int32_t AX) const { return AX / FGrain - 1 + FExpantion - FFilterOffset.X; }
    int32_t PixelToRow(int32_t AY) const { return AY / FGrain - 1 + FExpantion - FFilterOffset.Y; }
    // The top-left pixel of a cell.
    int32_t ColumnToPixel(int32_t AColumn) const {
        return (AColumn + 1 - FExpantion + FFilterOffset.X) * FGrain;
    }
    int32_t RowToPixel(int32_t ARow) const { return (ARow + 1 - FExpantion + FFilterOffset.Y) * FGrain; }
    bool IsInside(int32_t AX, int32_t AY) const {
        return AX >= 0 && AX < FFullSize.cx && AY >= 0 && AY < FFullSize.cy;
    }

    // May be called from another thread while a search runs; the search stops at its next step, a
    // sweep over cells within the next PFCancelPollCells cells. The flag is never cleared: a
    // cancelled grid is discarded, so a sweep may leave it half done.
    void Cancel() { FCanceled.store(true, std::memory_order_relaxed); }
    bool GetCanceled() const { return FCanceled.load(std::memory_order_relaxed); }
    // For a sweep at its cell ADone: whether to stop.
    bool PollCanceled(size_t ADone) const { return ADone % PFCancelPollCells == 0 && GetCanceled(); }

    // Enters one box (pixel rectangle): a block of filter cells with a four-cell halo that makes
    // running parallel to its edges dearer the closer it runs.
    void AddFilter(int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight) {
        TGrid& G = Self();
        const auto [L, T, R, B] = FilterCells(AX, AY, AWidth, AHeight);
        for (int32_t K = 0; K <= 4; ++K) {
            const int32_t RingCost = 5000 - 1000 * K;
            for (int32_t Row : {T - K, B + K}) {
                if (Row < 0 || Row >= FFullSize.cy) continue;
                for (int32_t X = std::max(0, L - K); X <= std::min(FFullSize.cx - 1, R + K); ++X)
                    G.SetToBiggerHorizontalCost(X, Row, RingCost);
            }
            for (int32_t Column : {L - K, R + K}) {
                if (Column < 0 || Column >= FFullSize.cx) continue;
                for (int32_t Y = std::max(0, T - K); Y <= std::min(FFullSize.cy - 1, B + K); ++Y)
                    G.SetToBiggerVerticalCost(Column, Y, RingCost);
            }
        }
        for (int32_t X = std::max(0, L); X <= std::min(FFullSize.cx - 1, R); ++X)
            for (int32_t Y = std::max(0, T); Y <= std::min(FFullSize.cy - 1, B); ++Y)
                G.SetToFilterCost(X, Y);
    }

    // The signed stub length of a pin at pixel (AX, AY) cut short of the first cell of another box
    // it would enter; ABox is the pin's own box in pixels, whose cells the stub may cross.
    int32_t FitStub(int32_t AX, int32_t AY, int32_t AIndent, const TRect& ABox) {
        const int32_t X = PixelToColumn(AX);
        const int32_t Y = PixelToRow(AY);
        const TRect Own = FilterCells(ABox.Left, ABox.Top, ABox.Width(), ABox.Height());
        const int32_t Step = AIndent < 0 ? -1 : 1;
        for (int32_t I = 1; I <= std::abs(AIndent); ++I) {
            const int32_t Column = X + Step * I;
            const bool InOwnBox =
                Column >= Own.Left && Column <= Own.Right && Y >= Own.Top && Y <= Own.Bottom;
            if (IsInside(Column, Y) && !InOwnBox && Self().GetIsMasterFilter(Column, Y))
                return Step * (I - 1);
        }
        return AIndent;
    }

    // Enters one pin at pixel (AX, AY) on the left or right side of its box: a ripple row that other
    // nets cross vertically at a price, a reserved stub of AIndent cells (negative: to the left) and
    // a lane along the box at the stub's end. AFilterTop and AFilterHeigth are the box's, in pixels.
    void AddPin(bool AIsLeftSide, int32_t AX, int32_t AY, const TPFLinkPins& APins, int32_t AIndent,
                int32_t AFilterTop, int32_t AFilterHeigth) {
        TGrid& G = Self();
        const int32_t X = PixelToColumn(AX);
        const int32_t Y = PixelToRow(AY);
        if (Y < 0 || Y >= FFullSize.cy) return;
        const int32_t Step = AIsLeftSide ? -1 : 1;
        int32_t Value = 8000;
        // Columns outside the grid are passed over; the ripple still falls with the distance.
        for (int32_t Column = X + Step; (AIsLeftSide ? Column >= 0 : Column < FFullSize.cx) && Value >= 0;
             Column += Step) {
            if (Column >= 0 && Column < FFullSize.cx) {
                if (G.GetIsMasterFilter(Column, Y)) break;
                G.SetPinRippleVerticalCost(Column, Y, APins, Value);
            }
            Value -= 400;
        }
        const TPFDirection StubDirection = AIndent > 0 ? dLeft : dRight;
        for (int32_t Column = std::max(0, X + std::min(0, AIndent));
             Column <= std::min(FFullSize.cx - 1, X + std::max(0, AIndent)); ++Column) {
            G.SetPinRippleVerticalCost(Column, Y, APins, 10000);
            G.SetPinRippleHorizontalCost(Column, Y, StubDirection, APins, 1000000);
        }
        const int32_t S = X + AIndent;
        if (S < 0 || S >= FFullSize.cx) return;
        G.SetPinRippleHorizontalCost(S, Y, dLeft, APins, 1000000);
        G.SetPinRippleHorizontalCost(S, Y, dRight, APins, 1000000);
        G.SetIsPin(S, Y);
        const int32_t FT = PixelToRow(AFilterTop);
        const int32_t FH = AFilterHeigth / FGrain;
        for (int32_t Row = std::max(0, FT - 1); Row <= std::min(FFullSize.cy - 1, FT + FH + 1); ++Row)
            G.SetPinRippleVerticalCost(S, Row, APins, 1000000);
    }

    // Routes one link from the start pin to the end pin (pixels). The directions are those in which
    // the path leaves the start pin and enters the end pin; the indents are the signed stub lengths
    // in cells; the rectangles are the two boxes in pixels. Calls AOnPathFound once with the corner
    // points in pixels and marks the path in the grid, or does neither when the search is cancelled,
    // finds no path, or a pin or stub end lies outside the grid.
    void FindPath(const TPoint& AStart, const TPoint& AEnd, TPFDirection AStartDirection,
                  TPFDirection AEndDirection, int32_t AStartIndent, int32_t AEndIndent,
                  const TPFLinkPins& APins, const TRect& AStartFilterRect, const TRect& AEndFilterRect,
                  const TPFPathFoundEvent& AOnPathFound) {
        TGrid& G = Self();
        const TPoint Start{PixelToColumn(AStart.X), PixelToRow(AStart.Y)};
        const TPoint End{PixelToColumn(AEnd.X), PixelToRow(AEnd.Y)};
        const TPoint StartEnd{Start.X + AStartIndent, Start.Y};
        const TPoint EndEnd{End.X + AEndIndent, End.Y};
        if (!IsInside(Start.X, Start.Y) || !IsInside(End.X, End.Y) || !IsInside(StartEnd.X, StartEnd.Y) ||
            !IsInside(EndEnd.X, EndEnd.Y))
            return;
        G.PrepareCells(APins);
        if (GetCanceled()) return;
        AddRings(ToCells(AStartFilterRect), AStartIndent);
        AddRings(ToCells(AEndFilterRect), AEndIndent);
        ForStub(Start, AStartIndent, [&](int32_t X, int32_t Y) { G.CloseStubCell(X, Y, AStartDirection); });
        ForStub(End, AEndIndent, [&](int32_t X, int32_t Y) { G.CloseStubCell(X, Y, AEndDirection); });
        G.SetGoal(StartEnd);
        if (GetCanceled()) return;
        G.OpenStubEnds(StartEnd, EndEnd, APins);
        if (!G.Search(StartEnd, EndEnd) || GetCanceled()) return;

        TGPoints Points;
        G.AppendWalk(StartEnd, EndEnd, Points);
        ForStub(Start, AStartIndent, [&](int32_t X, int32_t Y) { MarkCell(X, Y, AStartDirection, APins); });
        ForStub(End, AEndIndent, [&](int32_t X, int32_t Y) { MarkCell(X, Y, AEndDirection, APins); });
        Points.Insert(0, new TPFPoint(StartEnd.X, StartEnd.Y, AStartDirection));
        Points.Insert(0, new TPFPoint(Start.X, Start.Y, AStartDirection));
        Points.Add(new TPFPoint(EndEnd.X, EndEnd.Y, AEndDirection));
        Points.Add(new TPFPoint(End.X, End.Y, AEndDirection));
        MarkAndConvert(Points, APins);
        for (int I = Points.Count() - 2; I >= 1; --I) {
            const TPFPoint& A = *Points[I - 1];
            const TPFPoint& B = *Points[I];
            const TPFPoint& C = *Points[I + 1];
            if ((A.FX == B.FX && B.FX == C.FX) || (A.FY == B.FY && B.FY == C.FY)) Points.Delete(I);
        }
        if (AOnPathFound) AOnPathFound(Points);
    }

protected:
    TPFGridBase(int32_t AWidth, int32_t AHeight, int32_t AGrain, int32_t AExpantion,
                const TPoint& AFilterOffset)
        : FFullSize{AWidth / AGrain + 2 * AExpantion, AHeight / AGrain + 2 * AExpantion},
          FGrain(AGrain),
          FExpantion(AExpantion),
          FFilterOffset{AFilterOffset.X / AGrain, AFilterOffset.Y / AGrain} {}
    ~TPFGridBase() = default;

    std::atomic<bool> FCanceled{false};
    TSize FFullSize;
    int32_t FGrain;
    int32_t FExpantion;
    TPoint FFilterOffset;

private:
    TGrid& Self() { return static_cast<TGrid&>(*this); }

    // The filter block of a box (pixel rectangle) as inclusive cell bounds (Left, Top, Right, Bottom).
    TRect FilterCells(int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight) const {
        return {std::max(0, AX / FGrain) - 1 + FExpantion - FFilterOffset.X,
                std::max(0, AY / FGrain) - 1 + FExpantion - FFilterOffset.Y,
                std::min((AX + AWidth + FGrain - 1) / FGrain, FFullSize.cx - 1) - 1 + FExpantion -
                    FFilterOffset.X,
                std::min((AY + AHeight + FGrain - 1) / FGrain, FFullSize.cy - 1) - 1 + FExpantion -
                    FFilterOffset.Y};
    }

    TRect ToCells(const TRect& ARect) const {
        return {PixelToColumn(ARect.Left), PixelToRow(ARect.Top), PixelToColumn(ARect.Right),
                PixelToRow(ARect.Bottom)};
    }

    // Rings of dearer parallel moves around a pin's box, for this search only, so that a long stub
    // is not hugged by the path.
    void AddRings(const TRect& ABox, int32_t AIndent) {
        TGrid& G = Self();
        for (int32_t C = 1; C <= std::abs(AIndent) - 1; ++C) {
            for (int32_t Row : {ABox.Top - C, ABox.Bottom + C})
                for (int32_t X = ABox.Left - C; X <= ABox.Right + C; ++X)
                    if (IsInside(X, Row)) G.RaiseRingHorizontal(X, Row);
            for (int32_t Column : {ABox.Left - C, ABox.Right + C})
                for (int32_t Y = ABox.Top - C; Y <= ABox.Bottom + C; ++Y)
                    if (IsInside(Column, Y)) G.RaiseRingVertical(Column, Y);
        }
    }

    // The cells of a stub from the pin's cell to its far end, within the grid.
    template <class F>
    void ForStub(const TPoint& APin, int32_t AIndent, F&& AVisit) const {
        for (int32_t X = APin.X + std::min(0, AIndent); X <= APin.X + std::max(0, AIndent); ++X)
            if (IsInside(X, APin.Y)) AVisit(X, APin.Y);
    }

    void MarkCell(int32_t AX, int32_t AY, TPFDirection ADirection, const TPFLinkPins& APins) {
        Self().SetDirectionLinkCost(AX, AY, ADirection);
        Self().SetDirectionPins(AX, AY, ADirection, APins);
    }

    // Marks the path so that later links avoid running along it, and turns cells into pixels. The
    // cell before a turn is marked in both directions and so becomes a crossing.
    void MarkAndConvert(TGPoints& APoints, const TPFLinkPins& APins) {
        TPoint Previous{};
        for (int I = 0; I < APoints.Count(); ++I) {
            TPFPoint& P = *APoints[I];
            const TPoint Cell{P.FX, P.FY};
            Self().SetDirectionLinkCost(Cell.X, Cell.Y, P.FDirection);
            if (I > 0) Self().SetDirectionLinkCost(Previous.X, Previous.Y, P.FDirection);
            Self().SetDirectionPins(Cell.X, Cell.Y, P.FDirection, APins);
            P.FX = ColumnToPixel(Cell.X);
            P.FY = RowToPixel(Cell.Y);
            Previous = Cell;
        }
    }
};
