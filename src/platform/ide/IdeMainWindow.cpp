/*
 * Shows a Host in a Qt window: tool bars and module tabs on top, the shown view's frame in the
 * middle, view tabs below. User actions go to the host or its editor window, and Refresh then
 * rebuilds tabs and title from their state, so the window keeps no copy of which module or view is
 * shown. The host calls back through OnModifiedChanged and OnShownChange, and an idle handler
 * keeps commands and tool bars current. Frames and tool bars are only borrowed: the host must
 * outlive the window, and the destructor detaches them before it frees its own panels.
 */
#include "platform/ide/IdeMainWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>

#include "platform/ide/IdeEditorWindow.h"
#include "platform/ide/IdeHost.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ToolBars.h"

namespace ide {

namespace {
constexpr const char* ModuleFilter = "Module files (*.vmod)";
constexpr int ToolBarHeight = 26;
constexpr int ToolButtonWidth = 23;

// Takes the controls off a panel of the window whose owners free them elsewhere, then frees the
// panel before its Qt parent would delete its widget.
void FreePanel(TPanel* APanel) {
    // Taken from the end, since SetParent(nullptr) removes the control from the panel and shortens
    // the list this loop reads. Each control is hidden first, so that it does not show up as a
    // window of its own once it has no parent.
    while (APanel->GetControlCount() > 0) {
        TControl* Control = APanel->GetControl(APanel->GetControlCount() - 1);
        Control->Hide();
        Control->SetParent(nullptr);
    }
    QWidget* Widget = APanel->GetWidget();
    if (QWidget* Parent = Widget->parentWidget())
        if (Parent->layout()) Parent->layout()->removeWidget(Widget);
    // With no Qt parent left, only Free below deletes the widget; otherwise the parent's
    // destructor would delete it as well.
    Widget->setParent(nullptr);
    Free(APanel);
}
}  // namespace

// Both panels are created without an owner, so the destructor has to free them itself.
TIDEMainWindow::TIDEMainWindow(Host& AHost)
    : FHost(AHost), FBarHost(New<TPanel>(nullptr)), FFrameHost(New<TPanel>(nullptr)) {
    setWindowTitle("Velter IDE");
    resize(1000, 700);
    auto* Central = new QWidget(this);
    auto* Layout = new QVBoxLayout(Central);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    FModuleTabs = new QTabBar(Central);
    FViewTabs = new QTabBar(Central);
    FViewTabs->setShape(QTabBar::RoundedSouth);
    FBarHost->GetWidget()->setFixedHeight(ToolBarHeight);
    Layout->addWidget(FBarHost->GetWidget());
    Layout->addWidget(FModuleTabs);
    // The stretch factor of 1 gives the frame area all the spare height; the tab bars and the
    // fixed-height bar panel keep theirs.
    Layout->addWidget(FFrameHost->GetWidget(), 1);
    Layout->addWidget(FViewTabs);
    // The panels have no parent control: the window's layout holds them, so they show with it.
    FBarHost->GetWidget()->show();
    FFrameHost->GetWidget()->show();
    setCentralWidget(Central);
    // Refresh empties and refills the tab bars, which also emits currentChanged. FRefreshing tells
    // those signals from a user's click; without it, rebuilding the tabs would switch modules and
    // start another Refresh.
    QObject::connect(FModuleTabs, &QTabBar::currentChanged, this, [this](int AIndex) {
        if (!FRefreshing) ShowModule(AIndex);
    });
    QObject::connect(FViewTabs, &QTabBar::currentChanged, this, [this](int AIndex) {
        // The index is -1 when the bar has become empty, and there is no caption to look up then.
        if (!FRefreshing && AIndex >= 0) ShowTab(FViewTabs->tabText(AIndex).toStdString());
    });
    BuildMenus();
    Refresh();
    // Only captions are updated here, not the tabs: this callback can come while a diagram paints,
    // when rebuilding the tabs and placing frames would be too much.
    FHost.OnModifiedChanged = [this](TIDEModule*) { ShowCaptions(); };
    // The shown view also changes through the IDE's services, as a package's command does.
    FHost.GetEditorWindow().OnShownChange = [this] { Refresh(); };
    // The order matters: the host's actions update first, then the edit commands follow the view's
    // state, and last the tool bars get their place and width, which covers bars or buttons that a
    // package added since.
    FIdleHandler = Application->AddIdleHandler([this] {
        FHost.Idle();
        FFollowEditState();
        PlaceToolBars();
    });
}

TIDEMainWindow::~TIDEMainWindow() {
    // All three callbacks capture this window, and the host and the application live on, so each
    // is taken back before the panels go.
    FHost.OnModifiedChanged = nullptr;
    Application->RemoveIdleHandler(FIdleHandler);
    FHost.GetEditorWindow().OnShownChange = nullptr;
    // The host's editor window frees the frames and the IDE and its packages the tool bars.
    FreePanel(FFrameHost);
    FreePanel(FBarHost);
}

void TIDEMainWindow::BuildMenus() {
    QMenu* File = menuBar()->addMenu("&File");
    File->addAction("&Open...", QKeySequence::Open, this, [this] {
        const QString Name = QFileDialog::getOpenFileName(this, "Open module", QString(), ModuleFilter);
        if (!Name.isEmpty()) Open(Name.toStdString());
    });
    File->addAction("&Save", QKeySequence::Save, this, [this] { Save(); });
    File->addAction("Save &As...", QKeySequence::SaveAs, this, [this] {
        // Checked before the file dialog opens, so the user is not asked for a name when there is
        // no module to save.
        if (!GetShownModule()) return;
        const QString Name = QFileDialog::getSaveFileName(this, "Save module as", QString(), ModuleFilter);
        if (!Name.isEmpty()) SaveAs(Name.toStdString());
    });
    File->addAction("&Close", QKeySequence::Close, this, [this] { CloseModule(); });
    File->addSeparator();
    QAction* Print =
        File->addAction("&Print...", QKeySequence::Print, this, [this] { EditCommand(eaPrint); });
    File->addSeparator();
    File->addAction("&Quit", QKeySequence::Quit, this, [this] { close(); });
    QMenu* Tools = menuBar()->addMenu("&Tools");
    Tools->addAction("&Options...", this, [this] { RunOptions(); });

    // The edit commands lead the IDE's own Edit menu; the other menus of the IDE's main menu follow.
    auto* Undo = new QAction("&Undo", this);
    Undo->setShortcut(QKeySequence::Undo);
    QObject::connect(Undo, &QAction::triggered, this, [this] { EditCommand(eaUndo); });
    auto* Redo = new QAction("&Redo", this);
    Redo->setShortcut(QKeySequence::Redo);
    QObject::connect(Redo, &QAction::triggered, this, [this] { EditCommand(eaRedo); });
    auto* SelectAll = new QAction("Select &All", this);
    SelectAll->setShortcut(QKeySequence::SelectAll);
    QObject::connect(SelectAll, &QAction::triggered, this, [this] { EditCommand(eaSelectAll); });
    // The Edit menu is filled only as it opens: the window holds the commands for their shortcuts.
    addActions({Undo, Redo, SelectAll});
    TMenuItem* MainMenu = FHost.GetMenusAndBars().GetMainMenu();
    QMenu* Edit = nullptr;
    // The top-level items are read once, here, and each handler keeps a pointer to its item, so
    // the items must live as long as the window. What lies below them is read again each time the
    // menu opens.
    for (int I = 0; I < MainMenu->GetCount(); ++I) {
        TMenuItem* Item = MainMenu->GetItem(I);
        QMenu* Menu = menuBar()->addMenu(QString::fromStdString(Item->GetCaption()));
        const bool IsEdit = SameText(Item->GetName(), "EditMenu");
        if (IsEdit) Edit = Menu;
        QObject::connect(Menu, &QMenu::aboutToShow, this, [this, Menu, Item, IsEdit, Undo, Redo, SelectAll] {
            Menu->clear();
            if (IsEdit) {
                Menu->addActions({Undo, Redo, SelectAll});
                if (Item->GetCount() > 0) Menu->addSeparator();
            }
            FillMenu(Menu, Item);
        });
    }
    // Without an item named "EditMenu" the edit commands still get a menu, one with fixed
    // contents.
    if (!Edit) {
        Edit = menuBar()->addMenu("&Edit");
        Edit->addActions({Undo, Redo, SelectAll});
    }
    // The commands follow the shown view's edit state when the application is idle and whenever a
    // menu opens, so that a shortcut always finds its command in the current state.
    FFollowEditState = [this, Print, Undo, Redo, SelectAll] {
        // Starts at 0, so if the view raises while it is asked for its state, all four commands
        // end up disabled and the error is logged.
        TEditState State = 0;
        FHost.Guarded("GetEditState", [&] { State = FHost.GetEditorWindow().GetEditState(); });
        Print->setEnabled(State & esCanPrint);
        Undo->setEnabled(State & esCanUndo);
        Redo->setEnabled(State & esCanRedo);
        SelectAll->setEnabled(State & esCanSelectAll);
    };
    const auto Follow = [this] {
        FHost.Idle();
        FFollowEditState();
    };
    QObject::connect(File, &QMenu::aboutToShow, this, Follow);
    // File was connected above and is left out here, so that its opening runs Follow once.
    for (QAction* Menu : menuBar()->actions())
        if (Menu->menu() != File) QObject::connect(Menu->menu(), &QMenu::aboutToShow, this, Follow);
}

void TIDEMainWindow::RunOptions() {
    std::vector<std::string> Captions;
    for (const IPtr<INTAAddInOptions>& Page : FHost.GetAddInOptions())
        Captions.push_back(Page->GetCaption());
    // Guarded covers the whole dialog, since pages run package code when they are created,
    // validated and closed.
    FHost.Guarded("The options dialog", [&] {
        FHost.RunOptionsDialog(Captions, [this](const Host::TOptionsPages& APages) {
            QDialog Dialog(this);
            Dialog.setWindowTitle("Options");
            auto* Layout = new QVBoxLayout(&Dialog);
            auto* Tabs = new QTabWidget(&Dialog);
            auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
            QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
            QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
            Layout->addWidget(Tabs);
            Layout->addWidget(Buttons);
            std::vector<TPanel*> Pages;
            for (const auto& [Caption, Frame] : APages) {
                // Each frame gets a panel to sit on, because the tab widget takes Qt widgets while
                // a frame needs a parent control.
                Pages.push_back(New<TPanel>(nullptr));
                if (auto* Control = dynamic_cast<TControl*>(Frame)) {
                    // The page is as large as the frame was made.
                    Pages.back()->GetWidget()->setMinimumSize(Control->GetWidth(), Control->GetHeight());
                    Control->SetParent(Pages.back());
                    Control->SetAlign(alClient);
                    Control->Show();
                }
                // A frame that is not a control still gets its tab, with an empty page.
                Tabs->addTab(Pages.back()->GetWidget(), QString::fromStdString(Caption));
            }
            const bool Accepted = Dialog.exec() == QDialog::Accepted;
            // The host frees the frames.
            for (TPanel* Page : Pages)
                FreePanel(Page);
            return Accepted;
        });
    });
}

void TIDEMainWindow::PlaceToolBars() {
    for (TToolBar* Bar : FHost.GetMenusAndBars().GetToolBars()) {
        // A bar is moved only once, but its width is set on every call, since buttons may come and
        // go. With 3 buttons it is 4 + 3 * 23 = 73 pixels wide.
        if (Bar->GetParent() != FBarHost) {
            Bar->SetParent(FBarHost);
            Bar->SetAlign(alLeft);
        }
        Bar->SetWidth(4 + Bar->GetButtonCount() * ToolButtonWidth);
    }
}

void TIDEMainWindow::FillMenu(QMenu* AMenu, TMenuItem* AItem) {
    for (int I = 0; I < AItem->GetCount(); ++I) {
        TMenuItem* Child = AItem->GetItem(I);
        // Hidden items are skipped together with everything below them.
        if (!Child->GetVisible()) continue;
        if (Child->GetCaption() == "-") {
            AMenu->addSeparator();
        } else if (Child->GetCount() > 0) {
            // An item with children becomes a submenu, filled by the same rules at every depth.
            FillMenu(AMenu->addMenu(QString::fromStdString(Child->GetCaption())), Child);
        } else {
            QAction* Action = AMenu->addAction(QString::fromStdString(Child->GetCaption()));
            Action->setEnabled(Child->GetEnabled());
            // Only an item that is checked now is made checkable, so that Qt draws its mark. Qt's
            // own toggling on a click does not matter, because the menu is built anew from the
            // items when it next opens.
            Action->setCheckable(Child->GetChecked());
            Action->setChecked(Child->GetChecked());
            QObject::connect(Action, &QAction::triggered, this,
                             [this, Child] { FHost.Guarded("A menu command", [Child] { Child->Click(); }); });
        }
    }
}

// The editor window's answer counts only while the host still lists a module of that file name;
// otherwise the callers see no shown module and do nothing.
TIDEModule* TIDEMainWindow::GetShownModule() const {
    TIDEModule* Shown = FHost.GetEditorWindow().GetShownModule();
    return Shown && FHost.FindModule(Shown->GetModuleFile()) ? Shown : nullptr;
}

bool TIDEMainWindow::Open(const std::string& AModuleFile) {
    IPtr<TIDEModule> Module;
    try {
        // A file that is open already raises nothing and comes back as the open module, so opening
        // it again simply brings it to the front.
        Module = FHost.OpenModule(AModuleFile);
    } catch (const std::exception& E) {
        Tell(std::string("Cannot open the module: ") + E.what());
        return false;
    }
    const std::vector<std::string> Tabs = FHost.GetEditorWindow().GetTabs(Module.get());
    // The last tab is the package's view when there is one, else "Design".
    FHost.Guarded("Showing the module", [&] { FHost.GetEditorWindow().ShowTab(Module.get(), Tabs.back()); });
    Refresh();
    return true;
}

bool TIDEMainWindow::Save() {
    TIDEModule* Module = GetShownModule();
    return Module && SaveModule(Module);
}

bool TIDEMainWindow::SaveModule(TIDEModule* AModule) {
    try {
        FHost.SaveModule(AModule);
    } catch (const std::exception& E) {
        Tell(std::string("Cannot save the module: ") + E.what());
        return false;
    }
    Refresh();
    return true;
}

bool TIDEMainWindow::SaveAs(const std::string& AModuleFile) {
    TIDEModule* Module = GetShownModule();
    if (!Module) return false;
    try {
        FHost.SaveModuleAs(Module, AModuleFile);
    } catch (const std::exception& E) {
        // The host has put the old file names back by now, so the tabs and the title still hold
        // and need no refresh.
        Tell(std::string("Cannot save the module: ") + E.what());
        return false;
    }
    Refresh();
    return true;
}

bool TIDEMainWindow::MayClose(TIDEModule* AModule) {
    if (!AModule->GetModified()) return true;
    const std::string Question = "Save the changes to " + AModule->GetModuleFile() + " before closing it?";
    switch (MessageDlg(Question, mtConfirmation, mbSave | mbDontSave | mbCancel, 0)) {
        case mrSave:
            // If saving fails, this answers false, so the module stays open with its changes.
            return SaveModule(AModule);
        case mrDontSave:
            return true;
        // Cancel, and any other way out of the question, keeps the module open.
        default:
            return false;
    }
}

bool TIDEMainWindow::CloseModule() {
    TIDEModule* Module = GetShownModule();
    // With nothing shown there is nothing to close, which counts as success; false means that the
    // user or a failed save stopped it.
    if (!Module) return true;
    if (!MayClose(Module)) return false;
    FHost.Guarded("Closing the module", [&] { FHost.CloseModule(Module); });
    // The first module in the list takes the place of the closed one. Refresh still runs for the
    // case that none is left, so that the tabs and the frame area are emptied.
    if (!FHost.GetModules().empty()) ShowModule(0);
    Refresh();
    return true;
}

void TIDEMainWindow::closeEvent(QCloseEvent* AEvent) {
    // A copy of the list, whose references keep the modules alive while questions and saves run
    // package code. Nothing is closed here: modules saved before a later Cancel stay saved and
    // open.
    const std::vector<IPtr<TIDEModule>> Modules = FHost.GetModules();
    for (size_t I = 0; I < Modules.size(); ++I) {
        if (!Modules[I]->GetModified()) continue;
        // The module asked about is the one shown.
        ShowModule(static_cast<int>(I));
        if (!MayClose(Modules[I].get())) {
            AEvent->ignore();
            return;
        }
    }
    AEvent->accept();
}

bool TIDEMainWindow::ShowTab(const std::string& ACaption) {
    TIDEModule* Module = GetShownModule();
    if (!Module) return false;
    const std::vector<std::string> Tabs = FHost.GetEditorWindow().GetTabs(Module);
    // A caption that the module does not have is refused here. For one it has the answer is True
    // even if showing it raises, which is only logged.
    if (std::find(Tabs.begin(), Tabs.end(), ACaption) == Tabs.end()) return false;
    FHost.Guarded("Showing a tab", [&] { FHost.GetEditorWindow().ShowTab(Module, ACaption); });
    Refresh();
    return true;
}

void TIDEMainWindow::ShowModule(int AIndex) {
    const auto& Modules = FHost.GetModules();
    // Also covers the -1 that the tab bar reports when it has no tabs.
    if (AIndex < 0 || AIndex >= static_cast<int>(Modules.size())) return;
    TIDEModule* Module = Modules[AIndex].get();
    const std::vector<std::string> Tabs = FHost.GetEditorWindow().GetTabs(Module);
    // The last tab is shown, as in Open, and not the one the user last had for this module.
    FHost.Guarded("Showing the module", [&] { FHost.GetEditorWindow().ShowTab(Module, Tabs.back()); });
    Refresh();
}

void TIDEMainWindow::Refresh() {
    // Stays set while the tabs are removed, added and selected, so that the currentChanged
    // handlers ignore all of it.
    FRefreshing = true;
    TIDEModule* Shown = GetShownModule();
    while (FModuleTabs->count() > 0)
        FModuleTabs->removeTab(0);
    while (FViewTabs->count() > 0)
        FViewTabs->removeTab(0);
    const auto& Modules = FHost.GetModules();
    // Tabs are added in the order of the host's list, so a tab's index is its module's index.
    // ShowModule and ShowCaptions rely on that.
    for (size_t I = 0; I < Modules.size(); ++I) {
        FModuleTabs->addTab(QString::fromStdString(ModuleCaption(I)));
        if (Modules[I].get() == Shown) FModuleTabs->setCurrentIndex(static_cast<int>(I));
    }
    if (Shown) {
        for (const std::string& Tab : FHost.GetEditorWindow().GetTabs(Shown)) {
            const int Index = FViewTabs->addTab(QString::fromStdString(Tab));
            if (Tab == FHost.GetEditorWindow().GetShownTab()) FViewTabs->setCurrentIndex(Index);
        }
    }
    setWindowTitle(QString::fromStdString(WindowTitle(Shown)));
    FRefreshing = false;
    PlaceToolBars();
    // Comes last, and runs also when no module is shown, as it then hides the frame left from
    // before.
    PlaceShownFrame();
}

// For "/a/x/F.vmod" beside "/b/x/F.vmod", one part gives "F.vmod" for both and two give "x/F.vmod"
// for both, but three differ, so the caption is "a/x/F.vmod". If no other open module ends alike,
// it is just "F.vmod".
std::string TIDEMainWindow::ModuleCaption(size_t AIndex) const {
    const auto& Modules = FHost.GetModules();
    const std::filesystem::path Path(Modules[AIndex]->GetModuleFile());
    const auto Parts = static_cast<size_t>(std::distance(Path.begin(), Path.end()));
    // The last N parts of a path, or all of them.
    const auto Tail = [](const std::filesystem::path& APath, size_t N) {
        const std::vector<std::filesystem::path> All(APath.begin(), APath.end());
        std::filesystem::path Result;
        for (size_t I = All.size() > N ? All.size() - N : 0; I < All.size(); ++I)
            Result /= All[I];
        return Result;
    };
    // As few folders as tell it from the other modules open, as editors name their tabs.
    size_t Shown = 1;
    for (size_t I = 0; I < Modules.size(); ++I) {
        if (I == AIndex) continue;
        const std::filesystem::path Other(Modules[I]->GetModuleFile());
        // Shown only grows from one module to the next, so what tells the path from earlier ones
        // is kept. The bound at Parts ends the loop once the whole path is shown.
        while (Shown < Parts && Tail(Other, Shown) == Tail(Path, Shown))
            ++Shown;
    }
    return Tail(Path, Shown).string() + (Modules[AIndex]->GetModified() ? "*" : "");
}

std::string TIDEMainWindow::WindowTitle(TIDEModule* AShown) const {
    if (!AShown) return "Velter IDE";
    return "Velter IDE - " + AShown->GetModuleFile() + (AShown->GetModified() ? "*" : "");
}

void TIDEMainWindow::ShowCaptions() {
    const auto& Modules = FHost.GetModules();
    // Bounded by both counts, because the list may have changed since Refresh last built the tabs.
    for (size_t I = 0; I < Modules.size() && static_cast<int>(I) < FModuleTabs->count(); ++I) {
        const QString Caption = QString::fromStdString(ModuleCaption(I));
        // Written only when it differs, since this runs while a diagram paints and setting the
        // same text again could cause needless layout and repainting.
        if (FModuleTabs->tabText(static_cast<int>(I)) != Caption)
            FModuleTabs->setTabText(static_cast<int>(I), Caption);
    }
    const QString Title = QString::fromStdString(WindowTitle(GetShownModule()));
    if (windowTitle() != Title) setWindowTitle(Title);
}

void TIDEMainWindow::PlaceShownFrame() {
    TIDEModule* Shown = GetShownModule();
    // Null when no module is shown or the view's frame is not a control; then every frame is
    // hidden and the area stays empty.
    auto* Frame = Shown ? dynamic_cast<TControl*>(
                              FHost.GetEditorWindow().GetFrame(Shown, FHost.GetEditorWindow().GetShownTab()))
                        : nullptr;
    for (int I = 0; I < FFrameHost->GetControlCount(); ++I)
        if (FFrameHost->GetControl(I) != Frame) FFrameHost->GetControl(I)->Hide();
    if (!Frame) return;
    // A frame is put on the panel the first time it is shown and stays there, hidden, while
    // another one is in front.
    if (Frame->GetParent() != FFrameHost) {
        Frame->SetParent(FFrameHost);
        Frame->SetAlign(alClient);
    }
    Frame->Show();
}

// Menu clicks and shortcuts both end here, and whatever the view raises is logged instead of
// passing through Qt's event loop.
void TIDEMainWindow::EditCommand(int AAction) {
    FHost.Guarded("Edit command", [&] {
        TIDEEditorWindow& Window = FHost.GetEditorWindow();
        Window.GetEditState();
        Window.EditAction(AAction);
    });
}

void TIDEMainWindow::Tell(const std::string& AMessage) {
    // The message is kept and logged before the box opens, so both hold it even with QuietMessages
    // set, when no box waits for the user.
    FLastMessage = AMessage;
    FHost.Log(AMessage);
    if (!QuietMessages) QMessageBox::warning(this, "Velter IDE", QString::fromStdString(AMessage));
}

}  // namespace ide
