/*
 * Keeps the zoom and grid settings, converts points between surface pixels and unzoomed graph
 * units, and measures the drawing area. RequestCalculateDrawingRect merely sets a flag;
 * GetDrawingSize starts the measuring when it finds that flag set. DoCalculateDrawingRect then
 * measures the boxes, adds zones around them for margins and links, and moves the boxes so that
 * their area starts at the corner of those zones. FInsideCalculateSize bars a nested run, and new
 * requests, while one is under way.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "graph/VLEditorGraph.h"
#include "platform/rtl/SysUtils.h"

namespace {
constexpr float MinZoom = 0.1f;
constexpr float MaxZoom = 2.0f;
constexpr int32_t Margin = 64;
constexpr int32_t MinDrawingSize = 320;
}  // namespace

void TVLEGraph::SetZoom(float AValue) {
    // Not a number: no zoom was asked for, so the present one stays.
    if (std::isnan(AValue)) return;
    // Keeps the stored zoom above zero, since RecalculateZoomPoint divides by it.
    const float Value = std::clamp(AValue, MinZoom, MaxZoom);
    // Compared after clamping: asking for 3.0 at zoom 2.0 ends here and raises no event.
    if (Value == FZoom) return;
    FZoom = Value;
    ForEachLinkedSurface([](IDefignerForm* ASurface) { ASurface->CalculateDrawingSize(); });
    if (FOnZoomChanged) FOnZoomChanged(this);
    Invalidate();
}

TPoint TVLEGraph::RecalculateZoomPoint(const TPoint& APoint) const {
    return {static_cast<int32_t>(Round(APoint.X / static_cast<double>(FZoom))),
            static_cast<int32_t>(Round(APoint.Y / static_cast<double>(FZoom)))};
}

void TVLEGraph::SetShowGrid(bool AValue) {
    if (AValue == FShowGrid) return;
    FShowGrid = AValue;
    Invalidate();
}

// Rounds to the nearest multiple of 16, halves away from zero. Integer division truncates toward
// zero, hence the sign of the 8: 7 gives 0, 8 gives 16, -7 gives 0, -8 gives -16.
int32_t TVLEGraph::GetAlign(int32_t AValue) {
    return (AValue >= 0 ? AValue + 8 : AValue - 8) / 16 * 16;
}

TPoint TVLEGraph::FixToGrid(const TPoint& APoint) {
    return {GetAlign(APoint.X), GetAlign(APoint.Y)};
}

// Snaps in graph units and scales back: at zoom 0.5 a surface X of 13 becomes 26, snaps to 32 and
// returns as 16.
TPoint TVLEGraph::FixToGridZoom(const TPoint& APoint) const {
    const TPoint Grid = FixToGrid(RecalculateZoomPoint(APoint));
    return {static_cast<int32_t>(Round(Grid.X * static_cast<double>(FZoom))),
            static_cast<int32_t>(Round(Grid.Y * static_cast<double>(FZoom)))};
}

// A request made during measuring is dropped, so moving the boxes there cannot schedule another
// run.
void TVLEGraph::RequestCalculateDrawingRect() {
    if (!FInsideCalculateSize) FWeNeedCalculateDrawingRect = true;
}

TSize TVLEGraph::GetDrawingSize() {
    if (FWeNeedCalculateDrawingRect) DoCalculateDrawingRect();
    return FDrawingSize;
}

bool TVLEGraph::DoCalculateDrawingRect() {
    // Leaves before the request flag is cleared, so a pending request survives and a later
    // GetDrawingSize tries again; until then it returns the previous size.
    if (FInUpdateLevel > 0 || FInRooting || FInsideCalculateSize) return false;
    FWeNeedCalculateDrawingRect = false;
    FInsideCalculateSize = true;
    // Without links, an extent left from earlier ones must not keep the drawing wide.
    if (FLinksList->GetCount() == 0) {
        FLinkRectSection->GetLockAccess().Execute([this] { FLinksBoundingRect = TRect{}; });
    }
    bool Changed = false;
    {
        TVLEUpdateGuard Update(*this);
        // Cleared before the update ends, also on an exception.
        struct TInside {
            std::atomic<bool>& Flag;
            ~TInside() { Flag = false; }
        } Inside{FInsideCalculateSize};
        // The measuring loop keeps what was measured before a box fails.
        for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
            try {
                FProxiesList->GetItem(I)->TestCalculateSize();
            } catch (...) {
            }
        }
        try {
            // The flag is cleared before the call, so a failing GetStorage is not repeated by the
            // next run.
            if (std::exchange(FStoreAfterMeasuring, false)) GetStorage();
        } catch (...) {
        }
        try {
            ArrangeTheNewFilters();
        } catch (...) {
        }
        // The area of the boxes, on the grid.
        int32_t Left = 100000, Top = 100000, Right = -100000, Bottom = -100000;
        bool Counted = false;
        // Leaves pin proxy points out of both the measuring and the shift below.
        auto PlacedObjects = [this](const std::function<void(TVLESelectableObject*)>& AProc) {
            for (int32_t I = 0; I < PositionObjects->GetCount(); ++I) {
                TVLESelectableObject* Object = PositionObjects->GetItem(I);
                if (dynamic_cast<TVLEPinProxyPoint*>(Object) == nullptr) AProc(Object);
            }
        };
        PlacedObjects([&](TVLESelectableObject* AObject) {
            const TPoint Position = AObject->GetPosition();
            Left = std::min(Left, Position.X);
            Top = std::min(Top, Position.Y);
            Right = std::max(Right, Position.X + AObject->GetOutsideWidth());
            Bottom = std::max(Bottom, Position.Y + AObject->GetOutsideHeight());
            Counted = true;
        });
        if (!Counted) {
            Left = 0;
            Top = 0;
            Right = MinDrawingSize;
            Bottom = MinDrawingSize;
        }
        // Boxes spanning X 40 to 200 give 48 and 208, so a width of 160.
        Left = GetAlign(Left);
        Top = GetAlign(Top);
        Right = GetAlign(Right);
        Bottom = GetAlign(Bottom);
        const TSize OldSize = FDrawingSize;
        TSize Size{Right - Left, Bottom - Top};
        FLeftZone = Margin;
        FTopZone = Margin;
        FRightZone = Margin;
        FBottomZone = Margin;
        // Routed links may reach past the boxes: the zones widen.
        FLinkRectSection->GetLockAccess().Execute([&] {
            TRect& Links = FLinksBoundingRect;
            // With a box width of 160 and links from X -100 to 500, the left zone becomes 100 and
            // the width 324. The links need 600, so the right zone grows by 276 to 340.
            FTopZone = std::max<int32_t>(FTopZone, -Links.Top);
            FLeftZone = std::max<int32_t>(FLeftZone, -Links.Left);
            Size.cx += FLeftZone + FRightZone;
            Size.cy += FTopZone + FBottomZone;
            Links.Left = std::min(Links.Left, -Margin);
            Links.Top = std::min(Links.Top, -Margin);
            if (Links.Right - Links.Left > Size.cx) {
                FRightZone += Links.Right - Links.Left - Size.cx;
                Size.cx = Links.Right - Links.Left;
            }
            if (Links.Bottom - Links.Top > Size.cy) {
                FBottomZone += Links.Bottom - Links.Top - Size.cy;
                Size.cy = Links.Bottom - Links.Top;
            }
        });
        // The box area starts at the zones' corner.
        const int32_t ShiftX = FLeftZone - Left;
        const int32_t ShiftY = FTopZone - Top;
        // An aligned Left of 48 with a zone of 64 moves the boxes by 16; the next run then finds
        // 64 and no shift.
        if (ShiftX != 0 || ShiftY != 0) {
            PlacedObjects([&](TVLESelectableObject* AObject) {
                const TPoint Position = AObject->GetPosition();
                AObject->SetCalcPosition({Position.X + ShiftX, Position.Y + ShiftY});
            });
            // The shift is no change of the user's: the next entry's state before starts here.
            GetStorage();
        }
        if (!Counted) Size = {MinDrawingSize, MinDrawingSize};
        Size.cx = std::max(Size.cx, MinDrawingSize);
        Size.cy = std::max(Size.cy, MinDrawingSize);
        // Stored before the surfaces are told, so that GetDrawingSize gives them the new size.
        FDrawingSize = Size;
        Changed = !(Size == OldSize);
        if (Changed) ForEachLinkedSurface([](IDefignerForm* ASurface) { ASurface->CalculateDrawingSize(); });
    }
    Invalidate();
    return Changed;
}

void TVLEGraph::GraphModified() {
    TVLEUndoGuard Undo(*this);
    FModified = true;
    FUpdater->Modified();
}
