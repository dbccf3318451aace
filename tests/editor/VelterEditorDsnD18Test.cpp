// The editor's package in the stand-in IDE: what loading adds to the IDE, that unloading takes
// exactly that away again, and the IDE actions following the shown editor tab.

#include "editor/VelterEditorDsnD18.h"

#include <gmock/gmock.h>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>

#include "editor/VLEditorExpertUnit.h"
#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "editor/VLSubViewFrameUnit.h"
#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphDrawing.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/DunrakDelphiDesign.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeMainWindow.h"
#include "platform/ide/IdeMenusAndBars.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/ToolBars.h"
#include "support/TempFolder.h"

using testing::ElementsAre;

namespace {

// AName is spliced between two raw string pieces without escaping, so it must hold no quote or
// backslash. The form has two components joined by one connection, so each module opened from it
// has something for the graph to show.
std::string FormModule(const std::string& AName) {
    return R"({"class": "TCustomForm", "name": ")" + AName + R"(", "components": [
        {"class": "TVLSineGenerator", "name": "Sine"},
        {"class": "TVLScope", "name": "Scope"}],
      "connections": [{"from": "Sine:Output", "to": "Scope:Input"}]})";
}

// Lists the direct children in menu order and does not go down into submenus. A comparison with
// ElementsAre therefore fails on a wrong order or an extra item as well as on a missing one.
std::vector<std::string> ItemNames(TMenuItem* AMenu) {
    std::vector<std::string> Names;
    for (int I = 0; I < AMenu->GetCount(); ++I)
        Names.push_back(AMenu->GetItem(I)->GetName());
    return Names;
}

// The counterpart of ItemNames for a tool bar: names from left to right, the IDE's own buttons
// included.
std::vector<std::string> ButtonNames(TToolBar* ABar) {
    std::vector<std::string> Names;
    for (int I = 0; I < ABar->GetButtonCount(); ++I)
        Names.push_back(ABar->GetButton(I)->GetName());
    return Names;
}

// The IDE's menu and tool bar services, logging what a package changes.
class TLoggingNTAServices : public TInterfacedObject, public INTAServices {
public:
    // The constructor is protected, so objects come from here and are held by an IPtr from the
    // start. AInner is borrowed and has to outlive the wrapper.
    static IPtr<TLoggingNTAServices> Create(INTAServices* AInner) {
        return IPtr<TLoggingNTAServices>(new TLoggingNTAServices(AInner));
    }
    // Like the other changing calls, this one is logged before it is forwarded, so the log keeps
    // the order in which the package made the calls.
    int32_t AddImages(TImageList* AImages, const std::string& AIdent) override {
        Log.push_back("AddImages(" + AIdent + ")");
        return FInner->AddImages(AImages, AIdent);
    }
    // Pure queries are forwarded without a log entry. The package may ask for the image list, the
    // menu or a bar any number of times without altering the expected log.
    TImageList* GetImageList() override { return FInner->GetImageList(); }
    TMenuItem* GetMainMenu() override { return FInner->GetMainMenu(); }
    void MenuBeginUpdate() override {
        Log.push_back("MenuBeginUpdate");
        FInner->MenuBeginUpdate();
    }
    void MenuEndUpdate() override {
        Log.push_back("MenuEndUpdate");
        FInner->MenuEndUpdate();
    }
    void InsertActionMenuItem(TCustomAction* AAction, TMenuItem* AMenuItem, const std::string& ATargetName,
                              bool AInsertAfter, bool AInsertAsChild) override {
        // The word "after" is written just for AInsertAfter true with AInsertAsChild false; the
        // other combinations give "?". Comparing the text so checks both flags, as in
        // "Insert(ViewVelterItem after ViewToggleFormItem)".
        Log.push_back("Insert(" + AMenuItem->GetName() +
                      (AInsertAfter && !AInsertAsChild ? " after " : " ? ") + ATargetName + ")");
        FInner->InsertActionMenuItem(AAction, AMenuItem, ATargetName, AInsertAfter, AInsertAsChild);
    }
    void RefreshMenu(TMenuItem* AMenu) override {
        // Compares pointers: a refresh of a submenu instead of the main menu would show up as
        // "RefreshMenu(?)".
        Log.push_back(AMenu == FInner->GetMainMenu() ? "RefreshMenu(main)" : "RefreshMenu(?)");
        FInner->RefreshMenu(AMenu);
    }
    TControl* AddToolButton(const std::string& AToolBarName, const std::string& AButtonName,
                            TCustomAction* AAction, bool ADivider, const std::string& AReference) override {
        // ADivider and AReference are passed on but left out of the entry, so a test on the log
        // says nothing about them.
        Log.push_back("AddToolButton(" + AToolBarName + ", " + AButtonName + ")");
        return FInner->AddToolButton(AToolBarName, AButtonName, AAction, ADivider, AReference);
    }
    TToolBar* GetToolBar(const std::string& AName) override { return FInner->GetToolBar(AName); }
    TToolBar* NewToolBar(const std::string& AName, const std::string& ACaption, const std::string& AReference,
                         bool AInsertBefore) override {
        Log.push_back("NewToolBar(" + AName + ")");
        return FInner->NewToolBar(AName, ACaption, AReference, AInsertBefore);
    }
    void ToolBarModified(TToolBar* AToolBar) override {
        // Visibility is read at the moment of the call, before the inner service acts on it. An
        // entry without ", shown" means the bar was still hidden when the package reported it,
        // even if it is visible afterwards.
        Log.push_back("ToolBarModified(" + AToolBar->GetName() + (AToolBar->GetVisible() ? ", shown)" : ")"));
        FInner->ToolBarModified(AToolBar);
    }

