/*
 * Tests timed scripts from text to finished run, in three layers. The parser is checked first on
 * its own, for the order and fields of the lines it gives and for its error texts. Then a
 * ScriptPlayer is installed in a bare runtime and stepped by hand at 60 frames a second, which
 * lets a test say on which frame a touch, key or failure appears. Last, the real executable plays
 * script files and is judged by its exit code, stderr and report. The middle layer leans on
 * process-wide state (time, input, message observer, view query) that the fixture resets.
 */
#include "app/script_player.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/view_registry.h"
#include "engine/input/input.h"
#include "engine/platform/gl_context.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "game/core/messenger.h"
#include "game/host/desktop_host.h"

namespace {

namespace fs = std::filesystem;
using app::ScriptLine;

// Parses for a 540 x 960 screen. A script that does not parse fails the test but still returns an
// empty Script, so the caller goes on and must not take its lines for granted.
app::Script Parse(const std::string& text) {
    std::string error;
    auto script = app::ParseScript(text, 540, 960, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : app::Script{};
}

TEST(ScriptParse, ReadsEveryCommandInTimeOrder) {
    const app::Script s = Parse(
        "# a comment\n"
        "\n"
        "3.0 tap 270 900   # trailing comment\n"
        "1.0 down 270 800\n"
        "1.2 move 330.5 800\n"
        "2.0 up\n"
        "4.0 key back\n"
        "5.0 screenshot menu.png\n"
        "6.0 ad watched\n"
        "6.5 ad skipped\n"
        "wait-view MainMenu 3\n"
        "7.0 expect frames >= 100\n"
        "expect last-message OnScoreChange\n");
    // Comment and blank lines yield nothing: 13 lines of text leave 11 commands.
    ASSERT_EQ(s.lines.size(), 11u);
    using O = ScriptLine::Op;
    // Lines are sorted by time, and equal times keep the order they were written in. The wait
    // inherits 6.5 s and so stays behind the ad skipped at 6.5 s; the last expectation likewise
    // follows the one at 7.0 s.
    const O order[] = {O::Down,
                       O::Move,
                       O::Up,
                       O::Tap,
                       O::Key,
                       O::Screenshot,
                       O::AdWatched,
                       O::AdSkipped,
                       O::WaitView,
                       O::Expect,
                       O::ExpectLastMessage};
    for (std::size_t i = 0; i < s.lines.size(); ++i) EXPECT_EQ(s.lines[i].op, order[i]) << i;
    EXPECT_EQ(s.lines[0].lineNumber, 4);
    EXPECT_EQ(s.lines[1].position, glm::vec2(330.5f, 800.0f));
    EXPECT_FALSE(s.lines[2].hasPosition);
    EXPECT_EQ(s.lines[3].lineNumber, 3);
    EXPECT_EQ(s.lines[4].key, engine::Key::Back);
    EXPECT_EQ(s.lines[5].text, "menu.png");
    // An untimed line takes the time of the line written before it.
    EXPECT_DOUBLE_EQ(s.lines[8].time, 6.5);
    EXPECT_DOUBLE_EQ(s.lines[8].seconds, 3.0);
    EXPECT_EQ(s.lines[9].compare, ScriptLine::Compare::GreaterEqual);
    EXPECT_DOUBLE_EQ(s.lines[9].value, 100.0);
    EXPECT_DOUBLE_EQ(s.lines[10].time, 7.0);
    EXPECT_EQ(s.lines[10].kind, game::MsgType::OnScoreChange);
    EXPECT_TRUE(s.HasScreenshots());
    EXPECT_TRUE(s.HasAdLines());
    EXPECT_TRUE(s.WatchesMessages());
    EXPECT_DOUBLE_EQ(s.LatestEnd(), 9.5);  // the wait may hold until 6.5 s + 3 s
}

TEST(ScriptParse, MalformedLinesNameTheirLineAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each reason is only a part of the expected message. The screen's upper bound is exclusive:
    // on a width of 540, x = 540 is already outside.
    const Case cases[] = {
        {"1.0 jump", "unknown command 'jump'"},
        {"1.0 down 270", "takes 2 arguments"},
        {"1.0 down 270 eight", "not a pixel position"},
        {"1.0 tap 540 100", "outside the 540x960 screen"},
        {"1.0 move -1 100", "outside"},
        {"-1 tap 10 10", "before the start"},
        {"1.0", "a time with no command"},
        {"1.0 up 5", "no argument or a position"},
        {"1.0 key f1", "not a key"},
        {"1.0 ad maybe", "watched or skipped"},
        {"1.0 screenshot", "takes 1 argument"},
        {"wait-view", "takes 1 to 2 arguments"},
        {"wait-view Menu 0", "timeout"},
        {"expect speed >= 1", "not a report value"},
        {"expect frames => 1", "not a comparison"},
        {"expect frames >= many", "not a number"},
        {"expect last-message OnNothing", "not a message kind"},
        {"1e999 tap 1 1", "unknown command"},  // not a finite time, so read as a command
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string text = "0.5 tap 10 10\n\n" + std::string(c.line) + "\n";
        EXPECT_FALSE(app::ParseScript(text, 540, 960, error)) << c.line;
        // Finding the prefix at position 0 means that the message begins with it.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

// A runtime with the player first, as the application installs it.
class ScriptPlayerTest : public ::testing::Test {
  protected:
    ScriptPlayerTest() { engine::Time::Reset(); }
    ~ScriptPlayerTest() override {
        // The observer may still hold a pointer to this test's player, so it is cleared before the
        // runtime goes. The view query is global as well and would answer in the next test.
        game::Messenger::SetObserver(nullptr);
        app::ViewRegistry::SetIsOpenQuery(nullptr);
        runtime.reset();
        engine::Time::Reset();
    }

    // Begins afresh with a new runtime, a clock at zero and a player with no host. The old runtime
    // goes first, so a player kept from an earlier Start must no longer be used, and a message
    // observer has to be set again for the new one.
    app::ScriptPlayer& Start(const std::string& text) {
        runtime.reset();
        engine::Time::Reset();
        runtime = std::make_unique<engine::Runtime>();
        player = &app::ScriptPlayer::Install(*runtime, Parse(text), nullptr);
        engine::Input::SetScreen(540, 960, 0.0f);
        return *player;
    }
    void Frame() { runtime->Frame(1.0f / 60.0f); }

    std::unique_ptr<engine::Runtime> runtime;
    app::ScriptPlayer* player = nullptr;
};

TEST_F(ScriptPlayerTest, TapReachesInputAtItsPixelOnTheFirstFrameAtOrAfterItsTime) {
    // 0.05 s is frame 3 at 60 frames a second (frame 1 ends at 1/60 s).
    Start("0.05 tap 120 700\n0.1 key back\n");
    Frame();
    Frame();
    EXPECT_EQ(engine::Input::FindTouch(0), nullptr);
    Frame();
    const engine::Touch* t = engine::Input::FindTouch(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, engine::TouchPhase::Began);
    EXPECT_EQ(t->position, glm::vec2(120.0f, 700.0f));
    Frame();
    // A tap presses on one frame and lifts on the next. The script is not done yet, since the key
    // line waits for 0.1 s.
    ASSERT_NE(engine::Input::FindTouch(0), nullptr);
    EXPECT_EQ(engine::Input::FindTouch(0)->phase, engine::TouchPhase::Ended);
    EXPECT_FALSE(player->Done());
    Frame();  // frame 5: 0.0833 s
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Back));
    Frame();  // frame 6: 0.1 s
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Back));
    EXPECT_TRUE(player->Done());
}

