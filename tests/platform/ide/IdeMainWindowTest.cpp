// The stand-in IDE's main window: modules and view tabs, the sub-view's frame in the window,
// and what it tells the user when a file cannot be opened or saved.

#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <filesystem>

#include "IdeTestSupport.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeEditorWindow.h"
#include "platform/ide/IdeMainWindow.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A sub-view that supplies a frame and does nothing of its own with it: the test reads back
// Displays and Actions, and sets State to choose what the edit commands are told.
class TFrameSubView : public TInterfacedObject, public INTACustomEditorSubView {
public:
    bool GetCanCloneView() override { return true; }
    std::string GetCaption() override { return "Velter"; }
    int32_t GetPriority() override { return -255; }
    // The identifier differs from the caption on purpose: SwitchToView is given "VelterEditor",
    // while the view tab and GetFrame go by "Velter".
    std::string GetViewIdentifier() override { return "VelterEditor"; }
    void Display(IInterface*, TObject*) override { ++Displays; }
    bool EditAction(IInterface*, TEditAction AAction, TObject*) override {
        Actions.push_back(AAction);
        return true;
    }
    TEditState GetEditState(IInterface*, TObject*) override { return State; }
    bool Handles(IInterface*) override { return true; }
    void Hide(IInterface*, TObject*) override {}
    void ViewClosed(IInterface*, TObject*) override {}
    TCustomFrameClass GetFrameClass() override {
        return [](TComponent* AOwner) { return New<TFrame>(AOwner); };
    }
    void FrameCreated(TObject*) override {}

    int Displays = 0;
    std::vector<TEditAction> Actions;
    // Starts with undo only, so Undo should be enabled and Redo disabled until a test changes it.
    TEditState State = esCanUndo;
};

class MainWindow : public IdeTest {
protected:
    MainWindow() {
        SubView = IPtr<TFrameSubView>(new TFrameSubView);
        // The sub-view is registered before the window exists and before a module is opened, so
        // each module opened by these tests gets its "Velter" tab.
        BorlandIDEServices<IOTAEditorViewServices>()->RegisterSubView(SubView);
        Window = std::make_unique<ide::TIDEMainWindow>(*Host);
        Window->QuietMessages = true;
    }
    // The window was built on *Host, which belongs to the base fixture, so it has to go while Host
    // is still alive.
    ~MainWindow() override { Window.reset(); }
    // Reads the tab texts of one bar. A name starting with 'm' picks the first QTabBar found in
    // the window, anything else the second, so this depends on the order in which the window
    // creates its bars. The current tab gets a leading "*"; a trailing "*" is part of the text the
    // window itself set.
    std::vector<std::string> Tabs(const char* AName) const {
        auto* Bar = Window->findChildren<QTabBar*>()[AName[0] == 'm' ? 0 : 1];
        std::vector<std::string> Result;
        for (int I = 0; I < Bar->count(); ++I)
            Result.push_back((I == Bar->currentIndex() ? "*" : "") + Bar->tabText(I).toStdString());
        return Result;
    }
    // Looks the frame up anew for the module shown at the time of the call, so the result changes
    // as modules are opened or closed. It is null when there is no such frame.
    TControl* Frame() {
        return dynamic_cast<TControl*>(Host->GetEditorWindow().GetFrame(Window->GetShownModule(), "Velter"));
    }

    IPtr<TFrameSubView> SubView;
    std::unique_ptr<ide::TIDEMainWindow> Window;
};

