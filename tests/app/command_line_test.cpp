/*
 * Starts the built linkrun executable as a child process and judges it from outside, by its exit
 * status, its stderr and the JSON report it writes. A refused option must end with status 2, an
 * output that fails while being written with 1, and a completed run with 0, even when progress
 * could not be kept. File and folder names carry the process id, so test processes running at the
 * same time do not disturb each other.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// What a finished run leaves behind: its exit status, or -1 if the command ended without one, and
// all it wrote to stderr.
struct Result {
    int exitCode;
    std::string err;
};

// Runs the real linkrun executable with arguments, capturing stderr.
Result RunLinkrun(const std::string& args) {
    // Runs within one process follow each other, so they can share this name; the file is removed
    // after each.
    fs::path errFile = fs::temp_directory_path() / ("linkrun-cli-" + std::to_string(::getpid()) + ".err");
    // The shell splits args at spaces and nothing is quoted, so paths passed in must not contain
    // any.
    std::string cmd = std::string(LINKRUN_EXE) + " " + args + " 2>" + errFile.string() + " >/dev/null";
    // Blocks until the child has ended, so the error file is complete when it is read.
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(errFile);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

// A scratch folder of this process's own, removed at the end.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("linkrun-cli-bad-" + std::to_string(::getpid()));
    Scratch() {
        // Clears what an earlier process with the same id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
    [[nodiscard]] std::string File(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the path is handed to a child process.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

TEST(CommandLineTest, BadOptionsExitTwoWithOneLineNamingTheOptionAndTheReason) {
    Scratch scratch;
    const std::string d = scratch.dir.string();
    const std::string data = " --data-dir " + d + "/data";
    struct Case {
        std::string args;
        std::string says;  // in the one line
    };
    // Several cases sit just past a limit. A day of 86400 seconds at 60 frames a second is 5184000
    // frames, and at --dt 0.01 it is 8640000, so 8640001 is one too many. The report name is 300
    // letters plus ".json", 305 in all, and 2 << 20 bytes is 2048 KiB. In waits.script each time
    // is allowed alone, but 86000 + 800 = 86800 seconds goes past the day.
    const Case cases[] = {
        {"--frames x", "--frames"},
        {"--bogus", "--bogus"},
        {"--size 12by34", "--size"},
        {"--dt 5", "--dt"},
        {"--frames 10 --seconds 2", "cannot be used together"},
        {"--mode arcade", "--mode"},
        {"--mode challenge:", "--mode"},
        {"--mode challenge:x1", "--mode"},
        // Lengths beyond what a run can hold (each used to reserve memory for every frame first).
        {"--frames 999999999999999999",
         "--frames 999999999999999999: a run lasts at most 24 hours of game time (5184000"},
        {"--frames 99999999999999999999999", "more frames than a run can hold"},
        {"--frames 8640001 --dt 0.01", "8640000 frames at --dt 0.01"},
        {"--seconds 1e9", "--seconds 1e9: a run lasts at most 86400 seconds"},
        {"--seconds 86401", "at most 86400 seconds"},
        {"--screenshot " + d + "/s.png --at-frame 999999999", "--at-frame 999999999"},
        // Paths no file system takes.
        {"--data-dir " + std::string(5000, 'x'),
         "--data-dir: the path is 5000 characters long, at most 4000"},
        {"--report " + d + "/" + std::string(300, 'r') + ".json",
         "--report: a name in the path is 305 characters long"},
        {"--trace " + std::string(4001, 't'), "--trace: the path is 4001 characters long"},
        // Scripts that are no script.
        {"--script /dev/zero", "--script /dev/zero: it is not a regular file"},
        {"--script " + d, "it is not a regular file"},
        {"--script " + d + "/missing.script", "cannot read it"},
        {"--script " + scratch.File("big.script", std::string(2 << 20, '#')), "over the 1024 KiB"},
        {"--script " + scratch.File("far.script", "1e15 tap 10 10\n"),
         "line 1: time 1e15 is past the end of the longest run"},
        {"--script " + scratch.File("wait.script", "wait-view MainMenu 1e9\n"),
         "timeout 1e9 is longer than the longest run"},
        {"--script " + scratch.File("waits.script", "86000 tap 10 10\nwait-view MainMenu 800\n"),
         "past the longest run"},
        // Outputs that cannot be written, found before the run.
        {"--report " + d + "/no/such/r.json", "--report " + d + "/no/such/r.json: cannot write it"},
        {"--report " + d, "it is a folder"},
        {"--trace " + d + "/no/such/t.jsonl", "--trace " + d + "/no/such/t.jsonl: cannot write it"},
    };
    for (const Case& c : cases) {
        // Some cases hold thousands of characters, so failure messages show only the first 80.
        const std::string shown = c.args.substr(0, 80);
        // A case that tests --data-dir brings its own; the scratch one is left out so that the
        // option is not given twice.
        const bool ownData = c.args.rfind("--data-dir", 0) == 0;
        Result r = RunLinkrun("--headless" + (ownData ? std::string() : data) + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << shown;
        // Must come before the one-line check: on an empty string find gives npos and size() - 1
        // wraps round to the same value, so that check would pass.
        ASSERT_FALSE(r.err.empty()) << shown;
        // The first line break is also the last character, so there is exactly one line and it is
        // terminated.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line for " << shown << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << ": " << r.err;
    }
    // The cases above name files under no/such; refusing them must not create the missing parent
    // folders.
    EXPECT_FALSE(fs::exists(scratch.dir / "no")) << "a refused output leaves nothing behind";
}

TEST(CommandLineTest, AReportOrTraceThatFailsAtItsWriteFailsTheRun) {
    // On Linux /dev/full opens normally and fails each write as if the disk were full. The output
    // therefore passes the check made before the run and fails at the end, which gives status 1
    // instead of 2.
    for (const char* args : {"--report /dev/full", "--trace /dev/full"}) {
        Result r = RunLinkrun(
            std::string("--headless --frames 5 --host none --data-dir ") +
            (fs::temp_directory_path() / ("linkrun-cli-full-" + std::to_string(::getpid()))).string() + " " +
            args);
        EXPECT_EQ(r.exitCode, 1) << args;
        // The message must repeat the option with its path, then the reason.
        EXPECT_NE(r.err.find(std::string(args) + ": writing it failed"), std::string::npos)
            << args << ": " << r.err;
    }
    fs::remove_all(fs::temp_directory_path() / ("linkrun-cli-full-" + std::to_string(::getpid())));
}

TEST(CommandLineTest, TheReportSaysWhenProgressCouldNotBeSaved) {
    Scratch scratch;
    const fs::path report = scratch.dir / "r.json";
    // A data folder that cannot exist: the store runs in memory, so nothing the run did is kept.
    Result r = RunLinkrun("--headless --frames 5 --host none --data-dir /dev/null/linkrun --report " +
                          report.string());
    // Lost progress does not fail the run; the report's flag is what tells of it.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(report);
    EXPECT_EQ(nlohmann::json::parse(in)["progress_saved"], false);
}

TEST(CommandLineTest, HeadlessRunWritesAReport) {
    fs::path dir = fs::temp_directory_path() / ("linkrun-cli-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path report = dir / "r.json";
    Result r = RunLinkrun("--headless --frames 600 --mode endless --data-dir " + (dir / "data").string() +
                          " --report " + report.string());
    // Stops here on a failed run, since the report may then be missing and parsing it would throw.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(report);
    nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"], 600);
    // 600 frames at the default 60 a second make 10 seconds.
    EXPECT_NEAR(j["game_seconds"].get<double>(), 10.0, 1e-3);
    for (const char* key :
         {"wall_seconds", "frame_ms", "heap_allocations_per_frame", "live_objects", "warnings", "errors",
          "levels_completed", "score", "deaths", "revives", "snake_length", "blocks_broken", "food_eaten"}) {
        // Only the presence of these figures is checked, as their values depend on the machine or
        // on how the run went.
        EXPECT_TRUE(j.contains(key)) << key;
    }
    EXPECT_EQ(j["mode"], "endless");
    // A fresh data folder: the level records' defaults.
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["best_score"], 0);
    EXPECT_TRUE(j["idle_objects_per_pool"].is_object());
    EXPECT_TRUE(j["frame_ms"].contains("p99"));
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.db"));
    EXPECT_EQ(j["progress_saved"], true);
    // Nothing drawn: no draw calls and no GL frames; the memory figure is the process's.
    EXPECT_EQ(j["draw_calls"], 0);
    EXPECT_TRUE(j["gl_frame_ms"].is_null());
    EXPECT_GT(j["peak_rss_mib"].get<double>(), 1.0);
    // Reached only if no ASSERT ended the test early, so a run that failed one leaves its folder
    // for inspection.
    fs::remove_all(dir);
}

// A run drawn through the offscreen context reports its draw calls and GL frame times.
TEST(CommandLineTest, DrawnRunReportsDrawCallsAndGlFrameTimes) {
    fs::path dir = fs::temp_directory_path() / ("linkrun-cli-drawn-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Asking for a screenshot makes a headless run draw. Frame 80 lies within the 90 frames, so
    // the picture is due before the run ends.
    Result r = RunLinkrun("--headless --frames 90 --screenshot " + (dir / "s.png").string() +
                          " --at-frame 80 --data-dir " + (dir / "data").string() + " --report " +
                          (dir / "r.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dir / "r.json");
    nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_GT(j["draw_calls"].get<int>(), 0);
    // Has to be an object before its fields are read; a run that draws nothing reports null here.
    ASSERT_TRUE(j["gl_frame_ms"].is_object());
    EXPECT_GT(j["gl_frame_ms"]["median"].get<double>(), 0.0);
    EXPECT_GE(j["gl_frame_ms"]["max"].get<double>(), j["gl_frame_ms"]["median"].get<double>());
    fs::remove_all(dir);
}

}  // namespace
