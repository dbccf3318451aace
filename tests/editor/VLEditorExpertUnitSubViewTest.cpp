// The editor sub-view in the stand-in IDE's editor window: which modules get the tab, what
// showing, leaving and closing it do, and the edit commands.

#include <gmock/gmock.h>

#include <filesystem>

#include "editor/VLEditorExpertUnitSubView.h"
#include "editor/VLSubViewFrameUnit.h"
#include "graph/VLEditorGraphFixture.h"
#include "platform/ide/IdeEditorWindow.h"
#include "platform/ide/IdeHost.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Printers.h"
#include "support/TempFolder.h"

using testing::ElementsAre;

namespace {

// Plays the expert's data module: one registered module with the fixture's graph.
class TRecordingOwner : public IVLEditorSubViewOwner {
public:
    // Each call is logged, even one that repeats the current frame, so the tests can check the
    // exact order of calls.
    void SetActiveFrame(TVLSubViewFrame* AValue) override {
        ActiveFrame = AValue;
        Log.push_back(AValue ? "SetActiveFrame(frame)" : "SetActiveFrame(none)");
    }
    // Handed out by reference: the sub-view changes the active graph in place, which leaves no
    // entry in the log.
    TVLEGraphViewInfo& GetActiveGraph() override { return ActiveGraph; }
    // Any module other than Registered gets an empty info, which is how a test plays a module
    // without a graph.
    TVLEGraphViewInfo GetGdaphByModule(IOTAModule* AModule) override {
        return AModule == Registered ? TVLEGraphViewInfo::Create(Graph, nullptr) : TVLEGraphViewInfo{};
    }
    TPrintDialog& GetPrintDialog() override { return PrintDialog; }
    void SetPreviewGraphInfo(const TVLEGraphViewInfo& AValue) override {
        PreviewGraph = AValue.Graph;
        Log.push_back(AValue.Graph ? "Preview(graph)" : "Preview(none)");
    }

    // Plain pointers, not owned: the fixture holds the module and the graph and must outlive their
    // use here.
    IOTAModule* Registered = nullptr;
    TVLEGraph* Graph = nullptr;
    TVLSubViewFrame* ActiveFrame = nullptr;
    TVLEGraphViewInfo ActiveGraph;
    TVLEGraph* PreviewGraph = nullptr;
    TPrintDialog PrintDialog;
    std::vector<std::string> Log;
};

class VLEditorSubViewTest : public TVLEGraphFixture {
protected:
    void SetUp() override {
        // The base makes the graph that Owner points to, so it runs first.
        TVLEGraphFixture::SetUp();
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
        Module = Host->NewModule(Folder.PathOf("Unit2.vmod"));
        Owner.Registered = Module.get();
        Owner.Graph = Graph.get();
        SubView = TVLEditorSubView::Create(&Owner);
        Window().RegisterSubView(SubView);
    }
    void TearDown() override {
        // Closing the views calls back into the sub-view, and through it into Owner and the graph,
        // so this comes while they all exist. The base, which owns the graph, is torn down last.
        Window().CloseViews(Module.get());
        SubView.reset();
        Module.reset();
        Host.reset();
        TVLEGraphFixture::TearDown();
    }
    ide::TIDEEditorWindow& Window() { return Host->GetEditorWindow(); }
    TVLSubViewFrame* Frame() {
        return dynamic_cast<TVLSubViewFrame*>(Window().GetFrame(Module.get(), "Velter"));
    }
    // How many times the designer's context is active: 1 while the tab is shown, 0 once it is left
    // or closed. A higher number would mean a show without its matching hide.
    int Contexts() { return Host->GetContextCount("VelterDesignerActive"); }

