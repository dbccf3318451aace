#pragma once

#include <string>

#include "platform/rtl/Object.h"

class TDockableForm;

// The IDE's desktop: it keeps the placement of its tool windows by name in its registry (key
// "Software/StandInIDE/1.0/Desktop", one value "left,top,width,height" a window). A window's
// placement is kept when the field holding it is unregistered, while the field still holds it,
// and restored when it is next shown. Main thread only.

// Routines that not every IDE offers: nullptr where it lacks them (tests take them away with
// SetFieldAddressRoutinesMissing). AAddress is the variable that holds the one window, or none.
using TRegisterFieldAddressProc = void (*)(const std::string& AName, TDockableForm** AAddress);
using TUnregisterFieldAddressProc = void (*)(TDockableForm** AAddress);
extern TRegisterFieldAddressProc RegisterFieldAddress;
extern TUnregisterFieldAddressProc UnregisterFieldAddress;

// Records the class of the tool window saved under AName (the desktop makes it again when it
// restores a saved desktop; this IDE only records it).
void RegisterDesktopFormClass(TClass AClass, const std::string& AName, const std::string& AInstanceName);
// Places AForm where its name's placement was kept (none kept: in the IDE main window's top right
// corner, below its menu bar), makes it a tool window of that main window, then shows it.
void ShowDockableForm(TDockableForm* AForm);

namespace ide {
// Takes the field routines away (True) or gives them back.
void SetFieldAddressRoutinesMissing(bool AMissing);
// The class recorded for AName; nullptr when none.
TClass DesktopFormClass(const std::string& AName);
}  // namespace ide
