#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>

class QCloseEvent;
class QMenu;
class QTabBar;
class TMenuItem;
class TPanel;

// The stand-in IDE's main window: File (open, save, save as, close, print, quit), the IDE's main
// menu with undo, redo and select all leading its Edit menu, Tools > Options with the add-in
// pages, the IDE's tool bars (the actions, the edit commands too, update when the application is
// idle), one tab per open module above the editor window's view tabs ("Code", "Design" and the
// sub-views), and the frame of the sub-view tab shown between them. Edit and print go to the
// shown sub-view as the IDE's edit commands. What fails is told in a message box; the module and
// its files stay as they were. A module tab shows the file name, with as much of its folder as
// tells it from the other open modules of that name, and a modified module a "*" after it (in
// the window's title too). Closing a modified module, or the window with any (File > Quit, the
// close button), first asks Save / Don't Save / Cancel through MessageDlg. Main thread only; one
// per host.

namespace ide {

class Host;
class TIDEModule;

class TIDEMainWindow : public QMainWindow {
public:
    explicit TIDEMainWindow(Host& AHost);
    ~TIDEMainWindow() override;

    // Opens the module file and shows it; false (after the message) when it cannot be opened.
    bool Open(const std::string& AModuleFile);
    bool Save();
    bool SaveAs(const std::string& AModuleFile);
    // Closes the shown module, asking first when it is modified; false when it stays open (the
    // person cancelled, or the save they chose failed and was told).
    bool CloseModule();
    // Shows the view tab of that caption of the current module; false when it has none.
    bool ShowTab(const std::string& ACaption);
    // The module shown, nullptr when none is open.
    TIDEModule* GetShownModule() const;
    TPanel* GetFrameHost() const { return FFrameHost; }
    // The last message the window showed; tests read it (the box is not shown then).
    const std::string& GetLastMessage() const { return FLastMessage; }
    // Set: messages are only recorded, not shown in a box.
    bool QuietMessages = false;

protected:
    // Asks about each modified module in turn; one that stays open keeps the window open.
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void BuildMenus();
    void RunOptions();
    void PlaceToolBars();
    // The visible items of AItem, each running its item when chosen.
    void FillMenu(QMenu* AMenu, TMenuItem* AItem);
    void Refresh();
    void ShowModule(int AIndex);
    void PlaceShownFrame();
    void Tell(const std::string& AMessage);
    bool SaveModule(TIDEModule* AModule);
    // True when AModule may close: unmodified, saved, or its changes given up.
    bool MayClose(TIDEModule* AModule);
    // The tab caption of the module at AIndex of the host's modules, and the window's title.
    std::string ModuleCaption(size_t AIndex) const;
    std::string WindowTitle(TIDEModule* AShown) const;
    // The module tabs' captions and the title, after a module became modified or was saved.
    void ShowCaptions();
    void EditCommand(int AAction);

    Host& FHost;
    QTabBar* FModuleTabs;
    QTabBar* FViewTabs;
    TPanel* FBarHost;    // owned by the window, freed before its Qt parent
    TPanel* FFrameHost;  // owned by the window, freed before its Qt parent
    int FIdleHandler = 0;
    // Enables the edit and print commands as the shown view's edit state says.
    std::function<void()> FFollowEditState;
    std::string FLastMessage;
    bool FRefreshing = false;
};

}  // namespace ide