TEST_F(MainWindow, OpenShowsThePackagesTabWithItsFrameInTheWindow) {
    EXPECT_FALSE(Window->Open(Folder.PathOf("Missing.vmod")));
    EXPECT_THAT(Window->GetLastMessage(), HasSubstr("Cannot open the module"));
    EXPECT_TRUE(Host->GetModules().empty());

    ASSERT_TRUE(Window->Open(PutModule("Unit1")));
    ASSERT_TRUE(Window->Open(PutModule("Unit2")));
    EXPECT_THAT(Tabs("modules"), ElementsAre("Unit1.vmod", "*Unit2.vmod"));
    EXPECT_THAT(Tabs("views"), ElementsAre("Code", "Design", "*Velter"));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Frame()->GetParent(), Window->GetFrameHost());
    EXPECT_TRUE(Frame()->GetVisible());
    // Unit2's frame is kept for the checks on hiding; it must not be used after CloseModule, which
    // takes the frame along.
    TControl* Second = Frame();

    ASSERT_TRUE(Window->ShowTab("Code"));
    EXPECT_FALSE(Second->GetVisible());
    EXPECT_FALSE(Window->ShowTab("Nothing"));

    Window->CloseModule();  // Unit2: its frame goes with it, Unit1 shows
    EXPECT_THAT(Tabs("modules"), ElementsAre("*Unit1.vmod"));
    // Two modules had put a frame here; the one left is Unit1's.
    EXPECT_EQ(Window->GetFrameHost()->GetControlCount(), 1);
    // "Code" was chosen while Unit2 was shown, and Unit1 still comes up with its frame visible.
    EXPECT_TRUE(Frame()->GetVisible());
}

TEST_F(MainWindow, ASaveThatCannotBeWrittenIsToldAndKeepsTheFile) {
    const std::string Path = PutModule("Unit1");
    ASSERT_TRUE(Window->Open(Path));
    const std::string Before = TTempFolder::Bytes(Path);
    // The parent folder does not exist, so the write fails whatever the file's name.
    EXPECT_FALSE(Window->SaveAs(Folder.PathOf("missing-folder/Unit3.vmod")));
    EXPECT_THAT(Window->GetLastMessage(), HasSubstr("Cannot save the module"));
    EXPECT_EQ(TTempFolder::Bytes(Path), Before);
    // The module must keep its old path as well as its old file, or the next Save would go to the
    // place that just failed.
    EXPECT_EQ(Window->GetShownModule()->GetModuleFile(), Path);

    EXPECT_TRUE(Window->SaveAs(Folder.PathOf("Unit4.vmod")));
    EXPECT_THAT(Tabs("modules"), ElementsAre("*Unit4.vmod"));
    EXPECT_TRUE(Window->Save());
}

// The window asks through a scripted message box; each test answers what it expects to be asked.
class ClosingModules : public MainWindow {
protected:
    // Members are initialized before this body runs, so Answers exists when it is installed and
    // Previous keeps the presenter it replaced.
    ClosingModules() { Previous = SetMessageDlgPresenter(Answers); }
    // This runs before ~MainWindow, so the earlier presenter is back by the time the window is
    // destroyed.
    ~ClosingModules() override { SetMessageDlgPresenter(Previous); }
    // Sets the modified mark through the designer without changing any component, so the module's
    // content stays what it was.
    static void Modify(ide::TIDEModule* AModule) { AModule->GetDesigner()->Modified(); }
    std::string Title() const { return Window->windowTitle().toStdString(); }

    std::shared_ptr<TScriptedMessageDlg> Answers = std::make_shared<TScriptedMessageDlg>();
    std::shared_ptr<TMessageDlgPresenter> Previous;
};

