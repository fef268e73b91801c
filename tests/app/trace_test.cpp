/*
 * Checks that a trace writes log lines, game messages, host calls and view changes as one JSON
 * object per line, and that its observers are gone once it has closed. One test raises events by
 * hand within a single frame and compares the lines read back. Another runs the application
 * in-process with and without a trace path, with canary observers set beforehand to show whether
 * they were replaced, and the last launches the real executable. The observers, the platform and
 * the clock are process-wide state, so the fixture resets them after each test.
 */
#include "app/trace.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/view_registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "game/core/messenger.h"
#include "game/host/platform.h"
#include "game/host/recording_host.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Has no behaviour of its own: it gives the trace a component type it can be taught to name, so
// that a message argument of this type shows its object's name.
class TracedLamp : public engine::Component {};

// A file that cannot be opened gives an empty list, not an error, so callers check the count or
// look for a particular line.
std::vector<json> ReadLines(const fs::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(json::parse(line));  // throws, failing the test, on a line that is not JSON
    }
    return lines;
}

// Gives the first match, or null. The result points into lines, so that vector must outlive it.
// The contains() check has to come before the lookup, because operator[] on a const json may not
// be given a missing key.
const json* Find(const std::vector<json>& lines, const std::string& event, const std::string& key,
                 const json& value) {
    for (const json& l : lines) {
        if (l.value("event", "") == event && l.contains(key) && l[key] == value) return &l;
    }
    return nullptr;
}

class TraceTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side apart. Tests within one process
    // reuse the same path, and get it empty because the destructor removes it.
    TraceTest() : dir(fs::temp_directory_path() / ("linkrun-trace-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        engine::Time::Reset();
    }
    // Runs after a failed assertion too, so a hook left behind by one test cannot fire in the
    // next. The test body's locals, such as the host handed to the platform, are already destroyed
    // by now.
    ~TraceTest() override {
        game::Platform::ResetStatics();
        game::Messenger::SetObserver(nullptr);
        app::ViewRegistry::SetObserver(nullptr);
        engine::Time::Reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(TraceTest, WritesOneJsonLinePerEventAndRemovesItsHooks) {
    const fs::path file = dir / "t.jsonl";
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Test", 1);
    // The quotes in the name make the trace escape it; the expected line below spells them the
    // same way.
    engine::GameObject* lamp = scene.CreateObject("Desk \"lamp\"");
    TracedLamp& component = *lamp->AddComponent<TracedLamp>();
    app::Trace::NameObjectsOf<TracedLamp>();
    game::RecordingHost host;
    game::Platform::SetActivity(&host);
    {
        auto trace = app::Trace::Open(file.string());
        ASSERT_TRUE(trace);
        // One frame after opening, so each line written from here carries frame 1 and time 0.25, a
        // value a float holds exactly.
        runtime.Frame(0.25f);
        engine::Log::Warning("odd\ttab");
        game::Messenger::Broadcast<game::MsgType::OnScoreChange>(12);
        game::Messenger::Broadcast<game::MsgType::OnBlockCollided>(nullptr, 0.25f);
        // A named class is read back through its own type; an unnamed one keeps its class name only.
        const game::MsgArg args[] = {
            {game::MsgArg::Kind::Object, 0, 0.0f, static_cast<const TracedLamp*>(&component),
             game::TypeName<TracedLamp>()},
            {game::MsgArg::Kind::Object, 0, 0.0f, &host, "RecordingHost"},
        };
        // Calls the installed observer directly, with the trace as its user pointer, so that the
        // test can choose the argument records itself instead of going through Broadcast.
        game::Messenger::GetObserver()(trace.get(), game::MsgType::OnBlockBreak,
                                       std::span<const game::MsgArg>(args));
        game::Platform::Vibrate(40);
        game::Platform::FlurryLogEventMap("level", "start", "3");
        app::ViewRegistry::NotifyOpened("Menu");
        app::ViewRegistry::NotifyClosed("Menu");
        // Closing already takes the observers off: the trace object is still alive when they are
        // checked.
        EXPECT_TRUE(trace->Close());
        EXPECT_EQ(game::Messenger::GetObserver(), nullptr);
        EXPECT_EQ(app::ViewRegistry::GetObserver(), nullptr);
    }
    // Neither this line nor the next call may reach the file. With one log line, three messages,
    // two host calls and two view changes before the close, the count must stay at eight.
    engine::Log::Info("after the trace");
    game::Platform::Vibrate(1);

    const std::vector<json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 8u);
    for (const json& l : lines) {
        EXPECT_EQ(l["frame"], 1);
        EXPECT_DOUBLE_EQ(l["time"].get<double>(), 0.25);
        EXPECT_DOUBLE_EQ(l["unscaled_time"].get<double>(), 0.25);
    }
    // Comparing the whole object pins the set of fields, so an extra or missing one fails; key
    // order does not matter to the comparison. In the raw string \t is a JSON escape and parses to
    // the tab that was logged.
    EXPECT_EQ(
        lines[0],
        json::parse(
            R"({"frame":1,"time":0.25,"unscaled_time":0.25,"event":"log","level":"warning","text":"odd\ttab"})"));
    EXPECT_EQ(lines[1]["kind"], "OnScoreChange");
    EXPECT_EQ(lines[1]["args"], json::parse("[12]"));
    // A null object keeps its place in the list, so the arguments after it do not shift.
    EXPECT_EQ(lines[2]["args"], json::parse("[null, 0.25]"));
    EXPECT_EQ(lines[3]["kind"], "OnBlockBreak");
    EXPECT_EQ(lines[3]["args"],
              json::parse(R"([{"type":"TracedLamp","name":"Desk \"lamp\""},{"type":"RecordingHost"}])"));
    EXPECT_EQ(lines[4]["method"], "vibrate");
    EXPECT_EQ(lines[4]["args"], json::parse("[40]"));
    EXPECT_EQ(lines[5]["args"], json::parse(R"(["level","start","3"])"));
    EXPECT_EQ(
        lines[6],
        json::parse(
            R"({"frame":1,"time":0.25,"unscaled_time":0.25,"event":"view","name":"Menu","open":true})"));
    EXPECT_EQ(lines[7]["open"], false);
}

