/*
 * Checks that the one shared game object is made on first request, starts out ready in normal
 * mode, and keeps what is set on it until it is cleared.
 */
#include "game/core/game.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTest, FreshGameIsReadyInNormalModeAndKeepsWhatIsSet) {
    // An instance left behind by an earlier test would make the first check fail.
    game::Game::ClearInstance();
    EXPECT_FALSE(game::Game::Exists());
    game::Game& g = game::Game::Instance();
    EXPECT_TRUE(game::Game::Exists());
    EXPECT_EQ(g.GetGameState(), game::GameState::Ready);
    EXPECT_EQ(g.GetGameMode(), game::GameMode::Normal);

    g.SetGameState(game::GameState::GameOver);
    g.SetGameMode(game::GameMode::Level);
    EXPECT_EQ(&game::Game::Instance(), &g);
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::GameOver);
    EXPECT_EQ(game::Game::Instance().GetGameMode(), game::GameMode::Level);
    game::Game::ClearInstance();
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Ready);
    game::Game::ClearInstance();
}

}  // namespace
