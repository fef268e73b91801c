#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode;
    std::string err;
};

// Runs the real linkrun executable with arguments, capturing stderr.
Result RunLinkrun(const std::string& args) {
    fs::path errFile = fs::temp_directory_path() / ("linkrun-cli-" + std::to_string(::getpid()) + ".err");
    std::string cmd = std::string(LINKRUN_EXE) + " " + args + " 2>" + errFile.string() + " >/dev/null";
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(errFile);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(CommandLineTest, BadOptionsExitTwoWithOneLine) {
    for (const char* args : {"--frames x", "--bogus", "--size 12by34", "--dt 5", "--frames 10 --seconds 2",
                             "--mode arcade", "--mode challenge:", "--mode challenge:x1"}) {
        Result r = RunLinkrun(std::string("--headless ") + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        ASSERT_FALSE(r.err.empty()) << args;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line for " << args << ": " << r.err;
    }
}

TEST(CommandLineTest, HeadlessRunWritesAReport) {
    fs::path dir = fs::temp_directory_path() / ("linkrun-cli-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path report = dir / "r.json";
    Result r = RunLinkrun("--headless --frames 600 --mode endless --data-dir " + (dir / "data").string() + " --report " +
                          report.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"], 600);
    EXPECT_NEAR(j["game_seconds"].get<double>(), 10.0, 1e-3);
    for (const char* key : {"wall_seconds", "frame_ms", "heap_allocations_per_frame", "live_objects", "warnings", "errors",
                            "levels_completed", "score", "deaths", "revives", "snake_length", "blocks_broken", "food_eaten"}) {
        EXPECT_TRUE(j.contains(key)) << key;
    }
    EXPECT_EQ(j["mode"], "endless");
    // A fresh data folder: the level records' defaults.
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["best_score"], 0);
    EXPECT_TRUE(j["idle_objects_per_pool"].is_object());
    EXPECT_TRUE(j["frame_ms"].contains("p99"));
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.db"));
    fs::remove_all(dir);
}

}  // namespace
