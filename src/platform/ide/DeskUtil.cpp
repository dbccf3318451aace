/*
 * Remembers where tool windows stood and puts them back. Registering a field ties a form
 * variable's address to a name; unregistering it writes the form's geometry to the registry under
 * that name. ShowDockableForm reads the value back under the form's own name, so both names must
 * be equal for a placement to be found again. Without a current registry nothing is kept, and the
 * form gets the default place or stays where it is.
 */
#include "platform/ide/DeskUtil.h"

#include <map>
#include <sstream>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/ide/Registry.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

namespace {

constexpr const char* DesktopKey = "Software/StandInIDE/1.0/Desktop";

// Keyed by the variable's address, so registering the same variable again only changes its name.
std::map<TDockableForm**, std::string>& Fields() {
    static std::map<TDockableForm**, std::string> Map;
    return Map;
}

std::map<std::string, TClass>& FormClasses() {
    static std::map<std::string, TClass> Map;
    return Map;
}

void KeepPlacement(const TDockableForm& AForm, const std::string& AName) {
    ide::Registry* Registry = ide::CurrentRegistry();
    if (!Registry) return;
    // The window's own geometry, without the frame, which is what placing it sets.
    const QRect R = AForm.GetWidget()->geometry();
    // A 300 by 400 window at 100, 50 is written as "100,50,300,400".
    Registry->WriteValue(DesktopKey, AName,
                         std::to_string(R.x()) + "," + std::to_string(R.y()) + "," +
                             std::to_string(R.width()) + "," + std::to_string(R.height()));
}

// False for a missing or malformed value, which leaves the window where it is.
bool KeptPlacement(const std::string& AName, TRect& APlacement) {
    ide::Registry* Registry = ide::CurrentRegistry();
    std::string Value;
    if (!Registry || !Registry->ReadValue(DesktopKey, AName, Value)) return false;
    std::istringstream In(Value);
    int Left = 0, Top = 0, Width = 0, Height = 0;
    char C1 = 0, C2 = 0, C3 = 0;
    // All four numbers and the three commas must parse, and the size must be positive. Left and
    // Top may be negative, as on a screen left of the primary one.
    if (!(In >> Left >> C1 >> Top >> C2 >> Width >> C3 >> Height) || C1 != ',' || C2 != ',' || C3 != ',' ||
        Width <= 0 || Height <= 0)
        return false;
    // The stored size becomes edges: "100,50,300,400" gives Right 400 and Bottom 450.
    // ShowDockableForm subtracts them again.
    APlacement = {Left, Top, Left + Width, Top + Height};
    return true;
}

void DoRegisterFieldAddress(const std::string& AName, TDockableForm** AAddress) {
    if (AAddress) Fields()[AAddress] = AName;
}

void DoUnregisterFieldAddress(TDockableForm** AAddress) {
    // An address that is not registered is ignored, so a second call does nothing.
    auto It = Fields().find(AAddress);
    if (It == Fields().end()) return;
    // The form is read through the variable here, so it must still be alive, or the variable
    // already nullptr.
    if (*AAddress) KeepPlacement(**AAddress, It->second);
    Fields().erase(It);
}

constexpr int DockMargin = 8;

// The IDE's main window when one shows.
QMainWindow* IDEMainWindow() {
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (auto* Main = qobject_cast<QMainWindow*>(Window); Main && Main->isVisible()) return Main;
    return nullptr;
}

}  // namespace

TRegisterFieldAddressProc RegisterFieldAddress = DoRegisterFieldAddress;
TUnregisterFieldAddressProc UnregisterFieldAddress = DoUnregisterFieldAddress;

// The instance name is not used; a later class under the same AName replaces the earlier one.
void RegisterDesktopFormClass(TClass AClass, const std::string& AName, const std::string&) {
    FormClasses()[AName] = AClass;
}

void ShowDockableForm(TDockableForm* AForm) {
    if (!AForm) return;
    TRect Placement;
    QMainWindow* Main = IDEMainWindow();
    if (KeptPlacement(AForm->GetName(), Placement)) {
        AForm->SetBounds(Placement.Left, Placement.Top, Placement.Right - Placement.Left,
                         Placement.Bottom - Placement.Top);
    } else if (Main && Main->centralWidget()) {
        // First shown: inside the main window's top right corner, below its menu bar.
        const QWidget* Central = Main->centralWidget();
        // With a central widget 1000 wide and a form 300 wide, x is 1000 - 300 - 8 = 692 and y is
        // 8, then both are mapped to the screen. For a form too wide to fit, max keeps x at 0, so
        // its left edge stays inside.
        const QPoint At = Central->mapToGlobal(
            QPoint(std::max(Central->width() - AForm->GetWidth() - DockMargin, 0), DockMargin));
        AForm->SetBounds(At.x(), At.y(), AForm->GetWidth(), AForm->GetHeight());
    }
    if (Main) {
        // A tool window of the main window: the window system keeps it above that window.
        AForm->GetWidget()->winId();
        // winId() makes Qt create the native window. Before that windowHandle() can be nullptr,
        // and the next line needs both handles.
        Main->winId();
        AForm->GetWidget()->windowHandle()->setTransientParent(Main->windowHandle());
    }
    // Shown last, so the window first appears in its place and already tied to the main window.
    AForm->Show();
}

namespace ide {

void SetFieldAddressRoutinesMissing(bool AMissing) {
    RegisterFieldAddress = AMissing ? nullptr : DoRegisterFieldAddress;
    UnregisterFieldAddress = AMissing ? nullptr : DoUnregisterFieldAddress;
}

// Uses find, since operator[] would add an empty entry for each unknown name asked about.
TClass DesktopFormClass(const std::string& AName) {
    auto It = FormClasses().find(AName);
    return It == FormClasses().end() ? nullptr : It->second;
}

}  // namespace ide