    std::vector<std::string> Log;

protected:
    explicit TLoggingNTAServices(INTAServices* AInner) : FInner(AInner) {}

private:
    // Not owned. The test that uses the wrapper passes the menus and bars that Host hands out, so
    // Host must still exist whenever a call is forwarded.
    INTAServices* FInner;
};

// Each test gets its own temporary folder and its own IDE host, with no package loaded yet. Tests
// load the package themselves, so they can record the IDE's state beforehand.
class VelterEditorPackage : public testing::Test {
protected:
    VelterEditorPackage() {
        // Done before a test can open a module, because the forms written by Put name example
        // components by class. It runs again for every test, since the fixture is built anew each
        // time.
        VLRegisterExampleComponents();
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
    }
    // AName becomes both the file name and the form's name. The file is written first and the path
    // returned, so the result can go straight into an open call.
    std::string Put(const std::string& AName) {
        const std::string Path = Folder.PathOf(AName + ".vmod");
        TTempFolder::Put(Path, FormModule(AName));
        return Path;
    }
    ide::TIDEMenusAndBars& Bars() { return Host->GetMenusAndBars(); }
    // Gives null for a name the menus do not hold; the unload test relies on that to show that an
    // item is gone.
    TMenuItem* Menu(const std::string& AName) { return Bars().FindMenuItem(AName); }
    TCustomAction* Action(const std::string& AMenuItem) { return Bars().ActionOf(Menu(AMenuItem)); }
    ide::TIDEEditorWindow& Window() { return Host->GetEditorWindow(); }

    // Declared before Host and therefore destroyed after it: the host's configuration path lies in
    // this folder, which must last as long as the host does.
    TTempFolder Folder;
    std::unique_ptr<ide::Host> Host;
};

