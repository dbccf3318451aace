#include "platform/rtl/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/rtl/Exceptions.h"

bool FileExists(const std::string& AFileName) {
    struct stat Info {};
    return ::stat(AFileName.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

bool DeleteFile(const std::string& AFileName) {
    return ::unlink(AFileName.c_str()) == 0;
}

bool RenameFile(const std::string& AOldName, const std::string& ANewName) {
    return std::rename(AOldName.c_str(), ANewName.c_str()) == 0;
}

TFaultInjector& FileFaults() {
    static TFaultInjector Instance;
    return Instance;
}

namespace {

std::string Quoted(const std::string& AFileName) {
    return "'" + AFileName + "'";
}

[[noreturn]] void RaiseStep(const char* AStep, const std::string& AFileName, int AError) {
    throw EInOutError(std::string(AStep) + " " + Quoted(AFileName) + ": " + std::strerror(AError));
}

// True when the armed step fails instead of running, with errno as the system would set it.
bool Injected(const char* AStep) {
    if (!FileFaults().Fires(AStep)) return false;
    errno = EIO;
    return true;
}

// Closes AFd; false, with errno set, when closing reports an error.
bool CloseChecked(int AFd) {
    const bool Fails = Injected("close");
    if (::close(AFd) != 0) return false;
    if (Fails) errno = EIO;
    return !Fails;
}

// Removes a file that an interrupted save left; none is fine.
void RemoveStray(const std::string& AFileName) {
    if (!Injected("unlink") && ::unlink(AFileName.c_str()) == 0) return;
    if (errno != ENOENT) RaiseStep("cannot remove the stray file", AFileName, errno);
}

// AFileName as a new file holding AContents in full, synced to disk, with AMode when given.
void WriteNewFile(const std::string& AFileName, const std::string& AContents, std::optional<mode_t> AMode) {
    const int Fd = Injected("open") ? -1
                                    : ::open(AFileName.c_str(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (Fd < 0) RaiseStep("cannot create", AFileName, errno);
    try {
        if (AMode && (Injected("chmod") || ::fchmod(Fd, *AMode) != 0))
            RaiseStep("cannot set the permissions of", AFileName, errno);
        const char* Data = AContents.data();
        size_t Left = AContents.size();
        while (Left > 0) {
            const ssize_t Written = Injected("write") ? -1 : ::write(Fd, Data, Left);
            if (Written < 0 && errno == EINTR) continue;
            if (Written <= 0) RaiseStep("cannot write", AFileName, Written < 0 ? errno : ENOSPC);
            Data += Written;
            Left -= static_cast<size_t>(Written);
        }
        if (Injected("fsync") || ::fsync(Fd) != 0) RaiseStep("cannot sync", AFileName, errno);
    } catch (...) {
        ::close(Fd);
        throw;
    }
    if (!CloseChecked(Fd)) RaiseStep("cannot close", AFileName, errno);
}

std::string ReadWholeFile(const std::string& AFileName) {
    const int Fd = Injected("open") ? -1 : ::open(AFileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) RaiseStep("cannot open", AFileName, errno);
    std::string Result;
    char Buffer[65536];
    for (;;) {
        const ssize_t Read = Injected("read") ? -1 : ::read(Fd, Buffer, sizeof Buffer);
        if (Read < 0 && errno == EINTR) continue;
        if (Read < 0) {
            const int Error = errno;
            ::close(Fd);
            RaiseStep("cannot read", AFileName, Error);
        }
        if (Read == 0) break;
        Result.append(Buffer, static_cast<size_t>(Read));
    }
    ::close(Fd);
    return Result;
}

// AFresh as a second name of AFileName, else as a synced copy of it.
void LinkOrCopy(const std::string& AFileName, const std::string& AFresh, mode_t AMode) {
    RemoveStray(AFresh);
    if (!Injected("link") && ::link(AFileName.c_str(), AFresh.c_str()) == 0) return;
    // No hard links on this file system, or too many: copy instead.
    try {
        WriteNewFile(AFresh, ReadWholeFile(AFileName), AMode);
    } catch (...) {
        ::unlink(AFresh.c_str());
        throw;
    }
}

void RenameChecked(const std::string& AFrom, const std::string& ATo) {
    if (Injected("rename") || std::rename(AFrom.c_str(), ATo.c_str()) != 0)
        RaiseStep(("cannot rename " + Quoted(AFrom) + " to").c_str(), ATo, errno);
}

void SyncFolderOf(const std::string& AFileName) {
    std::string Folder = std::filesystem::path(AFileName).parent_path().string();
    if (Folder.empty()) Folder = ".";
    const int Fd = Injected("open") ? -1 : ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) RaiseStep("cannot open the folder", Folder, errno);
    if (Injected("fsync") || ::fsync(Fd) != 0) {
        const int Error = errno;
        ::close(Fd);
        RaiseStep("cannot sync the folder", Folder, Error);
    }
    if (!CloseChecked(Fd)) RaiseStep("cannot close the folder", Folder, errno);
}

}  // namespace

void WriteFileAtomic(const std::string& AFileName, const std::string& AContents, const std::string& ATemp,
                     const std::string& ABackup) {
    struct stat Old {};
    const bool HasOld = ::lstat(AFileName.c_str(), &Old) == 0 && S_ISREG(Old.st_mode);
    const std::optional<mode_t> Mode = HasOld ? std::optional<mode_t>(Old.st_mode & 07777) : std::nullopt;
    const std::string NotSaved = Quoted(AFileName) + " was not saved: ";
    try {
        RemoveStray(ATemp);
        WriteNewFile(ATemp, AContents, Mode);
    } catch (const EInOutError& E) {
        ::unlink(ATemp.c_str());
        throw EInOutError(NotSaved + E.GetMessage());
    }
    // The backup is renewed only once the new file is in place; failing to keep it does not
    // keep the new file out.
    const std::string Fresh = ABackup + ".new";
    const bool KeepBackup = !ABackup.empty() && HasOld;
    std::string BackupFailure;
    if (KeepBackup) {
        try {
            LinkOrCopy(AFileName, Fresh, *Mode);
        } catch (const EInOutError& E) {
            BackupFailure = E.GetMessage();
        }
    }
    try {
        RenameChecked(ATemp, AFileName);
    } catch (const EInOutError& E) {
        ::unlink(ATemp.c_str());
        if (KeepBackup && BackupFailure.empty()) ::unlink(Fresh.c_str());
        throw EInOutError(NotSaved + E.GetMessage());
    }
    if (KeepBackup && BackupFailure.empty()) {
        try {
            RenameChecked(Fresh, ABackup);
            // Two names of one file (a backup linked to the layout by an older save): the rename
            // leaves both, and the backup already holds the file.
            struct stat Left {};
            if (::lstat(Fresh.c_str(), &Left) == 0) RemoveStray(Fresh);
        } catch (const EInOutError& E) {
            ::unlink(Fresh.c_str());
            BackupFailure = E.GetMessage();
        }
    }
    const std::string Saved = Quoted(AFileName) + " was saved, but ";
    try {
        SyncFolderOf(AFileName);
    } catch (const EInOutError& E) {
        throw EInOutError(Saved + "may not be on disk yet: " + E.GetMessage());
    }
    if (!BackupFailure.empty())
        throw EInOutError(Saved + "the file it replaced could not be kept as " + Quoted(ABackup) + ": " +
                          BackupFailure);
}
