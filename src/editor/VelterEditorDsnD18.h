#pragma once

#include "platform/ide/IdeHost.h"
#include "platform/vcl/ResourceModules.h"

// The editor's design package as the IDE loads it: its unit initialisations (the resize
// overlay's window class, the diagram's name list and storage classes, the stored colours), its
// Register procedure and its unit finalisations (the expert unit's, then the preview window).
ide::TDesignPackage VelterEditorDsnD18();

// The package's resource module while it is loaded; 0 otherwise.
HINSTANCE HInstance();
