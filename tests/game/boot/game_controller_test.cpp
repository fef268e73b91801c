#include "game/boot/game_controller.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"
#include "game/boot/run_wiring.h"
#include "game/core/scene_manager.h"
#include "game/core/spawnable_manager.h"
#include "game/core/template_groups.h"
#include "game/core/time_controller.h"
#include "game/data/game_statistics.h"
#include "game/data/install_record.h"
#include "game/data/spawn_setting.h"
#include "game/fx/base_fx.h"
#include "game/fx/fx_creators.h"
#include "game/fx/fx_manager.h"
#include "game/host/ads_controller.h"
#include "game/modes/level_manager.h"
#include "game/snake/award_block_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_setting.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/world/block_creator.h"
#include "game/world/finish_line.h"
#include "game/world/food.h"
#include "game/world/food_creator.h"
#include "game/world/number_creator.h"
#include "game/world/spawner.h"
#include "tests/game/boot/controller_fixture.h"

namespace {

using game::GameController;
using game::GameMode;
using game::GameState;
using game::Messenger;
using game::MsgType;

// Counts broadcasts and keeps the snakes OnMainSnakeChange carried.
struct BusWatch {
    BusWatch() {
        Messenger::AddListener<MsgType::OnScoreChange>(this, &BusWatch::OnScore);
        Messenger::AddListener<MsgType::OnMainSnakeChange>(this, &BusWatch::OnMainSnake);
        Messenger::AddListener<MsgType::OnResetGame>(this, &BusWatch::OnReset);
        Messenger::AddListener<MsgType::OnMainSnakeDeathFeatureReback>(this, &BusWatch::OnDeathReback);
    }
    ~BusWatch() {
        Messenger::RemoveListener<MsgType::OnScoreChange>(this, &BusWatch::OnScore);
        Messenger::RemoveListener<MsgType::OnMainSnakeChange>(this, &BusWatch::OnMainSnake);
        Messenger::RemoveListener<MsgType::OnResetGame>(this, &BusWatch::OnReset);
        Messenger::RemoveListener<MsgType::OnMainSnakeDeathFeatureReback>(this, &BusWatch::OnDeathReback);
    }
    void OnScore(int s) { scores.push_back(s); }
    void OnMainSnake(game::Snake* s) { mainSnakes.push_back(s); }
    void OnReset() { order.push_back("OnResetGame"); }
    void OnDeathReback() { ++deathRebacks; }

    std::vector<int> scores;
    std::vector<game::Snake*> mainSnakes;
    std::vector<std::string> order;
    int deathRebacks = 0;
};

int gGameOverMenus = 0;
int gGameMenus = 0;

// Counts the screens the UI manager opens.
void CountOpenedViews(std::string_view name, bool open) {
    if (!open) return;
    if (name == game::UIInfo::GameOverMenuUIRoot.name) ++gGameOverMenus;
    if (name == game::UIInfo::GameMenuUIRoot.name) ++gGameMenus;
}

class GameControllerTest : public test::ControllerTest {
  protected:
    GameControllerTest() {
        gGameOverMenus = 0;
        gGameMenus = 0;
        game::UIManager::SetViewObserver(&CountOpenedViews);
    }
    ~GameControllerTest() override { game::UIManager::SetViewObserver(nullptr); }

