// Two launches of the game on one data folder: what the first stored, the second reads and adds to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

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
    Stored s{store.GetFloat("TotalGamePlayTime"), store.GetInt("FakeLoadingTarget"), store.HasKey("CurrentSceneID")};
    store.Close();
    return s;
}

TEST(Restart, RecordsAndStatisticsSurviveASecondLaunchOnTheSameDataFolder) {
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
    EXPECT_NEAR(second.totalPlayTime, 10.0f, 0.05f);
    EXPECT_TRUE(second.hasScene);
    fs::remove_all(dir);
}

}  // namespace
