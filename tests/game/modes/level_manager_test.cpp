/*
 * Checks a level run from its start to a finish, a death or a continue, along with the records it
 * leaves in the settings store. FinishLevel and PlayerDeath only note what happened; the following
 * Step settles it, stores or clears the records and opens a menu through the host. That is why the
 * tests call one of them, step once and then read. The records are reached through static
 * functions and outlive a run, while the progress and the row count belong to the manager in the
 * scene.
 */
#include <vector>

#include "game/snake/player_input.h"
#include "tests/game/modes/level_fixture.h"

namespace {

using game::LevelManager;

class LevelManagerTest : public test::LevelSceneTest {
  protected:
    // A main snake on a level run with a short track.
    game::Snake* StartRun(int maxLine = 20) {
        game::Snake* snake = MakeMainSnake(12);
        level->StartLevel();
        // Set after the start, which works out a row count of its own and would overwrite this
        // one.
        level->currentLevelMaxLine = maxLine;
        return snake;
    }

  public:
    // Public because each test is a derived class that names the handler as
    // &LevelManagerTest::OnLevelOver, which C++ refuses for a protected member.
    int over = 0;
    std::vector<float> seen;
    void OnLevelOver() { ++over; }
    void OnProgress(float p) { seen.push_back(p); }
};

TEST_F(LevelManagerTest, RowsGrowByFivePerLevelUpToEighty) {
    struct Case {
        int level;
        int rows;
    };
    // Rows are 30 plus 5 per level: level 9 gives 75 and level 10 gives 80. Level 11 would give 85
    // and is held at 80.
    for (const Case c : {Case{1, 35}, Case{2, 40}, Case{9, 75}, Case{10, 80}, Case{11, 80}, Case{250, 80}}) {
        LevelManager::SetCurrentLevel(c.level);
        EXPECT_EQ(LevelManager::LevelMaxLine(), c.rows) << "level " << c.level;
    }
}

TEST_F(LevelManagerTest, RecordsHaveTheirDefaultsWhenNeverStored) {
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    EXPECT_EQ(LevelManager::SnakeLength(), setting->DefaultLength());
    EXPECT_TRUE(LevelManager::IsFirstPlay());
    EXPECT_TRUE(LevelManager::IsFirstPlayLevelMode());
    EXPECT_TRUE(LevelManager::IsFirstWin(3));
    LevelManager::ModifyWinState(3);
    EXPECT_FALSE(LevelManager::IsFirstWin(3));
    // The key ends in the level's number, so each level has a first win of its own.
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("FirstWin_Level3", 0), 1);
}

TEST_F(LevelManagerTest, ProgressRisesWithTheSnakeAndNeverGoesDown) {
    game::Snake* snake = StartRun();
    EXPECT_EQ(game::Game::Instance().GetGameMode(), game::GameMode::Level);
    EXPECT_TRUE(level->LevelInProgress());
    snake->AddInput();
    game::Messenger::AddListener<game::MsgType::OnLevelProgressUpdate>(this, &LevelManagerTest::OnProgress);
    Step(120);
    ASSERT_FALSE(seen.empty());
    const float reached = level->currentLevelProgress;
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 1.0f);
    // Equal neighbours are allowed, since an update may repeat the value before it.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);

    // Set back along the track (as a revive at an earlier point would): the bar holds.
    game::SnakeBody* head = snake->Head();
    ASSERT_NE(head, nullptr);
    // Progress worked out from the head's place alone would now fall, so the manager has to keep
    // the highest value reached.
    head->GetTransform().SetPosition(head->GetTransform().Position() - glm::vec3(0, 0, 6));
    Step(1);
    EXPECT_GE(level->currentLevelProgress, reached);
    game::Messenger::RemoveListener<game::MsgType::OnLevelProgressUpdate>(this,
                                                                          &LevelManagerTest::OnProgress);
}

TEST_F(LevelManagerTest, DyingKeepsTheLevelAndClearsTheCarriedRecords) {
    // None of these values is zero or a default, so a record that is left alone cannot pass for a
    // cleared one.
    LevelManager::SetCurrentLevel(7);
    LevelManager::SetGameScore(40);
    LevelManager::SetSnakeScore(30);
    LevelManager::SetSnakeLength(25);
    LevelManager::SetAwardCount(2);
    game::Snake* snake = StartRun();
    game::Messenger::AddListener<game::MsgType::OnLevelOver>(this, &LevelManagerTest::OnLevelOver);
    // 99.5% would round up to 100, so this value tests the cap at 99.
    level->currentLevelProgress = 0.995f;

    snake->PlayerDeath();  // reaches the manager through the OnPlayerDeath broadcast
    // Only the flag is set so far; the game over comes with the next step.
    EXPECT_TRUE(level->mIsSnakeDeath);
    Step(1);

    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::GameOver);
    EXPECT_FALSE(level->LevelInProgress());
    EXPECT_EQ(LevelManager::CurrentLevel(), 7);
    EXPECT_EQ(LevelManager::GameScore(), 0);
    EXPECT_EQ(LevelManager::SnakeScore(), 0);
    // A stored 0, which is not the same as a missing record: that one would give the default
    // length.
    EXPECT_EQ(LevelManager::SnakeLength(), 0);
    EXPECT_EQ(LevelManager::AwardCount(), 0);
    EXPECT_EQ(calls.gameOverMenus, 1);
    EXPECT_EQ(calls.finishMenus, 0);
    EXPECT_EQ(calls.completionText, "99% COMPLETED") << "a failed level never shows 100%";
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(LevelManager::IsFirstPlayLevelMode()) << "the first failure is recorded once";
    game::Messenger::RemoveListener<game::MsgType::OnLevelOver>(this, &LevelManagerTest::OnLevelOver);
}

