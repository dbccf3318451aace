#pragma once

#include <string>

#include "platform/rtl/FaultInjection.h"

// File operations on POSIX paths. The plain ones report through their result; the replacement
// raises EInOutError (with the failing step and errno text) when the new file cannot be put in
// place.

bool FileExists(const std::string& AFileName);
bool DeleteFile(const std::string& AFileName);
// Replaces an existing ANewName, as POSIX rename does.
bool RenameFile(const std::string& AOldName, const std::string& ANewName);

// Puts ATemp in place of AFinal so that AFinal is never missing or half-written: syncs ATemp to
// disk, keeps the present AFinal as ABackup and renames ATemp over AFinal. Only syncing and the
// rename raise; on a failure ATemp is left for the caller to remove. The backup is best effort:
// a hard link, else a copy, moved over ABackup (through ABackup + ".new"); when neither can be
// made, or ABackup is taken by a directory, the previous backup stays. Without an AFinal yet, an
// old ABackup is removed.
void ReplaceFileAtomic(const std::string& ATemp, const std::string& AFinal, const std::string& ABackup);

// Test seam: arming "sync", "link", "copy", "backup" (the move over ABackup) or "rename" makes
// that step of ReplaceFileAtomic fail with EIO, and "read" the next read of a text file.
TFaultInjector& FileFaults();
