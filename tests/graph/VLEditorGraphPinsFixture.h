#pragma once

// The graph fixture with framework pins shown as pin points on test boxes; the graph's bridge
// makes and frees the links from the framework's notices.

#include <memory>
#include <string>
#include <vector>

#include "graph/VLEditorGraphFixture.h"

enum class TPointKind { Source, Sink, MultiSink, State, Dispatcher };

class TVLEPinsFixture : public TVLEGraphFixture {
protected:
    void TearDown() override {
        FreeGraph();
        Dispatchers.clear();
        TVLEGraphFixture::TearDown();
    }

    // A point of AKind on a box of its own, for a new framework pin outside the module (the pin is
    // the component's property "P"), or the point of a new dispatcher.
    TVLEPinProxyPoint* MakePoint(TPointKind AKind, const TGUID& AStreamType = VLTestAudio) {
        const std::string Name = "C" + std::to_string(++FCount);
        if (AKind == TPointKind::Dispatcher) {
            // A new dispatcher has no pins: the graph shows it at once, in a box of its own.
            Dispatchers.push_back(NewDispatcher(Name));
            return Graph->GetPinPointFromObject(Dispatchers.back().get());
        }
        TVLETestBox* Box = Make<TVLETestBox>(Name);
        TVLBasicPin* Pin =
            AddPin(NewOutsideComponent(Name), "P", TVLPinType(static_cast<int>(AKind)), AStreamType);
        return MakePoint(Box, AKind, Pin);
    }

    // A point of AKind for APin (none: a label pin made from a kind name) on ABox.
    static TVLEPinProxyPoint* MakePoint(TVLEBasicProxi* ABox, TPointKind AKind, TVLBasicPin* APin,
                                        TPoint APosition = {0, 8}, const std::string& AName = "P") {
        switch (AKind) {
            case TPointKind::Source:
                return New<TVLESourcePinPoint>(ABox, APosition, AName, APin);
            case TPointKind::Sink:
                return New<TVLESinkPinPoint>(ABox, APosition, AName, APin);
            case TPointKind::MultiSink:
                return New<TVLEMultiSinkPinPoint>(ABox, APosition, AName, APin);
            case TPointKind::State:
                return New<TVLEStatePinPoint>(ABox, APosition, AName, APin);
            case TPointKind::Dispatcher:
                break;
        }
        return New<TVLEDispatcherPinPoint>(ABox, APosition, AName, nullptr);
    }

    TVLELink* LinkOf(TVLEPinProxyPoint* A, TVLEPinProxyPoint* B) { return Graph->FLinksList->GetLink(A, B); }

    std::vector<TVLDispatcherPtr> Dispatchers;

private:
    int32_t FCount = 0;
};
