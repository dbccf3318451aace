/*
 * Builds, measures, hit-tests and draws the box of a state dispatcher. The name is read from the
 * dispatcher through its point at each use, so measuring and saving follow a renaming. Draw brings
 * the size up to date first, then paints the circle and the points in box coordinates.
 */
#include "graph/VLEditorGraphDispatcherProxi.h"

#include <algorithm>
#include <utility>

#include "graph/VLEditorGraph.h"
#include "platform/framework/VLPins.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Graphics.h"

// A null dispatcher is accepted and gives an empty name. The point sits at 16, the middle of a
// circle that starts at 5 and is 22 wide: 5 + 11.
TVLEDispatcherProxi::TVLEDispatcherProxi(TVLEGraph* AContainer, TVLBasicStateDispatcher* AStateDispatcher)
    : TVLEBasicProxi(AContainer, "State") {
    const std::string Name =
        AStateDispatcher != nullptr ? AStateDispatcher->GetDispatcherName() : std::string();
    FDispatcherPin = New<TVLEDispatcherPinPoint>(this, TPoint{16, 16}, Name, AStateDispatcher);
}

TVLEDispatcherProxi::~TVLEDispatcherProxi() {
    if (FDispatcherPin == nullptr) return;
    // Taken off the list before it is freed, so the list is not left with a dangling pointer.
    FAllPins->Extract(FDispatcherPin);
    Free(std::exchange(FDispatcherPin, nullptr));
}

std::string TVLEDispatcherProxi::GetName() {
    TVLBasicStateDispatcher* Dispatcher =
        FDispatcherPin != nullptr ? FDispatcherPin->GetStateDispatcher() : nullptr;
    return Dispatcher != nullptr ? Dispatcher->GetDispatcherName() : std::string();
}

std::string TVLEDispatcherProxi::GetSaveName() {
    return GetName();
}

bool TVLEDispatcherProxi::HitTest(const TPoint& Point) {
    const TPoint P = GetPosition();
    // With P.X at 100, the columns 106 to 126 hit, which are 21 pixels, as GetSize reports.
    return P.X + 5 < Point.X && Point.X <= P.X + 26 && P.Y + 5 < Point.Y && Point.Y <= P.Y + 26;
}

void TVLEDispatcherProxi::CalculateSize() {
    TCanvas* Canvas = FGraph->FSizeRecalculateBitmap->GetCanvas();
    const std::string Name = GetName();
    // A name 60 pixels wide claims 70; one of 8 would give 18 and is raised to 21, as is an empty
    // name.
    FOuterSize = {std::max(21, Canvas->TextWidth(Name) + 10), std::max(21, Canvas->TextHeight(Name))};
}

void TVLEDispatcherProxi::Draw(WPXGraphics& AGraphics, bool, const TRect& ADrawRect,
                               TVLEDrawStarte ADrawState, bool AMainView) {
    TestCalculateSize();
    const TPoint P = GetPosition();
    const TRect Claimed{P.X - 10, P.Y - 10, P.X - 10 + 21 + 20, P.Y - 10 + 21 + 20};
    if (!Claimed.IntersectsWith(ADrawRect)) return;
    // Puts the old transform back when Draw returns, so the shift does not reach the next box.
    TWPXTransformSaver Saver(AGraphics);
    AGraphics.TranslateTransform(static_cast<float>(P.X), static_cast<float>(P.Y));
    DrawShape(AGraphics, FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)]);
    for (TVLEPinProxyPoint* Point : FAllPins->Items())
        Point->Draw(AGraphics, true, ADrawRect, ADrawState, AMainView);
}

void TVLEDispatcherProxi::DrawShape(WPXGraphics& AGraphics, const TVLEFilterDrawingItems& Items) {
    AGraphics.Ellipse(Items.Body.Pen, Items.Body.Brush, 5, 5, 22, 22);
}
