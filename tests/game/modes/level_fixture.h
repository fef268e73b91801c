// A snake scene with the level mode's managers, an empty store and a watching ModeHost.
#pragma once

#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "game/modes/guide_manager.h"
#include "game/modes/level_award_manager.h"
#include "game/modes/level_manager.h"
#include "game/modes/mode_host.h"
#include "tests/game/snake/snake_fixture.h"

namespace test {

// What the mode asked of the owners it reaches through its ModeHost.
struct ModeCalls {
    int startGames = 0;
    int disableSpawner = 0;
    int fixedGuideIdle = 0;
    int finishMenus = 0;
    int mainMenus = 0;
    int gameOverMenus = 0;
    std::string levelText, scoreText, completionText;
    // Below any real progress, so a menu never opened differs from one opened at 0.
    float gameOverProgress = -1.0f;
    void (*onContinue)() = nullptr;
    bool firstPlay = false;  // the controller's first-play flag
    // The host only reads this and the two fields below; a test sets them before the step that
    // asks for them.
    int runScore = 0;
    int awardBlocks = 0;
    engine::GameObject* firstBlock = nullptr;
};

// Watches what the mode asks and answers from the calls' fields.
class WatchedModeHost final : public game::ModeHost {
  public:
    explicit WatchedModeHost(ModeCalls& calls) : mCalls(calls) {}

    void StartGame(game::GameState state) override {
        ++mCalls.startGames;
        // The state changes before the broadcast, so listeners to OnLoadGame already see the new
        // one.
        game::Game::Instance().SetGameState(state);
        game::Messenger::Broadcast<game::MsgType::OnLoadGame>();
    }
    [[nodiscard]] bool FirstPlay() const override { return mCalls.firstPlay; }
    void ClearFirstPlay() override { mCalls.firstPlay = false; }
    [[nodiscard]] int RunScore() const override { return mCalls.runScore; }
    [[nodiscard]] int AwardBlockCount() const override { return mCalls.awardBlocks; }
    void DisableSpawner() override { ++mCalls.disableSpawner; }
    void FixedGuideIdle() override { ++mCalls.fixedGuideIdle; }
    [[nodiscard]] engine::GameObject* FirstBlock() const override { return mCalls.firstBlock; }
    void OpenMainMenu() override { ++mCalls.mainMenus; }
    void OpenFinishMenu(const game::FinishMenuSetup& s) override {
        ++mCalls.finishMenus;
        // Copied into strings held by the calls, so a test can read them after the setup is gone.
        mCalls.levelText = s.levelText;
        mCalls.scoreText = s.scoreText;
        // Kept and not called, so a test decides when the player presses continue.
        mCalls.onContinue = s.onContinue;
    }
    void OpenGameOverMenu(std::string_view text, float progress) override {
        ++mCalls.gameOverMenus;
        mCalls.completionText = text;
        mCalls.gameOverProgress = progress;
    }

  private:
    ModeCalls& mCalls;
};

// Base of the level mode tests: a snake scene with the three managers on one object and the
// watching host installed for as long as the test lives.
class LevelSceneTest : public SnakeSceneTest {
  protected:
    LevelSceneTest() {
        // Records live in a store shared by the whole process; without this a level or flag left
        // by an earlier test would change the defaults.
        engine::SettingsStore::Main().DeleteAll();
        // Installed before the managers are added, so they find a host from their first call.
        game::ModeHost::Install(&host);
        auto* modes = scene->CreateObject("Modes");
        level = modes->AddComponent<game::LevelManager>();
        award = modes->AddComponent<game::LevelAwardManager>();
        guide = modes->AddComponent<game::GuideManager>();
    }
    ~LevelSceneTest() override {
        // Runs before the members are destroyed, so the installed pointer never outlives the host.
        game::ModeHost::Install(nullptr);
        engine::SettingsStore::Main().DeleteAll();
    }

    ModeCalls calls;
    // Keeps a reference to calls, so it must stay declared after it: members are built in this
    // order and destroyed in reverse.
    WatchedModeHost host{calls};
    game::LevelManager* level = nullptr;
    game::LevelAwardManager* award = nullptr;
    game::GuideManager* guide = nullptr;
};

}  // namespace test