TEST_F(TraceTest, UnwritableFileIsRefused) {
    // The parent folders do not exist and are not created by Open. A refused trace must not leave
    // an observer behind either.
    EXPECT_EQ(app::Trace::Open((dir / "no" / "such" / "t.jsonl").string()), nullptr);
    EXPECT_EQ(game::Messenger::GetObserver(), nullptr);
}

// Hooks the test sets before a run: a run without --trace leaves them alone.
int gHostCalls = 0;
// This canary and the view one do nothing: only their addresses matter, compared with what the
// getters return after the run. The host canary counts its calls instead.
void CanaryMessages(void*, game::MsgType, std::span<const game::MsgArg>) {}
void CanaryHost(void*, std::string_view, std::span<const game::HostArg>) {
    ++gHostCalls;
}
void CanaryView(void*, std::string_view, bool) {}
// The test makes one call of its own mid-run, so the canary sees at least one whatever the game calls.
void CallHostOnWake(void*, engine::LogLevel, std::string_view text) {
    // The answer is dropped, since passing through the host observer is all that counts. With a
    // trace open, the same call appears as isNotificationOn.
    if (text == "platform awake") (void)game::Platform::IsNotificationOn();
}

TEST_F(TraceTest, RunWithoutTraceInstallsNothingAndWithItHooksEverything) {
    app::Options options;
    options.headless = true;
    options.frames = 70;  // the bridge wakes at the desktop host's first callback, after 1 s
    options.framesGiven = true;
    options.dataDir = (dir / "data").string();
    const int listener = engine::Log::AddListener(&CallHostOnWake, nullptr);
    // The untraced run has to come first, because it checks that run.jsonl does not exist and the
    // traced run creates it. The canaries are set again in each round since the traced run ends
    // with the observers cleared.
    for (const bool traced : {false, true}) {
        gHostCalls = 0;
        game::Messenger::SetObserver(&CanaryMessages);
        game::Platform::SetCallObserver(&CanaryHost);
        app::ViewRegistry::SetObserver(&CanaryView);
        options.tracePath = traced ? (dir / "run.jsonl").string() : std::string{};
        engine::Time::Reset();
        EXPECT_EQ(app::Application().Run(options), 0);
        if (!traced) {
            EXPECT_EQ(game::Messenger::GetObserver(), &CanaryMessages);
            EXPECT_EQ(app::ViewRegistry::GetObserver(), &CanaryView);
            EXPECT_GE(gHostCalls, 1) << "the host bridge's observer was replaced";
            EXPECT_FALSE(fs::exists(dir / "run.jsonl"));
        } else {
            // The trace replaced the canaries and left null at its end: it does not put an earlier
            // observer back. The zero count shows that the host canary was gone before the first
            // host call.
            EXPECT_EQ(game::Messenger::GetObserver(), nullptr);
            EXPECT_EQ(app::ViewRegistry::GetObserver(), nullptr);
            EXPECT_EQ(gHostCalls, 0);
            const std::vector<json> lines = ReadLines(dir / "run.jsonl");
            EXPECT_NE(Find(lines, "host", "method", "isNotificationOn"), nullptr);
            EXPECT_NE(Find(lines, "log", "text", "platform awake"), nullptr);
        }
    }
    // The fixture does not remove log listeners, so without this the callback would go on making
    // host calls in later tests.
    engine::Log::RemoveListener(listener);
}

// The real executable: the host bridge wakes in the first frame, and its log line carries that
// frame and its game time.
TEST_F(TraceTest, HeadlessRunTracesLogLines) {
    const fs::path file = dir / "run.jsonl";
    const std::string cmd = std::string(LINKRUN_EXE) + " --headless --seconds 1.5 --data-dir " +
                            (dir / "data").string() + " --trace " + file.string() + " 2>/dev/null >/dev/null";
    const int status = std::system(cmd.c_str());
    // The exit code has a meaning only if the process ended by itself, so this is asserted before
    // WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::vector<json> lines = ReadLines(file);
    const json* awake = Find(lines, "log", "text", "platform awake");
    ASSERT_NE(awake, nullptr);
    EXPECT_EQ((*awake)["level"], "info");
    EXPECT_EQ((*awake)["frame"].get<int>(), 1);
    EXPECT_GT((*awake)["time"].get<double>(), 0.0);
}

}  // namespace