    TTempFolder Folder;
    std::unique_ptr<ide::Host> Host;
    IPtr<ide::TIDEModule> Module;
    TRecordingOwner Owner;
    IPtr<TVLEditorSubView> SubView;
};

TEST_F(VLEditorSubViewTest, OfferedForModulesWithFilesOnAFileBasedFileSystem) {
    EXPECT_THAT(Window().GetTabs(Module.get()), ElementsAre("Code", "Design", "Velter"));
    // The last row has the same file system as the first but no file name, and that alone makes
    // the sub-view decline.
    const struct {
        const char* FileSystem;
        bool NoFileName;
        bool Handled;
    } Cases[] = {{"", false, true}, {"File", false, true}, {"Memory", false, false}, {"", true, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.FileSystem);
        Module->SetFileSystem(C.FileSystem);
        Window().GetContext(Module.get())->NoFileName = C.NoFileName;
        EXPECT_EQ(SubView->Handles(Window().GetContext(Module.get())), C.Handled);
    }
    // A context without a module is declined, not an error.
    auto NoModule = ide::TIDEViewContext::Create(nullptr);
    EXPECT_FALSE(SubView->Handles(NoModule.get()));
}

TEST_F(VLEditorSubViewTest, ShowingLinksTheFrameLeavingUnlinksItAndClosingEmptiesThePreview) {
    Window().ShowTab(Module.get(), "Velter");
    ASSERT_NE(Frame(), nullptr);
    // The frame is set before the preview gets its graph.
    EXPECT_THAT(Owner.Log, ElementsAre("SetActiveFrame(frame)", "Preview(graph)"));
    EXPECT_EQ(Owner.ActiveFrame, Frame());
    EXPECT_EQ(Owner.ActiveGraph.Graph, Graph.get());
    EXPECT_EQ(Frame()->GetToolsForm()->GetGraph(), Graph.get());
    EXPECT_TRUE(Frame()->ZoomComboBox->GetEnabled());
    EXPECT_EQ(Contexts(), 1);

    Owner.Log.clear();
    Window().ShowTab(Module.get(), "Code");
    // Leaving names the frame once more before clearing it, so the unlinking works on the frame
    // being left, whichever was active before.
    EXPECT_THAT(Owner.Log, ElementsAre("SetActiveFrame(frame)", "SetActiveFrame(none)"));
    EXPECT_EQ(Owner.ActiveGraph.Graph, nullptr);
    EXPECT_EQ(Frame()->GetToolsForm()->GetGraph(), nullptr);
    EXPECT_EQ(Owner.PreviewGraph, Graph.get());  // the preview keeps what it showed
    EXPECT_EQ(Contexts(), 0);

    // Shown again so that the close starts from a visible tab and has to hide it first.
    Window().ShowTab(Module.get(), "Velter");
    Owner.Log.clear();
    Window().CloseViews(Module.get());  // Hide, then ViewClosed
    // The first two entries come from Hide, the other three from ViewClosed, which names the frame
    // again, empties the preview and clears the frame.
    EXPECT_THAT(Owner.Log, ElementsAre("SetActiveFrame(frame)", "SetActiveFrame(none)",
                                       "SetActiveFrame(frame)", "Preview(none)", "SetActiveFrame(none)"));
    EXPECT_EQ(Owner.PreviewGraph, nullptr);
    EXPECT_EQ(Contexts(), 0);
}

TEST_F(VLEditorSubViewTest, AModuleWithoutAGraphShowsAnEmptyView) {
    // From here the owner answers with an empty info for the module.
    Owner.Registered = nullptr;
    Window().ShowTab(Module.get(), "Velter");
    EXPECT_EQ(Owner.ActiveFrame, Frame());
    EXPECT_EQ(Owner.ActiveGraph.Graph, nullptr);
    EXPECT_FALSE(Frame()->ZoomComboBox->GetEnabled());
    // The grid action does not depend on a graph, while zooming does.
    EXPECT_TRUE(Frame()->GridAction->GetEnabled());
    // With no graph the click has nothing to arrange and must simply return.
    Frame()->AutoArrangeButtonClick(nullptr);
    // Without a graph even printing and selecting everything are off, unlike the empty diagram in
    // the next test.
    EXPECT_EQ(Window().GetEditState(), 0u);
    EXPECT_FALSE(Window().EditAction(eaUndo));
}

TEST_F(VLEditorSubViewTest, EditCommandsActOnTheActiveGraph) {
    Window().ShowTab(Module.get(), "Velter");
    const TEditState Always = esCanPrint | esCanSelectAll;
    EXPECT_EQ(Window().GetEditState(), Always);  // also for an empty diagram
    // One undo entry to pass back and forth: undo turns esCanUndo into esCanRedo, and redo turns
    // it back.
    Graph->AddSelectionUndo(TVLEUndoKind::Move, "Box");
    EXPECT_EQ(Window().GetEditState(), Always | esCanUndo);
    EXPECT_TRUE(Window().EditAction(eaUndo));
    EXPECT_EQ(Window().GetEditState(), Always | esCanRedo);
    EXPECT_TRUE(Window().EditAction(eaRedo));
    EXPECT_EQ(Window().GetEditState(), Always | esCanUndo);
    // A command the view does not handle gives false, as undo does when there is no graph.
    EXPECT_FALSE(Window().EditAction(3));
    NewFilter("A");
    NewFilter("B");
    EXPECT_TRUE(Window().EditAction(eaSelectAll));
    EXPECT_EQ(Graph->FSelectedObjects->GetCount(), Graph->FProxiesList->GetCount());

    // The scripted dialog answers in place of a real one, which would wait for a user.
    auto Dialog = std::make_shared<TScriptedPrintDialog>();
    auto Previous = SetPrintDialogPresenter(Dialog);
    Printer()->SetResolution(96);
    Printer()->SetPageSize(700, 900);
    // Cancelled, then everything, then the page range 1 to 1 given in Answer.
    const struct {
        bool Accept;
        TPrintRange Range;
    } Cases[] = {{false, prAllPages}, {true, prAllPages}, {true, prPageNums}};
    int Run = 0;
    for (const auto& C : Cases) {
        SCOPED_TRACE(Run);
        // Each run prints to its own file, print0.pdf to print2.pdf, so a file from an earlier run
        // cannot satisfy the check below.
        const std::string File = Folder.PathOf("print" + std::to_string(Run++) + ".pdf");
        Printer()->SetFileName(File);
        if (C.Accept)
            Dialog->Answer(C.Range, 1, 1);
        else
            Dialog->Cancel();
        EXPECT_TRUE(Window().EditAction(eaPrint));  // also when cancelled
        // The command returns true either way, so the file is what tells a print from a cancel.
        EXPECT_EQ(std::filesystem::exists(File), C.Accept);
    }
    // The presenter is shared beyond this fixture, so the previous one is put back for later
    // tests.
    SetPrintDialogPresenter(Previous);
}

TEST_F(VLEditorSubViewTest, MissingIDEServicesAreAnAssertionFailure) {
    // Creating the sub-view succeeds while the service is there; Handles still needs it at the
    // time of the call and throws once it is gone.
    auto Fresh = TVLEditorSubView::Create(&Owner);
    Host->RemoveService<IOTAEditorViewServices>();
    EXPECT_THROW(Fresh->Handles(Window().GetContext(Module.get())), EAssertionFailed);
}

}  // namespace
