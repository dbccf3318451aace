#pragma once

#include <string>

#include "graph/VLEditorGraphBox.h"
#include "graph/VLEditorGraphDrawing.h"

class TVLBasicPin;

// A label box: stands for a pin of a component in another module that is connected to a pin of
// this module, so that the connection shows as a link inside this diagram. A 32-pixel-high tag
// (a hexagon for a state pin) with the remote pin's name and one point for it, inputs on the
// left end, an output on the right end. Owns that point.
class TVLEProxiLabel : public TVLEBasicProxi {
public:
    // For a remote framework pin; the point's kind follows the pin's.
    TVLEProxiLabel(TVLEGraph* AContainer, TVLBasicPin* ARemotePin);
    // For a stored label whose point has no framework pin: APinTypeName "SINK", "MULTISINK",
    // "SOURCE", anything else a state point.
    TVLEProxiLabel(TVLEGraph* AContainer, const std::string& AName, const std::string& ARemotePinName,
                   const std::string& APinTypeName);
    ~TVLEProxiLabel() override;

    // The remote pin's label name; without a pin, the point's display name.
    std::string GetName() override;
    bool HitTest(const TPoint& Point) override;
    void Draw(WPXGraphics& AGraphics, bool AIncludeText, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
              bool AMainView) override;
    TSize GetSize() override { return FSize; }
    // Width from the name in the caption font, in steps of 16, plus the pointed end.
    void CalculateSize() override;
    // A renamed remote pin: the display name follows and the box is re-measured.
    bool PinChanged(TVLBasicPin* APin) override;
    // The remote pin goes: the box goes too, unless its module is closing, when the box keeps
    // its place and name and forgets the pin.
    bool PinRemoved(TVLBasicPin* APin, bool DesignFormClosing) override;

    void DrawShape(WPXGraphics& AGraphics, const TVLEFilterDrawingItems& Items);
    // "SINK", "MULTISINK", "SOURCE" or "STATE", by the point's kind.
    std::string PinTypeName();
    TVLEPinProxyPoint* GetRemotePin() const { return FRemotePin; }
    bool GetIsInput() const { return FIsInput; }

protected:
    TSize FSize;
    TVLEPinProxyPoint* FRemotePin = nullptr;
    bool FIsInput = true;

private:
    bool IsStateLabel() const;
};
