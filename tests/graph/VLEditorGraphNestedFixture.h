#pragma once

// A box nested in a box, with a pin list inside a property group and a hosted editor: the example
// rack, whose Patch group holds the pin list Returns and whose Slot group holds the box of its
// channel strip; the strip offers the editor "Meter". The rack's long name makes it wider than the
// strip, which is widened to it. A primary surface is linked, as the editor tab links one.

#include <memory>

#include "graph/VLEditorGraphComponentFixture.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/vcl/Controls.h"

class TVLENestedFixture : public TVLEComponentFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lays out the rack and with it the strip; the rack stands at (320, 320).
    void LayOut();
    // A click on the strip's "Meter" button, then the layout: shows the editor, or closes it.
    void ClickMeter();
    // The group of the rack's Patch.Returns, inside the rack's Patch group.
    TVLEPinListProxy* Returns();

    std::unique_ptr<TCustomControl> Control;
    TVLERecordingSurface Primary;
    TVLRack* Rack = nullptr;
    TVLChannelStrip* Strip = nullptr;
    TVLEComponent* RackBox = nullptr;
    TVLEComponent* StripBox = nullptr;
};
