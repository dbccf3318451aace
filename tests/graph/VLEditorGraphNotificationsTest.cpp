// Each of the framework's 22 notices, caused by a real framework operation on a module that a
// graph shows: the notices the operation sends, what the diagram does, and that the diagram is
// in step with the framework afterwards.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graph/VLEditorGraphFixture.h"
#include "graph/VLEditorGraphInStep.h"

namespace {

// Form1 holds Filter1 and Filter2 (TVLTestFilter: In, Out, Sub.State and the list Pins of two
// sinks), Filter1.Out feeding Filter2.In, and Comp (TVLTestComponent) with one collection item
// (pin Items[0].In), a run-time source Extra feeding Filter2.Pins.Pin0, a settable list Owned of
// one sink, and Inner, a component of Comp. The dispatcher Hub holds Filter1.Sub.State.
// Outside.Remote.Out is a pin of another open module.
struct TScene {
    TVLTestFilter* Filter1 = nullptr;
    TVLTestFilter* Filter2 = nullptr;
    TVLTestComponent* Comp = nullptr;
    TVLTestComponent* Inner = nullptr;
    TVLBasicPin* Extra = nullptr;
    TVLPinListOwner* Owned = nullptr;
    // The scene holds the dispatcher: resetting this pointer is how the RemoveDispatcher case
    // destroys it, so no other holder may be added.
    TVLDispatcherPtr Hub;
    // Keeps the dispatcher made by the AddDispatcher case alive until the diagram has been
    // checked; dropping the returned pointer would remove it again at once.
    TVLDispatcherPtr Made;
    TVLBasicPin* RemoteOut = nullptr;
    // Borrowed from the fixture, because the functions of a case are handed only the scene.
    TVLEGraph* Graph = nullptr;

    TVLEComponent* BoxOf(TComponent* AComponent) const {
        return Graph->FProxiesList->GetComponentProxy(AComponent, false);
    }
    // Takes pins and dispatchers alike. The result is null when the diagram has no point for the
    // object, which the RemovePin case relies on.
    TVLEPinProxyPoint* PointOf(TVLObject* AObject) const { return Graph->GetPinPointFromObject(AObject); }
    // A fresh scene has three links: Filter1.Out to Filter2.In, Extra to Filter2.Pins.Pin0, and
    // Filter1.Sub.State to Hub. Cases that break one of them therefore expect 2.
    int32_t Links() const { return Graph->FLinksList->GetCount(); }
    int32_t Dispatchers() const { return Graph->FProxiesList->GetCountDispatchers(); }
};

struct TNoticeCase {
    // Also the source of the test's name, so it must stay unique after CaseName has dropped
    // everything but letters and digits.
    const char* Name;
    std::function<void(TScene&)> Operation;
    // Compared as a whole, so an extra, missing or reordered notice fails the case.
    std::vector<std::string> Notices;
    // Checks the diagram after the operation.
    std::function<void(TScene&)> Diagram;
};

class TNotifications : public TVLEGraphFixture, public ::testing::WithParamInterface<TNoticeCase> {
protected:
    void SetUp() override {
        TVLEGraphFixture::SetUp();
        S.Graph = Graph.get();
        S.Filter1 = NewFilter("Filter1");
        S.Filter2 = NewFilter("Filter2");
        // A fatal failure here ends SetUp, and the test body is then skipped instead of running on
        // half a scene.
        ASSERT_TRUE(S.Filter1->Out.ConnectToPin(&S.Filter2->In));
        S.Comp = NewComponent("Comp");
        // One item gives the pin Items[0].In; cases that add another expect Items[1].In.
        S.Comp->GetItems()->Add();
        S.Extra = AddPin(S.Comp, "Extra", ptSource);
        ASSERT_TRUE(S.Extra->ConnectToPin(S.Filter2->Pins.GetPinAt(0)));
        S.Owned = NewPinListOwner(S.Comp, "Owned", ptSink, VLTestAudio, 1);
        // The fixture's own NewComponent hides the free function of that name, so the qualifier is
        // needed to reach the one that takes an owner. Comp owns this component, not the module's
        // root.
        S.Inner = ::NewComponent(S.Comp, "Inner");
        AddPin(S.Inner, "In", ptSink);
        S.Hub = NewDispatcher("Hub");
        ASSERT_TRUE(S.Filter1->Sub.State.ConnectToState(S.Hub.get()));
        S.RemoteOut = AddPin(NewOutsideComponent("Remote"), "Out", ptSource);
        // The diagram has to match before the operation, or a difference found afterwards could
        // not be blamed on it.
        ASSERT_EQ(DiagramDifferences(*Graph), "");
        // Created last, so the notices sent while the scene was built stay out of the recording.
        Recorder = std::make_unique<TVLRecordingNotifier>();
    }
    // The recorder goes first, so that the clean-up is not recorded. The graph goes before the
    // dispatchers, so their removal has no diagram left to update. They are released by hand
    // because the scene would otherwise hold them beyond the base TearDown.
    void TearDown() override {
        Recorder.reset();
        FreeGraph();
        S.Hub.reset();
        S.Made.reset();
        TVLEGraphFixture::TearDown();
    }

