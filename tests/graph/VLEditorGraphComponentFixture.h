#pragma once

// The graph fixture with component boxes shown for framework components, and components whose
// published pins and pin lists give boxes of several shapes.

#include <string>
#include <vector>

#include "graph/VLEditorGraphFixture.h"
#include "platform/inplace/DunrakInplaceHosted.h"

// Published: In (sink), States (two state pins, a settable list: neither input nor output),
// Outputs (two source pins, settable).
class TVLTestPanel : public TComponent {
public:
    using TComponent::TComponent;

    TVLSinkPin In{VLTestAudio};
    TVLPinListOwner States{ptState, VLTestAudio, 2};
    TVLPinListOwner Outputs{ptSource, VLTestAudio, 2};
};

// Published Left (sinks) and Right (sources), both counted by PinCount.
class TVLTestTwin : public TComponent {
public:
    using TComponent::TComponent;
    int GetPinCount() const { return FPinCount; }
    void SetPinCount(int AValue) {
        FPinCount = AValue;
        VLUpdatePinListCounts(this);
    }

    TVLPinList Left{ptSink, VLTestAudio};
    TVLPinList Right{ptSource, VLTestAudio};

private:
    int FPinCount = 4;
};

// Published sinks A and B (in this order), and pins added at run time.
class TVLTestOrdered : public TVLTestComponent {
public:
    using TVLTestComponent::TVLTestComponent;
    TVLSinkPin A{VLTestAudio};
    TVLSinkPin B{VLTestAudio};
};

// A plain object inside a plain object: its pin is "Outer.Inner.State".
class TVLTestOuter : public TPersistent {
public:
    TVLTestSub Inner;
};
class TVLTestDeep : public TComponent {
public:
    using TComponent::TComponent;
    TVLTestOuter Outer;
};

// A component whose parent component is set by the test.
class TVLTestChild : public TVLTestComponent {
public:
    using TVLTestComponent::TVLTestComponent;
    TComponent* Parent = nullptr;
    TComponent* GetParentComponent() const override { return Parent; }
};

class TVLEComponentFixture : public TVLEGraphFixture {
protected:
    // Withdraws the editors offered.
    void TearDown() override;
    // Offers editors of AOptions to every TVLTestPanel while the test runs.
    void Offer(const THostedEditorOptions& AOptions);
    // The box of AComponent with a pin point for each of its pins, as the graph shows a new
    // component: its pin lists announced first, then its pins. A box already shown is reused.
    TVLEComponent* Show(TComponent* AComponent);
    // The laid-out box's pin point of the pin with that full name; nullptr when none.
    static TVLEPinProxyPoint* PointOf(TVLEComponent* ABox, const std::string& AFullName);
    TVLTestPanel* NewPanel(const std::string& AName);
    TVLTestChild* NewChild(const std::string& AName, TComponent* AParent);

private:
    std::vector<int> FEditorIds;
};