TEST_F(VelterEditorPackage, LoadingAddsItsPartsToTheIDEAndUnloadingTakesExactlyThoseAway) {
    IPtr<ide::TIDEModule> Open = Host->OpenModule(Put("Unit1"));
    // Kept as the reference for the end of the test, where the closed module's file must still
    // have the same bytes.
    const std::string ModuleBytes = TTempFolder::Bytes(Open->GetModuleFile());
    TToolBar* ViewBar = Bars().GetToolBar("ViewToolBar");
    // The button objects themselves are kept, not their names, so the checks after unloading can
    // tell the original buttons from recreated ones with equal names.
    const std::vector<TToolButton*> IDEButtons = {ViewBar->GetButton(0), ViewBar->GetButton(1)};
    // The IDE has notifiers and images of its own, so later checks compare with these counts taken
    // before the load instead of with fixed numbers.
    const int32_t IDENotifiers = Host->GetNotifierCount();
    const int32_t IDEImages = Bars().GetImageList()->GetCount();

    Host->LoadPackage(VelterEditorDsnD18());
    // The streamed text is evaluated just when the assertion fails, so element 0 is not read from
    // an empty log.
    ASSERT_TRUE(Host->GetLog().empty()) << Host->GetLog()[0];
    TVelterEditorDataModule* DataModule = VelterEditorDataModule();
    ASSERT_NE(DataModule, nullptr);
    // The entry added last is taken as the package's. It is a reference into the list, so it is
    // used up before the package is unloaded.
    const TAboutInfo& About = GetAboutInfos().back();
    EXPECT_EQ(About.BitmapName, "VELTEREDITORLOGO");
    EXPECT_EQ(About.Title, "Velter Editor");
    EXPECT_EQ(About.Description, "Velter Graphical Editor");
    ASSERT_NE(About.Logo, nullptr) << "the package's module holds no logo";
    EXPECT_EQ(About.Logo->GetWidth(), 48);
    EXPECT_EQ(About.Logo->GetHeight(), 48);

    EXPECT_THAT(ItemNames(Menu("ViewMenu")),
                ElementsAre("ViewToggleFormItem", "ViewVelterItem", "ViewVelterNavigationItem",
                            "VelterEditorRullersItem", "VelterEditorGridItem"));
    EXPECT_THAT(ItemNames(Menu("EditMenu")), ElementsAre("EditLockControlsItem", "VelterEditorArrangeItem"));
    EXPECT_EQ(Menu("VelterEditorArrangeItem")->GetCaption(), "Auto Arrange");
    // Zero means that each MenuBeginUpdate had its MenuEndUpdate; a level left open would show
    // here.
    EXPECT_EQ(Bars().GetMenuUpdateLevel(), 0);
    EXPECT_EQ(Bars().GetImageList()->GetCount(), IDEImages + 7);
    // The package's images are appended, so their base is the old image count and an action's
    // index is base plus offset. With 10 images before the load, the base is 10, the navigation
    // action has 15 and the list ends with 17.
    EXPECT_EQ(DataModule->FIDEBaseImageIndex, IDEImages);
    EXPECT_EQ(Action("ViewVelterNavigationItem")->GetImageIndex(), IDEImages + 5);
    EXPECT_EQ(Action("ViewVelterNavigationItem")->GetHint(), "Velter Preview");
    EXPECT_TRUE(Action("VelterEditorRullersItem")->GetChecked());
    EXPECT_TRUE(Action("VelterEditorGridItem")->GetChecked());
    EXPECT_EQ(DataModule->PrintDialog.MinPage, 1);
    EXPECT_EQ(DataModule->PrintDialog.MaxPage, 10000);
    // Tested for equality and not as a bit, so any further print option would fail.
    EXPECT_EQ(DataModule->PrintDialog.Options, poPageNums);

    EXPECT_THAT(ButtonNames(ViewBar), ElementsAre(IDEButtons[0]->GetName(), IDEButtons[1]->GetName(),
                                                  "VelterEditorSpeedBtn", "VelterNavgationSpeedBtn"));
    TToolBar* Own = Bars().GetToolBar("VelterEditorToolbar");
    ASSERT_NE(Own, nullptr);
    EXPECT_EQ(Own->GetCaption(), "Velter Editor");
    EXPECT_TRUE(Own->GetVisible());
    // The bar shares the IDE's image list because the actions' image indices count from the start
    // of that list.
    EXPECT_EQ(Own->GetImages(), Bars().GetImageList());
    EXPECT_THAT(ButtonNames(Own), ElementsAre("VelterEditorRulersSpeedBtn", "VelterEditorGridSpeedBtn",
                                              "VelterEditorArrangeFiltersSpeedBtn"));
    EXPECT_EQ(Own->GetButton(0)->GetStyle(), tbsCheck);
    EXPECT_EQ(Own->GetButton(2)->GetStyle(), tbsButton);

    EXPECT_EQ(Window().GetSubViewCount(), 1);
    ASSERT_EQ(Host->GetAddInOptions().size(), 1u);
    EXPECT_EQ(Host->GetAddInOptions()[0]->GetCaption(), "Velter Editor");
    EXPECT_EQ(Host->GetNotifierCount(), IDENotifiers + 1);
    // The module open before the load has its graph.
    EXPECT_NE(DataModule->GetGdaphByModule(Open.get()).Graph, nullptr);

    // Unloaded while the module is open and its editor tab shows.
    Window().ShowTab(Open.get(), "Velter");
    // Loading takes the package itself, unloading its file name. From here on the checks ask the
    // IDE again by name and leave DataModule, About and Own alone, since they came from the loaded
    // package.
    Host->UnloadPackage("VelterEditorDsnD18.bpl");
    EXPECT_TRUE(Host->GetLog().empty());
    EXPECT_EQ(VelterEditorDataModule(), nullptr);
    for (const char* Name : {"ViewVelterItem", "ViewVelterNavigationItem", "VelterEditorRullersItem",
                             "VelterEditorGridItem", "VelterEditorArrangeItem"})
        EXPECT_EQ(Menu(Name), nullptr) << Name;
    EXPECT_EQ(ViewBar->GetButtonCount(), 2);
    EXPECT_EQ(ViewBar->GetButton(0), IDEButtons[0]);
    EXPECT_EQ(ViewBar->GetButton(1), IDEButtons[1]);
    EXPECT_EQ(Bars().GetToolBar("VelterEditorToolbar"), nullptr);
    EXPECT_EQ(Window().GetSubViewCount(), 0);
    // The "Velter" tab was the shown one at the moment of unloading, and it must be gone all the
    // same.
    EXPECT_THAT(Window().GetTabs(Open.get()), ElementsAre("Code", "Design"));
    EXPECT_TRUE(Host->GetAddInOptions().empty());
    EXPECT_EQ(Host->GetNotifierCount(), IDENotifiers);
    // The module stays open across the unload, so a notifier left on its editors would be called
    // later with the package gone.
    EXPECT_EQ(Open->GetFormEditor()->GetNotifierCount(), 0);
    EXPECT_EQ(Open->GetSourceEditor()->GetNotifierCount(), 0);
    // Nothing of the package hears the IDE any more (the sanitizer build sees a stale one).
    IPtr<ide::TIDEModule> Later = Host->OpenModule(Put("Unit2"));
    Host->CloseModule(Open.get());
    // Neither loading, showing the graph, unloading nor closing may have changed the module's
    // file.
    EXPECT_EQ(TTempFolder::Bytes(Folder.PathOf("Unit1.vmod")), ModuleBytes);
    EXPECT_TRUE(Host->GetLog().empty());

    // A second load into the same IDE works as the first.
    Host->LoadPackage(VelterEditorDsnD18());
    ASSERT_NE(VelterEditorDataModule(), nullptr);
    // Unit2 was opened while no package was loaded, so its graph must come from the second load
    // picking up modules that are already open.
    EXPECT_NE(VelterEditorDataModule()->GetGdaphByModule(Later.get()).Graph, nullptr);
    // Two buttons of the IDE plus two of the package; leftovers from the first load would make it
    // more.
    EXPECT_EQ(Bars().GetToolBar("ViewToolBar")->GetButtonCount(), 4);
}

