// Two launches of the game on one data folder: what the first stored, the second reads and adds to.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/data_dir_lock.h"
#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

// Runs the game through the shell and gives its exit code, or -1 when the shell itself did not
// exit normally. The arguments are pasted in unquoted, so a path in them must hold no spaces.
int RunLinkrun(const std::string& args) {
    const std::string cmd = std::string(LINKRUN_EXE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Stored {
    float totalPlayTime = 0.0f;
    int fakeLoadingTarget = 0;
    bool hasScene = false;
};

Stored Read(const fs::path& file) {
    engine::SettingsStore store;
    EXPECT_TRUE(store.Open(file));
    // The braces fill Stored in the order its fields are declared, so moving a field there means
    // moving its value here.
    Stored s{store.GetFloat("TotalGamePlayTime"), store.GetInt("FakeLoadingTarget"),
             store.HasKey("CurrentSceneID")};
    store.Close();
    return s;
}

TEST(Restart, RecordsAndStatisticsSurviveASecondLaunchOnTheSameDataFolder) {
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal below makes sure the first launch finds no store.
    const fs::path dir = fs::temp_directory_path() / ("linkrun_restart_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // 300 frames of 1/60 s: 5 s of play in each launch.
    const std::string args = "--headless --host none --frames 300 --data-dir " + dir.string();
    ASSERT_EQ(RunLinkrun(args), 0);
    const Stored first = Read(dir / "settings.db");
    EXPECT_NEAR(first.totalPlayTime, 5.0f, 0.05f);
    EXPECT_GE(first.fakeLoadingTarget, 75);
    EXPECT_LE(first.fakeLoadingTarget, 88);
    EXPECT_TRUE(first.hasScene);

    ASSERT_EQ(RunLinkrun(args), 0);
    const Stored second = Read(dir / "settings.db");
    // The second launch must add its 5 s to the stored 5 s. One that started again from zero would
    // read 5 and miss by far more than the 0.05 allowed.
    EXPECT_NEAR(second.totalPlayTime, 10.0f, 0.05f);
    EXPECT_TRUE(second.hasScene);
    fs::remove_all(dir);
}

// A second game on a folder in use stops with exit 1 and names the process that holds it, and
// touches nothing there.
TEST(Restart, SecondLaunchOnAFolderInUseStopsAndNamesTheHolder) {
    const fs::path dir = fs::temp_directory_path() / ("linkrun_second_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The child reports through this pipe once it has tried the lock. Without that the launch
    // below could reach the folder first and start normally.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child must never return into the test framework, so it pauses until SIGKILL. That kill
    // runs no destructor: the last launch below therefore also checks that the lock goes with its
    // process.
    if (holder == 0) {
        engine::DataDirLock lock;
        std::string error;
        const char held = lock.Acquire(dir, error) ? 1 : 0;
        if (::write(ready[1], &held, 1) != 1) _exit(1);
        for (;;) ::pause();
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);

    const std::string cmd =
        std::string(LINKRUN_EXE) + " --headless --host none --frames 30 --data-dir " + dir.string() + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    // The loop above has read the output to its end; pclose then waits for the game and returns
    // its wait status.
    const int status = ::pclose(pipe);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
    EXPECT_NE(out.find("in use by another linkrun (process " + std::to_string(holder) + ")"),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(dir / "settings.db"));

    // Once the holder is gone the folder is free again.
    EXPECT_EQ(RunLinkrun("--headless --host none --frames 30 --data-dir " + dir.string()), 0);
    EXPECT_TRUE(fs::exists(dir / "settings.db"));
    fs::remove_all(dir);
}

}  // namespace
