/*
 * Checks how pin changes are announced and how injected faults behave. A connect or disconnect
 * call sends its notices to the registered notifiers before it returns, and a notifier may add or
 * remove others, or throw, while that goes on. Moving a sink to another source gives three notices
 * in a fixed order: disconnecting, disconnected, connected. The fault tests arm one failure and
 * check that the next matching call throws without changing or announcing anything.
 */
#include <functional>
#include <memory>

#include "VLPinsFixture.h"

namespace {

using TStrings = std::vector<std::string>;
using VLPinsNotifiers = VLPinsFixture;

TEST_F(VLPinsNotifiers, NotifierRemovedDuringDeliveryGetsNothingMore) {
    auto Second = std::make_unique<TVLRecordingNotifier>();
    // The fixture's Log was registered before Second, so it removes Second while the first notice
    // is still on its way there. The handler runs again on the later notices, so removing an
    // absent notifier must do no harm.
    Log.OnNotice = [&](const std::string&) { VLRemovePinNotifier(Second.get()); };
    AOut->ConnectToPin(BIn);
    COut->ConnectToPin(BIn);  // three notices, none for the removed one
    EXPECT_EQ(Log.GetLog().size(), 4u);
    EXPECT_TRUE(Second->GetLog().empty());
}

TEST_F(VLPinsNotifiers, NotifierAddedDuringDeliveryGetsOnlyLaterNotices) {
    std::unique_ptr<TVLRecordingNotifier> Late;
    Log.OnNotice = [&](const std::string&) {
        // Created during the first Connected notice, which it must not receive; its log therefore
        // starts with the second call.
        if (!Late) Late = std::make_unique<TVLRecordingNotifier>();
    };
    AOut->ConnectToPin(BIn);
    COut->ConnectToPin(BIn);
    EXPECT_EQ(Late->Take(),
              (TStrings{"Disconnecting(A.Out, B.In, T)", "Disconnected(B.In, T)", "Connected(C.Out, B.In)"}));
}

TEST_F(VLPinsNotifiers, ThrowingNotifierDoesNotStopDeliveryAndTheFirstErrorComesBack) {
    TVLRecordingNotifier Second;
    struct TFirst : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    AOut->ConnectToPin(BIn);
    Log.Take();
    Second.Take();
    int Thrown = 0;
    // The two exception types are unrelated, so the check below can tell the first error from the
    // later ones.
    Log.OnNotice = [&](const std::string&) {
        if (++Thrown == 1) throw TFirst("first");
        throw std::logic_error("later");
    };
    EXPECT_THROW(COut->ConnectToPin(BIn), TFirst);
    const TStrings All{"Disconnecting(A.Out, B.In, T)", "Disconnected(B.In, T)", "Connected(C.Out, B.In)"};
    // Log lists all three notices although its handler threw on each, so a notice is recorded
    // before the handler runs.
    EXPECT_EQ(Log.Take(), All);
    EXPECT_EQ(Second.Take(), All);
    // The operation completed.
    EXPECT_TRUE(COut->IsConnectedToPin(BIn));
    EXPECT_FALSE(AOut->IsConnectedToPin(BIn));
    // Nothing carries over to the next call.
    Log.OnNotice = nullptr;
    EXPECT_NO_THROW(AOut->ConnectToPin(BMulti));
}

TEST_F(VLPinsNotifiers, NoticesArriveBeforeTheCallReturns) {
    bool SeenInside = false;
    Log.OnNotice = [&](const std::string& N) {
        if (N == "Connected(A.Out, B.In)") SeenInside = true;
    };
    ASSERT_TRUE(AOut->ConnectToPin(BIn));
    EXPECT_TRUE(SeenInside);
}

// The call is stored as a function so that one case can run it twice, first with the fault armed
// and then without.
struct TFaultCase {
    const char* Name;
    TVLFault Fault;
    std::function<void(VLPinsFixture&)> Call;
};

TEST_F(VLPinsNotifiers, InjectedFaultRaisesOnceBeforeAnyChange) {
    const TFaultCase Cases[] = {
        {"ConnectToPin", TVLFault::ConnectToPin, [](VLPinsFixture& T) { T.AOut->ConnectToPin(T.BMulti); }},
        {"pin DisconnectAll", TVLFault::DisconnectAll, [](VLPinsFixture& T) { T.AOut->DisconnectAll(); }},
        {"dispatcher DisconnectAll", TVLFault::DisconnectAll,
         [](VLPinsFixture& T) { T.D1->DisconnectAll(); }},
        {"IsConnectedToPin", TVLFault::Query, [](VLPinsFixture& T) { T.AOut->IsConnectedToPin(T.BIn); }},
        {"GetConnectedCount", TVLFault::Query, [](VLPinsFixture& T) { T.AOut->GetConnectedCount(); }},
        {"CanConnectToPin", TVLFault::Query, [](VLPinsFixture& T) { T.AOut->CanConnectToPin(T.BIn, true); }},
        {"VLGetPinCount", TVLFault::Query, [](VLPinsFixture&) { VLGetPinCount(); }},
        {"VLGetDispatcher", TVLFault::Query, [](VLPinsFixture&) { VLGetDispatcher(0); }},
        {"dispatcher GetPinCount", TVLFault::Query, [](VLPinsFixture& T) { T.D1->GetPinCount(); }},
    };
    AOut->ConnectToPin(BIn);
    BState->ConnectToState(D1.get());
    for (const TFaultCase& C : Cases) {
        Log.Take();
        VLFailNextCall(C.Fault);
        EXPECT_THROW(C.Call(*this), EVLInjectedFault) << C.Name;
        EXPECT_TRUE(Log.Take().empty()) << C.Name;
        // These two queries also show that the fault is used up: a Query fault still armed would
        // throw here.
        EXPECT_TRUE(AOut->IsConnectedToPin(BIn)) << C.Name;
        EXPECT_TRUE(D1->IsConnectedToPin(BState)) << C.Name;
        EXPECT_NO_THROW(C.Call(*this)) << C.Name << " disarmed";
        // The second run of a DisconnectAll case really breaks links, so both are made again for
        // the next case. Where they still exist, these calls change nothing.
        AOut->ConnectToPin(BIn);
        BState->ConnectToState(D1.get());
    }
}

TEST_F(VLPinsNotifiers, FaultsOfOtherKindsStayArmed) {
    VLFailNextCall(TVLFault::DisconnectAll);
    // Connecting and querying pass by the armed DisconnectAll fault without using it up.
    EXPECT_TRUE(AOut->ConnectToPin(BIn));
    EXPECT_TRUE(AOut->IsConnectedToPin(BIn));
    EXPECT_THROW(AOut->DisconnectAll(), EVLInjectedFault);
    VLFailNextCall(TVLFault::Query);
    VLClearFaults();
    EXPECT_NO_THROW(VLGetPinCount());
}

// A notifier that fails while a new component's pins are announced makes New fail; the
// half-made component leaves the registries again.
TEST_F(VLPinsNotifiers, ComponentWhoseAnnouncementFailsLeavesNoTrace) {
    const int Pins = VLGetPinCount();
    Log.OnNotice = [](const std::string& N) {
        if (N == "AddPin(In)") throw std::runtime_error("refused");
    };
    EXPECT_THROW(New<TVLTestFilter>(M.GetRoot()), std::runtime_error);
    EXPECT_EQ(VLGetPinCount(), Pins);
    // The fixture makes five components and no pin list, so 0 and 5 are the counts from before the
    // failed New.
    EXPECT_EQ(VLGetPinListCount(), 0);
    EXPECT_EQ(M->GetComponentCount(), 5);
}

}  // namespace