    // An endless run that has gone on for the given seconds, then died.
    void EndlessDeathAfter(float seconds) {
        controller->StartNormalGame();
        controller->mEndlessPlayTime = seconds;
        controller->GameOver();
    }
};

TEST_F(GameControllerTest, CreationCopiesTheSixGroupsInOrderAndBringsTheManagersIntoBeing) {
    GameController& c = MakeController();
    std::vector<std::string> children;
    for (engine::Transform* t : c.GetGameObject().GetTransform().Children())
        children.push_back(t->GetGameObject().Name());
    EXPECT_EQ(children, (std::vector<std::string>{"GameReference", "Setting", "Manager", "Creator",
                                                  "AdsController", "Independent"}));
    EXPECT_NE(game::SnakeSetting::Instance(), nullptr);
    EXPECT_NE(game::SpawnSetting::Instance(), nullptr);
    EXPECT_NE(game::SnakeManager::Instance(), nullptr);
    EXPECT_NE(game::SnakeBodyCreator::Instance(), nullptr);
    EXPECT_NE(game::FoodCreator::Instance(), nullptr);
    EXPECT_NE(game::TimeController::Instance(), nullptr);
    EXPECT_NE(game::SceneManager::Instance(), nullptr);
    EXPECT_NE(game::Ads::AdsController::Instance(), nullptr);
    EXPECT_NE(game::FXManager::Instance(), nullptr);
    EXPECT_NE(game::BaseFXModelManager::Instance(), nullptr);
    EXPECT_NE(game::BlockCreator::Instance(), nullptr);
    EXPECT_TRUE(c.loadAllManager);
    EXPECT_GE(engine::Tweens::TweenCapacity(), 500);
    EXPECT_GE(engine::Tweens::ChainCapacity(), 300);
    EXPECT_EQ(game::RunFlow::Current() != nullptr, true);
}

TEST_F(GameControllerTest, AGroupThatDoesNotLoadIsLoggedAndSkipped) {
    engine::Resources::Unregister(game::TemplateGroups::kSetting);
    GameController& c = MakeController();
    EXPECT_TRUE(Logged("load prefab error; path : Prefab/Setting"));
    EXPECT_EQ(c.GetGameObject().GetTransform().Children().size(), 5u);
    EXPECT_NE(game::SnakeManager::Instance(), nullptr);
    EXPECT_TRUE(c.loadAllManager);
}

TEST_F(GameControllerTest, SettingTheScoreBroadcastsEvenWhenUnchanged) {
    GameController& c = MakeController();
    BusWatch bus;
    c.SetScore(7);
    c.SetScore(7);
    EXPECT_EQ(bus.scores, (std::vector<int>{7, 7}));
}

TEST_F(GameControllerTest, EndlessTimeBuckets) {
    struct Case {
        float seconds;
        const char* bucket;
    };
    for (const Case& k : {Case{57.9f, "50-59 s"}, Case{489.9f, "480-489 s"}, Case{490.0f, "490+ s"},
                          Case{1000.0f, "490+ s"}}) {
        host.Clear();
        MakeController();
        EndlessDeathAfter(k.seconds);
        EXPECT_EQ(ValuesOf("Time_Endless"), std::vector<std::string>{k.bucket}) << k.seconds;
        EXPECT_TRUE(ValuesOf("Time_Endless_Revive").empty());
        scene->Destroy(&controller->GetGameObject());
        Step();
    }
}

TEST_F(GameControllerTest, TheFirstEndlessGameOverIsRecordedOnce) {
    MakeController();
    EndlessDeathAfter(305.0f);
    EXPECT_EQ(ValuesOf("First_Play_Endless_Time"), std::vector<std::string>{"300+ s"});
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("FirstPlay_Endless"), 1);
    EndlessDeathAfter(20.0f);
    EXPECT_EQ(ValuesOf("First_Play_Endless_Time").size(), 1u);
    EXPECT_EQ(ValuesOf("Time_Endless"), (std::vector<std::string>{"300-309 s", "20-29 s"}));
}

TEST_F(GameControllerTest, PlayTimeGrowsOnlyWhileRunning) {
    GameController& c = MakeController();
    c.ResetGame();
    Step(30, 0.25f);
    EXPECT_EQ(c.mEndlessPlayTime, 0.0f);
    c.StartNormalGame();
    Step(40, 0.25f);
    EXPECT_NEAR(c.mEndlessPlayTime, 10.0f, 1e-4f);
    EXPECT_NEAR(c.mCurrentGamePlayTime, 10.0f, 1e-4f);
    EXPECT_EQ(c.mEndlessRevivePlayTime, 0.0f);
}

TEST_F(GameControllerTest, AfterAReviveOnlyTimeSinceTheReviveCountsAndTheEventSaysRevived) {
    GameController& c = MakeController();
    c.ResetGame();
    Step();  // the start-up opens the main menu, which resets the world for a level
    c.StartNormalGame();
    Step(400, 0.25f);  // 100 s
    c.GameOver();
    Step(10, 0.25f);  // the game-over screen is up and offers the revive
    ASSERT_TRUE(c.CanRevive());
    c.Continue();
    EXPECT_EQ(game::Game::Instance().GetGameState(), GameState::Running);
    EXPECT_EQ(c.CanReviveCount, 0);
    EXPECT_EQ(GameController::TotalReviveCount(), 1);
    Step(140, 0.25f);  // 35 s since the revive
    c.GameOver();
    EXPECT_EQ(ValuesOf("Time_Endless"), std::vector<std::string>{"100-109 s"});
    EXPECT_EQ(ValuesOf("Time_Endless_Revive"), std::vector<std::string>{"30-39 s"});
    // One revive a run: the second death offers none.
    EXPECT_FALSE(c.CanRevive());
}