TEST_F(VelterEditorPackage, LoadingAddsToTheIDEsMenuAndBarsInItsOrder) {
    auto Logged = TLoggingNTAServices::Create(&Bars());
    // Replaces the service before the load, so that the package's calls pass through the log. The
    // cast picks the INTAServices side of an object with two bases, before it is held as a plain
    // IInterface.
    Host->AddService<INTAServices>(IPtr<IInterface>(static_cast<INTAServices*>(Logged.get())));
    Host->LoadPackage(VelterEditorDsnD18());
    // The whole sequence is compared, not just the set of calls. Order matters because an item may
    // be inserted after one added a step earlier: ViewVelterNavigationItem names ViewVelterItem as
    // its target.
    EXPECT_THAT(Logged->Log,
                ElementsAre("AddImages(VelterEditorActionImages)", "MenuBeginUpdate",
                            "Insert(ViewVelterItem after ViewToggleFormItem)",
                            "Insert(ViewVelterNavigationItem after ViewVelterItem)",
                            "Insert(VelterEditorRullersItem after ViewVelterNavigationItem)",
                            "Insert(VelterEditorGridItem after VelterEditorRullersItem)",
                            "Insert(VelterEditorArrangeItem after EditLockControlsItem)", "RefreshMenu(main)",
                            "MenuEndUpdate", "AddToolButton(ViewToolBar, VelterEditorSpeedBtn)",
                            "AddToolButton(ViewToolBar, VelterNavgationSpeedBtn)",
                            "ToolBarModified(ViewToolBar, shown)", "NewToolBar(VelterEditorToolbar)",
                            "AddToolButton(VelterEditorToolbar, VelterEditorRulersSpeedBtn)",
                            "AddToolButton(VelterEditorToolbar, VelterEditorGridSpeedBtn)",
                            "AddToolButton(VelterEditorToolbar, VelterEditorArrangeFiltersSpeedBtn)",
                            "ToolBarModified(VelterEditorToolbar)"));
    EXPECT_TRUE(Bars().GetToolBar("VelterEditorToolbar")->GetVisible());
    // Unloaded after the comparison, so the calls that take the parts away do not count in the
    // expected list.
    Host->UnloadPackage("VelterEditorDsnD18.bpl");
}

