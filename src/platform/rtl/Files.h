#pragma once

#include <string>

// File operations on POSIX paths. The plain ones report through their result; the replacement
// raises EInOutError (with the failing step and errno text) at the first step that fails.

bool FileExists(const std::string& AFileName);
bool DeleteFile(const std::string& AFileName);
// Replaces an existing ANewName, as POSIX rename does.
bool RenameFile(const std::string& AOldName, const std::string& ANewName);

// Puts ATemp in place of AFinal so that AFinal is never missing or half-written: syncs ATemp to
// disk, unlinks ABackup, hard-links AFinal as ABackup (nothing when AFinal does not exist yet)
// and renames ATemp over AFinal. On a failure ATemp is left for the caller to remove.
void ReplaceFileAtomic(const std::string& ATemp, const std::string& AFinal, const std::string& ABackup);