TEST_F(ScriptPlayerTest, DragMovesTheFingerAndUpLiftsItWhereItIs) {
    Start("0 down 100 100\n0.02 move 150 120\n0.04 up\n");
    Frame();
    EXPECT_EQ(engine::Input::FindTouch(0)->phase, engine::TouchPhase::Began);
    Frame();  // 0.033 s: the move is due
    EXPECT_EQ(engine::Input::FindTouch(0)->phase, engine::TouchPhase::Moved);
    // The delta is the step since the last frame: (150, 120) less (100, 100).
    EXPECT_EQ(engine::Input::FindTouch(0)->delta, glm::vec2(50.0f, 20.0f));
    Frame();  // 0.05 s: lifted where the move left it
    EXPECT_EQ(engine::Input::FindTouch(0)->phase, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Input::FindTouch(0)->position, glm::vec2(150.0f, 120.0f));
    Frame();
    // An ended touch can be seen for one frame only, then its slot is empty.
    EXPECT_EQ(engine::Input::FindTouch(0), nullptr);
}

TEST_F(ScriptPlayerTest, FailingExpectationHoldsTheExpectationAndTheActualValue) {
    Start("0.03 expect frames >= 100\n");
    Frame();
    EXPECT_FALSE(player->Failed());
    // The first frame ends at 0.0167 s, before the line is due; the second ends at 0.0333 s. The
    // count in the message includes the frame just played, hence 2.
    Frame();
    ASSERT_TRUE(player->Failed());
    EXPECT_EQ(player->Failure(), "script line 1: expect frames >= 100: frames is 2");
}