    TScene S;
    std::unique_ptr<TVLRecordingNotifier> Recorder;
};

TEST_P(TNotifications, TheDiagramFollowsTheFramework) {
    const TNoticeCase& Case = GetParam();
    Case.Operation(S);
    // The notices are taken before the diagram is checked, so nothing the checks do can end up
    // among them.
    EXPECT_EQ(Recorder->Take(), Case.Notices);
    Case.Diagram(S);
    // Compares the whole diagram, where the case looked only at the part it changed. It runs even
    // if an assertion in the case failed, because that only leaves the case's own function.
    EXPECT_EQ(DiagramDifferences(*Graph), "");
}

// The functions capture nothing, since the cases are built before any scene exists; each receives
// the scene of its own test and may change it freely.
std::vector<TNoticeCase> AllCases() {
    return {
        {"AddPin",
         [](TScene& S) { AddPin(S.Comp, "Added", ptSource); },
         {"AddPin(Comp.Added)"},
         [](TScene& S) {
             TVLEPinProxyPoint* Point = S.Graph->MainAllPins->GetPinByName("Added");
             // Fatal, because the next line uses the point.
             ASSERT_NE(Point, nullptr);
             EXPECT_EQ(Point->GetOwner(), S.BoxOf(S.Comp));
         }},
        {"RemovePin",
         [](TScene& S) { VLRemovePin(S.Extra); },
         {"Disconnecting(Comp.Extra, Filter2.Pins.Pin0, F)", "Disconnected(Comp.Extra, F)",
          "RemovePin(Comp.Extra, F)"},
         [](TScene& S) {
             EXPECT_EQ(S.PointOf(S.Extra), nullptr);
             // Extra was still connected, so its link is broken before the pin goes, which takes
             // the count from three to two.
             EXPECT_EQ(S.Links(), 2);
         }},
        {"ChangePin",
         [](TScene& S) { VLRenamePin(S.Extra, "Renamed"); },
         {"ChangePin(Comp.Renamed)"},
         [](TScene& S) { EXPECT_EQ(S.PointOf(S.Extra)->GetShortName(), "Renamed"); }},
        {"Connected",
         [](TScene& S) { S.Filter2->Out.ConnectToPin(&S.Filter1->In); },
         {"Connected(Filter2.Out, Filter1.In)"},
         [](TScene& S) {
             EXPECT_NE(S.Graph->FLinksList->GetLink(S.PointOf(&S.Filter2->Out), S.PointOf(&S.Filter1->In)),
                       nullptr);
         }},
        {"Connected to another module",
         [](TScene& S) { S.RemoteOut->ConnectToPin(&S.Filter1->In); },
         {"Connected(Remote.Out, Filter1.In)"},
         [](TScene& S) {
             // The source has no box in this module, so a label stands in for it. Its name starts
             // with the module, Outside.Remote.Out, where the notice says only Remote.Out. The
             // link runs from the label's own pin.
             ASSERT_EQ(S.Graph->FProxiesList->GetCountLabels(), 1);
             TVLEProxiLabel* Label = S.Graph->FProxiesList->GetLabel(0);
             EXPECT_EQ(Label->GetName(), "Outside.Remote.Out");
             EXPECT_NE(S.Graph->FLinksList->GetLink(Label->GetRemotePin(), S.PointOf(&S.Filter1->In)),
                       nullptr);
         }},
        {"Disconnecting, Disconnected",
         [](TScene& S) { S.Filter1->Out.DisconnectFromPin(&S.Filter2->In); },
         {"Disconnecting(Filter1.Out, Filter2.In, F)", "Disconnected(Filter1.Out, F)"},
         [](TScene& S) { EXPECT_EQ(S.Links(), 2); }},
        {"AddPinList",
         [](TScene& S) { NewPinListOwner(S.Comp, "More", ptSource, VLTestAudio, 1); },
         {"AddPinList(Comp.More, 0)", "AddPin(Comp.More.Pin0)",
          "PinListPinAdded(Comp.More, Comp.More.Pin0, 0)"},
         [](TScene& S) {
             TVLEPinProxyPoint* Point = S.Graph->MainAllPins->GetPinByName("More.Pin0");
             ASSERT_NE(Point, nullptr);
             // The list is announced with 0 pins and Pin0 arrives by its own AddPin, before the
             // notice that places it in the list. In the end the point must still be tied to that
             // list.
             ASSERT_NE(Point->GetPinList(), nullptr);
             EXPECT_EQ(Point->GetOwner(), S.BoxOf(S.Comp));
         }},
        {"RemovePinList",
         [](TScene& S) { VLRemovePinList(S.Owned); },
         {"PinListPinRemoved(Comp.Owned, Comp.Owned.Pin0, 0)", "RemovePin(Comp.Owned.Pin0, F)",
          "RemovePinList(Comp.Owned)"},
         [](TScene& S) { EXPECT_EQ(S.Graph->MainAllPins->GetPinByName("Owned.Pin0"), nullptr); }},
        {"ChangePinList",
         [](TScene& S) { VLRenamePinList(S.Owned, "Renamed"); },
         {"ChangePinList(Comp.Renamed)", "ChangePin(Comp.Renamed.Pin0)"},
         [](TScene& S) { EXPECT_EQ(S.PointOf(S.Owned->GetPinAt(0))->GetName(), "Renamed.Pin0"); }},
        {"PinListPinAdded",
         [](TScene& S) { S.Owned->SetPinCount(2); },
         {"AddPin(Comp.Owned.Pin1)", "PinListPinAdded(Comp.Owned, Comp.Owned.Pin1, 1)"},
         [](TScene& S) {
             TVLEPinProxyPoint* Point = S.PointOf(S.Owned->GetPinAt(1));
             ASSERT_NE(Point, nullptr);
             // The second pin must join the list object that the first one already uses, not get a
             // list of its own.
             EXPECT_EQ(Point->GetPinList(), S.PointOf(S.Owned->GetPinAt(0))->GetPinList());
         }},
        {"PinListPinRemoved",
         [](TScene& S) { S.Filter2->SetPinCount(0); },
         {"PinListPinRemoved(Filter2.Pins, Filter2.Pins.Pin1, 1)", "RemovePin(Filter2.Pins.Pin1, F)",
          "Disconnecting(Comp.Extra, Filter2.Pins.Pin0, F)", "Disconnected(Filter2.Pins.Pin0, F)",
          "PinListPinRemoved(Filter2.Pins, Filter2.Pins.Pin0, 0)", "RemovePin(Filter2.Pins.Pin0, F)"},
         [](TScene& S) {
             EXPECT_EQ(S.BoxOf(S.Filter2)->GetAllPins()->GetPinByName("Pins.Pin0"), nullptr);
             // Pins go from the end, Pin1 before Pin0. Only Pin0 was connected, to Extra, so its
             // disconnect notices fall between the two removals and one of the three links is
             // lost.
             EXPECT_EQ(S.Links(), 2);
         }},
        {"PinListPinsSwapped",
         [](TScene& S) { S.Filter2->Pins.ExchangePins(0, 1); },
         {"PinListPinsSwapped(Filter2.Pins, Filter2.Pins.Pin1, 1, Filter2.Pins.Pin0, 0)",
          "ChangePin(Filter2.Pins.Pin1)", "ChangePin(Filter2.Pins.Pin0)"},
         [](TScene& S) { EXPECT_FALSE(S.BoxOf(S.Filter2)->GetSizeValid()); }},
        {"AddDispatcher",
         [](TScene& S) { S.Made = NewDispatcher("Other"); },
         {"AddDispatcher(Other)"},
         [](TScene& S) {
             EXPECT_EQ(S.Dispatchers(), 2);
             // The scene had one dispatcher and now has two, and the new one can be found from the
             // framework object as well.
             EXPECT_NE(S.PointOf(S.Made.get()), nullptr);
         }},
        {"RemoveDispatcher",
         [](TScene& S) { S.Hub.reset(); },
         {"Disconnecting(Filter1.Sub.State, Hub, F)", "Disconnected(Hub, F)", "RemoveDispatcher(Hub, F)"},
         [](TScene& S) {
             EXPECT_EQ(S.Dispatchers(), 0);
             // Destroying Hub first disconnects Filter1.Sub.State, so the dispatcher and its link
             // both leave the diagram.
             EXPECT_EQ(S.Links(), 2);
         }},
        {"ChangeDispatcher",
         [](TScene& S) { S.Hub->SetDispatcherName("Renamed"); },
         {"ChangeDispatcher(Renamed)"},
         [](TScene& S) {
             // Fatal, because the next line takes the dispatcher at index 0. A rename must update
             // the existing box, so the count stays at one.
             ASSERT_EQ(S.Dispatchers(), 1);
             EXPECT_EQ(S.Graph->FProxiesList->GetDispatcher(0)->GetName(), "Renamed");
         }},
        {"NestedComponentRegistered",
         [](TScene&) { VLRegisterNestedComponent(ClassOf<TVLTestSub>()); },
         {"NestedComponentRegistered(TVLTestSub)"},
         [](TScene& S) { EXPECT_EQ(S.Graph->FProxiesList->GetCountComponents(), 4); }},
        {"ComponentOwnerChanged, ComponentIndexChanged",
         [](TScene& S) { SetOwnedComponent(S.Inner, S.Comp->GetItems(), 0); },
         {"ComponentOwnerChanged(Inner)", "ComponentIndexChanged(Inner, 0)"},
         [](TScene& S) { EXPECT_NE(S.BoxOf(S.Inner), nullptr); }},
        {"CollectionItemAdded",
         [](TScene& S) { S.Comp->GetItems()->Add(); },
         {"AddPin(Comp.Items[1].In)", "CollectionItemAdded(collection, item1)"},
         [](TScene& S) { EXPECT_NE(S.Graph->MainAllPins->GetPinByName("Items[1].In"), nullptr); }},
        {"CollectionItemRemoved",
         [](TScene& S) { S.Comp->GetItems()->Delete(0); },
         {"RemovePin(Comp.Items[0].In, F)", "CollectionItemRemoved(collection, item0)"},
         [](TScene& S) { EXPECT_EQ(S.Graph->MainAllPins->GetPinByName("Items[0].In"), nullptr); }},
        {"CollectionOrderChanged",
         [](TScene& S) {
             // The scene has a single item, so a second is needed for the exchange. That is why
             // the notices of an added item come first in the expected list.
             S.Comp->GetItems()->Add();
             S.Comp->GetItems()->Exchange(0, 1);
         },
         {"AddPin(Comp.Items[1].In)", "CollectionItemAdded(collection, item1)",
          "CollectionOrderChanged(collection, item1, item0)", "ChangePin(Comp.Items[0].In)",
          "ChangePin(Comp.Items[1].In)"},
         [](TScene& S) { EXPECT_NE(S.Graph->MainAllPins->GetPinByName("Items[1].In"), nullptr); }},
        {"CollectionItemMoved",
         [](TScene& S) {
             S.Comp->GetItems()->Add();
             // With two items the move ends in the same order as the exchange above, but it has a
             // notice of its own that carries the old and new index, 0 and 1. Both pins are named
             // by index, so both send ChangePin.
             S.Comp->GetItems()->Move(0, 1);
         },
         {"AddPin(Comp.Items[1].In)", "CollectionItemAdded(collection, item1)",
          "CollectionItemMoved(collection, item1, 0, 1)", "ChangePin(Comp.Items[0].In)",
          "ChangePin(Comp.Items[1].In)"},
         [](TScene& S) { EXPECT_NE(S.Graph->MainAllPins->GetPinByName("Items[0].In"), nullptr); }},
    };
}

// Test names may not contain spaces or punctuation, so "Disconnecting, Disconnected" becomes
// DisconnectingDisconnected.
std::string CaseName(const ::testing::TestParamInfo<TNoticeCase>& AInfo) {
    std::string Name;
    // The cast below is needed because isalnum is undefined for negative char values.
    for (const char C : std::string(AInfo.param.Name))
        if (std::isalnum(static_cast<unsigned char>(C))) Name += C;
    return Name;
}

// Makes one test per case, each with a newly built scene.
INSTANTIATE_TEST_SUITE_P(Notices, TNotifications, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