TEST_F(ClosingModules, AModifiedModuleIsMarkedAndClosingItAsksFirst) {
    const std::string Path = PutModule("Unit1");
    ASSERT_TRUE(Window->Open(Path));
    ASSERT_TRUE(Window->Open(PutModule("Unit2")));
    ide::TIDEModule* Unit2 = Window->GetShownModule();
    // Unmodified: closed without a question.
    Window->CloseModule();
    EXPECT_TRUE(Answers->GetLog().empty());
    ide::TIDEModule* Unit1 = Window->GetShownModule();
    ASSERT_NE(Unit1, nullptr);
    EXPECT_NE(Unit1, Unit2);

    // The mark follows the designer's notice, without any other refresh.
    Modify(Unit1);
    // The first star is the current-tab sign added by Tabs, the last one the window's mark for a
    // modified module.
    EXPECT_THAT(Tabs("modules"), ElementsAre("*Unit1.vmod*"));
    EXPECT_EQ(Title(), "Velter IDE - " + Path + "*");
    // The file now differs from the module in memory: "Changed" still in it means nothing was
    // saved, "Unit1" means a save took place.
    TTempFolder::Put(Path, SmallFormModule("Changed"));  // what a save would overwrite

    // Cancel keeps everything; a save that fails is told and keeps the module open.
    Answers->Answer(mrCancel);
    EXPECT_FALSE(Window->CloseModule());
    EXPECT_EQ(Window->GetShownModule(), Unit1);
    EXPECT_THAT(TTempFolder::Bytes(Path), HasSubstr("Changed"));
    // Stops the test here if nothing was asked, since the next lines index the log.
    ASSERT_EQ(Answers->GetLog().size(), 1u);
    EXPECT_THAT(Answers->GetLog()[0].Message, HasSubstr(Path));
    EXPECT_EQ(Answers->GetLog()[0].Buttons, mbSave | mbDontSave | mbCancel);
    std::filesystem::remove(Path);
    // A folder under the file's own name makes the save fail without changing the module's path.
    // The remove further down takes an empty folder too, which frees the name again.
    std::filesystem::create_directory(Path);  // no file can be written under this name now
    Answers->Answer(mrSave);
    EXPECT_FALSE(Window->CloseModule());
    EXPECT_THAT(Window->GetLastMessage(), HasSubstr("Cannot save the module"));
    EXPECT_EQ(Window->GetShownModule(), Unit1);
    // The mark has to survive a failed save, or the next close would drop the changes without
    // asking.
    EXPECT_TRUE(Unit1->GetModified());

    // Save writes it, then it closes.
    std::filesystem::remove(Path);
    Answers->Answer(mrSave);
    EXPECT_TRUE(Window->CloseModule());
    EXPECT_TRUE(Host->GetModules().empty());
    EXPECT_THAT(TTempFolder::Bytes(Path), HasSubstr(R"("name": "Unit1")"));
    EXPECT_EQ(Title(), "Velter IDE");

    // Don't Save closes it and leaves the file as it was.
    ASSERT_TRUE(Window->Open(Path));
    const std::string Saved = TTempFolder::Bytes(Path);
    Modify(Window->GetShownModule());
    // Modified() alone leaves the content equal to the file; with the root renamed, an unwanted
    // save would show in the bytes.
    Host->GetModules()[0]->GetRoot()->SetName("Renamed");
    Answers->Answer(mrDontSave);
    EXPECT_TRUE(Window->CloseModule());
    EXPECT_TRUE(Host->GetModules().empty());
    EXPECT_EQ(TTempFolder::Bytes(Path), Saved);
}

TEST_F(ClosingModules, ClosingTheWindowAsksAboutEachModifiedModuleAndCancelKeepsItOpen) {
    ASSERT_TRUE(Window->Open(PutModule("Unit1")));
    ASSERT_TRUE(Window->Open(PutModule("Unit2")));
    ASSERT_TRUE(Window->Open(PutModule("Unit3")));
    // The first and third modules are modified and the second is not, so one full round of closing
    // asks two questions.
    Modify(Host->GetModules()[0].get());
    Modify(Host->GetModules()[2].get());
    // Without this the isVisible check after the cancelled close could not hold.
    Window->show();

    // Cancel at the second question: the window and all three modules stay.
    Answers->Answer(mrDontSave);
    Answers->Answer(mrCancel);
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Answers->GetLog().size(), 2u);
    EXPECT_EQ(Host->GetModules().size(), 3u);
    // The module asked about last is shown.
    EXPECT_EQ(Window->GetShownModule(), Host->GetModules()[2].get());

    // The cancelled attempt kept both marks, even for the module answered with Don't Save, so both
    // questions come again: two from before and two now make four.
    Answers->Answer(mrDontSave);
    Answers->Answer(mrSave);
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(Answers->GetLog().size(), 4u);
    // Closing the window leaves the modules in Host, so the third can still be read; the Save
    // answer cleared its mark.
    EXPECT_FALSE(Host->GetModules()[2]->GetModified());
}

