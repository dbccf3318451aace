#pragma once

#include <string>

#include "graph/VLEditorGraphBox.h"
#include "graph/VLEditorGraphDrawing.h"

class TVLBasicStateDispatcher;
class TVLEDispatcherPinPoint;

// The small round box of one state dispatcher: a 22-pixel circle with the dispatcher's point in
// its centre, to which state pins connect. Owns that point. Saved and looked up under the
// dispatcher's present name.
class TVLEDispatcherProxi : public TVLEBasicProxi {
public:
    TVLEDispatcherProxi(TVLEGraph* AContainer, TVLBasicStateDispatcher* AStateDispatcher);
    ~TVLEDispatcherProxi() override;

    // The dispatcher's name.
    std::string GetName() override;
    // The circle's square, its top-left edge excluded.
    bool HitTest(const TPoint& Point) override;
    // Nothing when the box lies further than 10 pixels outside ADrawRect.
    void Draw(WPXGraphics& AGraphics, bool AIncludeText, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
              bool AMainView) override;
    int32_t GetOutsideWidth() override { return FOuterSize.cx; }
    int32_t GetOutsideHeight() override { return FOuterSize.cy; }
    TSize GetSize() override { return {21, 21}; }
    TPoint GetOffset() override { return {5, 5}; }
    // The extent claimed for the name below the circle.
    void CalculateSize() override;
    // The live name, so that a renamed dispatcher keeps its saved placement.
    std::string GetSaveName() override;

    void DrawShape(WPXGraphics& AGraphics, const TVLEFilterDrawingItems& Items);
    TVLEDispatcherPinPoint* GetDispatcherPin() const { return FDispatcherPin; }

protected:
    TVLEDispatcherPinPoint* FDispatcherPin = nullptr;
    TSize FOuterSize;
};
