#include "engine/platform/data_dir_lock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataDirLock::~DataDirLock() {
    Release();
}

bool DataDirLock::Acquire(const std::filesystem::path& dir, std::string& error) {
    Release();
    mHolder = 0;
    const std::filesystem::path file = dir / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            char text[32] = {};
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            if (n > 0) mHolder = std::strtol(text, nullptr, 10);
            error = kInUse;
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return false;
    }
    // The id is for people and for the next start's message; the lock itself is what counts, so a
    // full disk that refuses the id still leaves the folder ours.
    char text[32];
    const int len = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(::getpid()));
    [[maybe_unused]] const bool written =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text, static_cast<std::size_t>(len), 0) == len;
    mFd = fd;
    return true;
}

void DataDirLock::Release() {
    if (mFd < 0) return;
    // The id goes first, so a reader never names a process that has let go.
    [[maybe_unused]] const bool cleared = ::ftruncate(mFd, 0) == 0;
    ::close(mFd);
    mFd = -1;
}

}  // namespace engine
