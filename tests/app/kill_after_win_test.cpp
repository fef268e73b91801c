// The real executable killed outright the moment it tells of a won level: the level is on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

// The level of the last "Level_Win" line in the analytics log, or 0.
int LastWonLevel(const fs::path& log) {
    std::ifstream in(log);
    int won = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"Level_Win") == std::string::npos || line.back() != '}') continue;
        const auto at = line.find("\"value\":\"");
        if (at != std::string::npos) won = std::stoi(line.substr(at + 9));
    }
    return won;
}

TEST(KillAfterWin, ALevelWonIsSavedBeforeTheGameTellsOfIt) {
    const fs::path dir = fs::temp_directory_path() / ("linkrun_kill_win_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path analytics = dir / "analytics.jsonl";
    int lastWon = 0;
    for (int round = 0; round < 3; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string seed = std::to_string(round + 1);
            ::execl(LINKRUN_EXE, LINKRUN_EXE, "--headless", "--autoplay", "--seed", seed.c_str(), "--seconds",
                    "600", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Killed as soon as a new win shows in the log (the event follows the win by microseconds).
        int won = lastWon;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (won == lastWon && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            won = LastWonLevel(analytics);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_GT(won, lastWon) << "no level won in round " << round;
        lastWon = LastWonLevel(analytics);

        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(dir / "settings.db"));
        EXPECT_GE(store.GetInt("Level_CurrentLevel", 1), lastWon + 1) << "round " << round;
        EXPECT_GT(store.GetFloat("TotalGamePlayTime"), 0.0f) << "play time is saved with the level";
    }
    fs::remove_all(dir);
}

}  // namespace