TEST_F(GameControllerTest, ReviveWithoutAMainSnakeLeavesTheRunButStillChangesScreens) {
    GameController& c = MakeController();
    c.StartNormalGame();
    c.GameOver();
    const int menus = gGameMenus;
    c.Continue();
    EXPECT_EQ(game::Game::Instance().GetGameState(), GameState::GameOver);
    EXPECT_FALSE(c.mIsEndlessReviveState);
    EXPECT_TRUE(ValuesOf("Score_Endless_Revive").empty());
    EXPECT_EQ(gGameMenus, menus + 1);
}

TEST_F(GameControllerTest, TheGameOverScreenComesTwoSecondsOfRealTimeAfterTheDeath) {
    for (float scale : {1.0f, 0.5f}) {
        gGameOverMenus = 0;
        MakeController();
        BusWatch bus;
        engine::Time::SetTimeScale(scale);
        EndlessDeathAfter(3.0f);
        Step(7, 0.25f);
        EXPECT_EQ(gGameOverMenus, 0) << scale;
        Step(1, 0.25f);
        EXPECT_EQ(gGameOverMenus, 1) << scale;
        EXPECT_EQ(bus.deathRebacks, 1);
        Step(20, 0.25f);
        EXPECT_EQ(gGameOverMenus, 1);
        engine::Time::SetTimeScale(1.0f);
        scene->Destroy(&controller->GetGameObject());
        Step();
    }
}

