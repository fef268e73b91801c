// The skin menu through real launches: scripted presses on a headless run, then what the trace
// saw open and what the store kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

// The main menu without the tutorial, the skin menu one press away (540 x 960 pixels).
constexpr const char* kToSkinMenu =
    "0.1 store IsFisrtLoginIn 1\n"
    "wait-view MainMenuUIRoot 10\n"
    "3.6 tap 399 772\n"
    "wait-view SkinMenuUIRoot 5\n";
// The fourth row, Spicy Chorizo, 300 points, and the buy pop-up's confirm.
constexpr const char* kChorizoRow = "300 778";
constexpr const char* kBuyConfirm = "369 652";

class SkinMenuFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("linkrun_skins_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& script) {
        {
            std::ofstream out(dir / "run.script");
            out << script;
        }
        const std::string cmd = std::string(LINKRUN_EXE) + " --headless --size 540x960 --seed 1 --data-dir " +
                                (dir / "data").string() + " --script " + (dir / "run.script").string() +
                                " --trace " + (dir / "trace.jsonl").string() + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // How often the view opened over the run.
    [[nodiscard]] int Openings(std::string_view name) const {
        int n = 0;
        std::ifstream in(dir / "trace.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("event", "") == "view" && j.value("name", "") == name &&
                j.value("open", false)) {
                ++n;
            }
        }
        return n;
    }

    [[nodiscard]] int Stored(const std::string& key) const {
        engine::SettingsStore store;
        EXPECT_TRUE(store.Open(dir / "data" / "settings.db"));
        return store.GetInt(key, -1);
    }

    fs::path dir;
};

TEST_F(SkinMenuFlowTest, ThePriceExactlyBuysTheSkinAndOnePointShortShakesAndBuysNothing) {
    struct Case {
        int points;
        bool bought;
    };
    for (const Case c : {Case{300, true}, Case{299, false}}) {
        SCOPED_TRACE(c.points);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        // Out of reach, the row has no buy pop-up to confirm: the second press is only tried then.
        const std::string confirm = c.bought ? std::string("5.3 tap ") + kBuyConfirm + "\n" : std::string();
        const std::string script = "0.1 store GamePoint " + std::to_string(c.points) + "\n" + kToSkinMenu +
                                   "4.6 tap " + kChorizoRow + "\n" + confirm + "9.0 tap 52 45\n" +
                                   "wait-view MainMenuUIRoot 5\nexpect errors == 0\n";
        ASSERT_EQ(Run(script), 0);
        EXPECT_EQ(Openings("BuySkinConfirmPop"), c.bought ? 1 : 0);
        EXPECT_EQ(Openings("GainSkinConfirmPop"), c.bought ? 1 : 0);
        EXPECT_EQ(Stored("GamePoint"), c.bought ? 0 : 299);
        EXPECT_EQ(Stored("GamePointConsume"), c.bought ? 300 : -1);
        EXPECT_EQ(Stored("SkinLock_3"), c.bought ? 1 : -1);
        EXPECT_EQ(Stored("CurrentSkinID"), c.bought ? 3 : -1);
    }
}

TEST_F(SkinMenuFlowTest, AnEarnedSkinIsUnlockedAndAnnouncedOnceThenNeverAgain) {
    // Five levels passed: Grilled Sausage is earned when the skin menu first looks. Its
    // announcement closes by itself; back on the main menu, and again after a relaunch, nothing more.
    const std::string script = std::string("0.1 store Level_CurrentLevel 6\n") + kToSkinMenu +
                               "wait-view GainSkinConfirmPop 2\n9.0 tap 52 45\nwait-view MainMenuUIRoot 5\n"
                               "12.0 tap 399 772\nwait-view SkinMenuUIRoot 5\n14.0 tap 52 45\n"
                               "wait-view MainMenuUIRoot 5\nexpect errors == 0\n";
    ASSERT_EQ(Run(script), 0);
    EXPECT_EQ(Openings("GainSkinConfirmPop"), 1);
    EXPECT_EQ(Stored("SkinLock_10"), 1);
    EXPECT_EQ(Stored("SkinUnLockButNotUse_10"), 1);  // its new-skin marker waits for it to be chosen
    EXPECT_EQ(Stored("SkinNeedNotice_10"), 0);       // the menu has been opened since

    ASSERT_EQ(Run(std::string(kToSkinMenu) + "8.0 tap 52 45\nwait-view MainMenuUIRoot 5\n"), 0);
    EXPECT_EQ(Openings("GainSkinConfirmPop"), 0);
}

}  // namespace
