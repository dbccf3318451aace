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

namespace {

[[noreturn]] void RaiseStep(const char* AStep, const std::string& AFileName) {
    throw EInOutError(std::string(AStep) + " '" + AFileName + "': " + std::strerror(errno));
}

}  // namespace

void ReplaceFileAtomic(const std::string& ATemp, const std::string& AFinal, const std::string& ABackup) {
    const int Fd = ::open(ATemp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) RaiseStep("Cannot open", ATemp);
    if (::fsync(Fd) != 0) {
        const int Error = errno;
        ::close(Fd);
        errno = Error;
        RaiseStep("Cannot sync", ATemp);
    }
    if (::close(Fd) != 0) RaiseStep("Cannot close", ATemp);
    if (::unlink(ABackup.c_str()) != 0 && errno != ENOENT) RaiseStep("Cannot delete", ABackup);
    if (::link(AFinal.c_str(), ABackup.c_str()) != 0 && errno != ENOENT) RaiseStep("Cannot link", ABackup);
    if (std::rename(ATemp.c_str(), AFinal.c_str()) != 0) RaiseStep("Cannot rename", ATemp);
}
