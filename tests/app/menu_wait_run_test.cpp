// A returning player who waits on the main menu and only then starts a run: the run's start and its
// first seconds of steering come long after the warm-up, so whatever the first run sets up for
// itself has to be ready before it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

TEST(MenuWaitRun, AFirstRunStartedAfterTheWarmUpAllocatesNothing) {
    const fs::path dir = fs::temp_directory_path() / ("linkrun_menu_wait_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "wait.script");
        // Five seconds on the menu (the warm-up is two), then hold, drag and steer back.
        script << "0.1 store IsFisrtLoginIn 1\n"
                  "wait-view MainMenuUIRoot 10\n"
                  "5.0 down 270 760\n"
                  "5.2 move 300 760\n"
                  "7.0 move 240 760\n"
                  "9.0 up\n";
    }
    const std::string cmd = std::string(LINKRUN_EXE) + " --headless --size 540x960 --seconds 11 --script " +
                            (dir / "wait.script").string() + " --data-dir " + (dir / "data").string() +
                            " --report " + (dir / "r.json").string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir / "r.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(dir);

    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["runs_started"].get<int>(), 1);
    EXPECT_LT(report["warmup_frames"].get<int>(), 5 * 60) << "the run did not start after the warm-up";
    EXPECT_EQ(report["errors"].get<int>(), 0);
    EXPECT_EQ(report["heap_allocations_after_warmup"].get<int>(), 0);
}

}  // namespace