TEST_F(VelterEditorPackage, ActionsWorkOnTheShownTabOnly) {
    Host->LoadPackage(VelterEditorDsnD18());
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Put("Unit1"));
    TVelterEditorDataModule* DataModule = VelterEditorDataModule();
    TVLEGraph* Graph = DataModule->GetGdaphByModule(Module.get()).Graph;
    ASSERT_NE(Graph, nullptr);
    TCustomAction* Editor = Action("ViewVelterItem");
    TCustomAction* Rulers = Action("VelterEditorRullersItem");
    TCustomAction* Grid = Action("VelterEditorGridItem");
    TCustomAction* Arrange = Action("VelterEditorArrangeItem");

    // No tab shown: the view actions are disabled and change nothing when run anyway.
    Host->Idle();
    // This action needs a current module and no shown tab, so it is enabled here while the other
    // three are not.
    EXPECT_TRUE(Editor->GetEnabled());
    for (TCustomAction* A : {Rulers, Grid, Arrange})
        EXPECT_FALSE(A->GetEnabled()) << A->GetName();
    // The handlers are called directly, past the disabled actions, to show that they check for a
    // shown tab themselves.
    DataModule->OnShowVelterEditorRullers(nullptr);
    DataModule->OnShowVelterEditorGrid(nullptr);
    EXPECT_TRUE(Rulers->GetChecked());
    EXPECT_TRUE(Grid->GetChecked());
    Host->SetCurrentModule(nullptr);
    // The enabled states are brought up to date when the IDE goes idle, so each change of module
    // or tab is followed by Idle before they are checked.
    Host->Idle();
    EXPECT_FALSE(Editor->GetEnabled());

    // "Velter Editor" switches the current module's editor window to the tab.
    Host->SetCurrentModule(Module.get());
    Host->Idle();
    Menu("ViewVelterItem")->Click();
    EXPECT_EQ(Window().GetShownTab(), "Velter");
    auto* Frame = dynamic_cast<TVLSubViewFrame*>(Window().GetFrame(Module.get(), "Velter"));
    ASSERT_NE(Frame, nullptr);
    // Showing the tab has to set the active frame and the active graph together; the rulers, grid
    // and arrange actions work on these.
    EXPECT_EQ(DataModule->FActiveFrame, Frame);
    EXPECT_EQ(DataModule->FActiveGraph.Graph, Graph);
    Host->Idle();
    for (TCustomAction* A : {Rulers, Grid, Arrange})
        EXPECT_TRUE(A->GetEnabled()) << A->GetName();

    // Buttons are addressed by position: 0 is rulers, 1 is grid and 2 is arrange, in the order the
    // loading test checks. A click must change both the action's check mark and the shown frame.
    Bars().GetToolBar("VelterEditorToolbar")->GetButton(0)->Click();
    EXPECT_FALSE(Rulers->GetChecked());
    EXPECT_FALSE(Frame->GetToolsForm()->GetShowRullers());
    Bars().GetToolBar("VelterEditorToolbar")->GetButton(1)->Click();
    EXPECT_FALSE(Grid->GetChecked());
    EXPECT_FALSE(Frame->GetToolsForm()->GetShowGrid());

    // Arranging records one undo entry on the shown graph.
    EXPECT_FALSE(Graph->HasUndo());
    Bars().GetToolBar("VelterEditorToolbar")->GetButton(2)->Click();
    EXPECT_TRUE(Graph->HasUndo());

    // Leaving the tab: disabled again, and a frame shown later gets the actions' state.
    Window().ShowTab(Module.get(), "Code");
    EXPECT_EQ(DataModule->FActiveFrame, nullptr);
    Host->Idle();
    EXPECT_FALSE(Rulers->GetEnabled());
    Window().ShowTab(Module.get(), "Velter");
    EXPECT_FALSE(Frame->GetToolsForm()->GetShowRullers());
}

