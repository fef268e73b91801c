/*
 * Plays game messages to a RunTally over the static Messenger and checks what it counted. The
 * tally listens from its construction to its destruction, so each test builds one, broadcasts, and
 * reads Counts while it is still alive. The counts then go on to PlayedMode, which words the mode
 * of the run, and to BuildReport, which turns them into JSON. Game and Messenger are shared by the
 * whole process, so whatever a test changes there has to be undone.
 */
#include "app/run_tally.h"

#include <vector>

#include <gtest/gtest.h>

#include "app/report.h"
#include "game/core/game.h"
#include "game/core/messenger.h"

namespace {

using game::Messenger;
using game::MsgType;

// The report's mode is what the started runs played, not what was asked for.
TEST(RunTallyTest, TheReportsModeNamesTheModesOfTheRunsStarted) {
    struct Case {
        std::vector<game::GameMode> runs;
        const char* asked;
        const char* reported;
    };
    // With no run started the asked mode stands. Several modes are joined in a fixed order, not
    // the order played: Challenge then Level reads "level+challenge". Only a pure challenge run
    // keeps the number from the asked text.
    const Case cases[] = {
        {{}, "endless", "endless"},
        {{game::GameMode::Normal, game::GameMode::Normal}, "endless", "endless"},
        {{game::GameMode::Level}, "endless", "level"},
        {{game::GameMode::Level, game::GameMode::Normal}, "endless", "level+endless"},
        {{game::GameMode::Challenge}, "challenge:3", "challenge:3"},
        {{game::GameMode::Challenge, game::GameMode::Level}, "level", "level+challenge"},
    };
    const game::GameMode before = game::Game::Instance().GetGameMode();
    for (const Case& c : cases) {
        app::RunTally tally;
        for (game::GameMode mode : c.runs) {
            // OnLoadGame carries no mode, so the mode has to be set before the broadcast.
            game::Game::Instance().SetGameMode(mode);
            Messenger::Broadcast<MsgType::OnLoadGame>();
        }
        EXPECT_EQ(app::PlayedMode(tally.Counts(), c.asked), c.reported) << c.asked << " " << c.runs.size();
    }
    // Game is a singleton; later tests in this process get back the mode they would have had.
    game::Game::Instance().SetGameMode(before);
}

TEST(RunTallyTest, CountsWhatTheBusSaysAndStopsListeningWhenGone) {
    {
        // The inner block ends the tally's life before the listener counts are read.
        app::RunTally tally;
        Messenger::Broadcast<MsgType::OnLoadGame>();
        Messenger::Broadcast<MsgType::OnScoreChange>(7);
        Messenger::Broadcast<MsgType::OnScoreChange>(3);
        Messenger::Broadcast<MsgType::OnMainSnakeEatFood>(4);
        Messenger::Broadcast<MsgType::OnMainSnakeEatFood>(2);
        Messenger::Broadcast<MsgType::OnMainSnakeLengthChange>(11);
        Messenger::Broadcast<MsgType::OnBlockCollided>(static_cast<game::Block*>(nullptr), 0.5f);
        Messenger::Broadcast<MsgType::OnBlockBreak>(static_cast<game::Block*>(nullptr));
        Messenger::Broadcast<MsgType::OnPassLevel>();
        Messenger::Broadcast<MsgType::OnPassLevel>();
        Messenger::Broadcast<MsgType::OnMainSnakeDeath>(static_cast<game::Snake*>(nullptr));
        Messenger::Broadcast<MsgType::OnRevive>();
        const app::RunCounts& c = tally.Counts();
        EXPECT_EQ(c.runsStarted, 1u);
        // The score is the last value heard, not a sum: 7 then 3 leaves 3, while the best stays at
        // 7. Food is both counted (2) and summed (4 + 2 = 6).
        EXPECT_EQ(c.score, 3);
        EXPECT_EQ(c.bestScoreSeen, 7);
        EXPECT_EQ(c.foodEaten, 2u);
        EXPECT_EQ(c.foodValueEaten, 6);
        EXPECT_EQ(c.snakeLength, 11);
        EXPECT_EQ(c.blockHits, 1u);
        EXPECT_EQ(c.blocksBroken, 1u);
        EXPECT_EQ(c.levelsCompleted, 2u);
        EXPECT_EQ(c.deaths, 1u);
        EXPECT_EQ(c.revives, 1u);

        app::RunFacts facts;
        facts.counts = c;
        const nlohmann::json r = app::BuildReport(facts);
        EXPECT_EQ(r["levels_completed"], 2);
        EXPECT_EQ(r["blocks_broken"], 1);
        EXPECT_EQ(r["food_eaten"], 2);
        EXPECT_GE(r["best_score"].get<int>(), 7);
    }
    // Zero holds only while nothing else in this process listens to these messages.
    EXPECT_EQ(Messenger::ListenerCount(MsgType::OnPassLevel), 0u);
    EXPECT_EQ(Messenger::ListenerCount(MsgType::OnScoreChange), 0u);
}

}  // namespace
