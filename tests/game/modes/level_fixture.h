// A snake scene with the level mode's managers, an empty store and the mode's links watched.
#pragma once

#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "game/modes/guide_manager.h"
#include "game/modes/level_award_manager.h"
#include "game/modes/level_manager.h"
#include "game/modes/mode_links.h"
#include "tests/game/snake/snake_fixture.h"

namespace test {

// What the mode asked of the owners it reaches through its links.
struct ModeCalls {
    int startGames = 0;
    int disableSpawner = 0;
    int fixedGuideIdle = 0;
    int finishMenus = 0;
    int mainMenus = 0;
    int gameOverMenus = 0;
    std::string levelText, scoreText, completionText;
    float gameOverProgress = -1.0f;
    void (*onContinue)() = nullptr;
    bool firstPlay = false;  // the controller's first-play flag
    int runScore = 0;
    int awardBlocks = 0;
    engine::GameObject* firstBlock = nullptr;
};

inline ModeCalls* gCalls = nullptr;

class LevelSceneTest : public SnakeSceneTest {
protected:
    LevelSceneTest() {
        engine::SettingsStore::Main().DeleteAll();
        gCalls = &calls;
        game::ModeLinks::Reset();
        game::ModeLinks::StartGame = [](game::GameState state) {
            ++gCalls->startGames;
            game::Game::Instance().SetGameState(state);
            game::Messenger::Broadcast<game::MsgType::OnLoadGame>();
        };
        game::ModeLinks::FirstPlay = [] { return gCalls->firstPlay; };
        game::ModeLinks::ClearFirstPlay = [] { gCalls->firstPlay = false; };
        game::ModeLinks::RunScore = [] { return gCalls->runScore; };
        game::ModeLinks::AwardBlockCount = [] { return gCalls->awardBlocks; };
        game::ModeLinks::DisableSpawner = [] { ++gCalls->disableSpawner; };
        game::ModeLinks::FixedGuideIdle = [] { ++gCalls->fixedGuideIdle; };
        game::ModeLinks::FirstBlock = [] { return gCalls->firstBlock; };
        game::ModeLinks::OpenMainMenu = [] { ++gCalls->mainMenus; };
        game::ModeLinks::OpenFinishMenu = [](const game::FinishMenuSetup& s) {
            ++gCalls->finishMenus;
            gCalls->levelText = s.levelText;
            gCalls->scoreText = s.scoreText;
            gCalls->onContinue = s.onContinue;
        };
        game::ModeLinks::OpenGameOverMenu = [](std::string_view text, float progress) {
            ++gCalls->gameOverMenus;
            gCalls->completionText = text;
            gCalls->gameOverProgress = progress;
        };
        auto* modes = scene->CreateObject("Modes");
        level = modes->AddComponent<game::LevelManager>();
        award = modes->AddComponent<game::LevelAwardManager>();
        guide = modes->AddComponent<game::GuideManager>();
    }
    ~LevelSceneTest() override {
        game::ModeLinks::Reset();
        engine::SettingsStore::Main().DeleteAll();
        gCalls = nullptr;
    }

    ModeCalls calls;
    game::LevelManager* level = nullptr;
    game::LevelAwardManager* award = nullptr;
    game::GuideManager* guide = nullptr;
};

}  // namespace test
