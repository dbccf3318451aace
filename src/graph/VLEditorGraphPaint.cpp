/*
 * Paints a graph in layers: page and grid, boxes, links, and for a snapshot draw also shadows,
 * connect bands and the selection rectangle. Draw first settles pending work and returns false
 * before painting anything if there was a modification or if the recalculation of the drawing
 * rectangle reports true. Zoom is left to the graphics transform, so the painting code works in
 * graph coordinates.
 */
#include "graph/VLEditorGraph.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/SysUtils.h"

namespace {
// A white 16 x 16 tile with a grey dot at its origin: tiled from the world origin, a dot falls
// on every point whose graph coordinates are both multiples of 16.
const WPXBrush& GridBrush() {
    static const WPXBrush Brush = [] {
        WPXBitmap Tile(16, 16);
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X)
                Tile.SetPixel(X, Y, 0xFFFFFFFF);
        Tile.SetPixel(0, 0, 0xFF808080);
        return WPXTextureBrush(Tile);
    }();
    return Brush;
}

TRect DivideRect(const TRect& ARect, float AZoom) {
    const auto Divide = [AZoom](int32_t V) {
        // At zoom 1.5 an edge at 300 becomes 200. AZoom must not be zero.
        return static_cast<int32_t>(Round(static_cast<double>(V) / static_cast<double>(AZoom)));
    };
    return {Divide(ARect.Left), Divide(ARect.Top), Divide(ARect.Right), Divide(ARect.Bottom)};
}
}  // namespace

bool TVLEGraph::Draw(WPXGraphics& AGraphics, const TRect& ADrawRect, bool AApplyZoom, bool AShowGrid,
                     bool AFromSnapshot, bool AMainView) {
    AGraphics.SetSmoothingMode(SmoothingModeHighQuality);
    AGraphics.SetTextRenderingHint(TextRenderingHintSingleBitPerPixelGridFit);
    TRect DrawRect = ADrawRect;
    if (AApplyZoom) {
        AGraphics.ScaleTransform(FZoom, FZoom);
        // Once the graphics are scaled, the boxes expect the rectangle in graph coordinates as
        // well.
        DrawRect = DivideRect(ADrawRect, FZoom);
    }
    const TPoint Mouse = RecalculateZoomPoint(FRealMousePos);
    InitColors();
    if (FNeedsModifi) {
        // Cleared before the call, so that a request raised during GraphModified is kept for the
        // next draw.
        FNeedsModifi = false;
        GraphModified();
        return false;
    }
    if (FWeNeedCalculateDrawingRect && DoCalculateDrawingRect()) return false;

    const bool Grid = FShowGrid && FMode != 2 && AShowGrid;
    const TSize Size = GetDrawingSize();
    AGraphics.Rectangle(WPXPen(0xFF000000, 1), Grid ? GridBrush() : WPXSolidBrush(0xFFFFFFFF), 0, 0,
                        static_cast<float>(Size.cx + 1), static_cast<float>(Size.cy + 1));

    // Contained boxes are drawn by their owners.
    for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
        TVLEBasicProxi* Box = FProxiesList->GetItem(I);
        // A box that fails to draw is left out, and the remaining boxes and the links are still
        // painted.
        try {
            if (!Box->GetIsContained()) Box->Draw(AGraphics, true, DrawRect, GetItemState(Box), AMainView);
        } catch (...) {
        }
    }
    ArrangeLinks();
    for (int32_t I = 0; I < FLinksList->GetCount(); ++I)
        FLinksList->GetItem(I)->Draw(AGraphics, {});

    // What follows shows a mouse action in progress and is left out of other draws.
    if (!AFromSnapshot) return true;
    // A zero offset means that the selection has not been moved, so there is no shadow to show.
    if (FSelectedObjects->GetCount() > 0 && !(FOffset == TPoint{})) {
        for (int32_t I = 0; I < FSelectedObjects->GetCount(); ++I)
            FSelectedObjects->GetItem(I)->DrawShadow(AGraphics, DrawRect, FOffset);
    }
    if (FConnectingPoints->GetCount() > 0 && MouseInForm) DrawConnectBands(AGraphics, Mouse);
    if (FInRectSelection) {
        const TPoint Corner = RecalculateZoomPoint(FMouseDownPoint);
        const TPoint Extent = RecalculateZoomPoint(FMouseOffsetNoGrid);
        // The top byte of a colour is its opacity: 0x0A is 10 of 255, so the fill lets the boxes
        // show through, while the border is opaque.
        AGraphics.Rectangle(WPXPen(0xFFFF0000, 1), WPXSolidBrush(0x0AFF0000), static_cast<float>(Corner.X),
                            static_cast<float>(Corner.Y), static_cast<float>(Extent.X),
                            static_cast<float>(Extent.Y));
    }
    return true;
}
