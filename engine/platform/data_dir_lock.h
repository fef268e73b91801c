// DataDirLock: keeps a data folder to one running game at a time.
//
// Two games on one folder would each write their own progress over the other's. The lock is an
// advisory lock (flock) on "linkrun.lock" in the folder, which also holds the owner's process id
// for whoever finds the folder taken. The system lets go of it when the process ends, however it
// ends, so a crash or a kill never leaves the folder locked.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataDirLock {
  public:
    static constexpr const char* kFileName = "linkrun.lock";
    // The error Acquire gives when another process holds the folder.
    static constexpr const char* kInUse = "in use by another process";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the folder. False when it cannot: another process holds it (Holder() names it, 0 when
    // its id could not be read) or the lock file cannot be made (error says why).
    bool Acquire(const std::filesystem::path& dir, std::string& error);
    void Release();
    [[nodiscard]] bool Held() const { return mFd >= 0; }
    // The process found holding the folder by the last failed Acquire.
    [[nodiscard]] long Holder() const { return mHolder; }

  private:
    int mFd = -1;
    long mHolder = 0;
};

}  // namespace engine