TEST_F(ScriptPlayerTest, PassingExpectationsFinishTheScript) {
    // The first line has no time and runs on frame 1, where 1 != 3 holds. The others are due from
    // 0.02 s and run together on frame 2, when game time is 0.0333 s.
    Start(
        "expect frames != 3\n0.02 expect frames == 2\nexpect game_seconds > 0.03\nexpect live_objects >= "
        "0\n");
    Frame();
    Frame();
    EXPECT_FALSE(player->Failed()) << player->Failure();
    EXPECT_TRUE(player->Done());
}

TEST_F(ScriptPlayerTest, LastMessageIsTheLastBroadcastKind) {
    Start("expect last-message OnScoreChange\n0.02 expect last-message OnScoreChange\n");
    game::Messenger::SetObserver(&app::ScriptPlayer::OnMessage, player);
    Frame();
    ASSERT_TRUE(player->Failed());
    EXPECT_EQ(player->Failure(),
              "script line 1: expect last-message OnScoreChange: no message was broadcast");

    Start("0.02 expect last-message OnScoreChange\n");
    // Start has made a new player, so the observer must be pointed at it before the broadcasts.
    game::Messenger::SetObserver(&app::ScriptPlayer::OnMessage, player);
    // Messages sent before the first frame count too. The later OnRevive replaces OnScoreChange,
    // so the expectation fails although its message was sent.
    game::Messenger::Broadcast<game::MsgType::OnScoreChange>(3);
    game::Messenger::Broadcast<game::MsgType::OnRevive>();
    Frame();
    Frame();
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("the last message was OnRevive"), std::string::npos)
        << player->Failure();
}

TEST_F(ScriptPlayerTest, WaitViewHoldsLaterLinesUntilTheViewOpensOrTimesOut) {
    // With no query registered the wait fails on the first frame and does not run into its
    // timeout.
    Start("wait-view Menu\n");
    Frame();
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("no UI manager reports its views yet"), std::string::npos)
        << player->Failure();

    // The query below captures nothing, so the flag it reads has to be static. A static is
    // initialised only once, which is why the next line clears it for a repeated run of the test.
    static bool open = false;
    open = false;
    app::ViewRegistry::SetIsOpenQuery([](std::string_view name) { return open && name == "Menu"; });
    Start("wait-view Menu 1\n0 tap 10 10\n");
    // Ten frames are 0.167 s, well inside the 1 s limit. The tap has been due since 0 s, so only
    // the wait can be holding it.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(player->Failed());
    EXPECT_EQ(engine::Input::FindTouch(0), nullptr);  // held behind the wait
    open = true;
    Frame();  // the wait ends at this frame's end; the tap runs at the next frame's start
    EXPECT_EQ(engine::Input::FindTouch(0), nullptr);
    Frame();
    EXPECT_NE(engine::Input::FindTouch(0), nullptr);
    EXPECT_TRUE(player->Done());

    open = false;
    Start("wait-view Menu 0.5\n");
    // 29 frames make 0.483 s, still short of the limit. Frame 30 lands on 0.5 s, where the
    // rounding of the summed steps could tip either way, so the failure is looked for one frame
    // later.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_FALSE(player->Failed());
    Frame();
    Frame();
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("not open after 0.5 s"), std::string::npos) << player->Failure();
}

TEST_F(ScriptPlayerTest, LinesLeftWhenTheRunEndsFailIt) {
    Start("0 tap 5 5\n2.0 tap 10 10\n");
    Frame();
    // Finish tells the player that no more frames will come. The tap at 0 s has run; the one at
    // 2.0 s has not, and that becomes the failure.
    player->Finish();
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("script line 2: tap 10 10: the run ended"), std::string::npos)
        << player->Failure();
}

TEST_F(ScriptPlayerTest, AdLinesEndTheShowingAdvertisement) {
    game::DesktopHost host;
    // This repeats the setup by hand because Start passes no host to the player.
    runtime.reset();
    engine::Time::Reset();
    runtime = std::make_unique<engine::Runtime>();
    player = &app::ScriptPlayer::Install(*runtime, Parse("ad watched\n0.02 ad skipped\n"), &host);
    (void)host.Call(game::HostMethod::ShowVideoAds, {});
    // The advertisement must be showing before the first frame, as the first line is due at once
    // and would otherwise have nothing to end.
    ASSERT_EQ(host.ShowingAd(), game::DesktopHost::ShownAd::Video);
    Frame();
    EXPECT_EQ(host.ShowingAd(), game::DesktopHost::ShownAd::None);
    Frame();  // nothing shows for the second line
    ASSERT_TRUE(player->Failed());
    EXPECT_EQ(player->Failure(), "script line 2: ad skipped: no advertisement is showing");
}

