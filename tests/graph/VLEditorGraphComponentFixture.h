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

// Offers the framework's notices to the graph's component boxes as the graph does: in list
// order, until one answers; a box that freed itself is not offered more.
// Stands in for the graph's notification bridge in these tests.
class TVLEBoxNotices : public TVLRecordingNotifier {
public:
    explicit TVLEBoxNotices(TVLEGraph* AGraph) : FGraph(AGraph) {}

    void AddPin(TVLBasicPin* APin) override {
        TVLRecordingNotifier::AddPin(APin);
        Offer([&](TVLEComponent* B) { return B->PinAdded(APin); });
    }
    void RemovePin(TVLBasicPin* APin, bool AClosing) override {
        TVLRecordingNotifier::RemovePin(APin, AClosing);
        Offer([&](TVLEComponent* B) { return B->PinRemoved(APin, AClosing); });
    }
    void ChangePin(TVLBasicPin* APin) override {
        TVLRecordingNotifier::ChangePin(APin);
        Offer([&](TVLEComponent* B) { return B->PinChanged(APin); });
    }
    void AddPinList(TVLBasicPinList* AList) override {
        TVLRecordingNotifier::AddPinList(AList);
        Offer([&](TVLEComponent* B) { return B->PinListAdded(AList); });
    }
    void RemovePinList(TVLBasicPinList* AList) override {
        TVLRecordingNotifier::RemovePinList(AList);
        Offer([&](TVLEComponent* B) { return B->PinListRemoved(AList); });
    }
    void ChangePinList(TVLBasicPinList* AList) override {
        TVLRecordingNotifier::ChangePinList(AList);
        Offer([&](TVLEComponent* B) { return B->PinListChanged(AList); });
    }
    void PinListPinAdded(TVLBasicPinList* AList, TVLBasicPin* APin, int AIndex) override {
        TVLRecordingNotifier::PinListPinAdded(AList, APin, AIndex);
        Offer([&](TVLEComponent* B) { return B->PinListPinAdded(AList, APin, AIndex); });
    }
    void PinListPinRemoved(TVLBasicPinList* AList, TVLBasicPin* APin, int AIndex) override {
        TVLRecordingNotifier::PinListPinRemoved(AList, APin, AIndex);
        Offer([&](TVLEComponent* B) { return B->PinListPinRemoved(AList, APin, AIndex); });
    }
    void ComponentOwnerChanged(TComponent* AComponent) override {
        TVLRecordingNotifier::ComponentOwnerChanged(AComponent);
        Offer([&](TVLEComponent* B) { return B->ComponentOwnerChanged(AComponent); });
    }
    void ComponentIndexChanged(TComponent* AComponent, int AIndex) override {
        TVLRecordingNotifier::ComponentIndexChanged(AComponent, AIndex);
        Offer([&](TVLEComponent* B) { return B->ComponentIndexChanged(AComponent, AIndex); });
    }
    void CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1, TPersistent* AItem2) override {
        TVLRecordingNotifier::CollectionOrderChanged(ACollection, AItem1, AItem2);
        Offer([&](TVLEComponent* B) { return B->CollectionOrderChanged(ACollection, AItem1, AItem2); });
    }
    void CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int AFrom, int ATo) override {
        TVLRecordingNotifier::CollectionItemMoved(ACollection, AItem, AFrom, ATo);
        Offer([&](TVLEComponent* B) { return B->CollectionItemMoved(ACollection, AItem, AFrom, ATo); });
    }

private:
    template <class F>
    void Offer(const F& AHandler) {
        std::vector<TVLEComponent*> Boxes;
        for (int32_t I = 0; I < FGraph->FProxiesList->GetCountComponents(); ++I)
            Boxes.push_back(FGraph->FProxiesList->GetComponent(I));
        for (TVLEComponent* Box : Boxes) {
            bool Listed = false;
            for (int32_t I = 0; I < FGraph->FProxiesList->GetCountComponents() && !Listed; ++I)
                Listed = FGraph->FProxiesList->GetComponent(I) == Box;
            if (Listed && AHandler(Box)) return;
        }
    }

    TVLEGraph* FGraph;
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
