// The game's flow through real launches: a script plays touches and keys into a headless run, and
// the trace and the stored records say what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

struct ViewEvent {
    long frame;
    std::string name;
    bool open;
};

class FlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("linkrun_flow_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!std::getenv("KEEP")) fs::remove_all(dir);
    }

    // Runs one launch on the test's data folder; the script's text goes to a file first.
    int Run(const std::string& script, const std::string& extra = "") {
        {
            std::ofstream out(dir / "run.script");
            out << script;
        }
        fs::remove(dir / "trace.jsonl");
        const std::string cmd = std::string(LINKRUN_EXE) + " --headless --size 540x960 --seed 1 --data-dir " +
                                (dir / "data").string() + " --script " + (dir / "run.script").string() +
                                " --trace " + (dir / "trace.jsonl").string() + " --report " +
                                (dir / "report.json").string() + " " + extra + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    [[nodiscard]] std::vector<ViewEvent> Views() const {
        std::vector<ViewEvent> out;
        std::ifstream in(dir / "trace.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || j.value("event", "") != "view") continue;
            out.push_back({j.value("frame", 0L), j.value("name", ""), j.value("open", false)});
        }
        return out;
    }

    [[nodiscard]] static const ViewEvent* Find(const std::vector<ViewEvent>& views, std::string_view name,
                                               bool open, long after = -1) {
        for (const ViewEvent& v : views) {
            if (v.name == name && v.open == open && v.frame > after) return &v;
        }
        return nullptr;
    }

    [[nodiscard]] nlohmann::json Report() const {
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path dir;
};

TEST_F(FlowTest, TheBackKeyClosesOnlyTheViewOnTop) {
    // The drag hint lies over the HUD once the first level starts; back closes the hint long
    // before its own 3 s and leaves the HUD open.
    ASSERT_EQ(
        Run("wait-view GuideMainMenuUIRoot 5\n3.0 down 270 800\nwait-view GuideMove 2\nkey back\n4.5 up\n"),
        0);
    const auto views = Views();
    const ViewEvent* opened = Find(views, "GuideMove", true);
    ASSERT_NE(opened, nullptr);
    const ViewEvent* closed = Find(views, "GuideMove", false, opened->frame - 1);
    ASSERT_NE(closed, nullptr);
    EXPECT_LE(closed->frame - opened->frame, 3);
    const ViewEvent* hud = Find(views, "GameMenuUIRoot", true);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Find(views, "GameMenuUIRoot", false, hud->frame), nullptr);
}

// A new player's first level: the first meal reaches the chain within about three seconds of the
// start, while the opening hints play, whether the player holds still or the bot steers.
TEST_F(FlowTest, TheFirstLevelsFirstMealComesWithinThreeSeconds) {
    const std::pair<std::string, std::string> runs[] = {
        {"wait-view GuideMainMenuUIRoot 5\n3.0 down 270 800\n9.0 up\n", ""},
        {"9.0 expect errors == 0\n", "--autoplay"},
    };
    for (const auto& [script, extra] : runs) {
        SCOPED_TRACE(extra.empty() ? "holding still" : "the bot");
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        ASSERT_EQ(Run(script, extra), 0);
        double start = -1.0;
        double meal = -1.0;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line) && meal < 0.0;) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || j.value("event", "") != "message") continue;
            const std::string kind = j.value("kind", "");
            if (kind == "OnLoadGame" && start < 0.0) start = j.value("time", 0.0);
            if (kind == "OnMainSnakeEatFood" && start >= 0.0) meal = j.value("time", 0.0);
        }
        ASSERT_GE(start, 0.0);
        ASSERT_GE(meal, 0.0) << "nothing eaten by 9 s";
        EXPECT_LE(meal - start, 3.2);
        // One pointing hand at a time: the steering hint is gone when the length tip opens.
        const auto views = Views();
        const ViewEvent* tip = Find(views, "GuideTipPop", true);
        const ViewEvent* move = Find(views, "GuideMove", true);
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(move, nullptr);
        const ViewEvent* moveClosed = Find(views, "GuideMove", false, move->frame - 1);
        ASSERT_NE(moveClosed, nullptr);
        EXPECT_LE(moveClosed->frame, tip->frame);
    }
}

TEST_F(FlowTest, ADeathAtLevelSevenKeepsLevelSevenAndRunsNoTutorial) {
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(dir / "data" / "settings.db"));
        store.SetInt("Level_CurrentLevel", 7);
        store.SetInt("IsFisrtLoginIn", 1);  // played before
        store.Close();
    }
    ASSERT_EQ(Run("wait-view MainMenuUIRoot 5\n3.0 down 270 600\nwait-view GameOverMenuUIRoot 120\nup\n"), 0);
    const auto views = Views();
    EXPECT_EQ(Find(views, "GuideMainMenuUIRoot", true), nullptr);
    EXPECT_EQ(Find(views, "GuideMove", true), nullptr);
    EXPECT_EQ(Find(views, "FinishMenuUIRoot", true), nullptr);
    const auto report = Report();
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report.value("level", 0), 7);
    EXPECT_GE(report.value("deaths", 0), 1);
}

TEST_F(FlowTest, TheTutorialRunsOnlyOnTheFirstLevelAfterInstall) {
    // First launch: the tutorial's menu, its level and hints; the bot plays to the finish.
    ASSERT_EQ(
        Run("wait-view GuideMainMenuUIRoot 5\nwait-view GuideTipPop 10\nwait-view FinishMenuUIRoot 120\n",
            "--autoplay"),
        0);
    // Second launch on the same folder: the ordinary menu, a level, and no tutorial view.
    ASSERT_EQ(Run("wait-view MainMenuUIRoot 5\nwait-view GameMenuUIRoot 10\n20.0 expect errors == 0\n",
                  "--autoplay"),
              0);
    const auto views = Views();
    for (std::string_view name :
         {"GuideMainMenuUIRoot", "BeginnerGuide", "GuideMove", "GuideTipPop", "GuideEatFood"}) {
        EXPECT_EQ(Find(views, name, true), nullptr) << name;
    }
}

