/*
 * Appends lines to a file through a raw descriptor and keeps mSize in step with its length. Open
 * measures the file and trims an unfinished last line, so appending starts on a line boundary.
 * Append then decides in order: rotate if the line would pass the size limit, check the free
 * space, write, and on failure cut back to mSize. The mYielding and mFailing flags remember the
 * last trouble, so a run of dropped lines is reported once.
 */
#include "engine/platform/line_log.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/scene/log.h"

namespace engine {

LineLog::~LineLog() {
    Close();
}

bool LineLog::Open(const std::filesystem::path& file, std::string& error) {
    Close();
    mPath = file.string();
    mOldPath = mPath + ".1";
    mFd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (mFd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    mSize = ::fstat(mFd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
    CutTornTail();
    return true;
}

void LineLog::Close() {
    if (mFd < 0) return;
    ::close(mFd);
    mFd = -1;
    mSize = 0;
}

// An earlier run may have been stopped halfway through a line (or written by a version that did
// not check its writes): the file is cut back to its last newline.
void LineLog::CutTornTail() {
    if (mSize == 0) return;
    // mFd is open for writing only, so reading back needs a descriptor of its own.
    const int reader = ::open(mPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) return;
    std::array<char, 4096> block{};
    std::int64_t end = mSize;
    std::int64_t keep = 0;
    bool found = false;
    while (end > 0 && !found) {
        const std::int64_t start =
            end > static_cast<std::int64_t>(block.size()) ? end - static_cast<std::int64_t>(block.size()) : 0;
        // Blocks are read from the end backwards: a file of 5000 bytes gives bytes 904 to 4999
        // first, then 0 to 903.
        const ssize_t n = ::pread(reader, block.data(), static_cast<std::size_t>(end - start), start);
        if (n <= 0) break;
        for (ssize_t i = n; i > 0; --i) {
            if (block[static_cast<std::size_t>(i - 1)] == '\n') {
                // One past the newline, so the newline itself stays. A file already ending in one
                // gives keep equal to mSize and is left alone.
                keep = start + i;
                found = true;
                break;
            }
        }
        end = start;
    }
    ::close(reader);
    if (keep == mSize) return;
    if (::ftruncate(mFd, keep) == 0) {
        Log::Warning("log '{}' ended in a torn line; cut back to the last whole one", mPath);
        mSize = keep;
    }
}

bool LineLog::Rotate() {
    ::close(mFd);
    mFd = -1;
    // The older file goes: rename replaces it.
    if (::rename(mPath.c_str(), mOldPath.c_str()) != 0) {
        Log::Warning("log '{}' cannot be rotated ({}); starting it afresh", mPath, std::strerror(errno));
        ::unlink(mPath.c_str());
    }
    mFd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_TRUNC | O_CLOEXEC, 0644);
    mSize = 0;
    return mFd >= 0;
}

bool LineLog::HasRoom(std::size_t bytes) {
    if (mLimits.reserveBytes <= 0) return true;
    struct statvfs fs {};
    if (::fstatvfs(mFd, &fs) != 0) return true;  // unknown: the write itself will tell
    // Captures fs by reference, so calling it after the second fstatvfs gives the new figure.
    auto free = [&fs] {
        return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
    };
    const auto need = static_cast<std::int64_t>(bytes) + mLimits.reserveBytes;
    if (free() >= need) return true;
    // Short of room: the older file is given back first.
    if (::unlink(mOldPath.c_str()) == 0 && ::fstatvfs(mFd, &fs) == 0 && free() >= need) return true;
    return false;
}

LineLog::Result LineLog::Append(std::string_view line) {
    if (mFd < 0) return Result::Failed;
    // An empty file never rotates, so a single line longer than maxBytes is still written. With a
    // limit of 1000 and 950 bytes in the file, a 50-byte line fits and a 51-byte one rotates
    // first.
    if (mSize > 0 && mSize + static_cast<std::int64_t>(line.size()) > mLimits.maxBytes && !Rotate()) {
        ++mDropped;
        if (!mFailing)
            Log::Error("log '{}' cannot be reopened after rotating ({})", mPath, std::strerror(errno));
        mFailing = true;
        return Result::Failed;
    }
    if (!HasRoom(line.size())) {
        ++mDropped;
        if (!mYielding) {
            Log::Warning("log '{}': the disk is nearly full; new lines are dropped until there is room",
                         mPath);
        }
        mYielding = true;
        return Result::Yielded;
    }
    if (mYielding) {
        Log::Info("log '{}': room again; {} lines were dropped", mPath, mDropped);
        mYielding = false;
    }
    // A partial write carries on from done, and an interrupted one is tried again. mSize moves
    // only once the whole line is out, which makes it the length to cut back to.
    std::size_t done = 0;
    int err = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(mFd, line.data() + done, line.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A write that returns 0 sets no errno; it is treated as a full disk, which also ends
            // the loop.
            err = n < 0 ? errno : ENOSPC;
            break;
        }
    }
    if (done == line.size()) {
        mSize += static_cast<std::int64_t>(done);
        mFailing = false;
        return Result::Written;
    }
    // Cut short: what went out of this line is taken back, so the file ends in a whole line.
    if (done > 0 && ::ftruncate(mFd, mSize) != 0) {
        Log::Error("log '{}': a cut-short line could not be taken back ({})", mPath, std::strerror(errno));
    }
    ++mDropped;
    // Logged for the first failure of a streak; the next whole line written clears the flag.
    if (!mFailing)
        Log::Error("log '{}' cannot be written ({}); the line is dropped", mPath, std::strerror(err));
    mFailing = true;
    return err == ENOSPC || err == EDQUOT ? Result::Yielded : Result::Failed;
}

}  // namespace engine
