// How a run of the real executable ends: a window with no stop option stays until it is told to
// go, --seconds in the window is game time, and SIGINT or SIGTERM ends any run the way closing the
// window does (report written, store saved, the shell's status for the signal).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/gl_context.h"
#include "engine/store/settings_store.h"
#include "tests/support/gl_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starts a program with its output thrown away (or, with outFd, stdout into that descriptor) and
// the environment changed by `env` ("NAME=value" replaces NAME). Returns its pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, int outFd = -1) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& mine : env) {
            if (entry.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0) replaced = true;
        }
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The exit status once the process has ended (128 + N when signal N killed it), or nullopt when it
// still runs after `seconds`.
std::optional<int> WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Ends a process the test gave up on.
void Reap(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Waits until the run has opened its store (it catches the signals from then on) and played on for
// `seconds` more; false if the store never appeared.
// The game holds its data folder's lock from its start; the store's file appears only at its
// first save, which a run resting on the menu may not reach for a while.
bool WaitUntilRunning(const fs::path& dataDir, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(dataDir / "linkrun.lock")) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return true;
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

class RunEnd : public ::testing::Test {
  protected:
    RunEnd() : dir(fs::temp_directory_path() / ("linkrun_run_end-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RunEnd() override { fs::remove_all(dir); }

    std::vector<std::string> Linkrun(const std::string& name, std::vector<std::string> extra) const {
        std::vector<std::string> args = {LINKRUN_EXE, "--data-dir", (dir / name).string(), "--report",
                                         (dir / (name + ".json")).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    fs::path dir;
};

TEST_F(RunEnd, AHeadlessRunWithNoLengthLastsTenSeconds) {
    const pid_t pid = Spawn(Linkrun("plain", {"--headless"}));
    ASSERT_GT(pid, 0);
    const std::optional<int> status = WaitFor(pid, 120.0);
    if (!status) Reap(pid);
    ASSERT_EQ(status, 0);
    const json report = ReadJson(dir / "plain.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["frames"], 600);
    EXPECT_NEAR(report["game_seconds"].get<double>(), 10.0, 1e-3);
}

// SIGINT and SIGTERM, headless with and without a picture on the way, end the run after its
// frame: the report is written, the store holds what the run set, and the status is the shell's.
TEST_F(RunEnd, SignalsEndAHeadlessRunAsClosingTheWindowDoes) {
    struct Case {
        const char* name;
        int signal;
        std::vector<std::string> args;
        bool needsGl;
    };
    const std::vector<Case> cases = {
        {"term", SIGTERM, {"--headless", "--autoplay", "--seconds", "3000"}, false},
        {"int", SIGINT, {"--headless", "--autoplay", "--seconds", "3000"}, false},
        {"shot",
         SIGTERM,
         {"--headless", "--size", "64x64", "--screenshot", (dir / "never.png").string(), "--at-frame",
          "5000000"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsGl && !test::OffscreenWorks()) continue;
        const pid_t pid = Spawn(Linkrun(c.name, c.args));
        ASSERT_GT(pid, 0);
        if (!WaitUntilRunning(dir / c.name, 1.0)) {
            Reap(pid);
            FAIL() << "the run never took its data folder";
        }
        ASSERT_EQ(WaitFor(pid, 0.0), std::nullopt) << "the run ended before the signal";
        kill(pid, c.signal);
        const std::optional<int> status = WaitFor(pid, 20.0);
        if (!status) Reap(pid);
        ASSERT_TRUE(status) << "still running 20 s after the signal";
        EXPECT_EQ(*status, 128 + c.signal);
        const json report = ReadJson(dir / (std::string(c.name) + ".json"));
        ASSERT_TRUE(report.is_object()) << "no report";
        EXPECT_GE(report["frames"].get<int>(), 1);
        EXPECT_EQ(report["errors"], 0);
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(dir / c.name / "settings.db"));
        EXPECT_TRUE(store.HasKey("FakeLoadingTarget")) << "the loader's value was never saved";
    }
}

// A private X server for the window tests; skipped where there is none to start.
class WindowRunEnd : public RunEnd {
  protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb =
            Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "640x1024x24", "-nolisten", "tcp"}, {}, fds[1]);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (xvfb > 0 && poll(&p, 1, 10000) > 0) {
            char ch = 0;
            if (read(fds[0], &ch, 1) != 1 || ch == '\n') break;
            number += ch;
        }
        close(fds[0]);
        if (number.empty()) GTEST_SKIP() << "no Xvfb to open a window on";
        display = "DISPLAY=:" + number;
    }
    void TearDown() override {
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            if (!WaitFor(xvfb, 5.0)) Reap(xvfb);
        }
    }

    pid_t xvfb = -1;
    std::string display;
};

TEST_F(WindowRunEnd, AWindowWithNoStopOptionStaysUntilTold) {
    const pid_t pid = Spawn(Linkrun("window", {"--size", "180x320"}), {display});
    ASSERT_GT(pid, 0);
    if (!WaitUntilRunning(dir / "window", 3.0)) {
        Reap(pid);
        FAIL() << "the run never took its data folder";
    }
    const std::optional<int> early = WaitFor(pid, 0.0);
    if (early) FAIL() << "the window closed by itself with status " << *early;
    kill(pid, SIGTERM);
    const std::optional<int> status = WaitFor(pid, 20.0);
    if (!status) Reap(pid);
    ASSERT_EQ(status, 128 + SIGTERM);
    const json report = ReadJson(dir / "window.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_GT(report["frames"].get<int>(), 1);
}

TEST_F(WindowRunEnd, SecondsInTheWindowAreSecondsOfGameTime) {
    const pid_t pid = Spawn(Linkrun("seconds", {"--size", "180x320", "--seconds", "2.5"}), {display});
    ASSERT_GT(pid, 0);
    const std::optional<int> status = WaitFor(pid, 60.0);
    if (!status) Reap(pid);
    ASSERT_EQ(status, 0);
    const json report = ReadJson(dir / "seconds.json");
    ASSERT_TRUE(report.is_object());
    // It ends with the first frame at or past 2.5 s, and no frame is longer than a third of one.
    EXPECT_GE(report["game_seconds"].get<double>(), 2.5 - 1e-6);
    EXPECT_LT(report["game_seconds"].get<double>(), 2.5 + 1.0 / 3.0);
}

// The window draws with the real driver; what the game does in a turn (events, frame) allocates
// nothing once warm, and the driver's own allocations are reported apart.
TEST_F(WindowRunEnd, AWindowedBotRunAllocatesNothingOfTheGamesOnceWarm) {
    const pid_t pid = Spawn(
        Linkrun("bot", {"--size", "180x320", "--autoplay", "--seed", "1", "--seconds", "15"}), {display});
    ASSERT_GT(pid, 0);
    const std::optional<int> status = WaitFor(pid, 120.0);
    if (!status) Reap(pid);
    ASSERT_EQ(status, 0);
    const json report = ReadJson(dir / "bot.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["heap_allocations_after_warmup"], 0);
    const json& driver = report["driver_heap_allocations_after_warmup"];
    for (const char* part : {"gl", "swap", "events"})
        EXPECT_TRUE(driver.contains(part) && driver[part].is_number()) << part;
}

}  // namespace
