/*
 * Checks how the kinds of pin point connect, disconnect, name themselves and vanish. A point with
 * a framework pin acts through that pin, and the graph's bridge makes or frees the link from the
 * framework's notices; a point without a pin answers from the graph's link list. Tests therefore
 * act on one side and check the other: link counts, pin state and the graph's lists of boxes and
 * points. Disconnecting can free a whole box, so pointers to its points must not be used
 * afterwards.
 */
#include "graph/VLEditorGraphPinsFixture.h"

namespace {

using TPinKinds = TVLEPinsFixture;
using K = TPointKind;

// The names are indexed by the enum's value and must stay in the order of TPointKind.
const char* KindName(K AKind) {
    static const char* const Names[] = {"Source", "Sink", "MultiSink", "State", "Dispatcher"};
    return Names[static_cast<int>(AKind)];
}

// Five kinds make fifteen unordered pairs. Each pair runs twice, started once from either point,
// so a rule that holds in one direction alone is caught.
TEST_F(TPinKinds, EveryPairOfKindsConnectsAndDisconnectsBothWays) {
    struct TCase {
        K A, B;
        bool Connects;  // the framework takes the pair
        bool Shown;     // the points report each other as connected
    };
    // Four pairs connect. Source with State is the odd one: the framework accepts it and a link
    // appears, yet neither point reports the other as connected.
    const TCase Cases[] = {
        {K::Source, K::Source, false, false},         {K::Source, K::Sink, true, true},
        {K::Source, K::MultiSink, true, true},        {K::Source, K::State, true, false},
        {K::Source, K::Dispatcher, false, false},     {K::Sink, K::Sink, false, false},
        {K::Sink, K::MultiSink, false, false},        {K::Sink, K::State, false, false},
        {K::Sink, K::Dispatcher, false, false},       {K::MultiSink, K::MultiSink, false, false},
        {K::MultiSink, K::State, false, false},       {K::MultiSink, K::Dispatcher, false, false},
        {K::State, K::State, false, false},           {K::State, K::Dispatcher, true, true},
        {K::Dispatcher, K::Dispatcher, false, false},
    };
    for (const TCase& Case : Cases) {
        for (const bool FromB : {false, true}) {
            SCOPED_TRACE(std::string(KindName(Case.A)) + "-" + KindName(Case.B) +
                         (FromB ? " from B" : " from A"));
            // Fresh points in each round keep an earlier connection from deciding whether the next
            // one is allowed.
            TVLEPinProxyPoint* A = MakePoint(Case.A);
            TVLEPinProxyPoint* B = MakePoint(Case.B);
            TVLEPinProxyPoint* From = FromB ? B : A;
            TVLEPinProxyPoint* To = FromB ? A : B;
            EXPECT_EQ(From->CanConnectTo(To, true), Case.Connects);
            EXPECT_EQ(From->Connect(To), Case.Connects);
            // Connect returns no link; the one looked up here was made by the bridge when the pins
            // connected.
            TVLELink* Link = LinkOf(A, B);
            if (!Case.Connects) {
                EXPECT_EQ(Link, nullptr);
                continue;
            }
            ASSERT_NE(Link, nullptr);
            // A source begins its links; a pin begins its link with a dispatcher.
            EXPECT_EQ(Link->GetBeginPoint(), A);
            // Starts as true so that the check below proves IsConnectedTo wrote false into it.
            bool UsesConverter = true;
            EXPECT_EQ(From->IsConnectedTo(To, UsesConverter), Case.Shown);
            EXPECT_FALSE(UsesConverter);
            EXPECT_EQ(To->IsConnectedTo(From, UsesConverter), Case.Shown);
            // A connected pair refuses to connect again, from either end, including the pair that
            // does not show itself as connected.
            EXPECT_FALSE(From->CanConnectTo(To, true));
            EXPECT_FALSE(To->CanConnectTo(From, true));
            // The user's command on the link, or the point's own disconnect.
            if (FromB)
                From->Disconnect();
            else
                Link->Disconnect();
            EXPECT_EQ(LinkOf(A, B), nullptr);
            // Reading A's pin is possible here because A is a source or a state in the pairs that
            // connect; a dispatcher point has no pin.
            EXPECT_FALSE(A->GetPin()->GetIsConnected());
        }
    }
}

// A sink holds one feed. Connecting a second source, here started from the sink, releases the
// first without a separate disconnect.
TEST_F(TPinKinds, ASinkAlreadyFedShowsOnlyItsNewFeed) {
    TVLEPinProxyPoint* Old = MakePoint(K::Source);
    TVLEPinProxyPoint* New = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    ASSERT_TRUE(Old->Connect(Sink));
    ASSERT_TRUE(Sink->Connect(New));
    EXPECT_EQ(Sink->GetLinksCount(), 1);
    // The sink returns its one link even for index 5, so the index does not select anything at
    // this kind of point.
    EXPECT_EQ(Sink->GetLinks(5), LinkOf(New, Sink));
    EXPECT_EQ(Old->GetLinksCount(), 0);
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
    EXPECT_EQ(static_cast<TVLESinkPinPoint*>(Sink)->GetSourcePin(), New);
}

TEST_F(TPinKinds, ASecondLinkAtASingleLinkedPointFreesTheFirst) {
    // Links made without the framework: the sink's own rule keeps one.
    TVLETestBox* Box = Make<TVLETestBox>("Label");
    TVLEPinProxyPoint* Sink = MakePoint(Box, K::Sink, nullptr);
    TVLEPinProxyPoint* First = MakePoint(Box, K::Source, nullptr, {0, 8}, "A");
    TVLEPinProxyPoint* Second = MakePoint(Box, K::Source, nullptr, {0, 24}, "B");
    // The result is not kept, because the next link frees this one and a pointer to it would
    // dangle.
    New<TVLELink>(First, Sink);
    // The sink is passed first this time: the one-link rule applies whichever end of the new link
    // the sink is.
    TVLELink* Kept = New<TVLELink>(Sink, Second);
    EXPECT_EQ(Graph->FLinksList->GetCount(), 1);
    EXPECT_EQ(Sink->GetLinks(0), Kept);
    EXPECT_EQ(First->GetLinksCount(), 0);
    EXPECT_EQ(Second->GetLinks(0), Kept);
}

// Runs from narrow to wide: one link, then a multi-sink with both its feeds, then a source with
// what it has left.
TEST_F(TPinKinds, DisconnectingOnePinOrOneLink) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink1 = MakePoint(K::Sink);
    TVLEPinProxyPoint* Sink2 = MakePoint(K::Sink);
    TVLEPinProxyPoint* Multi = MakePoint(K::MultiSink);
    TVLEPinProxyPoint* Other = MakePoint(K::Source);
    for (TVLEPinProxyPoint* Sink : {Sink1, Sink2, Multi})
        ASSERT_TRUE(Source->Connect(Sink));
    ASSERT_TRUE(Other->Connect(Multi));
    EXPECT_EQ(Source->GetLinksCount(), 3);
    // One link: only that connection goes.
    LinkOf(Source, Sink1)->Disconnect();
    EXPECT_EQ(Source->GetLinksCount(), 2);
    EXPECT_FALSE(Sink1->IsConnected());
    // A multi-sink asked to let go of one feed drops them all.
    Multi->DisconnectFrom(Source);
    EXPECT_EQ(Multi->GetLinksCount(), 0);
    // Other was never named in the call, but it loses its link too, since the multi-sink drops its
    // feeds together.
    EXPECT_EQ(Other->GetLinksCount(), 0);
    // One pin: all of its connections go.
    Source->Disconnect();
    // Sink2 was the source's last remaining connection, so the graph now has no links.
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
    EXPECT_FALSE(Sink2->GetPin()->GetIsConnected());
}

