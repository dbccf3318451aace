// What a person changes in the editor tab marks the module modified in the IDE's main window (a
// "*" after its tab's name), so that closing it asks first: a move once the diagram is drawn
// after it, a new connection and a pin list's new pin count at once.

#include <gtest/gtest.h>

#include <QTabBar>
#include <functional>

#include "editor/VLEditorExpertUnit.h"
#include "editor/VelterEditorDsnD18.h"
#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphPinLists.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeMainWindow.h"
#include "platform/ide/IdeModules.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Dialogs.h"
#include "support/TempFolder.h"

namespace {

// Opens a copy of the example module in the main window once for each kind of change, makes that
// change through the graph, and reads the mark from the text of the module's tab. The constructor
// first opens, draws, saves and closes the copy, so each case starts from a stored layout.
// Questions go to a scripted presenter, which supplies the answer and records what was asked.
class ModifiedMark : public testing::Test {
protected:
    ModifiedMark() {
        VLRegisterExampleComponents();
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
        Host->LoadPackage(VelterEditorDsnD18());
        Window = std::make_unique<ide::TIDEMainWindow>(*Host);
        Window->QuietMessages = true;
        PreviousAnswers = SetMessageDlgPresenter(Answers);
        // Saved once, so that the module opens with its layout and unmodified.
        TTempFolder::Put(Folder.PathOf("Filters.vmod"),
                         TTempFolder::Bytes(VELTER_EXAMPLES_DIR "/Filters.vmod"));
        IPtr<ide::TIDEModule> Module = Host->OpenModule(Folder.PathOf("Filters.vmod"));
        // Drawn before the save, because drawing is what reports moves: whatever the first drawing
        // reports is then part of the saved state.
        Paint(Graph(Module.get()));
        Host->SaveModule(Module.get());
        Host->CloseModule(Module.get());
    }
    ~ModifiedMark() override {
        // The window works on the host and goes first; the presenter is put back last, so a
        // question asked during either step still reaches the scripted one.
        Window.reset();
        Host.reset();
        SetMessageDlgPresenter(PreviousAnswers);
    }
    TVLEGraph* Graph(ide::TIDEModule* AModule) {
        return VelterEditorDataModule()->GetGdaphByModule(AModule).Graph;
    }
    // Draws the diagram as a surface's paint does, until a paint goes through.
    static void Paint(TVLEGraph* AGraph) {
        // Draw returns false when a paint does not go through. Ten tries at most keep a diagram
        // that never draws from hanging the test.
        for (int Attempt = 0; Attempt < 10; ++Attempt) {
            TWPXRecordingGraphics Graphics;
            if (AGraph->Draw(Graphics, {0, 0, 1, 1}, true, true, false, true)) return;
        }
    }
    // Relies on one module being open at a time, so that tab 0 of the first tab bar is its tab.
    std::string ModuleTab() const { return Window->findChildren<QTabBar*>()[0]->tabText(0).toStdString(); }
    template <class T>
    static T* Component(ide::TIDEModule* AModule, const char* AName) {
        return static_cast<T*>(AModule->GetRoot()->FindComponent(AName));
    }

    TTempFolder Folder;
    std::unique_ptr<ide::Host> Host;
    std::unique_ptr<ide::TIDEMainWindow> Window;
    std::shared_ptr<TScriptedMessageDlg> Answers = std::make_shared<TScriptedMessageDlg>();
    std::shared_ptr<TMessageDlgPresenter> PreviousAnswers;
};

TEST_F(ModifiedMark, EveryChangeInTheDiagramMarksTheModuleAndClosingAsks) {
    const struct {
        const char* Change;
        std::function<void(ide::TIDEModule*, TVLEGraph*)> Make;
    } Cases[] = {
        {"move",
         [](ide::TIDEModule* AModule, TVLEGraph* AGraph) {
             TVLEBasicProxi* Sine =
                 AGraph->FProxiesList->GetComponentProxy(Component<TComponent>(AModule, "Sine"), false);
             Sine->SetPosition({Sine->GetPosition().X + 32, Sine->GetPosition().Y});
             Paint(AGraph);
         }},
        {"connection",
         [](ide::TIDEModule* AModule, TVLEGraph* AGraph) {
             auto* Gate = Component<TVLGate>(AModule, "Gate");
             auto* Hub = Component<TVLStateHub>(AModule, "Hub");
             AGraph->PinClick(AGraph->GetPinPointFromObject(&Gate->Hold), false);
             AGraph->PinClick(AGraph->GetPinPointFromObject(Hub->GetDispatcher()), false);
             // A failed ASSERT returns from this lambda only; the loop still goes on to check the
             // mark.
             ASSERT_TRUE(Gate->Hold.IsConnectedToState(Hub->GetDispatcher()));
         }},
        {"pin count",
         [](ide::TIDEModule* AModule, TVLEGraph* AGraph) {
             auto* Merger = Component<TVLMerger>(AModule, "Merger");
             AGraph->FProxiesList->GetComponentProxy(Merger, false)
                 ->FInnerObjects->FPinLists->GetItem(0)
                 ->AutoResize(3);
             ASSERT_EQ(Merger->GetInputCount(), 3);
         }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Change);
        ASSERT_TRUE(Window->Open(Folder.PathOf("Filters.vmod")));
        ide::TIDEModule* Module = Window->GetShownModule();
        TVLEGraph* Diagram = Graph(Module);
        ASSERT_NE(Diagram, nullptr);
        // A first draw alone must leave the tab unmarked, so the star checked after Make comes
        // from the change.
        Paint(Diagram);
        EXPECT_EQ(ModuleTab(), "Filters.vmod");
        Case.Make(Module, Diagram);
        EXPECT_EQ(ModuleTab(), "Filters.vmod*");
        // Queued before the close that asks for it. Not saving leaves the file as the constructor
        // stored it for the next case.
        Answers->Answer(mrDontSave);
        EXPECT_TRUE(Window->CloseModule());
        EXPECT_EQ(Answers->GetLog().size(), 1u);
        // A fresh presenter starts with an empty log, so the count of 1 holds in each case.
        Answers = std::make_shared<TScriptedMessageDlg>();
        SetMessageDlgPresenter(Answers);
    }
}

}  // namespace
