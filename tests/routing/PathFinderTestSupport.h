#pragma once

#include <vector>

#include "routing/VLEPathFinder.h"

// Grids for hand-worked cases: grain 16, expansion 1 and no offset make cell c the pixels 16c to
// 16c + 15, so a cell and its pixel corner read alike.
inline constexpr int32_t TestGrain = 16;

inline TPoint PixelOf(int32_t AColumn, int32_t ARow) {
    return {AColumn * TestGrain, ARow * TestGrain};
}

// Two distinct pin identities per net.
struct TTestNet {
    int A = 0;
    int B = 0;
    TPFLinkPins Pins() const { return MakeLinkPins(&A, &B); }
};

struct TFoundPath {
    int Calls = 0;
    std::vector<TPoint> Points;  // pixels
};

// Routes one link on AGrid with cell coordinates; the boxes are one-cell rectangles at the pins.
inline TFoundPath RouteCells(TPFGrid& AGrid, TPoint AStart, TPoint AEnd, TPFDirection AStartDirection,
                             TPFDirection AEndDirection, int32_t AStartIndent, int32_t AEndIndent,
                             const TPFLinkPins& APins) {
    TFoundPath Result;
    const TPoint S = PixelOf(AStart.X, AStart.Y);
    const TPoint E = PixelOf(AEnd.X, AEnd.Y);
    AGrid.FindPath(S, E, AStartDirection, AEndDirection, AStartIndent, AEndIndent, APins,
                   {S.X, S.Y, S.X + TestGrain, S.Y + TestGrain}, {E.X, E.Y, E.X + TestGrain, E.Y + TestGrain},
                   [&](const TGPoints& APoints) {
                       ++Result.Calls;
                       for (const TPFPoint* P : APoints)
                           Result.Points.push_back({P->FX, P->FY});
                   });
    return Result;
}
