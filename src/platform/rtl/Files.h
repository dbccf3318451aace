#pragma once

#include <string>

#include "platform/rtl/FaultInjection.h"

// File operations on POSIX paths. The plain ones report through their result; the whole-file
// write raises EInOutError.

bool FileExists(const std::string& AFileName);
bool DeleteFile(const std::string& AFileName);
// Replaces an existing ANewName, as POSIX rename does.
bool RenameFile(const std::string& AOldName, const std::string& ANewName);

// Makes AContents the whole of AFileName so that the file is never lost or half-written: a
// temporary ATemp left by an interrupted save is removed, ATemp is written in full (each write
// checked), synced and closed, renamed over AFileName, and the folder is synced. The new file
// takes the permissions of the one it replaces. With ABackup, the replaced regular file is kept
// as ABackup, which is only ever replaced by such a newer file: a hard link (else a synced
// copy) to it is made as ABackup + ".new" before the rename and moved over ABackup after it.
// Raises EInOutError naming AFileName, the failing step, its file and the system's reason; the
// message starts with "'AFileName' was not saved" when AFileName and ABackup are as they were,
// and with "'AFileName' was saved, but" when only the backup or the folder sync failed.
// Neither ATemp nor ABackup + ".new" is left behind.
void WriteFileAtomic(const std::string& AFileName, const std::string& AContents, const std::string& ATemp,
                     const std::string& ABackup = {});

// Test seam: arming "unlink" (removing a stray file), "open", "chmod", "write", "read" (the
// backup's copy), "fsync", "close", "link" or "rename" makes that step of WriteFileAtomic fail
// with EIO; "read" also fails the next read of a text file.
TFaultInjector& FileFaults();