TEST_F(ScriptPlayerTest, AdLinesWithoutTheDesktopHostFail) {
    Start("ad watched\n");
    Frame();
    ASSERT_TRUE(player->Failed());
    EXPECT_NE(player->Failure().find("desktop host"), std::string::npos);
}

// ---- the real executable ------------------------------------------------------------------------

struct RunResult {
    int exitCode;
    std::string err;
};

class ScriptRun : public ::testing::Test {
  protected:
    // The folder lasts for one test, so two Play calls in the same test share the data folder, and
    // the second starts with what the first stored.
    ScriptRun() : dir(fs::temp_directory_path() / ("linkrun-script-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~ScriptRun() override { fs::remove_all(dir); }

    // Writes the script to a file, plays it headless and returns the exit code with all of stderr;
    // stdout is dropped. The extra options go in unquoted after the fixed ones.
    RunResult Play(const std::string& script, const std::string& extra = "") {
        const fs::path file = dir / "s.txt";
        // The stream is a temporary: it closes at the end of this statement, so the file is
        // complete before the game opens it.
        std::ofstream(file) << script;
        const fs::path errFile = dir / "err.txt";
        const std::string cmd = std::string(LINKRUN_EXE) +
                                " --headless --host none --size 540x960 --data-dir " +
                                (dir / "data").string() + " --script " + file.string() + " " + extra + " 2>" +
                                errFile.string() + " >/dev/null";
        const int status = std::system(cmd.c_str());
        std::ifstream in(errFile);
        // The extra parentheses around the first argument keep this from being read as the
        // declaration of a function.
        std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
    }

    fs::path dir;
};

TEST_F(ScriptRun, MalformedLineExitsTwoNamingTheLine) {
    const RunResult r = Play("1.0 tap 10 10\n# fine\n2.0 hop 3 4\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 3: unknown command 'hop'"), std::string::npos) << r.err;
    // The first line is valid, yet nothing was played: the whole script has to parse before the
    // store is made.
    EXPECT_FALSE(fs::exists(dir / "data" / "settings.db")) << "the run started";
}

TEST_F(ScriptRun, FailingExpectExitsOneWithOneLine) {
    const RunResult r = Play("0.5 tap 270 900\n1.0 expect frames > 1000\n");
    EXPECT_EQ(r.exitCode, 1);
    // One second at 60 frames a second gives 60. The newline at the end of the expected text makes
    // sure that nothing follows the value.
    EXPECT_NE(r.err.find("script line 2: expect frames > 1000: frames is 60\n"), std::string::npos) << r.err;
    // The run's own counts are checked the same way (a fresh install plays level 1).
    const RunResult level = Play("1.0 expect deaths == 0\nexpect level == 3\n");
    EXPECT_EQ(level.exitCode, 1);
    EXPECT_NE(level.err.find("script line 2: expect level == 3: level is 1\n"), std::string::npos)
        << level.err;
}

TEST_F(ScriptRun, PassingScriptExitsZeroAndEndsWithItsLastLine) {
    // The last line has no time and takes the 1.0 s of the one before it, so the run must end
    // after 60 frames without being given a length.
    const RunResult r = Play(
        "0.2 down 270 800\n0.3 move 330 800\n0.4 up\n0.5 tap 270 900\n0.6 key back\n1.0 expect frames == 60\n"
        "expect errors == 0\n",
        "--report " + (dir / "r.json").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dir / "r.json");
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The comma after the number keeps 600 or 601 from matching.
    EXPECT_NE(report.find("\"frames\": 60,"), std::string::npos) << report;
}

TEST_F(ScriptRun, ScreenshotLineOpensTheOffscreenContextHeadless) {
    std::string error;
    engine::GlContextOptions gl;
    gl.width = 16;
    gl.height = 16;
    gl.offscreen = true;
    // A small context made in this process tells whether the launched game can have one. The run
    // itself gets no screenshot option, so the script line alone must bring the context about.
    if (!engine::GlContext::Create(gl, error))
        GTEST_SKIP() << "no offscreen GLES 3.0 context on this machine";
    const fs::path shot = dir / "menu.png";
    const RunResult r = Play("0.1 screenshot " + shot.string() + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // file_size throws when the file is missing, which fails the test just as a picture of too few
    // bytes does.
    EXPECT_GT(fs::file_size(shot), 1000u);
}

TEST_F(ScriptRun, ScriptLongerThanTheRunFails) {
    // Ten frames last 0.167 s, so the tap at 5 s is never reached. A script cut short fails the
    // run with exit 1, like an expectation that does not hold.
    const RunResult r = Play("5.0 tap 1 1\n", "--frames 10");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("script line 1: tap 1 1: the run ended"), std::string::npos) << r.err;
}

}  // namespace
