#include "platform/rtl/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

[[noreturn]] void RaiseStep(const char* AStep, const std::string& AFileName) {
    throw EInOutError(std::string(AStep) + " '" + AFileName + "': " + std::strerror(errno));
}

// True when the armed step fails instead of running, with errno as the system would set it.
bool Injected(const char* AStep) {
    if (!FileFaults().Fires(AStep)) return false;
    errno = EIO;
    return true;
}

bool WriteAll(int AFd, const char* AData, ssize_t ASize) {
    while (ASize > 0) {
        const ssize_t Written = ::write(AFd, AData, static_cast<size_t>(ASize));
        if (Written < 0 && errno == EINTR) continue;
        if (Written <= 0) return false;
        AData += Written;
        ASize -= Written;
    }
    return true;
}

// Copies AFrom to the new file ATo, synced; false on any failure (ATo may then be left).
bool CopyFileTo(const std::string& AFrom, const std::string& ATo) {
    if (Injected("copy")) return false;
    const int In = ::open(AFrom.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (In < 0) return false;
    const int Out = ::open(ATo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    bool Ok = Out >= 0;
    char Buffer[65536];
    while (Ok) {
        const ssize_t Read = ::read(In, Buffer, sizeof Buffer);
        if (Read < 0 && errno == EINTR) continue;
        if (Read <= 0) {
            Ok = Read == 0;
            break;
        }
        Ok = WriteAll(Out, Buffer, Read);
    }
    Ok = Ok && ::fsync(Out) == 0;
    if (Out >= 0) Ok = ::close(Out) == 0 && Ok;
    ::close(In);
    return Ok;
}

// Keeps AFinal as ABackup, best effort: the old backup is replaced only by a complete new one.
void KeepBackup(const std::string& AFinal, const std::string& ABackup) {
    if (!FileExists(AFinal)) {
        ::unlink(ABackup.c_str());  // a first save has nothing to keep
        return;
    }
    const std::string Fresh = ABackup + ".new";
    ::unlink(Fresh.c_str());
    if (Injected("link") || ::link(AFinal.c_str(), Fresh.c_str()) != 0) {
        // No hard links on this file system, or too many: copy instead.
        if (!CopyFileTo(AFinal, Fresh)) {
            ::unlink(Fresh.c_str());
            return;
        }
    }
    if (Injected("backup") || std::rename(Fresh.c_str(), ABackup.c_str()) != 0) ::unlink(Fresh.c_str());
}

}  // namespace

void ReplaceFileAtomic(const std::string& ATemp, const std::string& AFinal, const std::string& ABackup) {
    const int Fd = ::open(ATemp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) RaiseStep("Cannot open", ATemp);
    if (Injected("sync") || ::fsync(Fd) != 0) {
        const int Error = errno;
        ::close(Fd);
        errno = Error;
        RaiseStep("Cannot sync", ATemp);
    }
    if (::close(Fd) != 0) RaiseStep("Cannot close", ATemp);
    KeepBackup(AFinal, ABackup);
    if (Injected("rename") || std::rename(ATemp.c_str(), AFinal.c_str()) != 0)
        RaiseStep("Cannot rename", ATemp);
}