// With no pins there is no framework to ask, so being connected means that a link exists in the
// graph's list.
TEST_F(TPinKinds, ThePointsOfAPinlessLinkAnswerFromTheLinkList) {
    TVLETestBox* From = Make<TVLETestBox>("From");
    TVLETestBox* Label = Make<TVLETestBox>("Label");
    TVLEPinProxyPoint* Source = MakePoint(From, K::Source, nullptr);
    TVLEPinProxyPoint* Sink = MakePoint(Label, K::Sink, nullptr);
    TVLEPinProxyPoint* Alone = MakePoint(From, K::Sink, nullptr, {0, 24}, "Alone");
    EXPECT_FALSE(Source->IsConnected());
    New<TVLELink>(Source, Sink);
    bool UsesConverter = true;
    EXPECT_TRUE(Source->IsConnected());
    EXPECT_TRUE(Source->IsConnectedTo(Sink, UsesConverter));
    EXPECT_FALSE(UsesConverter);
    // The opposite of pins in the framework: a pinless pair that is already linked may connect,
    // and Connect then just returns true. An unlinked point such as Alone gets false.
    EXPECT_TRUE(Source->CanConnectTo(Sink, false));
    EXPECT_TRUE(Sink->Connect(Source));
    EXPECT_FALSE(Alone->IsConnected());
    EXPECT_FALSE(Alone->Connect(Source));
    EXPECT_EQ(Sink->GetPinType(), 4);
    EXPECT_FALSE(Sink->IsTemporaryRemote());
    EXPECT_EQ(Sink->GetConnectionID(Source), VLNULLID);
    // Disconnecting the pinless source frees the link; the pinless sink then frees its label.
    Source->Disconnect();
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
    // The label's box goes together with its sink point, so neither Label nor Sink may be
    // dereferenced from here on; ContainsItem is given the old address merely to look it up.
    EXPECT_FALSE(Graph->FProxiesList->ContainsItem(Label));
    EXPECT_TRUE(Graph->FProxiesList->ContainsItem(From));
    // The two points left are Source and Alone, both on the surviving box.
    EXPECT_EQ(Graph->MainAllPins->GetCount(), 2);
}

