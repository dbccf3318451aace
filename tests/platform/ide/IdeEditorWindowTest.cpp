// The code-editor window's tabs and the sub-views registered with it.

#include "IdeTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

using testing::ElementsAre;

namespace {

// A frame that logs its end.
class TLoggingFrame : public TComponent {
public:
    TLoggingFrame(TComponent* AOwner, std::vector<std::string>& ALog) : TComponent(AOwner), FLog(ALog) {}
    ~TLoggingFrame() override { FLog.push_back("FrameFreed"); }

private:
    // A reference, because the destructor still appends to it; the vector has to outlive the
    // frame.
    std::vector<std::string>& FLog;
};

// Writes the calls that matter for order into the shared log. The getters and Handles stay out of
// it, so a test can ask for tabs without disturbing the expected list.
class TLoggingSubView : public TInterfacedObject, public INTACustomEditorSubView {
public:
    TLoggingSubView(std::vector<std::string>& ALog) : FLog(ALog) {}
    // Cleared by a test to withdraw the view from a module that is already open.
    bool HandlesAll = true;

    bool GetCanCloneView() override { return true; }
    std::string GetCaption() override { return "Velter"; }
    int32_t GetPriority() override { return -255; }
    // Differs from the caption on purpose of lookup: ShowTab takes "Velter", while SwitchToView
    // takes this identifier.
    std::string GetViewIdentifier() override { return "VelterEditor"; }
    void Display(IInterface* AContext, TObject* AFrame) override { Log("Display", AContext, AFrame); }
    bool EditAction(IInterface*, TEditAction AAction, TObject*) override {
        // The action is logged as its number, so eaPrint shows up as EditAction(7).
        FLog.push_back("EditAction(" + std::to_string(AAction) + ")");
        return true;
    }
    TEditState GetEditState(IInterface*, TObject*) override {
        FLog.push_back("GetEditState");
        return esCanPrint;
    }
    bool Handles(IInterface*) override { return HandlesAll; }
    void Hide(IInterface* AContext, TObject* AFrame) override { Log("Hide", AContext, AFrame); }
    void ViewClosed(IInterface* AContext, TObject* AFrame) override { Log("ViewClosed", AContext, AFrame); }
    TCustomFrameClass GetFrameClass() override {
        // The lambda captures this to reach the log, so it may be called only while the sub-view
        // is alive.
        return [this](TComponent* AOwner) { return new TLoggingFrame(AOwner, FLog); };
    }
    void FrameCreated(TObject*) override { FLog.push_back("FrameCreated"); }

private:
    // Turns both arguments into text that proves them: the context is resolved to its module's
    // file name, and the frame must be the type made by GetFrameClass. A correct call reads
    // "Display(Unit1.cpp,frame)"; an unresolved context gives "none" and a wrong or null frame
    // gives "?".
    void Log(const std::string& AWhat, IInterface* AContext, TObject* AFrame) {
        IPtr<IOTAModule> Module;
        BorlandIDEServices<IOTAEditorViewServices>()->ContextToModule(AContext, Module);
        FLog.push_back(AWhat + "(" + (Module ? ExtractFileName(Module->GetFileName()) : "none") + "," +
                       (dynamic_cast<TLoggingFrame*>(AFrame) ? "frame" : "?") + ")");
    }
    std::vector<std::string>& FLog;
};

// The sub-view and both editor notifiers write to one log, which lets a test check the order
// between them and not just within each.
class EditorWindow : public IdeTest {
protected:
    EditorWindow() {
        // The raw pointer holds no reference of its own. The object lives on through the
        // registration, so do not rely on SubView after UnregisterSubView.
        SubView = new TLoggingSubView(Log);
        Handle = BorlandIDEServices<IOTAEditorViewServices>()->RegisterSubView(
            IPtr<INTACustomEditorSubView>(SubView));
        Module = Host->OpenModule(PutModule("Unit1"));
        Form = TLoggingNotifier::Create(Log, "Form");
        Source = TLoggingNotifier::Create(Log, "Source");
        Module->GetFormEditor()->AddNotifier(Form);
        Module->GetSourceEditor()->AddNotifier(Source);
    }
    ide::TIDEEditorWindow& Window() { return Host->GetEditorWindow(); }

    TLoggingSubView* SubView;
    intptr_t Handle;
    IPtr<ide::TIDEModule> Module;
    IPtr<TLoggingNotifier> Form, Source;
};

}  // namespace

