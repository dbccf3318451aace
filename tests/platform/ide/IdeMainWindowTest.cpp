// The stand-in IDE's main window: modules and view tabs, the sub-view's frame in the window,
// and what it tells the user when a file cannot be opened or saved.

#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include "IdeTestSupport.h"
#include "platform/ide/IdeEditorWindow.h"
#include "platform/ide/IdeMainWindow.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class TFrameSubView : public TInterfacedObject, public INTACustomEditorSubView {
public:
    bool GetCanCloneView() override { return true; }
    std::string GetCaption() override { return "Velter"; }
    int32_t GetPriority() override { return -255; }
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
    TEditState State = esCanUndo;
};

class MainWindow : public IdeTest {
protected:
    MainWindow() {
        SubView = IPtr<TFrameSubView>(new TFrameSubView);
        BorlandIDEServices<IOTAEditorViewServices>()->RegisterSubView(SubView);
        Window = std::make_unique<ide::TIDEMainWindow>(*Host);
        Window->QuietMessages = true;
    }
    ~MainWindow() override { Window.reset(); }
    std::vector<std::string> Tabs(const char* AName) const {
        auto* Bar = Window->findChildren<QTabBar*>()[AName[0] == 'm' ? 0 : 1];
        std::vector<std::string> Result;
        for (int I = 0; I < Bar->count(); ++I)
            Result.push_back((I == Bar->currentIndex() ? "*" : "") + Bar->tabText(I).toStdString());
        return Result;
    }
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
    TControl* Second = Frame();

    ASSERT_TRUE(Window->ShowTab("Code"));
    EXPECT_FALSE(Second->GetVisible());
    EXPECT_FALSE(Window->ShowTab("Nothing"));

    Window->CloseModule();  // Unit2: its frame goes with it, Unit1 shows
    EXPECT_THAT(Tabs("modules"), ElementsAre("*Unit1.vmod"));
    EXPECT_EQ(Window->GetFrameHost()->GetControlCount(), 1);
    EXPECT_TRUE(Frame()->GetVisible());
}

TEST_F(MainWindow, ASaveThatCannotBeWrittenIsToldAndKeepsTheFile) {
    const std::string Path = PutModule("Unit1");
    ASSERT_TRUE(Window->Open(Path));
    const std::string Before = TTempFolder::Bytes(Path);
    EXPECT_FALSE(Window->SaveAs(Folder.PathOf("missing-folder/Unit3.vmod")));
    EXPECT_THAT(Window->GetLastMessage(), HasSubstr("Cannot save the module"));
    EXPECT_EQ(TTempFolder::Bytes(Path), Before);
    EXPECT_EQ(Window->GetShownModule()->GetModuleFile(), Path);

    EXPECT_TRUE(Window->SaveAs(Folder.PathOf("Unit4.vmod")));
    EXPECT_THAT(Tabs("modules"), ElementsAre("*Unit4.vmod"));
    EXPECT_TRUE(Window->Save());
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
    Host->GetEditorWindow().ShowTab(Window->GetShownModule(), "Design");
    EXPECT_THAT(Tabs("views"), ElementsAre("Code", "*Design", "Velter"));
    EXPECT_FALSE(Shown->GetVisible());
}

}  // namespace

namespace {

TEST_F(MainWindow, TheEditCommandsFollowTheEditStateWhenTheApplicationIsIdle) {
    ASSERT_TRUE(Window->Open(PutModule("Unit1")));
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
    SubView->State = esCanRedo;  // after an undo, say
    Application->RunIdle();
    EXPECT_FALSE(Undo->isEnabled());
    EXPECT_TRUE(Redo->isEnabled());
}

}  // namespace
