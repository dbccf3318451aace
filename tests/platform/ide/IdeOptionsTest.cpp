// The options dialog's add-in pages.

#include "IdeTestSupport.h"

using testing::ElementsAre;

namespace {

// Writes each call that concerns the dialog's run to the shared log under the page's caption, so
// entries of several pages can be told apart and their order compared. The caption is also the
// name by which a run visits the page.
class TLoggingPage : public TInterfacedObject, public INTAAddInOptions {
public:
    TLoggingPage(std::vector<std::string>& ALog, std::string ACaption, bool AValid)
        : FLog(ALog), FCaption(std::move(ACaption)), FValid(AValid) {}
    std::string GetArea() override { return ""; }
    std::string GetCaption() override { return FCaption; }
    // A plain component is enough as the frame, since the dialog's call order is tested and not
    // what the page shows.
    TCustomFrameClass GetFrameClass() override {
        return [](TComponent* AOwner) { return new TComponent(AOwner); };
    }
    void FrameCreated(TObject* AFrame) override {
        // The cast also fails for a null frame, so a missing frame shows up as "(none)" and breaks
        // the comparison.
        FLog.push_back(FCaption + ".FrameCreated" + (dynamic_cast<TComponent*>(AFrame) ? "" : "(none)"));
    }
    bool ValidateContents() override {
        FLog.push_back(FCaption + ".Validate");
        return FValid;
    }
    void DialogClosed(bool AAccepted) override {
        FLog.push_back(FCaption + ".Closed(" + (AAccepted ? "OK" : "Cancel") + ")");
    }
    int32_t GetHelpContext() override { return 0; }
    bool IncludeInIDEInsight() override { return true; }

private:
    std::vector<std::string>& FLog;
    std::string FCaption;
    bool FValid;
};

}  // namespace

TEST_F(IdeTest, OnlyThePagesVisitedInARunHearTheDialogClose) {
    auto Services = BorlandIDEServices<IOTAOptionsPageServices>();
    IPtr<INTAAddInOptions> A(new TLoggingPage(Log, "A", true)), B(new TLoggingPage(Log, "B", false));
    Services->RegisterAddInOptions(A);
    Services->RegisterAddInOptions(B);
    // Accept says how the user leaves the dialog and Accepted what the run answers. They differ
    // when a page refuses.
    struct TCase {
        bool Accept;
        std::vector<std::string> Visited;
        bool Accepted;
        std::vector<std::string> Log;
    };
    // In the last case both frames are made first, then both pages validate. A agrees and B
    // refuses, so the run answers false and A is told Cancel too. A cancelled run skips validation
    // altogether, as the second case shows.
    const TCase Cases[] = {
        {true, {"A"}, true, {"A.FrameCreated", "A.Validate", "A.Closed(OK)"}},
        {false, {"A"}, false, {"A.FrameCreated", "A.Closed(Cancel)"}},
        {true, {}, true, {}},
        // A page that refuses its contents closes the dialog as cancelled.
        {true,
         {"A", "B"},
         false,
         {"A.FrameCreated", "B.FrameCreated", "A.Validate", "B.Validate", "A.Closed(Cancel)",
          "B.Closed(Cancel)"}},
    };
    for (const TCase& Case : Cases) {
        Log.clear();
        EXPECT_EQ(Host->RunOptionsDialog(Case.Accept, Case.Visited), Case.Accepted);
        EXPECT_EQ(Log, Case.Log);
    }
    Services->UnregisterAddInOptions(A);
    Log.clear();
    // The run names A, but A is no longer registered, so no frame is made and nobody is told.
    Host->RunOptionsDialog(true, {"A"});
    EXPECT_TRUE(Log.empty());
}