// The box of a pinless source lives as long as one of its links does. Each link is removed first
// and DisconnectFrom called after it: after Sink1 the link to Sink2 still holds the box, after
// Sink2 nothing does.
TEST_F(TPinKinds, APinlessSourceFreesItsBoxWithItsLastLink) {
    TVLETestBox* Label = Make<TVLETestBox>("Label");
    TVLEPinProxyPoint* Source = MakePoint(Label, K::Source, nullptr);
    TVLEPinProxyPoint* Sink1 = MakePoint(K::Sink);
    TVLEPinProxyPoint* Sink2 = MakePoint(K::Sink);
    TVLELink* First = New<TVLELink>(Source, Sink1);
    New<TVLELink>(Source, Sink2);
    Free(First);
    Source->DisconnectFrom(Sink1);
    EXPECT_TRUE(Graph->FProxiesList->ContainsItem(Label));
    Graph->FLinksList->Unlink(Source, Sink2);
    Source->DisconnectFrom(Sink2);
    EXPECT_FALSE(Graph->FProxiesList->ContainsItem(Label));
}

// A dispatcher point stands for the dispatcher itself, so it has no pin and counts as connected
// before it has any link.
TEST_F(TPinKinds, DispatcherPointsAnswerForTheirDispatcher) {
    TVLEPinProxyPoint* Dispatcher = MakePoint(K::Dispatcher);
    TVLEPinProxyPoint* Other = MakePoint(K::Dispatcher);
    TVLEPinProxyPoint* State = MakePoint(K::State);
    EXPECT_TRUE(Dispatcher->IsConnected());
    EXPECT_EQ(Dispatcher->GetPin(), nullptr);
    EXPECT_FALSE(Dispatcher->IsLeftSide());
    EXPECT_FALSE(Dispatcher->IsTemporaryRemote());
    ASSERT_TRUE(Dispatcher->Connect(State));
    // The state connection's ID is the same whichever end is asked.
    EXPECT_EQ(Dispatcher->GetConnectionID(State), VLStateConnectionID);
    EXPECT_EQ(State->GetConnectionID(Dispatcher), VLStateConnectionID);
    // Another dispatcher replaces the first one.
    ASSERT_TRUE(State->Connect(Other));
    EXPECT_EQ(Dispatcher->GetLinksCount(), 0);
    EXPECT_EQ(State->GetLinks(0), LinkOf(State, Other));
    // Only the dispatcher the pin is connected to makes it let go.
    Dispatcher->DisconnectFrom(State);
    // Dispatcher was already replaced, so its request leaves the state's link to Other standing.
    EXPECT_EQ(State->GetLinksCount(), 1);
    Other->DisconnectFrom(State);
    EXPECT_EQ(State->GetLinksCount(), 0);
    // Between two dispatcher points nothing is handed back and forth.
    Dispatcher->DisconnectFrom(Other);
    // A null point is accepted here and gives the null ID.
    EXPECT_EQ(Dispatcher->GetConnectionID(nullptr), VLNULLID);
}