// Handles is asked anew for each request, so clearing the flag takes effect without reopening the
// module. For an unavailable view ShowTab throws, whereas SwitchToView returns false.
TEST_F(EditorWindow, ASubViewTabIsOfferedOnlyForModulesItHandles) {
    EXPECT_THAT(Window().GetTabs(Module.get()), ElementsAre("Code", "Design", "Velter"));
    SubView->HandlesAll = false;
    EXPECT_THAT(Window().GetTabs(Module.get()), ElementsAre("Code", "Design"));
    EXPECT_THROW(Window().ShowTab(Module.get(), "Velter"), Exception);
    EXPECT_FALSE(Module->GetSourceEditor()->SwitchToView("VelterEditor"));
}

// Velter is entered twice but FrameCreated appears once. Going on from Design to Code adds no
// second Hide, since the sub-view was already hidden when Design was shown.
TEST_F(EditorWindow, EnteringMakesTheFrameOnceAndLeavingHides) {
    Window().ShowTab(Module.get(), "Velter");
    Window().ShowTab(Module.get(), "Design");
    Window().ShowTab(Module.get(), "Code");
    // The source editor switches its window to the view by identifier.
    EXPECT_TRUE(Module->GetSourceEditor()->SwitchToView("VelterEditor"));
    EXPECT_EQ(Window().GetShownTab(), "Velter");
    EXPECT_THAT(Log, ElementsAre("FrameCreated", "Display(Unit1.cpp,frame)", "Hide(Unit1.cpp,frame)",
                                 "Form.FormActivated", "Source.ViewActivated", "Display(Unit1.cpp,frame)"));
}

// Before a tab is shown there is nothing to receive a command, so the action is refused and the
// state is 0.
TEST_F(EditorWindow, EditCommandsAskTheStateFirstAndGoToTheShownSubViewOnly) {
    EXPECT_FALSE(Window().EditAction(eaUndo));
    EXPECT_EQ(Window().GetEditState(), 0u);
    Window().ShowTab(Module.get(), "Velter");
    Log.clear();
    EXPECT_TRUE(Window().EditAction(eaPrint));
    // Both entries come from the one EditAction call: the window asks for the state itself before
    // passing the action on.
    EXPECT_THAT(Log, ElementsAre("GetEditState", "EditAction(7)"));
}

TEST_F(EditorWindow, ClosingTheModuleClosesItsViewsBeforeTheEditorsHearDestroyed) {
    Window().ShowTab(Module.get(), "Velter");
    Log.clear();
    Host->CloseModule(Module.get());
    // ViewClosed still logs "frame", so the frame must be alive during that call and may be freed
    // only afterwards.
    EXPECT_THAT(Log, ElementsAre("Hide(Unit1.cpp,frame)", "ViewClosed(Unit1.cpp,frame)", "FrameFreed",
                                 "Form.Destroyed", "Source.Destroyed"));
    EXPECT_EQ(Window().GetShownModule(), nullptr);
}

TEST_F(EditorWindow, UnregisteringTheSubViewClosesItsViewsFirst) {
    Window().ShowTab(Module.get(), "Velter");
    // Switching to Code hides the sub-view beforehand, so the log below has no Hide. The hidden
    // view still owns a frame, which has to be closed and freed.
    Window().ShowTab(Module.get(), "Code");
    Log.clear();
    BorlandIDEServices<IOTAEditorViewServices>()->UnregisterSubView(Handle);
    EXPECT_THAT(Log, ElementsAre("ViewClosed(Unit1.cpp,frame)", "FrameFreed"));
    EXPECT_THAT(Window().GetTabs(Module.get()), ElementsAre("Code", "Design"));
}

TEST_F(EditorWindow, ContextsNameTheirModuleAndFile) {
    auto Services = BorlandIDEServices<IOTAEditorViewServices>();
    ide::TIDEViewContext* Context = Window().GetContext(Module.get());
    std::string FileName;
    EXPECT_TRUE(Services->ContextToFilename(Context, FileName));
    EXPECT_EQ(FileName, Module->GetFileName());
    // Takes away the file name only; the same context still leads to its module further down.
    Context->NoFileName = true;
    EXPECT_FALSE(Services->ContextToFilename(Context, FileName));
    IPtr<IOTAModule> Found;
    EXPECT_FALSE(Services->ContextToModule(nullptr, Found));
    EXPECT_TRUE(Services->ContextToModule(Context, Found));
    EXPECT_TRUE(Found == IPtr<IOTAModule>(Module.get()));
}
