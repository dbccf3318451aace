/*
 * Checks the rules of the pin model: which pins may connect, what the connection lists show, how
 * pins are named, and what the global registries hold. A link between pins of different stream
 * types runs through a converter with two pins of its own, so each end sees the converter as its
 * direct neighbour and the far pin in a second list. State pins join dispatchers, which appear in
 * that second list too. The registries and the converter switch are global, so tests compare with
 * earlier counts or restore what they change.
 */
#include "VLPinsFixture.h"
#include "platform/framework/dsn/VLDesignTypes.h"

namespace {

// Publishes one object property that is null and one that is not, for the test that lists
// properties by class.
class TNilHolder : public TPersistent {
public:
    TVLSinkPin* Missing = nullptr;
    TVLSinkPin Present;
};

}  // namespace

// clang-format off
VL_CLASS(TNilHolder, TPersistent)
    VL_PROP_OBJECT(Missing, Missing)
    VL_PROP_OBJECT(Present, Present)
VL_END_CLASS
// clang-format on

namespace {

// The first pin is an audio pin in each case; SecondIsVideo changes the type of the second one
// only.
struct TRuleCase {
    TVLPinType Kind1;
    TVLPinType Kind2;
    bool SecondIsVideo;
    bool UseConverters;
    bool Expected;
};

// Restores the converter switch after a test.
struct TConvertersOn {
    // A destructor does this, so the switch is restored even when a failed ASSERT leaves the test
    // early.
    ~TConvertersOn() { VLSetConvertersEnabled(true); }
};

TEST(VLPinsRules, WhichPinsCanConnect) {
    const TRuleCase Cases[] = {
        {ptSource, ptSink, false, false, true},      {ptSink, ptSource, false, false, true},
        {ptSource, ptMultiSink, false, false, true}, {ptSource, ptState, false, false, true},
        {ptState, ptSource, false, false, true},     {ptSource, ptSource, false, true, false},
        {ptSink, ptSink, false, true, false},        {ptSink, ptMultiSink, false, true, false},
        {ptState, ptState, false, true, false},      {ptMultiSink, ptState, false, true, false},
        {ptSource, ptSink, true, false, false},  // types differ, converters not asked for
        {ptSource, ptSink, true, true, true},    // Audio -> Video has a converter
        {ptSink, ptSource, true, true, false},   // Video -> Audio has none
    };
    for (const TRuleCase& C : Cases) {
        auto Pin1 = VLCreatePin(C.Kind1, VLTestAudio);
        auto Pin2 = VLCreatePin(C.Kind2, C.SecondIsVideo ? VLTestVideo : VLTestAudio);
        EXPECT_EQ(Pin1->CanConnectToPin(Pin2.get(), C.UseConverters), C.Expected)
            << C.Kind1 << " to " << C.Kind2 << (C.SecondIsVideo ? " video" : "")
            << (C.UseConverters ? " with converters" : "");
        // The answer may not depend on which pin is asked. The stream runs from source to sink
        // either way, so an audio sink asked about a video source still needs a Video to Audio
        // converter.
        EXPECT_EQ(Pin2->CanConnectToPin(Pin1.get(), C.UseConverters), C.Expected) << "reversed";
    }
}

TEST(VLPinsRules, ConvertersSitBehindASwitch) {
    TConvertersOn Restore;
    auto Source = VLCreatePin(ptSource, VLTestAudio);
    auto Sink = VLCreatePin(ptSink, VLTestVideo);
    VLSetConvertersEnabled(false);
    // The switch wins over the argument: asking for converters does not help while they are turned
    // off.
    EXPECT_FALSE(Source->CanConnectToPin(Sink.get(), true));
    EXPECT_FALSE(Source->ConnectToPin(Sink.get()));
    VLSetConvertersEnabled(true);
    EXPECT_TRUE(Source->ConnectToPin(Sink.get()));
}

using VLPinsConnections = VLPinsFixture;

TEST_F(VLPinsConnections, MissingArgumentsAnswerFalseNothingOrNullId) {
    EXPECT_FALSE(AOut->CanConnectToPin(nullptr, true));
    // A pin is no partner for itself, and this is refused like a missing argument.
    EXPECT_FALSE(AOut->CanConnectToPin(AOut, true));
    EXPECT_FALSE(AOut->ConnectToPin(nullptr));
    EXPECT_FALSE(AOut->IsConnectedToPin(nullptr));
    EXPECT_FALSE(AOut->UsesConverterTo(nullptr));
    EXPECT_EQ(AOut->GetConnectionIDTo(nullptr), VLNULLID);
    EXPECT_EQ(BState->GetStateConnectionIDTo(nullptr), VLNULLID);
    EXPECT_FALSE(BState->ConnectToState(nullptr));
    EXPECT_FALSE(BState->CanConnectToState(nullptr));
    EXPECT_FALSE(BState->IsConnectedToState(nullptr));
    EXPECT_FALSE(D1->IsConnectedToPin(nullptr));
    EXPECT_EQ(AOut->GetConnected(0), nullptr);
    EXPECT_EQ(AOut->GetSecondConnected(-1), nullptr);
    EXPECT_EQ(VLGetPin(-1), nullptr);
    // The count is one past the last valid index, so this checks the upper bound exactly.
    EXPECT_EQ(VLGetPin(VLGetPinCount()), nullptr);
    EXPECT_EQ(VLGetPinList(0), nullptr);
    EXPECT_EQ(VLGetDispatcher(99), nullptr);
    EXPECT_EQ(VLGetMainOwnerComponent(nullptr), nullptr);
    EXPECT_EQ(VLGetStreamTypeFromID(VLNULLID), "");
    EXPECT_FALSE(VLGetIsNestedComponent(nullptr));
    // These calls return nothing, so the empty log at the end is the evidence that they changed
    // nothing.
    AOut->DisconnectFromPin(nullptr);
    VLAddPinNotifier(nullptr);
    VLRemovePinNotifier(nullptr);
    VLOpenModule(nullptr);
    VLCloseModule(nullptr);
    EXPECT_TRUE(Log.GetLog().empty());
}

TEST_F(VLPinsConnections, OnlyStatePinsConnectToDispatchers) {
    EXPECT_FALSE(AOut->CanConnectToState(D1.get()));
    EXPECT_FALSE(AOut->ConnectToState(D1.get()));
    EXPECT_FALSE(BIn->ConnectToState(D1.get()));
    EXPECT_TRUE(BState->CanConnectToState(D1.get()));
    ASSERT_TRUE(BState->ConnectToState(D1.get()));
    // Once connected, the same pair is refused, so a second attempt cannot enter the pin twice.
    EXPECT_FALSE(BState->CanConnectToState(D1.get()));
    EXPECT_FALSE(BState->ConnectToState(D1.get()));
    EXPECT_TRUE(BState->IsConnectedToState(D1.get()));
    // State links share one fixed id, where links between pins use the stream type.
    EXPECT_EQ(BState->GetStateConnectionIDTo(D1.get()), VLStateConnectionID);
    EXPECT_EQ(BState->GetSecondConnected(0), D1.get());
    // The first list holds direct pin links only, so a dispatcher does not count there.
    EXPECT_EQ(BState->GetConnectedCount(), 0);
    EXPECT_EQ(D1->GetPinAt(0), BState);
    // A state pin has at most one dispatcher. Connecting to D2 takes it out of D1 without a
    // separate disconnect.
    ASSERT_TRUE(BState->ConnectToState(D2.get()));
    EXPECT_EQ(D1->GetPinCount(), 0);
    EXPECT_FALSE(BState->IsConnectedToState(D1.get()));
    EXPECT_EQ(dynamic_cast<TVLStatePin*>(BState)->GetDispatcher(), D2.get());
}

TEST_F(VLPinsConnections, DirectConnectionListsAndId) {
    ASSERT_TRUE(AOut->ConnectToPin(BIn));
    // Repeating a connection answers false and leaves the count at 1.
    EXPECT_FALSE(AOut->ConnectToPin(BIn));
    EXPECT_EQ(AOut->GetConnectedCount(), 1);
    EXPECT_EQ(AOut->GetConnected(0), BIn);
    // With no converter between them there is no far pin to report, so the second list is empty.
    EXPECT_EQ(AOut->GetSecondConnectedCount(), 0);
    EXPECT_EQ(dynamic_cast<TVLSinkPin*>(BIn)->GetConnectedSource(), AOut);
    EXPECT_TRUE(BIn->IsConnectedToPin(AOut));
    EXPECT_FALSE(BIn->UsesConverterTo(AOut));
    EXPECT_EQ(BIn->GetConnectionIDTo(AOut), VLTestAudio);
    EXPECT_EQ(AOut->GetConnectionIDTo(BMulti), VLNULLID);
}

TEST_F(VLPinsConnections, ConvertedConnectionListsNameTheConverterAndTheFarPin) {
    // The sink starts the connection here, yet the stream still runs from A.Out through the
    // converter to V.In.
    ASSERT_TRUE(VIn->ConnectToPin(AOut));
    auto* Input = dynamic_cast<TVLBasicPin*>(AOut->GetConnected(0));
    ASSERT_NE(Input, nullptr);
    auto* Converter = dynamic_cast<TVLFormatConverter*>(Input->GetPinOwner());
    ASSERT_NE(Converter, nullptr);
    EXPECT_EQ(Converter->GetInputPin(), Input);
    EXPECT_EQ(Input->GetKind(), ptSink);
    EXPECT_EQ(Converter->GetOutputPin()->GetKind(), ptSource);
    // The converter belongs to no module, so a walk up from its pins ends without a root.
    EXPECT_EQ(Input->GetRootComponent(), nullptr);
    EXPECT_EQ(VIn->GetConnected(0), Converter->GetOutputPin());
    EXPECT_EQ(AOut->GetSecondConnected(0), VIn);
    EXPECT_EQ(VIn->GetSecondConnected(0), AOut);
    EXPECT_EQ(dynamic_cast<TVLSourcePin*>(Converter->GetOutputPin())->GetConnectedSink(0), VIn);
    EXPECT_EQ(dynamic_cast<TVLSinkPin*>(Input)->GetConnectedSource(), AOut);
    // Both ends are asked, because each has to look through the converter to find the other.
    for (auto [Near, Far] : {std::pair{AOut, VIn}, std::pair{VIn, AOut}}) {
        EXPECT_TRUE(Near->IsConnectedToPin(Far));
        EXPECT_TRUE(Near->UsesConverterTo(Far));
        EXPECT_EQ(Near->GetConnectionIDTo(Far), VLTestAudio);  // the source's type
    }
    EXPECT_FALSE(Input->CanConnectToPin(COut, true));  // converters are no connection ends
    const int Registered = VLGetPinCount();
    VIn->DisconnectAll();
    // Breaking the link takes the converter's input and output pins out of the registry, so
    // pointers to them must not be used from here on.
    EXPECT_EQ(VLGetPinCount(), Registered - 2);
    EXPECT_FALSE(AOut->GetIsConnected());
}

// Checks, at each notice, what handlers may rely on.
TEST_F(VLPinsConnections, ModelIsConsistentAtEachNotice) {
    std::vector<std::string> Failures;
    // The list is looked up at each notice because it does not exist yet when the handlers are
    // set.
    auto List = [] { return VLGetPinList(0); };
    auto Check = [&](bool ACondition, const std::string& ANotice) {
        if (!ACondition) Failures.push_back(ANotice);
    };
    Log.OnNotice = [&](const std::string& N) {
        if (N == "Connected(A.Out, V.In)")
            Check(AOut->IsConnectedToPin(VIn) && VIn->IsConnectedToPin(AOut), N);
        if (N == "Disconnecting(A.Out, V.In, F)") Check(AOut->UsesConverterTo(VIn), N);
        if (N == "Disconnected(V.In, F)") Check(!AOut->IsConnectedToPin(VIn), N);
        if (N == "ChangeDispatcher(D1)") Check(D1->IsConnectedToPin(BState), N);
        // A new list is announced while still empty, and its pins follow one by one. Comparing
        // rfind at position 0 with 0 tests for a prefix.
        if (N.rfind("AddPinList(", 0) == 0) Check(List() && List()->GetPinCount() == 0, N);
        // The count already includes the pin being announced, and in the removal notice below it
        // no longer does.
        if (N.rfind("PinListPinAdded(E.Pins, E.Pins.Pin1", 0) == 0) Check(List()->GetPinCount() == 2, N);
        if (N.rfind("PinListPinRemoved(E.Pins, E.Pins.Pin1", 0) == 0) Check(List()->GetPinCount() == 1, N);
    };
    TVLBasicPin* Removed = nullptr;
    // The capture copies the old handler before the assignment replaces it, so both sets of checks
    // run.
    Log.OnNotice = [&, Previous = Log.OnNotice](const std::string& N) {
        Previous(N);
        if (N == "RemovePin(E.Pins.Pin1, F)")
            Check(Removed && Removed->GetPinList() == List() && Removed->GetFullName() == "Pins.Pin1", N);
    };
    AOut->ConnectToPin(VIn);
    VIn->DisconnectFromPin(AOut);
    BState->ConnectToState(D1.get());
    E->SetPinCount(2);
    NewPinList(E, "Pins", ptSink);
    // Taken before the count drops, so that the handler can ask the pin about its list and name
    // while it is being removed.
    Removed = List()->GetPinAt(1);
    E->SetPinCount(1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(Failures.empty()) << Failures.front();
}

TEST_F(VLPinsConnections, NamesOfPublishedPins) {
    TVLTestFilter* F = NewFilter(M.GetRoot(), "F");
    EXPECT_EQ(F->In.GetFullName(), "In");
    EXPECT_EQ(F->Sub.State.GetFullName(), "Sub.State");
    EXPECT_EQ(F->Sub.State.GetShortPinName(), "State");
    TVLBasicPin* ListPin = F->Pins.GetPinAt(1);
    ASSERT_NE(ListPin, nullptr);
    // With true the name includes the list, with false it is the pin's part alone. The label name
    // adds the module and the component in front.
    EXPECT_EQ(ListPin->GetPinName(true), "Pins.Pin1");
    EXPECT_EQ(ListPin->GetPinName(false), "Pin1");
    EXPECT_EQ(ListPin->GetLabelName(true), "M.F.Pins.Pin1");
    EXPECT_EQ(ListPin->GetPinList(), &F->Pins);
    EXPECT_EQ(F->Pins.GetListName(), "Pins");
    EXPECT_EQ(F->Pins.GetOwnerComponent(), F);
    EXPECT_EQ(F->Pins.GetPinKinds(), VLPinTypeBit(ptSink));
    EXPECT_EQ(F->In.GetRootName(), "M");
    EXPECT_EQ(F->In.GetRootComponent(), M.GetRoot());
    EXPECT_EQ(F->In.GetPinOwner(), F);
    auto Loose = VLCreatePin(ptSink, VLTestAudio);
    // A pin created on its own has no owner, and its root name is empty rather than an error.
    EXPECT_EQ(Loose->GetPinOwner(), nullptr);
    EXPECT_EQ(Loose->GetRootName(), "");
}

TEST_F(VLPinsConnections, PinListCountFollowsItsProperty) {
    TVLTestFilter* F = NewFilter(M.GetRoot(), "F");
    EXPECT_EQ(F->Pins.GetPinCount(), 2);
    // Setting the published property by name has to resize the list just as the setter does.
    SetOrdProp(F, "PinCount", 5);
    EXPECT_EQ(F->Pins.GetPinCount(), 5);
    // A negative count is treated as zero and raises no error, unlike a count above the limit.
    F->SetPinCount(-3);
    EXPECT_EQ(F->Pins.GetPinCount(), 0);
    // A list holds at most VLMaxPinListCount pins; a larger count changes nothing.
    TVLPinListOwner* Owner = NewPinListOwner(A, "Owned", ptSink);
    Owner->SetPinCount(VLMaxPinListCount);
    EXPECT_EQ(Owner->GetPinCount(), VLMaxPinListCount);
    EXPECT_THROW(Owner->SetPinCount(VLMaxPinListCount + 1), EListError);
    EXPECT_THROW(F->SetPinCount(INT32_MAX), EListError);
    EXPECT_EQ(Owner->GetPinCount(), VLMaxPinListCount);
    EXPECT_EQ(F->Pins.GetPinCount(), 0);
    // The lower-case name still finds Pins, so the property lookup ignores case. The attribute
    // names the property that resizes the list.
    const auto* Attribute = GetAttribute<TVLResizePropertyAttribute>(FindProp(F->ClassInfo(), "pins"));
    ASSERT_NE(Attribute, nullptr);
    EXPECT_EQ(Attribute->GetPropertyName(), "PinCount");
}

TEST_F(VLPinsConnections, RegistriesHoldOpenModulesInCreationOrder) {
    const int Before = VLGetPinCount();
    TVLTestFilter* F = NewFilter(M.GetRoot(), "F");
    // The five are In, Out, Sub.State and the two pins of the list. They register in declaration
    // order, which puts Sub.State at offset 2.
    ASSERT_EQ(VLGetPinCount(), Before + 5);
    EXPECT_EQ(VLGetPin(Before), &F->In);
    EXPECT_EQ(VLGetPin(Before + 2), &F->Sub.State);
    EXPECT_EQ(VLGetPinList(VLGetPinListCount() - 1), &F->Pins);
    EXPECT_EQ(VLGetDispatcher(0), D1.get());
    EXPECT_EQ(VLGetDispatcher(1), D2.get());
    // A component outside any open module is not registered.
    auto* Loose = New<TVLTestFilter>(nullptr);
    EXPECT_EQ(VLGetPinCount(), Before + 5);
    Free(Loose);
}

TEST_F(VLPinsConnections, ClassPropertiesOfTypeInDeclarationOrder) {
    TVLTestFilter* F = NewFilter(M.GetRoot(), "F");
    struct TCase {
        TClass Class;
        std::vector<std::string> Names;
    };
    // A property matches when its class is the one asked for or descends from it. Sub is listed
    // for TPersistent, but its State pin is not listed for TVLBasicPin, so the search stays on the
    // top level.
    const TCase Cases[] = {
        {ClassOf<TVLSinkPin>(), {"In"}},
        {ClassOf<TVLBasicPin>(), {"In", "Out"}},
        {ClassOf<TVLBasicPinList>(), {"Pins"}},
        {ClassOf<TPersistent>(), {"In", "Out", "Sub", "Pins"}},
    };
    for (const TCase& C : Cases) {
        TStringList List;
        VLGetClassPropertiesOfType(F, C.Class, &List, false);
        std::vector<std::string> Names;
        for (int I = 0; I < List.GetCount(); ++I)
            Names.push_back(List.GetString(I));
        EXPECT_EQ(Names, C.Names) << C.Class->GetName();
    }
    TStringList List;
    VLGetClassPropertiesOfType(F, ClassOf<TVLSourcePin>(), &List, false);
    // Each entry carries the property's object beside its name, here the address of the pin
    // itself.
    EXPECT_EQ(List.GetObject(0), &F->Out);
}

TEST(VLPinsRegistries, ClassPropertiesSkipNilValues) {
    TNilHolder Holder;
    TStringList List;
    VLGetClassPropertiesOfType(&Holder, ClassOf<TVLSinkPin>(), &List, false);
    ASSERT_EQ(List.GetCount(), 1);
    EXPECT_EQ(List.GetString(0), "Present");
    // A null object, class or list makes the call do nothing: the entry found earlier is neither
    // removed nor repeated.
    VLGetClassPropertiesOfType(nullptr, ClassOf<TVLSinkPin>(), &List, false);
    VLGetClassPropertiesOfType(&Holder, nullptr, &List, false);
    VLGetClassPropertiesOfType(&Holder, ClassOf<TVLSinkPin>(), nullptr, false);
    EXPECT_EQ(List.GetCount(), 1);
}

TEST(VLPinsRegistries, NestedClassesStreamTypesAndMainOwner) {
    VLRegisterNestedComponent(ClassOf<TVLTestComponent>());
    // Registering twice must leave one entry. The loop counts matches instead of checking the
    // total, since the registry is shared with other tests.
    VLRegisterNestedComponent(ClassOf<TVLTestComponent>());
    EXPECT_TRUE(VLGetIsNestedComponent(ClassOf<TVLTestComponent>()));
    EXPECT_FALSE(VLGetIsNestedComponent(ClassOf<TComponent>()));
    int Found = 0;
    for (int I = 0; I < VLGetNestedComponentCount(); ++I)
        Found += VLGetNestedComponent(I) == ClassOf<TVLTestComponent>();
    EXPECT_EQ(Found, 1);
    EXPECT_EQ(VLGetStreamTypeFromID(VLTestVideo), "Video");
    // An id that was not registered gives an empty name, as the null id does.
    EXPECT_EQ(VLGetStreamTypeFromID(TGUID{1, 2, 3, {}}), "");
    auto* Root = New<TVLTestComponent>(nullptr);
    TVLTestComponent* Child = NewComponent(NewComponent(Root, "A"), "B");
    EXPECT_EQ(VLGetMainOwnerComponent(Child), Root);
    // A component without an owner is its own main owner, so the result is not null here.
    EXPECT_EQ(VLGetMainOwnerComponent(Root), Root);
    Free(Root);
}

TEST(VLPinsDesign, LinkStyleIsATableLookup) {
    VLRegisterStreamThicknessColor(VLTestVideo, clRed, 2.5f);
    TColor Color = clBlack;
    float Thickness = 1;
    ASSERT_TRUE(VLGetStreamThicknessColorFromID(VLTestVideo, Color, Thickness));
    EXPECT_EQ(Color, clRed);
    EXPECT_FLOAT_EQ(Thickness, 2.5f);
    // Changed from red first, so that a failed lookup that still wrote to its output would be
    // noticed.
    Color = clBlue;
    EXPECT_FALSE(VLGetStreamThicknessColorFromID(VLNULLID, Color, Thickness));
    EXPECT_EQ(Color, clBlue);
}

}  // namespace

TEST(VLPinsRules, ComponentsOutsideModulesFreeTheirConnectedPins) {
    // Neither component is in an open module, so their pins go in their destructors; the
    // sink goes first, then the source.
    for (bool SinkFirst : {true, false}) {
        std::unique_ptr<TComponent, TFreeDeleter> Root(New<TComponent>(nullptr));
        TVLTestFilter* Source = NewFilter(Root.get(), "Source");
        TVLTestFilter* Sink = NewFilter(Root.get(), "Sink");
        ASSERT_TRUE(Source->Out.ConnectToPin(&Sink->In));
        // The cast gives both branches a common pointer type, as a source pin and a sink pin
        // differ.
        TVLBasicPin* Survivor = SinkFirst ? static_cast<TVLBasicPin*>(&Source->Out) : &Sink->In;
        Free(SinkFirst ? Sink : Source);
        // The freed pin must have removed itself from its partner, or the survivor would still
        // point to destroyed memory.
        EXPECT_FALSE(Survivor->GetIsConnected());
    }
}