TEST_F(LevelManagerTest, CompletionLabelRoundsUpAndKeepsItsTextAtZero) {
    struct Case {
        float progress;
        const char* text;
    };
    // The percentage is rounded up and then capped: 0.004 is 0.4% and shows as 1%, and 1.0 shows
    // as 99%. At exactly 0 the text is empty.
    for (const Case c : {Case{0.004f, "1% COMPLETED"}, Case{0.5f, "50% COMPLETED"},
                         Case{1.0f, "99% COMPLETED"}, Case{0.0f, ""}}) {
        StartRun();
        level->currentLevelProgress = c.progress;
        // Called on the manager directly, so the snake itself does not die and the progress set
        // above is what gets reported.
        level->PlayerDeath();
        Step(1);
        EXPECT_EQ(calls.completionText, c.text) << c.progress;
        // The menu receives the progress as it is; the cap touches only the text, so 1.0 arrives
        // as 1.0 beside "99% COMPLETED".
        EXPECT_FLOAT_EQ(calls.gameOverProgress, c.progress);
    }
}

TEST_F(LevelManagerTest, FinishingStoresTheNextLevelWithWhatTheSnakeCarries) {
    LevelManager::SetCurrentLevel(7);
    game::Snake* snake = StartRun();
    snake->AddInput();
    // Score, run score and award count all differ, so a value stored under the wrong record would
    // show.
    snake->SetScore(17);
    calls.runScore = 123;
    calls.awardBlocks = 3;
    EXPECT_FALSE(LevelManager::IsFirstPlay()) << "starting stores the level as played";

    level->FinishLevel();
    Step(1);

    EXPECT_EQ(LevelManager::CurrentLevel(), 8);
    EXPECT_EQ(LevelManager::GameScore(), 123);
    EXPECT_EQ(LevelManager::SnakeScore(), 17);
    EXPECT_EQ(LevelManager::SnakeLength(), snake->SnakeLength());
    EXPECT_EQ(LevelManager::AwardCount(), 3);
    EXPECT_TRUE(LevelManager::IsFirstPlay()) << "the new level number is not played yet";
    EXPECT_EQ(calls.disableSpawner, 1);
    EXPECT_EQ(calls.finishMenus, 1);
    // The label names the level just finished, although the stored level has already moved on to
    // 8.
    EXPECT_EQ(calls.levelText, "LEVEL 7");
    EXPECT_EQ(calls.scoreText, "123");
    EXPECT_EQ(calls.gameOverMenus, 0);
    EXPECT_FALSE(snake->PlayerInput()->IsReady()) << "the finish takes the steering away";

    ASSERT_NE(calls.onContinue, nullptr);
    calls.onContinue();
    EXPECT_EQ(calls.mainMenus, 1);
}

TEST_F(LevelManagerTest, AFinishAndADeathInOneFrameCountAsAFinish) {
    LevelManager::SetCurrentLevel(4);
    game::Snake* snake = StartRun();
    level->FinishLevel();
    // Both events are noted before any step runs, so the one step below has to choose between
    // them.
    snake->PlayerDeath();
    Step(1);
    EXPECT_EQ(LevelManager::CurrentLevel(), 5);
    EXPECT_EQ(calls.finishMenus, 1);
    EXPECT_EQ(calls.gameOverMenus, 0);
    // The death branch would have stored 0 here.
    EXPECT_EQ(LevelManager::SnakeLength(), snake->SnakeLength());
}

TEST_F(LevelManagerTest, ContinueResumesTheRunWhereTheBarStood) {
    game::Snake* snake = StartRun();
    snake->AddInput();
    Step(60);
    const float reached = level->currentLevelProgress;
    snake->PlayerDeath();
    Step(1);
    ASSERT_EQ(game::Game::Instance().GetGameState(), game::GameState::GameOver);

    // Uses the death recorded above to put the snake back; without one it logs an error and
    // changes nothing.
    level->ContinueLevel();
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Running);
    EXPECT_TRUE(level->LevelInProgress());
    EXPECT_FALSE(snake->IsDeath());
    Step(1);
    EXPECT_GE(level->currentLevelProgress, reached);
    EXPECT_EQ(LevelManager::SnakeLength(), 0) << "carried values stay cleared until a finish";
}

TEST_F(LevelManagerTest, MissingSnakeIsLoggedAndTheRunStaysOver) {
    engine::LogCapture log;
    level->StartLevel();
    level->currentLevelMaxLine = 20;
    Step(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Main Snake"));
    // The error does not end the level; the run stays in progress with its bar at 0.
    EXPECT_TRUE(level->LevelInProgress());
    EXPECT_EQ(level->currentLevelProgress, 0.0f);

    // Set by hand, since with no snake there is no death to bring the game over about.
    game::Game::Instance().SetGameState(game::GameState::GameOver);
    level->ContinueLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can't find snake death info"));
    // The lookup fails before the state is changed, so the game does not go back to Running.
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::GameOver);
}

TEST_F(LevelManagerTest, ResetForgetsAFinishNotYetCompleted) {
    level->FinishLevel();
    // No step lies between the finish and the reset, so the finish is still pending when it is
    // dropped.
    game::Messenger::Broadcast<game::MsgType::OnResetGame>();
    EXPECT_FALSE(level->mFinishLevel);
}

}  // namespace