TEST_F(VelterEditorPackage, ColoursAcceptedInTheOptionsAreWrittenToTheRegistryAtUnload) {
    const std::string Key = std::string(ide::Host::BaseRegistryKey) + "/VelterEditor";
    Host->LoadPackage(VelterEditorDsnD18());
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Put("Unit1"));
    // A copy of the global colours, so the value expected in the registry does not depend on what
    // the dialog or the unload does to them.
    const TVLEDrawColors Before = GVLEDrawColors;
    ASSERT_TRUE(Host->RunOptionsDialog(true, {"Velter Editor"}));
    std::string Value;
    // Accepting the dialog alone writes nothing: the read must fail here and succeed after the
    // unload.
    EXPECT_FALSE(Host->GetRegistry().ReadValue(Key, "VelterEditorDefaultCaptionColor", Value));
    Host->UnloadPackage("VelterEditorDsnD18.bpl");
    ASSERT_TRUE(Host->GetRegistry().ReadValue(Key, "VelterEditorDefaultCaptionColor", Value));
    // Colours are stored as signed 32-bit decimal text: 0x00FF0000 becomes "16711680", and a
    // colour with the top bit set, such as 0xFF000008, becomes "-16777208".
    EXPECT_EQ(Value, std::to_string(static_cast<int32_t>(Before[0][0])));
    ASSERT_TRUE(Host->GetRegistry().ReadValue(Key, "VelterEditorSelectedMouseOverrNestedFontColor", Value));
    EXPECT_TRUE(Host->GetLog().empty());
}

}  // namespace

namespace {

// The package loaded in an IDE with its main window, as the program runs it.
class PackageInTheMainWindow : public VelterEditorPackage {
protected:
    PackageInTheMainWindow() {
        // Loaded before the window is made, so the window is built over an IDE that already has
        // the package's menu items and bars.
        Host->LoadPackage(VelterEditorDsnD18());
        FMain = std::make_unique<ide::TIDEMainWindow>(*Host);
        FMain->QuietMessages = true;
    }
    // The window is made from *Host, which belongs to the base class, so it has to be gone before
    // the base destroys the host.
    ~PackageInTheMainWindow() override { FMain.reset(); }
    ide::TIDEMainWindow& Main() { return *FMain; }

