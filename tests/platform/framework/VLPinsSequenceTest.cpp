/*
 * Checks which notices the pin operations send, and in what order, by comparing the fixture's text
 * log with literal lists. The first part is a table of cases run by one parameterised test: an
 * optional setup prepares the fixture, its notices are thrown away, and the action's notices must
 * match exactly. The tests after it build whole modules and also look at connection state and pin
 * counts around opening, closing and freeing. Both parts depend on Log.Take(), which returns the
 * notices so far and empties the log, so where it is called decides what the next comparison
 * covers.
 */
#include <algorithm>
#include <cctype>
#include <functional>

#include "VLPinsFixture.h"

namespace {

using TStrings = std::vector<std::string>;

// One row of the table. Name does double duty: it is printed on failure and, stripped of spaces
// and punctuation, becomes part of the test's name.
struct TSequenceCase {
    const char* Name;
    // May be null when the fixture's starting state is enough; Act has no such check and must be
    // set.
    std::function<void(VLPinsFixture&)> Setup;  // before recording
    std::function<void(VLPinsFixture&)> Act;
    // Compared as a whole list, so an extra, missing or reordered notice fails the case.
    TStrings Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TSequenceCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const TSequenceCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

using F = VLPinsFixture;

// Two items are the least that exchange, move and delete need to show renumbering: after Delete(0)
// the former item 1 sits at index 0, hence the ChangePin(E.Items[0].In) in that case.
void TwoItems(F& T) {
    T.E->GetItems()->Add();
    T.E->GetItems()->Add();
}

// The table is built before a fixture object exists, so the lambdas capture nothing and get the
// fixture as an argument. In these cases the last flag of Disconnecting and Disconnected is T when
// a new connection pushes the old one out and F otherwise.
std::vector<TSequenceCase> AllCases() {
    // Connected and Disconnecting name the source, or the state pin of a dispatcher link, first,
    // whichever end the call was made on. Disconnected names just one end: A.Out when A.Out drops
    // B.In, but V.In when V.In drops A.Out.
    return {
        {"connect a free sink",
         nullptr,
         [](F& T) { T.AOut->ConnectToPin(T.BIn); },
         {"Connected(A.Out, B.In)"}},
        {"connect from the sink end",
         nullptr,
         [](F& T) { T.BIn->ConnectToPin(T.AOut); },
         {"Connected(A.Out, B.In)"}},
        {"connect a fed sink",
         [](F& T) { T.AOut->ConnectToPin(T.BIn); },
         [](F& T) { T.COut->ConnectToPin(T.BIn); },
         {"Disconnecting(A.Out, B.In, T)", "Disconnected(B.In, T)", "Connected(C.Out, B.In)"}},
        {"connect a fed state pin",
         [](F& T) { T.AOut->ConnectToPin(T.BState); },
         [](F& T) { T.BState->ConnectToPin(T.COut); },
         {"Disconnecting(A.Out, B.State, T)", "Disconnected(B.State, T)", "Connected(C.Out, B.State)"}},
        {"a multi-sink keeps its feeds",
         [](F& T) { T.AOut->ConnectToPin(T.BMulti); },
         [](F& T) { T.COut->ConnectToPin(T.BMulti); },
         {"Connected(C.Out, B.Multi)"}},
        {"connect through a converter",
         nullptr,
         [](F& T) { T.AOut->ConnectToPin(T.VIn); },
         {"AddPin(Input)", "AddPin(Output)", "Connected(A.Out, V.In)"}},
        {"connect a fed sink that a converter feeds",
         [](F& T) { T.AOut->ConnectToPin(T.VIn); },
         [](F& T) { T.VIn->ConnectToPin(T.COut); },
         {"Disconnecting(A.Out, V.In, T)", "RemovePin(Input, F)", "RemovePin(Output, F)",
          "Disconnected(V.In, T)", "AddPin(Input)", "AddPin(Output)", "Connected(C.Out, V.In)"}},
        {"connect to a dispatcher",
         nullptr,
         [](F& T) { T.BState->ConnectToState(T.D1.get()); },
         {"ChangeDispatcher(D1)", "Connected(B.State, D1)"}},
        {"connect to another dispatcher",
         [](F& T) { T.BState->ConnectToState(T.D1.get()); },
         [](F& T) { T.BState->ConnectToState(T.D2.get()); },
         {"Disconnecting(B.State, D1, T)", "Disconnected(B.State, T)", "ChangeDispatcher(D2)",
          "Connected(B.State, D2)"}},
        {"disconnect from a pin",
         [](F& T) { T.AOut->ConnectToPin(T.BIn); },
         [](F& T) { T.AOut->DisconnectFromPin(T.BIn); },
         {"Disconnecting(A.Out, B.In, F)", "Disconnected(A.Out, F)"}},
        {"disconnect a converted connection",
         [](F& T) { T.AOut->ConnectToPin(T.VIn); },
         [](F& T) { T.VIn->DisconnectFromPin(T.AOut); },
         {"Disconnecting(A.Out, V.In, F)", "RemovePin(Input, F)", "RemovePin(Output, F)",
          "Disconnected(V.In, F)"}},
        {"disconnect all of a source",
         [](F& T) {
             // One source with two sinks shows the grouping: both Disconnecting notices come
             // first, in the order the sinks were connected, then one Disconnected(A.Out, F) for
             // each connection.
             T.AOut->ConnectToPin(T.BIn);
             T.AOut->ConnectToPin(T.BMulti);
         },
         [](F& T) { T.AOut->DisconnectAll(); },
         {"Disconnecting(A.Out, B.In, F)", "Disconnecting(A.Out, B.Multi, F)", "Disconnected(A.Out, F)",
          "Disconnected(A.Out, F)"}},
        {"disconnect all of a state pin",
         [](F& T) {
             // The state pin is linked both to a source pin and to a dispatcher. DisconnectAll has
             // to drop both, the pin before the dispatcher, and ChangeDispatcher(D1) follows once
             // at the very end.
             T.AOut->ConnectToPin(T.BState);
             T.BState->ConnectToState(T.D1.get());
         },
         [](F& T) { T.BState->DisconnectAll(); },
         {"Disconnecting(A.Out, B.State, F)", "Disconnecting(B.State, D1, F)", "Disconnected(B.State, F)",
          "Disconnected(B.State, F)", "ChangeDispatcher(D1)"}},
        {"disconnect all of a dispatcher",
         [](F& T) {
             // Unlike a pin, a dispatcher finishes one state pin before it starts the next, so
             // Disconnecting and Disconnected alternate here. ChangeDispatcher(D1) is still sent
             // once, not once per pin.
             T.BState->ConnectToState(T.D1.get());
             T.EState->ConnectToState(T.D1.get());
         },
         [](F& T) { T.D1->DisconnectAll(); },
         {"Disconnecting(B.State, D1, F)", "Disconnected(D1, F)", "Disconnecting(E.State, D1, F)",
          "Disconnected(D1, F)", "ChangeDispatcher(D1)"}},
        {"make and free a dispatcher",
         nullptr,
         [](F& T) {
             // Made inside the action because the case needs to own the dispatcher in order to
             // free it.
             auto D = NewDispatcher("D3");
             T.BState->ConnectToState(D.get());
             // Discards the notices of making and connecting D3, so that the expected list covers
             // the freeing alone.
             T.Log.Take();
             // B.State is still connected at this point, so the dispatcher has to let go of it
             // before RemoveDispatcher is sent.
             D.reset();
         },
         {"Disconnecting(B.State, D3, F)", "Disconnected(D3, F)", "RemoveDispatcher(D3, F)"}},
        {"rename a dispatcher",
         nullptr,
         [](F& T) { T.D1->SetDispatcherName("D9"); },
         {"ChangeDispatcher(D9)"}},
        {"rename a component",
         nullptr,
         [](F& T) { T.B->SetName("B2"); },
         {"ChangePin(B2.In)", "ChangePin(B2.Multi)", "ChangePin(B2.State)"}},
        {"rename a pin", nullptr, [](F& T) { VLRenamePin(T.BIn, "Input"); }, {"ChangePin(B.Input)"}},
        {"add a pin", nullptr, [](F& T) { AddPin(T.B, "Sub.Extra", ptSink); }, {"AddPin(B.Sub.Extra)"}},
        {"remove a connected pin",
         [](F& T) { T.AOut->ConnectToPin(T.BIn); },
         [](F& T) { VLRemovePin(T.BIn); },
         {"Disconnecting(A.Out, B.In, F)", "Disconnected(B.In, F)", "RemovePin(B.In, F)"}},
        {"pin list count grows",
         [](F& T) { NewPinList(T.E, "Pins", ptSink)->GetPinCount(); },
         [](F& T) { T.E->SetPinCount(2); },
         {"AddPin(E.Pins.Pin0)", "PinListPinAdded(E.Pins, E.Pins.Pin0, 0)", "AddPin(E.Pins.Pin1)",
          "PinListPinAdded(E.Pins, E.Pins.Pin1, 1)"}},
        {"pin list count shrinks from the end",
         [](F& T) {
             // The count is set before the list exists, and the new list starts with that many
             // pins; otherwise GetPinAt(2) below would have nothing to return.
             T.E->SetPinCount(3);
             TVLPinList* L = NewPinList(T.E, "Pins", ptSink);
             // Connects the last pin, the first to go. Shrinking from 3 to 1 removes index 2, then
             // index 1, and the connected pin is disconnected before its removal is announced.
             T.AOut->ConnectToPin(L->GetPinAt(2));
         },
         [](F& T) { T.E->SetPinCount(1); },
         {"Disconnecting(A.Out, E.Pins.Pin2, F)", "Disconnected(E.Pins.Pin2, F)",
          "PinListPinRemoved(E.Pins, E.Pins.Pin2, 2)", "RemovePin(E.Pins.Pin2, F)",
          "PinListPinRemoved(E.Pins, E.Pins.Pin1, 1)", "RemovePin(E.Pins.Pin1, F)"}},
        {"pin list owner count set directly",
         [](F& T) { NewPinListOwner(T.E, "Owned", ptSource); },
         [](F&) { dynamic_cast<TVLPinListOwner*>(VLGetPinList(0))->SetPinCount(1); },
         {"AddPin(E.Owned.Pin0)", "PinListPinAdded(E.Owned, E.Owned.Pin0, 0)"}},
        {"add a pin list with pins",
         [](F& T) { T.E->SetPinCount(1); },
         [](F& T) { NewPinList(T.E, "Pins", ptSink); },
         {"AddPinList(E.Pins, 0)", "AddPin(E.Pins.Pin0)", "PinListPinAdded(E.Pins, E.Pins.Pin0, 0)"}},
        {"rename a pin list",
         [](F& T) {
             // One pin is enough to show that renaming the list renames its pins too:
             // ChangePinList comes first, then ChangePin for Pin0 under the new prefix. The action
             // looks the list up as VLGetPinList(0), so it must be the first one registered.
             T.E->SetPinCount(1);
             NewPinList(T.E, "Pins", ptSink);
         },
         [](F&) { VLRenamePinList(VLGetPinList(0), "Sub.Pins"); },
         {"ChangePinList(E.Sub.Pins)", "ChangePin(E.Sub.Pins.Pin0)"}},
        {"remove a pin list",
         [](F& T) {
             // Two pins show that removing a list works from the front: Pin0 goes at index 0, Pin1
             // moves up, and so its notice also says index 0. Shrinking the count works from the
             // end instead.
             T.E->SetPinCount(2);
             T.AOut->ConnectToPin(NewPinList(T.E, "Pins", ptSink)->GetPinAt(0));
         },
         [](F&) { VLRemovePinList(VLGetPinList(0)); },
         {"Disconnecting(A.Out, E.Pins.Pin0, F)", "Disconnected(E.Pins.Pin0, F)",
          "PinListPinRemoved(E.Pins, E.Pins.Pin0, 0)", "RemovePin(E.Pins.Pin0, F)",
          "PinListPinRemoved(E.Pins, E.Pins.Pin1, 0)", "RemovePin(E.Pins.Pin1, F)", "RemovePinList(E.Pins)"}},
        {"swap pins of a list",
         [](F& T) { NewPinListOwner(T.E, "L", ptSink, VLTestAudio, 2); },
         [](F&) { VLGetPinList(0)->ExchangePins(0, 1); },
         {"PinListPinsSwapped(E.L, E.L.Pin1, 1, E.L.Pin0, 0)", "ChangePin(E.L.Pin1)", "ChangePin(E.L.Pin0)"}},
        {"free a component",
         [](F& T) {
             // Gives E a list pin as well as a connected state pin, so the case fixes the order
             // between them: the component's own pin is disconnected and removed first, then the
             // list's pin, then the list.
             T.E->SetPinCount(1);
             NewPinList(T.E, "Pins", ptSink);
             T.AOut->ConnectToPin(T.EState);
         },
         [](F& T) { Free(T.E); },
         {"Disconnecting(A.Out, E.State, F)", "Disconnected(E.State, F)", "RemovePin(E.State, F)",
          "PinListPinRemoved(E.Pins, E.Pins.Pin0, 0)", "RemovePin(E.Pins.Pin0, F)", "RemovePinList(E.Pins)"}},
        {"owner and index of an owned component",
         nullptr,
         [](F& T) { SetOwnedComponent(T.E, T.B->GetItems(), 2); },
         {"ComponentOwnerChanged(E)", "ComponentIndexChanged(E, 2)"}},
        {"register a nested class",
         nullptr,
         [](F&) { VLRegisterNestedComponent(ClassOf<TVLTestFilter>()); },
         {"NestedComponentRegistered(TVLTestFilter)"}},
        {"add a collection item",
         nullptr,
         [](F& T) { T.E->GetItems()->Add(); },
         {"AddPin(E.Items[0].In)", "CollectionItemAdded(collection, item0)"}},
        {"exchange collection items",
         TwoItems,
         [](F& T) { T.E->GetItems()->Exchange(0, 1); },
         {"CollectionOrderChanged(collection, item1, item0)", "ChangePin(E.Items[0].In)",
          "ChangePin(E.Items[1].In)"}},
        {"move a collection item",
         TwoItems,
         [](F& T) { T.E->GetItems()->Move(1, 0); },
         {"CollectionItemMoved(collection, item0, 1, 0)", "ChangePin(E.Items[0].In)",
          "ChangePin(E.Items[1].In)"}},
        {"delete a collection item",
         TwoItems,
         [](F& T) { T.E->GetItems()->Delete(0); },
         {"RemovePin(E.Items[0].In, F)", "CollectionItemRemoved(collection, item0)",
          "ChangePin(E.Items[0].In)"}},
        {"a count property over a collection",
         [](F& T) { NewPinList(T.E, "Pins", ptSink, VLTestAudio, "Items"); },
         [](F& T) { T.E->GetItems()->Add(); },
         {"AddPin(E.Items[0].In)", "CollectionItemAdded(collection, item0)", "AddPin(E.Pins.Pin0)",
          "PinListPinAdded(E.Pins, E.Pins.Pin0, 0)"}},
    };
}

// The parameter is mixed in here and not in the fixture, because the module tests below use the
// same fixture without one.
class VLPinsSequence : public VLPinsFixture, public ::testing::WithParamInterface<TSequenceCase> {};

TEST_P(VLPinsSequence, SendsItsNotices) {
    const TSequenceCase& Case = GetParam();
    // Calling an empty std::function would throw std::bad_function_call, and many rows pass
    // nullptr here.
    if (Case.Setup) Case.Setup(*this);
    Log.Take();
    Case.Act(*this);
    EXPECT_EQ(Log.Take(), Case.Expected);
}

// GoogleTest rejects spaces and punctuation in parameter names, so they are dropped: "connect a
// free sink" becomes "connectafreesink". The results must stay unique, so two cases may not differ
// in spacing or punctuation alone.
std::string CaseName(const ::testing::TestParamInfo<TSequenceCase>& AInfo) {
    std::string Result;
    // The cast matters where char is signed: std::isalnum has undefined behaviour for negative
    // values other than EOF.
    for (const char* P = AInfo.param.Name; *P; ++P)
        if (std::isalnum(static_cast<unsigned char>(*P))) Result += *P;
    return Result;
}

// A case then runs as Operations/VLPinsSequence.SendsItsNotices/connectafreesink, which is the
// form a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Operations, VLPinsSequence, ::testing::ValuesIn(AllCases()), CaseName);

using VLPinsModules = VLPinsFixture;

// The log is not emptied between building the module and opening it, so the comparison also shows
// that creating the filter in an unopened module announces nothing. Each list pin is announced by
// an AddPin directly followed by its PinListPinAdded.
TEST_F(VLPinsModules, OpeningAModuleAnnouncesPublishedPinsInPropertyOrder) {
    auto* Root = New<TVLTestComponent>(nullptr);
    Root->SetName("N");
    NewFilter(Root, "F");
    VLOpenModule(Root);
    EXPECT_EQ(Log.Take(),
              (TStrings{"AddPin(F.In)", "AddPin(F.Out)", "AddPin(F.Sub.State)", "AddPinList(F.Pins, 0)",
                        "AddPin(F.Pins.Pin0)", "PinListPinAdded(F.Pins, F.Pins.Pin0, 0)",
                        "AddPin(F.Pins.Pin1)", "PinListPinAdded(F.Pins, F.Pins.Pin1, 1)"}));
    VLCloseModule(Root);
    Free(Root);
}

TEST_F(VLPinsModules, ClosingAModuleDropsCrossModuleConnectionsSilently) {
    auto* Root = New<TVLTestComponent>(nullptr);
    Root->SetName("N");
    // This local F hides the alias F for the fixture within the test body.
    TVLTestFilter* F = NewFilter(Root, "F");
    VLOpenModule(Root);
    F->Out.ConnectToPin(BIn);
    F->Out.ConnectToPin(VIn);  // through a converter
    Log.Take();

    // Both connections of F.Out are still live here. Closing sends RemovePin with T, where the
    // table's removals carry F, and neither Disconnecting, Disconnected nor PinListPinRemoved.
    VLCloseModule(Root);
    EXPECT_EQ(Log.Take(),
              // The converter's pins go while F.Out is disconnected, before F.Out's own notice.
              (TStrings{"RemovePin(F.In, T)", "RemovePin(Input, T)", "RemovePin(Output, T)",
                        "RemovePin(F.Out, T)", "RemovePin(F.Sub.State, T)", "RemovePin(F.Pins.Pin0, T)",
                        "RemovePin(F.Pins.Pin1, T)", "RemovePinList(F.Pins)"}));
    // No notice tells of the lost connections, so the sinks in the module that stays open are
    // asked directly.
    EXPECT_FALSE(BIn->GetIsConnected());
    EXPECT_FALSE(VIn->GetIsConnected());
    EXPECT_FALSE(VLIsModuleOpen(Root));
    Free(Root);
    // Closing has already removed the pins, which leaves nothing to announce when the components
    // are freed.
    EXPECT_TRUE(Log.Take().empty());
}

// Connections made before the module opens succeed at once but stay unannounced. Opening then
// reports each of them as soon as both of its ends are open, right after the AddPin of the later
// end or of the converter's pins.
TEST_F(VLPinsModules, ADetachedModuleReportsItsConnectionsWhenTheirEndsOpen) {
    auto* Root = New<TVLTestComponent>(nullptr);
    Root->SetName("N");
    TVLTestFilter* F = NewFilter(Root, "F");
    TVLTestFilter* G = NewFilter(Root, "G");
    ASSERT_TRUE(G->Out.ConnectToPin(&F->In));
    ASSERT_TRUE(F->Out.ConnectToPin(BIn));  // a pin of the open module M
    ASSERT_TRUE(F->Out.ConnectToPin(VIn));  // through a converter
    ASSERT_TRUE(F->Sub.State.ConnectToState(D1.get()));
    EXPECT_EQ(Log.Take(), TStrings{});

    VLOpenModule(Root);
    const TStrings Opened = Log.Take();
    // The first nine notices run up to the dispatcher link of F.Sub.State. G.Out to F.In is absent
    // although F.In is already announced, because G opens after F.
    const TStrings FirstPins(Opened.begin(), Opened.begin() + 9);
    EXPECT_EQ(FirstPins, (TStrings{"AddPin(F.In)", "AddPin(F.Out)", "Connected(F.Out, B.In)", "AddPin(Input)",
                                   "AddPin(Output)", "Connected(F.Out, V.In)", "AddPin(F.Sub.State)",
                                   "ChangeDispatcher(D1)", "Connected(F.Sub.State, D1)"}));
    // A connection inside the module, once its later end opens.
    const TStrings GOut{"AddPin(G.Out)", "Connected(G.Out, F.In)"};
    // std::search looks for the two notices side by side, so a Connected that came later than
    // directly after AddPin(G.Out) would fail.
    EXPECT_NE(std::search(Opened.begin(), Opened.end(), GOut.begin(), GOut.end()), Opened.end());
    // Four connections were made, to F.In, B.In, V.In and D1, so four notices mean that none is
    // lost or sent twice. The prefix does not match Disconnected.
    EXPECT_EQ(std::count_if(Opened.begin(), Opened.end(),
                            [](const std::string& S) { return S.starts_with("Conn"); }),
              4);
    VLCloseModule(Root);
    Free(Root);
}

// Connects, replaces and drops links in a module that never opens, and the single log check after
// Free covers all those steps.
TEST_F(VLPinsModules, ADetachedModuleFreedUnopenedSendsNoPinNotices) {
    const int Pins = VLGetPinCount();
    auto* Root = New<TVLTestComponent>(nullptr);
    Root->SetName("N");
    TVLTestFilter* F = NewFilter(Root, "F");
    TVLTestFilter* G = NewFilter(Root, "G");
    ASSERT_TRUE(F->Out.ConnectToPin(&G->In));
    ASSERT_TRUE(F->Out.ConnectToPin(VIn));  // through a converter, to the open module M
    ASSERT_TRUE(G->Out.ConnectToPin(BMulti));
    ASSERT_TRUE(F->Sub.State.ConnectToState(D1.get()));
    ASSERT_TRUE(F->Sub.State.ConnectToState(D2.get()));  // replaces D1
    G->Out.DisconnectFromPin(BMulti);
    // Here the link is dropped from the dispatcher's side, which must stay just as quiet as
    // dropping it from the pin in the unopened module.
    D2->DisconnectAll();
    // Leaves D2 with a pin again, so that Free(Root) has a dispatcher link to clear as well as the
    // links to G.In and V.In.
    ASSERT_TRUE(G->Sub.State.ConnectToState(D2.get()));
    Free(Root);
    EXPECT_EQ(Log.Take(), TStrings{});
    EXPECT_FALSE(VIn->GetIsConnected());
    // The dispatcher and V.In outlive the freed module, so they must not keep a reference to its
    // pins.
    EXPECT_EQ(D2->GetPinCount(), 0);
    // Back to the count taken before the module was made, so no pin stays registered, a
    // converter's included.
    EXPECT_EQ(VLGetPinCount(), Pins);
}

}  // namespace
