/*
 * Checks that an open diagram keeps in step with the module it shows while pins, dispatchers and
 * components are made, wired, selected and freed around it. The fixture supplies the Graph, a
 * recording Designer whose log and selection show what the graph asked of it, and the Dispatchers
 * list that owns the dispatchers. Changes reach the graph through notices from the framework or
 * through direct calls to its handlers, and the proxy, link, selection and undo lists are read
 * back afterwards. FreeGraph and MakeGraph rebuild the diagram from existing objects, so growth by
 * notices can be compared with a fresh build.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "graph/VLEditorGraphInStep.h"
#include "graph/VLEditorGraphNames.h"
#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/framework/VLPinsUnchecked.h"

namespace {

using TBridge = TVLEPinsFixture;

// Compares whole entries, so "AddPinNotifier" is not found inside a longer entry. The result is
// signed so that EXPECT_EQ can compare it with plain int literals.
int32_t Count(const std::vector<std::string>& ALog, const std::string& AEntry) {
    return static_cast<int32_t>(std::count(ALog.begin(), ALog.end(), AEntry));
}

// The fixture has already made a graph when the body starts, so the log holds its registrations.
TEST_F(TBridge, TheGraphIsRegisteredForExactlyItsLifetime) {
    EXPECT_EQ(Count(Designer->Log, "AddPinNotifier"), 1);
    EXPECT_EQ(Count(Designer->Log, "AddComponentNotifier"), 1);
    EXPECT_NE(Designer->ComponentNotifier, nullptr);
    // Emptied so that the next comparison sees nothing but what freeing the graph logs.
    Designer->Log.clear();
    FreeGraph();
    // Comparing the whole vector also fixes the order, pins before components, and rules out a
    // second removal.
    EXPECT_EQ(Designer->Log, (std::vector<std::string>{"RemovePinNotifier", "RemoveComponentNotifier"}));
    EXPECT_EQ(Designer->ComponentNotifier, nullptr);
    // Notices after the graph is gone reach nothing (AddressSanitizer watches this).
    Dispatchers.push_back(NewDispatcher("Late"));
    AddPin(NewComponent("Late"), "In", ptSink);
    // Gives the fixture a live graph again, built while the late dispatcher and pin exist.
    MakeGraph();
}

TEST_F(TBridge, ADesignerWithoutModuleBuildsNothing) {
    // The old graph goes first, so that it takes its notifiers back from the designer it
    // registered with before that designer is replaced.
    FreeGraph();
    Designer = TVLERecordingDesigner::Create(nullptr);
    Dispatchers.push_back(NewDispatcher("Free"));
    MakeGraph();
    // A pinless dispatcher is otherwise shown by every graph, so zero proves that the missing
    // module stops even that.
    EXPECT_EQ(Graph->FProxiesList->GetCount(), 0);
}

TEST_F(TBridge, DispatcherBoxesComeForDispatchersOfTheModuleOnly) {
    // Pinless: shown by every graph, made when it is created.
    TVLEPinProxyPoint* Free = MakePoint(TPointKind::Dispatcher);
    ASSERT_NE(Free, nullptr);
    // Connected only to pins outside the module: a graph made now leaves it out.
    TVLEPinProxyPoint* State = MakePoint(TPointKind::State);
    Dispatchers.push_back(NewDispatcher("Outer"));
    ASSERT_TRUE(State->GetPin()->ConnectToState(Dispatchers.back().get()));
    // The running graph met "Outer" while it had no pins, so a rebuilt one is asked how it judges
    // the connection.
    FreeGraph();
    MakeGraph();
    EXPECT_EQ(Graph->FProxiesList->GetCountDispatchers(), 1);
    // MakePoint put its dispatcher in the list first, so index 0 is the pinless one and index 1 is
    // "Outer".
    EXPECT_NE(Graph->GetPinPointFromObject(Dispatchers[0].get()), nullptr);
    EXPECT_EQ(Graph->GetPinPointFromObject(Dispatchers[1].get()), nullptr);
    // A dispatcher that gains a pin of the module gets its box then, once.
    TVLBasicPin* Ours = AddPin(NewComponent("Hub"), "State", ptState);
    ASSERT_TRUE(Ours->ConnectToState(Dispatchers[1].get()));
    // Called by hand after the connection. The count of 2 must hold whether or not connecting
    // already made the box, so the handler may not add a duplicate.
    Graph->ChangeDispatcher(Dispatchers[1].get());
    EXPECT_EQ(Graph->FProxiesList->GetCountDispatchers(), 2);
}

TEST_F(TBridge, ADispatcherAComponentHoldsIsShownByThatComponentsModuleOnly) {
    // Announced while their holders' modules have no pins on them yet.
    Dispatchers.push_back(TVLDispatcherPtr(New<TVLBasicStateDispatcher>(NewOutsideComponent("OuterHub"))));
    TVLBasicStateDispatcher* Outer = Dispatchers.back().get();
    Dispatchers.push_back(TVLDispatcherPtr(New<TVLBasicStateDispatcher>(NewComponent("Hub"))));
    TVLBasicStateDispatcher* Ours = Dispatchers.back().get();
    // The holder decides, not the pins: neither dispatcher has a pin yet, and only the one held in
    // this module gets a box.
    EXPECT_EQ(Graph->GetPinPointFromObject(Outer), nullptr);
    EXPECT_NE(Graph->GetPinPointFromObject(Ours), nullptr);
    // A pin of the module on the other module's dispatcher does not make it the module's.
    ASSERT_TRUE(AddPin(NewComponent("Gate"), "Enabled", ptState)->ConnectToState(Outer));
    EXPECT_EQ(Graph->GetPinPointFromObject(Outer), nullptr);
    // The same rule must hold when the diagram is built from existing objects instead of from
    // notices.
    FreeGraph();
    MakeGraph();
    EXPECT_EQ(Graph->FProxiesList->GetCountDispatchers(), 1);
    EXPECT_NE(Graph->GetPinPointFromObject(Ours), nullptr);

    // A module of the same name is another module: its pins do not claim a dispatcher here.
    TVLTestModule Twin(Root->GetName());
    Dispatchers.push_back(NewDispatcher("Free"));
    TVLBasicStateDispatcher* Free = Dispatchers.back().get();
    // A pin outside the module takes away the dispatcher's pinless state. Without it every graph
    // would show the dispatcher, and the twin's pin would prove nothing.
    ASSERT_TRUE(AddPin(NewOutsideComponent("OuterGate"), "Enabled", ptState)->ConnectToState(Free));
    FreeGraph();
    MakeGraph();
    // A precondition for the last check: the box must be absent before the twin's pin connects, or
    // its absence afterwards would say nothing about that pin.
    ASSERT_EQ(Graph->GetPinPointFromObject(Free), nullptr);
    ASSERT_TRUE(AddPin(::NewComponent(Twin.GetRoot(), "TwinGate"), "Enabled", ptState)->ConnectToState(Free));
    EXPECT_EQ(Graph->GetPinPointFromObject(Free), nullptr);
}

TEST_F(TBridge, RemovingADispatcherFreesEveryBoxOfIt) {
    MakePoint(TPointKind::Dispatcher);
    Graph->AddDispatcher(Dispatchers.back().get());  // unchecked: a second box
    ASSERT_EQ(Graph->FProxiesList->GetCountDispatchers(), 2);
    // Linked only to count repaint requests; freeing the boxes must ask for at least one.
    TVLERecordingSurface Surface;
    Surface.LinkTo(Graph.get(), true);
    const int32_t Requests = Surface.RequestCount;
    // Destroying the dispatcher sends the removal notice. Both boxes must go, since one left
    // behind would point to a freed object.
    Dispatchers.clear();
    EXPECT_EQ(Graph->FProxiesList->GetCountDispatchers(), 0);
    EXPECT_EQ(Graph->MainDispatcherPins->GetCount(), 0);
    EXPECT_GT(Surface.RequestCount, Requests);
}

// The data source is worked out from the two ends of a link: an input that ends at a dispatcher
// takes the state pin connected there, and other begin points stand for themselves.
TEST_F(TBridge, ALinkToADispatcherFromAnInputIsFedByTheDispatchersSource) {
    TVLEPinProxyPoint* Dispatcher = MakePoint(TPointKind::Dispatcher);
    TVLEPinProxyPoint* State = MakePoint(TPointKind::State);
    TVLEPinProxyPoint* Sink = MakePoint(TPointKind::Sink);
    TVLEPinProxyPoint* Source = MakePoint(TPointKind::Source);
    // Without a state pin at the dispatcher the input itself.
    EXPECT_EQ(TVLELinkPointList(nullptr, Sink, Dispatcher).GetDataSource(), Sink);
    // Now the dispatcher has a state pin, so the answer for the same Sink and Dispatcher pair
    // changes from Sink to State.
    ASSERT_TRUE(State->Connect(Dispatcher));
    EXPECT_EQ(TVLELinkPointList(nullptr, Sink, Dispatcher).GetDataSource(), State);
    // A state pin and a source feed their links themselves; so does any begin point of a link
    // that does not end at a dispatcher.
    EXPECT_EQ(TVLELinkPointList(nullptr, State, Dispatcher).GetDataSource(), State);
    EXPECT_EQ(TVLELinkPointList(nullptr, Source, Dispatcher).GetDataSource(), Source);
    EXPECT_EQ(TVLELinkPointList(nullptr, Sink, Source).GetDataSource(), Sink);
}

TEST_F(TBridge, AConnectionThroughAConverterIsOneLinkBetweenItsEnds) {
    // The formats differ, so the framework has to put a converter between the two pins.
    TVLEPinProxyPoint* Source = MakePoint(TPointKind::Source, VLTestAudio);
    TVLEPinProxyPoint* Sink = MakePoint(TPointKind::Sink, VLTestVideo);
    ASSERT_TRUE(Source->GetPin()->ConnectToPin(Sink->GetPin()));
    ASSERT_TRUE(Source->GetPin()->UsesConverterTo(Sink->GetPin()));
    // The converter makes two connections in the framework, but the diagram shows one link from
    // end to end.
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
    EXPECT_NE(LinkOf(Source, Sink), nullptr);
    // The converter's own pins stand for the pins beyond it.
    TVLObject* Near = Source->GetPin()->GetConnected(0);
    EXPECT_EQ(Graph->GetPinPointFromObject(Near), Sink);
    // Filling again over an existing link must find it and add nothing.
    Graph->FillLinks();
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
    Source->GetPin()->DisconnectFromPin(Sink->GetPin());
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
}

// Finding the point for a converter's pin means following the converter to the pin beyond it. In a
// ring there is no such pin, so the walk needs an end of its own.
TEST_F(TBridge, ConvertersWiredInARingAreGivenUpAndTheDiagramStaysInStep) {
    TVLBasicPin* Out = AddPin(NewComponent("Gen"), "Out", ptSource, VLTestAudio);
    TVLBasicPin* In = AddPin(NewComponent("Show"), "In", ptSink, VLTestVideo);
    ASSERT_TRUE(Out->ConnectToPin(In));
    // Audio to video, then video to audio: the formats fit all the way round, so only the wiring
    // is unusual.
    std::unique_ptr<TVLFormatConverter, TFreeDeleter> First(
        New<TVLFormatConverter>(VLTestAudio, VLTestVideo));
    std::unique_ptr<TVLFormatConverter, TFreeDeleter> Second(
        New<TVLFormatConverter>(VLTestVideo, VLTestAudio));
    // The framework itself never wires one converter into another.
    EXPECT_FALSE(First->GetOutputPin()->ConnectToPin(Second->GetInputPin()));
    // Bypasses the framework's refusal, which the line before has just confirmed, and closes the
    // ring in two steps.
    VLLinkUnchecked(First->GetOutputPin(), Second->GetInputPin());
    VLLinkUnchecked(Second->GetOutputPin(), First->GetInputPin());
    // A pin of the module feeds the ring.
    TVLBasicPin* Feed = AddPin(NewComponent("Feed"), "Out", ptSource, VLTestAudio);
    VLLinkUnchecked(Feed, First->GetInputPin());
    // Followed from either side of either converter, the walk comes round and gives up.
    for (TVLBasicPin* Pin :
         {First->GetInputPin(), First->GetOutputPin(), Second->GetInputPin(), Second->GetOutputPin()})
        EXPECT_EQ(Graph->GetPinPointFromObject(Pin), nullptr);
    // Both handlers get one end that resolves to no point. They must return without adding or
    // removing a link.
    Graph->Connected(Feed, First->GetInputPin());
    Graph->Disconnecting(Feed, First->GetInputPin(), false);
    // A diagram built while the ring stands: the walk ends, and nothing links into the ring.
    MakeGraph();
    // The one link is Out to In, whose own converter leads somewhere. Feed gets neither a link nor
    // a label.
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
    EXPECT_EQ(Graph->FProxiesList->GetCountLabels(), 0);
    EXPECT_EQ(DiagramDifferences(*Graph), "");
    // Freeing the converters breaks the ring. First takes its connection to Feed with it, and the
    // diagram must still match the pins.
    Second.reset();
    First.reset();
    EXPECT_FALSE(Feed->GetIsConnected());
    EXPECT_EQ(DiagramDifferences(*Graph), "");
}

TEST_F(TBridge, ConnectedOnlyLinksPointsItKnowsOnce) {
    TVLEPinProxyPoint* Source = MakePoint(TPointKind::Source);
    TVLEPinProxyPoint* Sink = MakePoint(TPointKind::MultiSink);
    // A null on either side is ignored, not treated as an unknown end.
    Graph->Connected(nullptr, Sink->GetPin());
    Graph->Connected(Source->GetPin(), nullptr);
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
    Graph->Connected(Source->GetPin(), Sink->GetPin());
    // The same pair the other way round is the same link, so the count stays at 1.
    Graph->Connected(Sink->GetPin(), Source->GetPin());
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
    // Two links between the same points (made by hand): one Disconnecting frees the first.
    TVLELink* First = LinkOf(Source, Sink);
    // Constructing a link enters it in the graph's list, which brings the count to 2 without any
    // check for duplicates.
    New<TVLELink>(Source, Sink);
    Graph->Disconnecting(Source->GetPin(), Sink->GetPin(), false);
    ASSERT_EQ(Graph->FLinksList->GetCount(), 1);
    // First has been freed, so only its address is compared: the link left is the one made by
    // hand.
    EXPECT_NE(Graph->FLinksList->GetItem(0), First);
    // Objects the diagram does not show change nothing.
    Graph->Disconnecting(Source->GetPin(), AddPin(NewOutsideComponent("Stray"), "In", ptSink), false);
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
}

// Connections from a module that no diagram shows must leave no trace in the two open graphs,
// neither while they exist nor after the module is freed.
TEST_F(TBridge, AComponentFreedWhileItsModuleIsDetachedLeavesNothingInAnyOpenDiagram) {
    TVLBasicPin* Mixed = AddPin(NewComponent("Mix"), "In", ptMultiSink);
    TVLBasicPin* Video = AddPin(NewComponent("Screen"), "In", ptSink, VLTestVideo);
    TVLBasicPin* Lamp = AddPin(NewComponent("Lamp"), "State", ptState);
    TVLDispatcherPtr Power = NewDispatcher("Power");
    ASSERT_TRUE(Lamp->ConnectToState(Power.get()));
    TVLBasicPin* Meter = AddPin(NewOutsideComponent("Meter"), "In", ptMultiSink);
    // A second graph on the other module, since Meter belongs there and a notice reaches both
    // graphs.
    auto OutsideGraph = std::make_unique<TVLEGraph>(
        "/work/Outside.pas", IPtr<IVLEDesignerInterface>(TVLERecordingDesigner::Create(Outside->GetRoot())),
        &Images);
    TVLEGraph* Graphs[] = {Graph.get(), OutsideGraph.get()};
    // What the open diagrams hold: Lamp's link to the dispatcher, no label.
    const int32_t Links[] = {Graph->FLinksList->GetCount(), OutsideGraph->FLinksList->GetCount()};
    ASSERT_EQ(Links[0], 1);

    // A module never opened, wired into both: directly, through a converter, to the dispatcher.
    std::unique_ptr<TVLTestComponent, TFreeDeleter> Detached(New<TVLTestComponent>(nullptr));
    Detached->SetName("Detached");
    TVLTestComponent* Gen = ::NewComponent(Detached.get(), "Gen");
    TVLBasicPin* Out = AddPin(Gen, "Out", ptSource);
    TVLBasicPin* Flag = AddPin(Gen, "Flag", ptState);
    // Mixed takes the source directly, Video needs a converter because of its format, and Meter
    // lies in the other graph's module.
    for (TVLBasicPin* In : {Mixed, Video, Meter})
        ASSERT_TRUE(Out->ConnectToPin(In));
    ASSERT_TRUE(Flag->ConnectToState(Power.get()));
    // A diagram built now meets those connections in the registries.
    MakeGraph();
    // HasUndo is checked below, so entries from before this point must not count.
    Graph->ClearUndoRedo();
    // MakeGraph replaced the object, so the pointer stored earlier no longer leads to the current
    // graph.
    Graphs[0] = Graph.get();
    // Names are held once for all graphs: counted from the rebuilt diagram on.
    const int32_t Names = GVLENameList().GetCount();
    // Run twice with the same expectations: freeing the module must change nothing, because
    // nothing of it was shown before.
    auto ShowsNothingOfIt = [&](const char* AWhen) {
        for (int32_t I = 0; I < 2; ++I) {
            TVLEGraph& G = *Graphs[I];
            SCOPED_TRACE(std::string(AWhen) + (I == 0 ? ", its own module" : ", the other module"));
            EXPECT_EQ(G.FProxiesList->GetCountLabels(), 0);
            EXPECT_EQ(G.FLinksList->GetCount(), Links[I]);
            // The foreign pins must have no point in either graph.
            for (TVLBasicPin* Pin : {Out, Flag})
                EXPECT_EQ(G.MainAllPins->Find(Pin), nullptr);
            // Equal counts alone could hide a link to a freed point, so both ends of each link are
            // looked up among the points still held.
            for (TVLELink* Link : G.FLinksList->Items()) {
                EXPECT_TRUE(G.MainAllPins->ContainsPoint(Link->GetBeginPoint()));
                EXPECT_TRUE(G.MainAllPins->ContainsPoint(Link->GetEndPoint()));
            }
            EXPECT_FALSE(G.HasUndo());
            EXPECT_EQ(DiagramDifferences(G), "");
        }
        EXPECT_EQ(GVLENameList().GetCount(), Names);
    };
    ShowsNothingOfIt("while detached");
    Detached.reset();
    ShowsNothingOfIt("once freed");
    EXPECT_FALSE(Mixed->GetIsConnected());
    // Lamp's pin is still connected; Flag's went with its component.
    EXPECT_EQ(Power->GetPinCount(), 1);
}

// Selection

class TBridgeSelection : public TBridge {
protected:
    // Two ordinary boxes, one made with the inner flag and a label: the kinds that selection
    // treats differently. The log is emptied last, so that tests see only their own designer
    // calls.
    void SetUp() override {
        TBridge::SetUp();
        Filter = Make<TVLETestComponentBox>(NewComponent("Filter1"));
        Mixer = Make<TVLETestComponentBox>(NewComponent("Mixer1"));
        Inner = Make<TVLETestComponentBox>(NewComponent("Inner1"), true);
        Label = Make<TVLETestLabelBox>();
        Surface.LinkTo(Graph.get(), true);
        Designer->Log.clear();
    }
    void TearDown() override {
        // The surface leaves while the graph it is linked to still exists; the base class tears
        // down afterwards.
        Surface.UnlinkNow();
        TBridge::TearDown();
    }
    TVLEPinUpdater& Updater() { return *Graph->FUpdater; }
    std::vector<TVLESelectableObject*> Selected() { return SelectedObjects(*Graph); }

    TVLETestComponentBox* Filter = nullptr;
    TVLETestComponentBox* Mixer = nullptr;
    TVLETestComponentBox* Inner = nullptr;
    TVLETestLabelBox* Label = nullptr;
    TVLERecordingSurface Surface;
};

// A selection made in the diagram is passed to the designer as components, in the order in which
// the boxes were selected.
TEST_F(TBridgeSelection, SelectingByMousePushesTheComponentsToTheDesigner) {
    Updater().Select(Filter, false);
    Updater().Select(Mixer, true);
    EXPECT_EQ(Selected(), (std::vector<TVLESelectableObject*>{Filter, Mixer}));
    EXPECT_EQ(Designer->Selection,
              (std::vector<TPersistent*>{Filter->GetComponent(), Mixer->GetComponent()}));
    // Adding a selected box takes it out.
    Updater().Select(Filter, true);
    EXPECT_EQ(Designer->Selection, (std::vector<TPersistent*>{Mixer->GetComponent()}));
    // A selected box again, without adding: nothing, not even a repaint.
    const int32_t Requests = Surface.RequestCount;
    Designer->Log.clear();
    Updater().Select(Mixer, false);
    EXPECT_TRUE(Designer->Log.empty());
    EXPECT_EQ(Surface.RequestCount, Requests);
    // A label alone: the designer selects no component.
    Updater().Select(Label, false);
    EXPECT_EQ(Selected(), (std::vector<TVLESelectableObject*>{Label}));
    // The log was emptied above and the repeated selection wrote nothing, so these two entries
    // come from selecting the label.
    EXPECT_EQ(Designer->Log, (std::vector<std::string>{"ClearSelection", "SelectComponents(0)"}));
    // Nothing: both selections empty.
    Updater().Select(nullptr, false);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(Designer->Selection.empty());
}

TEST_F(TBridgeSelection, TheDesignersSelectionReplacesOnlyTheComponentBoxes) {
    Updater().Select(Filter, false);
    Updater().Select(Label, true);
    // Set directly, as a user's choice in the designer would leave it; the graph reads it in
    // RefreshSelection.
    Designer->Selection = {Inner->GetComponent(), Mixer->GetComponent()};
    Graph->RefreshSelection();
    // Filter goes because the designer no longer has it, the label stays because the designer
    // cannot know it, and the inner box is passed over.
    EXPECT_EQ(Selected(), (std::vector<TVLESelectableObject*>{Label, Mixer}));
}

TEST_F(TBridgeSelection, TheDesignersEchoOfAPushedSelectionIsIgnored) {
    // As when the designer reports its change back while Select pushes it.
    Designer->Selection = {Mixer->GetComponent()};
    // A value above zero marks a push in progress. Without this guard the echo would overwrite the
    // selection that is still being pushed.
    Updater().FInSelection = 1;
    Graph->RefreshSelection();
    Updater().FInSelection = 0;
    EXPECT_TRUE(Selected().empty());
}

// Between Begin and End a push is only remembered. Mixer is added after ShowSelection and is still
// included, because the selection is read at the end.
TEST_F(TBridgeSelection, ASelectionUpdateIsPushedOnceAtItsEnd) {
    Updater().BeginSelectionUpdate();
    Graph->FSelectedObjects->Add(Filter);
    Updater().ShowSelection();
    Graph->FSelectedObjects->Add(Mixer);
    EXPECT_TRUE(Designer->Log.empty());
    Updater().EndSelectionUpdate();
    EXPECT_EQ(Designer->Log, (std::vector<std::string>{"SelectComponents(2)"}));
}

// Component notices

TEST_F(TBridge, ComponentsCreatedOrDeletedInTheDesignerTakeUndoEntries) {
    TVLETestComponentBox* Filter = Make<TVLETestComponentBox>(NewComponent("Filter1"));
    Filter->SetCalcPosition({96, 64});
    ASSERT_NE(Designer->ComponentNotifier, nullptr);
    // Both notices must store the state as it is when they arrive, under their own caption and
    // kind.
    const struct {
        bool Create;
        const char* Caption;
        TVLEUndoKind Kind;
    } Cases[] = {{true, "Create component", TVLEUndoKind::Create}, {false, "Delete", TVLEUndoKind::Delete}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        Graph->ClearModified();
        Graph->ClearUndoRedo();
        if (Case.Create)
            Designer->ComponentNotifier->AddCreateUndo(Filter->GetComponent()->ClassInfo());
        else
            Designer->ComponentNotifier->AddDeleteUndo(Filter->GetComponent());
        EXPECT_TRUE(Graph->IsModified());
        ASSERT_EQ(Graph->FUndoList->GetCount(), 1);
        EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetCaption(), Case.Caption);
        EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetKind(), Case.Kind);
        // A move that adds no entry itself, so Undo has to go back to the state stored by the
        // notice. That also returns the box to (96, 64) for the second case.
        Filter->SetCalcPosition({320, 320});
        Graph->Undo();
        EXPECT_EQ(Filter->GetPosition(), (TPoint{96, 64}));
    }
    // Inside an update bracket nothing is recorded, but the graph is still modified.
    Graph->ClearUndoRedo();
    Graph->ClearModified();
    // The bracket suppresses the entry but not the modified mark, and the handler accepts a null
    // class here.
    Graph->BeginUpdate();
    Designer->ComponentNotifier->AddCreateUndo(nullptr);
    Graph->EndUpdate();
    EXPECT_FALSE(Graph->HasUndo());
    EXPECT_TRUE(Graph->IsModified());
}

// Only a direct component of this module's root counts. Nested belongs to Filter, and Outsider
// shares Filter's name but lives in another module.
TEST_F(TBridge, RemoveComponentFreesTheBoxOfAComponentOfTheModuleRoot) {
    TVLTestComponent* Filter = NewComponent("Filter1");
    TVLTestComponent* Nested = ::NewComponent(Filter, "Nested1");
    TVLTestComponent* Outsider = NewOutsideComponent("Filter1");
    Make<TVLETestComponentBox>(Filter);
    Make<TVLETestComponentBox>(Nested, true);
    Make<TVLETestComponentBox>(Outsider);
    Designer->ComponentNotifier->RemoveComponent(Nested);
    Designer->ComponentNotifier->RemoveComponent(Outsider);
    Designer->ComponentNotifier->RemoveComponent(NewComponent("WithoutBox"));
    // None of the three removals above applies: wrong owner, wrong module, no box. All 3 boxes
    // remain.
    EXPECT_EQ(Graph->FProxiesList->GetCountComponents(), 3);
    // Announcing a component that already has its box must not leave an extra one: after the
    // removal 2 are left, not 3.
    Designer->ComponentNotifier->AddComponent(Filter);
    Designer->ComponentNotifier->RemoveComponent(Filter);
    EXPECT_EQ(Graph->FProxiesList->GetCountComponents(), 2);
    EXPECT_EQ(Graph->FProxiesList->GetComponentProxy(Filter, false), nullptr);
}

TEST_F(TBridge, ClearDiagramFreesTheModulesComponentsAndEmptiesTheDiagram) {
    Make<TVLETestComponentBox>(NewComponent("Filter1"))->SetCalcPosition({128, 64});
    MakePoint(TPointKind::Dispatcher);
    Make<TVLETestLabelBox>();
    // A selected box and an undo entry are put in place so that the checks below have something to
    // find emptied.
    Graph->FSelectedObjects->Add(Graph->FProxiesList->GetItem(0));
    Graph->AddUndo(TVLEUndoKind::Move, WPXBitmap(), "Move");
    // This reference keeps the old storage alive, so a new one cannot take its address and make
    // the comparison below meaningless.
    const IPtr<IVLEStorageItem> Before = Graph->FCurrentStorage;
    Graph->ClearDiagram();
    EXPECT_EQ(Root->GetComponentCount(), 0);
    EXPECT_EQ(Graph->FProxiesList->GetCount(), 0);
    EXPECT_EQ(Graph->FSelectedObjects->GetCount(), 0);
    EXPECT_EQ(Graph->MainAllPins->GetCount(), 0);
    EXPECT_FALSE(Graph->HasUndo());
    // Zero shows that each update bracket opened while clearing was closed again.
    EXPECT_EQ(Graph->FInUpdateLevel, 0);
    EXPECT_NE(Graph->FCurrentStorage, Before);
    EXPECT_EQ(Graph->FCurrentStorage->Instance()->GetItems()->GetCount(), 0);
}

}  // namespace