// Panel text is the type name, the absolute position and, for one connection, the other end's
// name; with more it gives the number of links.
TEST_F(TPinKinds, SidesTextsAndClones) {
    // The grid is off, and 88 is not a multiple of 16, so the text has to show the exact place:
    // box at 88 plus point at 8 gives 96.
    Graph->SetShowGrid(false);
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    TVLEPinProxyPoint* State = MakePoint(K::State);
    TVLEPinProxyPoint* Multi = MakePoint(K::MultiSink);
    EXPECT_FALSE(Source->IsLeftSide());
    for (TVLEPinProxyPoint* Input : {Sink, State, Multi})
        EXPECT_TRUE(Input->IsLeftSide());
    Source->GetOwner()->SetCalcPosition({224, 88});
    ASSERT_TRUE(Source->Connect(Sink));
    EXPECT_EQ(Sink->GetTypeName(), Sink->GetOwner()->GetName() + ".P");
    EXPECT_EQ(Sink->GetPanelText(), Sink->GetTypeName() + " 64:72 - " + Source->GetTypeName());
    EXPECT_EQ(Source->GetPanelText(), Source->GetTypeName() + " 224:96 - " + Sink->GetTypeName());
    ASSERT_TRUE(Source->Connect(State));
    ASSERT_TRUE(Source->Connect(Multi));
    EXPECT_EQ(Source->GetPanelText(), Source->GetTypeName() + " 224:96 - 3 Links");
    // The state is linked to the source, yet its text names no other end, in line with the pair
    // not reporting itself as connected.
    EXPECT_EQ(State->GetPanelText(), State->GetTypeName() + " 64:72");
    // A clone is the same kind of point for the same pin, in another box.
    TVLETestBox* Copy = Make<TVLETestBox>("Copy");
    TVLEPinProxyPoint* Clone = Source->Clone(Copy);
    EXPECT_NE(dynamic_cast<TVLESourcePinPoint*>(Clone), nullptr);
    EXPECT_EQ(Clone->GetPin(), Source->GetPin());
    EXPECT_EQ(Clone->GetRelativePosition(), Source->GetRelativePosition());
    // A clone is registered like a new point: it follows its original in the graph's list of
    // sources and appears in the list of its new box.
    EXPECT_EQ(Graph->MainSourcePins->IndexOf(Clone), 1);
    EXPECT_EQ(Copy->GetAllPins()->GetItem(0), Clone);
}

