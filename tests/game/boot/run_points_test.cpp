// A run's score becomes points when the run ends, once per point, whatever the way it ends.
#include <gtest/gtest.h>

#include "game/core/messenger.h"
#include "game/data/install_record.h"
#include "game/data/point_manager.h"
#include "game/modes/level_manager.h"
#include "game/snake/snake_run.h"
#include "tests/game/boot/controller_fixture.h"

namespace {

using game::GameMode;
using game::GameState;
using game::PointManager;

// Each test starts from a controller that has lived through one frame and a game that has just
// been reset.
class RunPointsTest : public test::ControllerTest {
  protected:
    RunPointsTest() {
        MakeController();
        Step();
        controller->ResetGame();
    }
    void StartLevel(int carried) {
        game::InstallRecord::SetIsFirstPlay(false);  // no tutorial
        // The carried score has to be stored before the level starts, so that the run begins with
        // it already on the counter.
        game::LevelManager::SetGameScore(carried);
        game::LevelManager::Instance()->StartLevel();
    }
};

// Balance 100 plus the 37 scored here gives 137, while the game score reads 42 + 37 = 79. A payout
// taken from the game score would give 179.
TEST_F(RunPointsTest, AFinishedLevelPaysWhatTheRunScoredOnTopOfTheBalance) {
    PointManager::SetGamePoint(100);
    StartLevel(42);  // the score carried from the last level was paid then
    game::SnakeRun::Current().AddGameScore(37);
    game::LevelManager::Instance()->FinishLevel();
    Step();
    EXPECT_EQ(PointManager::GamePoint(), 137);
    EXPECT_EQ(PointManager::RunPoints(), 37);
    EXPECT_EQ(game::LevelManager::GameScore(), 79);
}

// The first ending pays 20 and the second only the 5 scored since, so balance and tally both read
// 25.
TEST_F(RunPointsTest, ARevivedRunPaysEachPointOnceAndANewRunStartsItsTallyAtZero) {
    StartLevel(0);
    game::SnakeRun::Current().AddGameScore(20);
    game::Messenger::Broadcast<game::MsgType::OnLevelOver>();  // died
    EXPECT_EQ(PointManager::GamePoint(), 20);
    game::SnakeRun::Current().AddGameScore(5);  // revived and went on
    game::Messenger::Broadcast<game::MsgType::OnLevelOver>();
    EXPECT_EQ(PointManager::GamePoint(), 25);
    EXPECT_EQ(PointManager::RunPoints(), 25);
    game::Messenger::Broadcast<game::MsgType::OnChallengeOver>();  // nothing new scored
    EXPECT_EQ(PointManager::GamePoint(), 25);

    // Starting a new run clears the tally but not the balance: 25 + 8 = 33.
    game::Game::Instance().SetGameMode(GameMode::Normal);
    controller->StartGame(GameState::Running);
    EXPECT_EQ(PointManager::RunPoints(), 0);
    game::SnakeRun::Current().AddGameScore(8);
    controller->GameOver();
    EXPECT_EQ(PointManager::GamePoint(), 33);
}

}  // namespace
