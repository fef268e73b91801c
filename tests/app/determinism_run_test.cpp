// The whole game is repeatable: two headless bot runs of the real executable with the same seed
// give the same report, apart from the wall-clock figures, and the same trace, line for line. A
// run with another seed plays differently, so the comparison sees what the seed changes. A headless
// run skips the cameras' passes, having nothing to draw; a run that keeps them plays the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct BotRun {
    int exitCode = -1;
    json report;
    std::string trace;
};

class DeterminismRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("linkrun_determinism_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        first = Play("a", 5);
        second = Play("b", 5);
        otherSeed = Play("c", 6);
        withCameras = Play("d", 5, "LINKRUN_HEADLESS_CAMERAS=1 ");
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    // Ninety seconds of game time from a fresh data folder: the tutorial level and a few after it.
    static BotRun Play(const std::string& name, int seed, const std::string& environment = {}) {
        const fs::path out = dir / name;
        fs::create_directories(out);
        const std::string cmd = environment + std::string(LINKRUN_EXE) + " --headless --autoplay --seed " +
                                std::to_string(seed) + " --seconds 90 --data-dir " + (out / "data").string() +
                                " --report " + (out / "r.json").string() + " --trace " +
                                (out / "t.jsonl").string() + " >/dev/null 2>&1";
        BotRun run;
        const int status = std::system(cmd.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream report(out / "r.json");
        run.report = json::parse(report, nullptr, false);
        // The figures of the machine, not of the game.
        if (run.report.is_object()) {
            run.report.erase("wall_seconds");
            run.report.erase("frame_ms");
            run.report.erase("draw_calls");
            run.report.erase("gl_frame_ms");
            run.report.erase("peak_rss_mib");
        }
        std::ifstream trace(out / "t.jsonl", std::ios::binary);
        std::ostringstream text;
        text << trace.rdbuf();
        run.trace = text.str();
        return run;
    }

    static inline fs::path dir;
    static inline BotRun first, second, otherSeed, withCameras;

    static void ExpectSameTrace(const std::string& x, const std::string& y) {
        ASSERT_FALSE(x.empty());
        // Compared line by line so a failure names the first line that differs.
        std::istringstream a(x), b(y);
        std::string la, lb;
        for (int line = 1; std::getline(a, la); ++line) {
            ASSERT_TRUE(std::getline(b, lb)) << "the second trace ends at line " << line;
            ASSERT_EQ(la, lb) << "trace line " << line;
        }
        EXPECT_FALSE(std::getline(b, lb)) << "the second trace runs on past the first";
    }
};

TEST_F(DeterminismRun, TheSameSeedGivesTheSameReportAndTrace) {
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_TRUE(first.report.is_object());
    EXPECT_GE(first.report["levels_completed"].get<int>(), 1) << "the runs play past the tutorial level";
    EXPECT_EQ(first.report, second.report);
    ExpectSameTrace(first.trace, second.trace);
}

TEST_F(DeterminismRun, SkippingTheHeadlessCameraPassesChangesNothing) {
    ASSERT_EQ(withCameras.exitCode, 0);
    EXPECT_EQ(first.report, withCameras.report);
    ExpectSameTrace(first.trace, withCameras.trace);
}

TEST_F(DeterminismRun, AnotherSeedPlaysDifferently) {
    ASSERT_EQ(otherSeed.exitCode, 0);
    EXPECT_NE(first.trace, otherSeed.trace);
}

}  // namespace
