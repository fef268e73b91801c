// The real executable played by the bot from a fresh data folder: the tutorial level is cleared with
// no error logged and no heap allocation after warm-up, the trace tells the run's story, and analytics.jsonl
// holds every analytics call the host received, in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> ReadJsonLines(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // A line that is not JSON stays in as a string, so the checks below can name it.
        json j = json::parse(line, nullptr, false);
        out.push_back(j.is_discarded() ? json(line) : std::move(j));
    }
    return out;
}

class AutoplayRun : public ::testing::Test {
  protected:
    // One minute of game time: the tutorial level takes about half of it.
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("linkrun_autoplay_run_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string cmd = std::string(LINKRUN_EXE) +
                                " --headless --autoplay --seed 1 --seconds 60 --data-dir " +
                                (dir / "data").string() + " --report " + (dir / "r.json").string() +
                                " --trace " + (dir / "t.jsonl").string() + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dir / "r.json");
        report = json::parse(in, nullptr, false);
        trace = ReadJsonLines(dir / "t.jsonl");
        analytics = ReadJsonLines(dir / "data" / "analytics.jsonl");
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    static inline fs::path dir;
    static inline int exitCode = -1;
    static inline json report;
    static inline std::vector<json> trace;
    static inline std::vector<json> analytics;
};

TEST_F(AutoplayRun, ClearsTheFirstLevelWithoutErrorsAndTracesTheRun) {
    ASSERT_EQ(exitCode, 0);
    ASSERT_TRUE(report.is_object());
    EXPECT_GE(report["levels_completed"].get<int>(), 1);
    EXPECT_GE(report["level"].get<int>(), 2);
    EXPECT_EQ(report["errors"].get<int>(), 0);
    EXPECT_GT(report["best_score"].get<int>(), 0);
    // Loading, the tutorial, the first views opened, the first level's end: none of it allocates
    // once the game scene has warmed up.
    EXPECT_EQ(report["heap_allocations_after_warmup"].get<int>(), 0);
    // The pools' start stock covers the first level and the reset tops them up behind its cover:
    // none ran dry in play (a dry pool warns), and the reset's copies count as the loader's.
    EXPECT_EQ(report["warnings"].get<int>(), 0);
    EXPECT_GT(report["loader_heap_allocations_after_warmup"].get<int>(), 0);

    // The first of each, by line: a level is loaded, scores, then passes.
    auto firstMessage = [&](const char* kind) {
        for (std::size_t i = 0; i < trace.size(); ++i) {
            if (trace[i].is_object() && trace[i].value("event", "") == "message" &&
                trace[i].value("kind", "") == kind) {
                return static_cast<long>(i);
            }
        }
        return -1L;
    };
    const long load = firstMessage("OnLoadGame");
    const long score = firstMessage("OnScoreChange");
    const long pass = firstMessage("OnPassLevel");
    ASSERT_GE(load, 0);
    ASSERT_GE(score, 0);
    ASSERT_GE(pass, 0);
    EXPECT_LT(load, pass);
    for (const json& line : trace) {
        ASSERT_TRUE(line.is_object()) << "not a JSON object: " << line;
        if (line["event"] == "log") {
            EXPECT_NE(line["level"], "error") << line;
        }
    }
}

TEST_F(AutoplayRun, AnalyticsFileHoldsEveryAnalyticsCallInOrder) {
    ASSERT_EQ(exitCode, 0);
    // What the host was asked to log, from the trace's host lines.
    std::vector<json> sent;
    for (const json& line : trace) {
        if (!line.is_object() || line.value("event", "") != "host") continue;
        const json& args = line["args"];
        if (line["method"] == "flurryLogEventMap" && args.size() == 3) {
            sent.push_back({{"category", args[0]}, {"name", args[1]}, {"value", args[2]}});
        } else if (line["method"] == "flurryLogEvent" && args.size() == 1) {
            sent.push_back({{"category", ""}, {"name", args[0]}, {"value", ""}});
        }
    }
    ASSERT_GE(analytics.size(), 3u) << "quality, start and win of the level at least";
    ASSERT_EQ(analytics.size(), sent.size());
    bool won = false;
    for (std::size_t i = 0; i < analytics.size(); ++i) {
        const json& a = analytics[i];
        ASSERT_TRUE(a.is_object()) << "line " << i << ": " << a;
        for (const char* key : {"category", "name", "value"}) {
            ASSERT_TRUE(a.contains(key) && a[key].is_string())
                << "line " << i << " lacks " << key << ": " << a;
        }
        EXPECT_EQ(a["category"], sent[i]["category"]) << "line " << i;
        EXPECT_EQ(a["name"], sent[i]["name"]) << "line " << i;
        EXPECT_EQ(a["value"], sent[i]["value"]) << "line " << i;
        if (a["name"] == "Level_Win_LV1(1-50)") won = true;
    }
    EXPECT_TRUE(won) << "the first level's win is reported";
}

}  // namespace