TEST_F(GameControllerTest, TheResetStocksThePoolsForTheComingRunAsTheLoadersWork) {
    GameController& c = MakeController();
    const game::GameMode mode = game::Game::Instance().GetGameMode();
    game::Game::Instance().SetGameMode(game::GameMode::Level);  // a level run climbs from easy machines
    c.ResetGame();
    game::NumberCreator* numbers = game::NumberCreator::Instance();
    game::DeathBlockCreator* machines = game::DeathBlockCreator::Instance();
    ASSERT_NE(numbers, nullptr);
    ASSERT_NE(machines, nullptr);
    // A run that needs more sevens than the start stock: the pool runs dry, and says so.
    engine::LogCapture log;
    const int stock = numbers->MadeCount(7);
    std::vector<game::Number*> sevens;
    for (int i = 0; i < stock + 3; ++i) sevens.push_back(numbers->CreateNumber(7, false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no idle object of type 7 left"));
    for (game::Number* n : sevens) n->Destroy();

    // The reset behind the cover tops it up past that peak, as the loader's allocations.
    const std::uint64_t loader = engine::AllocCounter::LoaderTotal();
    c.ResetGame();
    EXPECT_GT(engine::AllocCounter::LoaderTotal(), loader);
    EXPECT_GE(numbers->MadeCount(7), stock + 3 + numbers->RestockMargin);
    log.Clear();
    sevens.clear();
    for (int i = 0; i < stock + 3; ++i) sevens.push_back(numbers->CreateNumber(7, false));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no idle object"));
    for (game::Number* n : sevens) n->Destroy();

    // A challenge starts at full difficulty: its reset stocks heavy machines for that at once.
    EXPECT_LT(machines->MadeCount(1), machines->FullDifficultyStock);
    game::Game::Instance().SetGameMode(game::GameMode::Challenge);
    c.ResetGame();
    game::Game::Instance().SetGameMode(mode);
    EXPECT_GE(machines->MadeCount(1), machines->FullDifficultyStock);
}

TEST_F(GameControllerTest, TheResetClearsTheRunInOrderAndBuildsAFreshMainSnake) {
    GameController& c = MakeController();
    c.ResetGame();
    c.StartNormalGame();
    Step(10);
    game::Snake* old = game::SnakeManager::Instance()->MainSnake();
    ASSERT_NE(old, nullptr);
    // A live food on the track.
    game::Food* food = game::FoodCreator::Instance()->CreateFood(3);
    ASSERT_NE(food, nullptr);
    food->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    Step();
    ASSERT_GT(game::SpawnableManager::Instance()->SpawnList().size(), 0u);
    c.SetScore(12);
    engine::Time::SetTimeScale(0.3f);
    engine::Time::SetFixedDeltaTime(0.02f);

    // A live effect and a finish line, both back in their pools before the reset is announced.
    game::BaseFX* fx = game::SnowDropFXCreator::Instance()->CreateSnowDropFX();
    game::FinishLine* line = game::FinishLineCreator::Instance()->CreateFinishLine();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(game::FXManager::Instance()->FXList().empty());
    ASSERT_FALSE(game::FinishLineCreator::Instance()->Listed().empty());
    static bool sClearedFirst = false;
    sClearedFirst = false;
    struct ResetWatch {
        void OnReset() {
            sClearedFirst = game::FXManager::Instance()->FXList().empty() &&
                            game::FinishLineCreator::Instance()->Listed().empty();
        }
    } watch;
    Messenger::AddListener<MsgType::OnResetGame>(&watch, &ResetWatch::OnReset);
    BusWatch bus;
    c.ResetGame();
    Messenger::RemoveListener<MsgType::OnResetGame>(&watch, &ResetWatch::OnReset);

    EXPECT_TRUE(sClearedFirst);
    EXPECT_TRUE(fx->IsDestroyInPool());
    EXPECT_TRUE(line->IsDestroyInPool());
    EXPECT_EQ(bus.order, (std::vector<std::string>{"OnResetGame"}));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
    EXPECT_EQ(game::SpawnableManager::Instance()->SpawnList().size(), 0u);
    EXPECT_TRUE(food->IsDestroyInPool());
    game::Snake* fresh = game::SnakeManager::Instance()->MainSnake();
    ASSERT_NE(fresh, nullptr);
    // The pool may hand the same snake straight back out; otherwise the old one is idle.
    if (old != fresh) {
        EXPECT_TRUE(old->IsDestroyInPool());
    }
    ASSERT_EQ(bus.mainSnakes.size(), 2u);
    EXPECT_EQ(bus.mainSnakes[0], old);
    EXPECT_EQ(bus.mainSnakes[1], fresh);
    ASSERT_FALSE(bus.scores.empty());
    EXPECT_TRUE(std::all_of(bus.scores.begin(), bus.scores.end(), [](int s) { return s == 0; }));
    EXPECT_EQ(c.Score(), 0);
    EXPECT_EQ(game::Game::Instance().GetGameState(), GameState::Ready);
    EXPECT_FALSE(engine::SettingsStore::Main().HasUnsavedChanges());
}

TEST_F(GameControllerTest, StartingARunEnablesInputAndCountsTheEndlessGame) {
    GameController& c = MakeController();
    c.ResetGame();
    game::Spawner* spawner = game::Spawner::Instance();
    ASSERT_NE(spawner, nullptr);
    spawner->SetEnabled(false);
    EXPECT_TRUE(game::InstallRecord::IsFirstPlay());
    c.StartNormalGame();
    EXPECT_TRUE(spawner->Enabled());
    EXPECT_EQ(game::GameStatistics::Instance()->NumberOfNormalGame(), 1);
    EXPECT_FALSE(game::InstallRecord::IsFirstPlay());
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("IsFisrtLoginIn"), 1);
    EXPECT_NE(game::SnakeManager::Instance()->MainSnake()->PlayerInput(), nullptr);
    EXPECT_EQ(c.CanReviveCount, 1);
    EXPECT_EQ(game::Game::Instance().GetGameState(), GameState::Running);
}

// The spawner's gift columns follow the score the controller keeps, stage by stage.
TEST_F(GameControllerTest, AnEndlessRunsGiftColumnsFollowTheControllersScore) {
    game::InstallRunWiring();  // the snake's score goes to the controller, as at boot
    GameController& c = MakeController();
    c.ResetGame();
    game::Spawner* spawner = game::Spawner::Instance();
    ASSERT_NE(spawner, nullptr);
    game::SpecialEndlessConfigData d{};
    d.PlayCount = 1;
    d.Stage1 = 1;
    d.Stage2 = 2;
    d.Stage3 = 3;
    spawner->specialEndlessData[1] = d;
    c.StartNormalGame();  // the first endless run
    ASSERT_EQ(game::GameStatistics::Instance()->NumberOfNormalGame(), 1);
    EXPECT_EQ(spawner->GetGiftCount(), 1);
    game::SnakeRun::Current().AddGameScore(41);  // as the main snake scores
    EXPECT_EQ(c.Score(), 41);
    EXPECT_EQ(spawner->GetGiftCount(), 3);
    c.SetScore(25);
    EXPECT_EQ(spawner->GetGiftCount(), 2);
}

TEST_F(GameControllerTest, ALevelRunTakesTheCarriedScoreAndRaisesTheLevelScene) {
    GameController& c = MakeController();
    c.ResetGame();
    game::LevelManager::SetGameScore(42);
    game::LevelManager::SetAwardCount(3);
    game::SceneManager::Instance()->SetLevelModeSceneID(5);
    game::Game::Instance().SetGameMode(GameMode::Level);
    c.StartGame(GameState::Running);
    EXPECT_EQ(c.Score(), 42);
    EXPECT_EQ(game::AwardBlockManager::Instance()->AwardCount(), 3);
    EXPECT_EQ(game::SceneManager::Instance()->LevelModeSceneID(), 0);
}

// The play time sent to the host: each focus loss adds only what was played since the last save.
TEST_F(GameControllerTest, FocusLossesAddOnlyTheTimeSinceTheLastSave) {
    GameController& c = MakeController();
    for (int i = 0; i < 3; ++i) {
        Step(240, 0.25f);  // one more minute
        runtime->NotifyFocus(false);
        runtime->NotifyFocus(true);
    }
    EXPECT_NEAR(engine::SettingsStore::Main().GetFloat("TotalGamePlayTime"), 180.0f, 0.01f);
    const auto saves = host.CallsOf(game::HostMethod::SaveGamePlayTime);
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(std::get<std::int64_t>(saves[2].args.at(0)), 3);  // this launch: since start
    EXPECT_EQ(std::get<std::int64_t>(saves[2].args.at(1)), 3);  // all launches
    EXPECT_EQ(host.Count(game::HostMethod::SaveGameExitPage), 3u);
    EXPECT_EQ(host.Count(game::HostMethod::SetNotificationAlarm), 3u);
    EXPECT_EQ(host.Count(game::HostMethod::ClearNotification), 3u);
    EXPECT_FALSE(engine::SettingsStore::Main().HasUnsavedChanges());
    (void)c;
}

// Play time reaches the disk at least once a minute of play, with no focus loss or quit: a second
// reader of the file sees it, and the host hears nothing of these quiet saves.
TEST_F(GameControllerTest, PlayTimeIsOnDiskAtLeastOnceAMinute) {
    MakeController();
    auto onDisk = [this] {
        engine::SettingsStore reader;
        EXPECT_TRUE(reader.Open(mStore.File()));
        return reader.GetFloat("TotalGamePlayTime");
    };
    Step(236, 0.25f);  // 59 s
    EXPECT_EQ(onDisk(), 0.0f);
    Step(8, 0.25f);  // 61 s
    EXPECT_NEAR(onDisk(), 60.0f, 0.01f);
    Step(240, 0.25f);
    EXPECT_NEAR(onDisk(), 120.0f, 0.01f);
    EXPECT_EQ(host.Count(game::HostMethod::SaveGamePlayTime), 0u);
}

TEST_F(GameControllerTest, QuitSavesToTheHostSetsTheReminderAndFlushes) {
    MakeController();
    Step(480, 0.25f);
    engine::SettingsStore::Main().SetInt("Anything", 1);
    runtime->NotifyQuit();
    const auto saves = host.CallsOf(game::HostMethod::SaveGamePlayTime);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(saves[0].args.at(0)), 2);
    EXPECT_EQ(host.Count(game::HostMethod::SetNotificationAlarm), 1u);
    EXPECT_FALSE(engine::SettingsStore::Main().HasUnsavedChanges());
}

TEST_F(GameControllerTest, SceneChangesStoreTheSceneAndLevelScenesCycle) {
    MakeController();
    game::SceneManager& scenes = *game::SceneManager::Instance();
    game::GameController::ChangeScene(3);
    EXPECT_EQ(game::SceneManager::CurrentSceneID(), 3);
    EXPECT_NE(game::SnakeManager::Instance()->MainSnake(), nullptr);
    scenes.SetLevelModeSceneID(6);
    EXPECT_EQ(scenes.LevelModeSceneID(), 0);
    scenes.SetLevelModeSceneID(5);
    EXPECT_EQ(scenes.LevelModeSceneID(), 5);
}

TEST_F(GameControllerTest, HideFakeLoadingAsksAgainUntilMarkedHidden) {
    GameController& c = MakeController();
    c.HideFakeLoading();
    c.HideFakeLoading();
    EXPECT_EQ(host.Count(game::HostMethod::HideFakeLoading), 2u);
    EXPECT_FALSE(c.isFakeLoadingHidden);
    Step(12);
    EXPECT_TRUE(c.isFakeLoadingHidden);
    c.HideFakeLoading();
    EXPECT_EQ(host.Count(game::HostMethod::HideFakeLoading), 2u);
}

}  // namespace
