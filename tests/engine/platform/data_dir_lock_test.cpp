#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/data_dir_lock.h"

namespace fs = std::filesystem;

namespace {

// A child process that takes the folder, says so through a pipe, and waits to be killed.
pid_t HoldInChild(const fs::path& dir) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        engine::DataDirLock lock;
        std::string error;
        const char held = lock.Acquire(dir, error) ? 1 : 0;
        if (::write(ready[1], &held, 1) != 1) _exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    const bool ok = ::read(ready[0], &held, 1) == 1 && held == 1;
    ::close(ready[0]);
    return ok ? pid : -1;
}

TEST(DataDirLock, SecondProcessIsRefusedAndNamedUntilTheFirstDies) {
    const fs::path dir = fs::temp_directory_path() / ("linkrun-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const pid_t holder = HoldInChild(dir);
    ASSERT_GT(holder, 0);

    engine::DataDirLock lock;
    std::string error;
    EXPECT_FALSE(lock.Acquire(dir, error));
    EXPECT_EQ(error, engine::DataDirLock::kInUse);
    EXPECT_EQ(lock.Holder(), holder);
    EXPECT_FALSE(lock.Held());

    // Killed outright: the system lets go of the lock, the stale id in the file is no obstacle.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(lock.Acquire(dir, error)) << error;
    EXPECT_TRUE(lock.Held());
    // A second lock in the same process is refused too: the lock belongs to the open file.
    engine::DataDirLock again;
    EXPECT_FALSE(again.Acquire(dir, error));
    EXPECT_EQ(again.Holder(), ::getpid());
    lock.Release();
    EXPECT_TRUE(again.Acquire(dir, error));
    fs::remove_all(dir);
}

}  // namespace
