// A chosen skin is what the chain wears from the next reset on, and still the choice after a
// restart of the game.
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "game/skins/skin_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_manager.h"
#include "tests/game/boot/controller_fixture.h"

namespace {

class SkinChoiceTest : public test::ControllerTest {
  protected:
    std::vector<int> MainSnakeSkins() {
        std::vector<int> out;
        const game::Snake* snake = game::SnakeManager::Instance()->MainSnake();
        if (!snake) return out;
        for (const auto& body : snake->Bodies()) {
            if (body) out.push_back(body->SkinID);
        }
        return out;
    }
};

TEST_F(SkinChoiceTest, TheChainWearsTheChosenSkinFromTheNextResetAndAfterARestart) {
    MakeController();
    Step();
    controller->ResetGame();
    Step();
    ASSERT_FALSE(MainSnakeSkins().empty());
    for (int id : MainSnakeSkins()) EXPECT_EQ(id, 0);

    game::SkinManager* skins = game::SkinManager::Instance();
    ASSERT_TRUE(skins);
    skins->UnLockSkin(5);
    skins->ReplaceSkin(5);
    for (int id : MainSnakeSkins()) EXPECT_EQ(id, 0) << "the chain in play keeps its look";
    controller->ResetGame();
    Step();
    ASSERT_FALSE(MainSnakeSkins().empty());
    for (int id : MainSnakeSkins()) EXPECT_EQ(id, 5);

    // The next launch reads the same choice from disk.
    engine::SettingsStore::Main().Close();
    ASSERT_TRUE(engine::SettingsStore::Main().Open(mStore.File()));
    EXPECT_EQ(skins->GetCurrentSkinID(), 5);
    EXPECT_TRUE(skins->IsUnLock(5));
}

}  // namespace