TEST_F(MainWindow, ModuleTabsShowWhatTellsModulesOfOneNameApart) {
    // The loop variable hides the fixture's Folder, hence this->Folder in the body.
    for (const char* Folder : {"A", "B", "B/C"})
        std::filesystem::create_directories(this->Folder.PathOf(Folder));
    const auto Put = [&](const std::string& ARelative) {
        const std::string Path = Folder.PathOf(ARelative);
        TTempFolder::Put(Path, SmallFormModule("Filters"));
        return Path;
    };
    ASSERT_TRUE(Window->Open(Put("A/Filters.vmod")));
    EXPECT_THAT(Tabs("modules"), ElementsAre("*Filters.vmod"));
    ASSERT_TRUE(Window->Open(Put("B/Filters.vmod")));
    ASSERT_TRUE(Window->Open(Put("B/C/Filters.vmod")));
    // Differs from B/Filters.vmod only in case. It counts as another name and gets no folder
    // prefix; the test needs a file system that keeps the two files apart.
    ASSERT_TRUE(Window->Open(Put("B/filters.vmod")));
    ASSERT_TRUE(Window->Open(Put("B/Other.vmod")));
    // The first tab read plain "Filters.vmod" until a second one opened, so earlier tabs are
    // relabelled too. Only the nearest folder is put in front: B/C/Filters.vmod becomes
    // "C/Filters.vmod".
    EXPECT_THAT(Tabs("modules"), ElementsAre("A/Filters.vmod", "B/Filters.vmod", "C/Filters.vmod",
                                             "filters.vmod", "*Other.vmod"));
}

}  // namespace

namespace {

TEST_F(MainWindow, FollowsATabChangeMadeOutsideItsOwnCommands) {
    ASSERT_TRUE(Window->Open(PutModule("Unit1")));
    ASSERT_TRUE(Window->ShowTab("Code"));
    TControl* Shown = Frame();
    EXPECT_FALSE(Shown->GetVisible());
    // As a package's command switches the view through the IDE's services.
    EXPECT_TRUE(Host->GetEditorWindow().SwitchToView(Window->GetShownModule(), "VelterEditor"));
    EXPECT_THAT(Tabs("views"), ElementsAre("Code", "Design", "*Velter"));
    EXPECT_TRUE(Shown->GetVisible());
    // Called on the editor window, not on Window, so the tab bar can only be right if the main
    // window hears of the change.
    Host->GetEditorWindow().ShowTab(Window->GetShownModule(), "Design");
    EXPECT_THAT(Tabs("views"), ElementsAre("Code", "*Design", "Velter"));
    EXPECT_FALSE(Shown->GetVisible());
}

}  // namespace

namespace {

TEST_F(MainWindow, TheEditCommandsFollowTheEditStateWhenTheApplicationIsIdle) {
    ASSERT_TRUE(Window->Open(PutModule("Unit1")));
    // Finds an action by its exact text, ampersand included. A missing one is recorded as a
    // failure and returned as null, which the ASSERT below catches; the cast gives both returns
    // the one type the lambda needs.
    const auto Command = [&](const char* AText) {
        for (QAction* Action : Window->actions())
            if (Action->text() == AText) return Action;
        ADD_FAILURE() << AText;
        return static_cast<QAction*>(nullptr);
    };
    QAction* Undo = Command("&Undo");
    QAction* Redo = Command("&Redo");
    ASSERT_TRUE(Undo && Redo);
    for (QMenu* Menu : Window->menuBar()->findChildren<QMenu*>())
        if (Menu->title() == "&Edit") emit Menu->aboutToShow();  // opened and closed again
    EXPECT_TRUE(Undo->isEnabled());
    EXPECT_FALSE(Redo->isEnabled());
    // Nothing tells the window about this change; the idle pass has to ask the sub-view again.
    SubView->State = esCanRedo;  // after an undo, say
    Application->RunIdle();
    EXPECT_FALSE(Undo->isEnabled());
    EXPECT_TRUE(Redo->isEnabled());
}

}  // namespace