// Sources belong to the right side of a pin list, the three input kinds to the left. A dispatcher
// point accepts the list but has no side, so callers must expect null.
TEST_F(TPinKinds, PinListSidesFollowTheKind) {
    auto* Owner = Make<TVLEComponent>(NewComponent("Owner"));
    TVLEPinListProxy& Group = *New<TVLEPinListProxy>(Owner, "List", nullptr);
    Owner->FInnerObjects->FPinLists->Add(&Group);
    const std::pair<K, TVLEPinListProxySide*> Cases[] = {{K::Source, Group.FRightSide.get()},
                                                         {K::Sink, Group.FLeftSide.get()},
                                                         {K::MultiSink, Group.FLeftSide.get()},
                                                         {K::State, Group.FLeftSide.get()},
                                                         {K::Dispatcher, nullptr}};
    for (const auto& [Kind, Side] : Cases) {
        TVLEPinProxyPoint* Point = MakePoint(Kind);
        Point->SetPinList(&Group);
        EXPECT_EQ(Point->GetPinList(), &Group) << KindName(Kind);
        EXPECT_EQ(Point->GetPinListSide(), Side) << KindName(Kind);
    }
}

// The name given at creation, "Stale", gives way to the pin's own. The short name is the part
// after the last dot, so "Sub.Out" shows as "Out".
TEST_F(TPinKinds, NamesFollowTheFrameworkPin) {
    TVLTestComponent* Component = NewComponent("Gen");
    TVLBasicPin* Pin = AddPin(Component, "Sub.Out", ptSource);
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLEPinProxyPoint* Point = MakePoint(Box, K::Source, Pin, {0, 8}, "Stale");
    EXPECT_EQ(Point->GetName(), "Sub.Out");
    EXPECT_EQ(Point->GetViewName(), "Form1.Gen.Sub.Out");
    Box->TestCalculateSize();
    EXPECT_EQ(Point->GetShortName(), "Out");
    // The first measuring and reading leave the size invalid, the second round leaves it valid.
    // The box has to be measured again once the short name has been taken from the pin.
    EXPECT_FALSE(Box->GetSizeValid());
    Box->TestCalculateSize();
    EXPECT_EQ(Point->GetShortName(), "Out");
    EXPECT_TRUE(Box->GetSizeValid());
    // The point sees the rename without being told by the test, and the longer text makes the
    // measured size invalid again.
    VLRenamePin(Pin, "Sub.Output");
    EXPECT_EQ(Point->GetShortName(), "Output");
    EXPECT_FALSE(Box->GetSizeValid());
    // An emptied name is taken without re-measuring.
    Box->TestCalculateSize();
    VLRenamePin(Pin, "");
    EXPECT_EQ(Point->GetShortName(), "");
    EXPECT_TRUE(Box->GetSizeValid());
    // A pin without owner is remote; its names are its own.
    auto Remote = VLCreatePin(ptSink, VLTestAudio);
    EXPECT_TRUE(MakePoint(Box, K::Sink, Remote.get())->IsTemporaryRemote());
    EXPECT_FALSE(Point->IsTemporaryRemote());
    // The box, with the point for Remote on it, is freed while Remote still owns its pin, so that
    // no point outlives the pin it refers to.
    Free(Box);
}

// A link is shared by two points, so freeing one end must free it once and take it out of the
// other end's list.
TEST_F(TPinKinds, FreeingAPointFreesItsLinksOnce) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    ASSERT_TRUE(Source->Connect(Sink));
    TVLEPinProxyPoint* Multi = MakePoint(K::MultiSink);
    ASSERT_TRUE(Multi->Connect(Source));
    // Counted after both connections exist, so the drop of three is exactly what freeing the
    // sink's box takes with it.
    const int32_t Objects = TVLEObject::GetClassCount();
    Free(Sink->GetOwner());
    EXPECT_EQ(TVLEObject::GetClassCount(), Objects - 3);  // box, point, link
    // The link to Multi is untouched, since it does not end at the freed sink.
    EXPECT_EQ(Source->GetLinksCount(), 1);
    Free(Source->GetOwner());
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
    EXPECT_EQ(Multi->GetLinksCount(), 0);
    EXPECT_EQ(Graph->MainSourcePins->GetCount(), 0);
    // Multi still exists at this point, so multi-sinks are not kept in the list of plain sinks.
    EXPECT_EQ(Graph->MainSinkPins->GetCount(), 0);
}

}  // namespace