// --mode endless from a first install: the welcome menu starts an endless run (no tutorial, no
// finish line); its death takes the endless game-over path of the game controller, and the report
// names the mode that was played.
TEST_F(FlowTest, EndlessModeStartsEndlessRunsAndEndsThemWithTheEndlessGameOver) {
    ASSERT_EQ(Run("wait-view GuideMainMenuUIRoot 5\n3.0 down 270 800\nwait-view GameOverMenuUIRoot 60\nup\n",
                  "--mode endless"),
              0);
    const auto views = Views();
    EXPECT_NE(Find(views, "GameOverMenuUIRoot", true), nullptr);
    for (std::string_view name : {"FinishMenuUIRoot", "GuideMove", "GuideTipPop"}) {
        EXPECT_EQ(Find(views, name, true), nullptr) << name;
    }
    const auto report = Report();
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report.value("mode", ""), "endless");
    EXPECT_EQ(report.value("runs_started", 0), 1);
    EXPECT_EQ(report.value("levels_completed", -1), 0);
    EXPECT_EQ(report.value("game_overs", 0), 1);
    EXPECT_EQ(report.value("errors", -1), 0);
    std::vector<std::string> names;
    std::ifstream in(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) names.push_back(j.value("name", ""));
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "Score_Endless_Death"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Time_Endless"), names.end());
    for (const std::string& name : names) EXPECT_NE(name.rfind("Level_", 0), 0u) << "a level event: " << name;
}

// The settings pop-up's switches, turned in one launch, hold in the next: the music switch shows
// off after the restart (a tap turns it back on), the vibration one stays off.
TEST_F(FlowTest, SettingsSwitchedInOneLaunchHoldInTheNext) {
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(dir / "data" / "settings.db"));
        store.SetInt("IsFisrtLoginIn", 1);  // played before: the ordinary main menu
        store.Close();
    }
    // Settings button (top left), music switch, vibration switch, done.
    ASSERT_EQ(
        Run("wait-view MainMenuUIRoot 5\n3.0 tap 57 63\nwait-view SettingMenuUIRoot 1\n3.5 tap 382 337\n"
            "3.7 tap 382 532\n4.0 tap 270 622\n5.0 expect errors == 0\n"),
        0);
    auto stored = [this](const char* key) {
        engine::SettingsStore store;
        EXPECT_TRUE(store.Open(dir / "data" / "settings.db"));
        const int v = store.GetInt(key, -1);
        store.Close();
        return v;
    };
    EXPECT_EQ(stored("MusicOn"), 0);
    EXPECT_EQ(stored("ShakeOn"), 0);
    EXPECT_EQ(stored("SoundOn"), -1);  // never touched, never written
    ASSERT_EQ(
        Run("wait-view MainMenuUIRoot 5\n3.0 tap 57 63\nwait-view SettingMenuUIRoot 1\n3.5 tap 382 337\n"
            "4.0 expect errors == 0\n"),
        0);
    EXPECT_EQ(stored("MusicOn"), 1);
    EXPECT_EQ(stored("ShakeOn"), 0);
    const auto views = Views();
    EXPECT_NE(Find(views, "SettingMenuUIRoot", true), nullptr);
}

// The back key on the main menu asks first; quitting ends the app at once, with its progress
// saved and status 0, long before the run's set length.
TEST_F(FlowTest, QuitFromTheMainMenuEndsTheAppWithStatusZero) {
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(dir / "data" / "settings.db"));
        store.SetInt("IsFisrtLoginIn", 1);
        store.Close();
    }
    ASSERT_EQ(Run("wait-view MainMenuUIRoot 5\n3.0 key back\nwait-view QuitConfirmPop 1\n3.5 tap 171 532\n",
                  "--seconds 600"),
              0);
    const auto report = Report();
    ASSERT_FALSE(report.is_discarded());
    EXPECT_LT(report.value("frames", 0), 60 * 10);
    EXPECT_TRUE(report.value("progress_saved", false));
    EXPECT_NE(Find(Views(), "QuitConfirmPop", true), nullptr);
}

// The HUD's tuning button is there only with --tuning: it opens the panel, which pauses the run
// until its done button; without the option the same tap opens nothing.
TEST_F(FlowTest, TheTuningPanelOpensFromTheHudOnlyWithTheTuningOption) {
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(dir / "data" / "settings.db"));
        store.SetInt("IsFisrtLoginIn", 1);
        store.Close();
    }
    const std::string script =
        "wait-view MainMenuUIRoot 5\n3.0 down 270 600\nwait-view GameMenuUIRoot 2\n3.3 up\n3.5 tap 138 903\n"
        "4.5 tap 270 862\n5.0 expect errors == 0\n";
    ASSERT_EQ(Run(script, "--tuning"), 0);
    const auto views = Views();
    const ViewEvent* opened = Find(views, "AdjustSettingMenuUIRoot", true);
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(Find(views, "AdjustSettingMenuUIRoot", false, opened->frame), nullptr);
    EXPECT_EQ(Find(views, "GameMenuUIRoot", false, opened->frame - 60), nullptr);  // the HUD stays under it

    ASSERT_EQ(Run(script), 0);
    EXPECT_EQ(Find(Views(), "AdjustSettingMenuUIRoot", true), nullptr);
}

}  // namespace