    std::unique_ptr<ide::TIDEMainWindow> FMain;
};

TEST_F(PackageInTheMainWindow, TheTogglesShowTheShownTabsStateFromTheStart) {
    ASSERT_TRUE(Main().Open(Put("Unit1")));
    ASSERT_TRUE(Main().Open(Put("Unit2")));
    // No input yet: the application goes idle once.
    QCoreApplication::processEvents();
    // The module opened last is the shown one, so Frame belongs to Unit2.
    auto* Frame = dynamic_cast<TVLSubViewFrame*>(Window().GetFrame(Main().GetShownModule(), "Velter"));
    ASSERT_NE(Frame, nullptr);
    ASSERT_EQ(VelterEditorDataModule()->FActiveFrame, Frame);
    TToolBar* Own = Bars().GetToolBar("VelterEditorToolbar");
    // Reads the check mark from the Qt widget, which is what the user sees, and not from the
    // action behind it. The cast is unchecked and relies on each button's widget being a
    // QToolButton.
    const auto Checked = [&](int AButton) {
        return static_cast<QToolButton*>(Own->GetButton(AButton)->GetWidget())->isChecked();
    };
    EXPECT_TRUE(Checked(0));
    EXPECT_TRUE(Checked(1));
    EXPECT_TRUE(Frame->GetToolsForm()->GetShowRullers());
    EXPECT_TRUE(Frame->GetToolsForm()->GetShowGrid());
    QMenu* View = nullptr;
    // The title is compared with its "&" mnemonic mark, as Qt keeps it in the text.
    for (QMenu* Menu : Main().menuBar()->findChildren<QMenu*>())
        if (Menu->title() == "&View") View = Menu;
    ASSERT_NE(View, nullptr);
    // Sends the signal Qt gives before a menu opens, so that the item states are refreshed without
    // a popup on the screen.
    emit View->aboutToShow();
    std::vector<std::string> Marked;
    for (QAction* Item : View->actions())
        if (Item->isChecked()) Marked.push_back(Item->text().toStdString());
    EXPECT_THAT(Marked, ElementsAre("Show/Hide Rullers", "Show/Hide Grid"));

    // Off on the second module, then the first module's tab: the toggles show what it shows.
    Own->GetButton(0)->Click();
    EXPECT_FALSE(Frame->GetToolsForm()->GetShowRullers());
    // Takes the first tab bar found below the main window as the one with the module tabs; another
    // tab bar ahead of it would break this step.
    Main().findChildren<QTabBar*>()[0]->setCurrentIndex(0);  // as a click on its tab
    Application->RunIdle();
    auto* First = dynamic_cast<TVLSubViewFrame*>(Window().GetFrame(Main().GetShownModule(), "Velter"));
    ASSERT_NE(First, nullptr);
    // Two modules must have two frames; with one shared frame the comparisons below would prove
    // nothing about switching.
    ASSERT_NE(First, Frame);
    // Compared with the frame's own state and not with a fixed value: the rule is that button and
    // frame agree, whichever state the first module shows.
    EXPECT_EQ(Checked(0), First->GetToolsForm()->GetShowRullers());
    EXPECT_EQ(Checked(1), First->GetToolsForm()->GetShowGrid());
}

TEST_F(PackageInTheMainWindow, ThePreviewOpensFilledBelowTheMenuBarAsAToolWindowOfTheMainWindow) {
    // The window is really shown, because the checks below need screen positions and native window
    // handles, which a widget never shown may lack.
    Main().show();
    ASSERT_TRUE(Main().Open(Put("Unit1")));
    ASSERT_EQ(Window().GetShownTab(), "Velter");
    // The instance is shared by the whole process, so a preview left over from an earlier test
    // would be caught here.
    ASSERT_EQ(TVLEditorNavigationDockToolForm::Instance(), nullptr);
    Menu("ViewVelterNavigationItem")->Click();
    TVLEditorNavigationDockToolForm* Preview = TVLEditorNavigationDockToolForm::Instance();
    ASSERT_NE(Preview, nullptr);
    EXPECT_EQ(Preview->FNavigationForm->GetGraph(),
              VelterEditorDataModule()->GetGdaphByModule(Main().GetShownModule()).Graph);
    // Needed beside the comparison above, which would also hold if both graphs were null.
    EXPECT_NE(Preview->FNavigationForm->GetGraph(), nullptr);
    QWidget* Widget = Preview->GetWidget();
    EXPECT_TRUE(Widget->isVisible());
    // Both values are screen coordinates. If the central widget starts at y 122, the preview's top
    // must be 122 or more, so it does not cover the menu bar.
    EXPECT_GE(Widget->geometry().top(), Main().centralWidget()->mapToGlobal(QPoint(0, 0)).y());
    ASSERT_NE(Widget->windowHandle(), nullptr);
    // The transient parent is what ties a separate top-level window to the main window for the
    // window system.
    EXPECT_EQ(Widget->windowHandle()->transientParent(), Main().windowHandle());
}

}  // namespace
