#pragma once

#include "platform/ide/IdeHost.h"

// The example palette's design package, as the IDE installs it: the package file with its
// component classes and their palette bitmaps (resources "<UPPER(class)>16"), and what loading
// it runs, its Register procedure: the component editors of some example classes and the pin
// property editor (VLExampleComponentEditors.h, VLPinPropertyEditor.h). Main thread only.

ide::TInstalledPackage VLExamplesPackage();
ide::TDesignPackage VLExamplesDesignPackage();
// Installs the package on AHost's palette and loads it, as the IDE does with an installed design
// package; the example components are registered first.
void VLInstallExamplesPackage(ide::Host& AHost);
