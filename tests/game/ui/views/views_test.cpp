// The menus, HUDs and end screens driven as the game drives them: opened through the UI manager,
// fed by messages and the host, touched through the engine's input.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/alloc_counter.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_canvas.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_root.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/login_manager.h"
#include "game/skins/skin_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/beginner_guide.h"
#include "game/ui/views/finish_menu_ui_root.h"
#include "game/ui/views/game_menu_ui_root.h"
#include "game/ui/views/game_over_menu_ui_root.h"
#include "game/ui/views/guide_main_menu_ui_root.h"
#include "game/ui/views/guide_move.h"
#include "game/ui/views/guide_tip_pop.h"
#include "game/ui/views/main_menu_ui_root.h"
#include "game/ui/views/menu_start.h"
#include "game/ui/views/view_host.h"
#include "game/ui/views/view_templates.h"
#include "tests/game/host/host_fixture.h"

namespace {

using game::Messenger;
using game::MsgType;
namespace M = game::HostMethod;

// What the fake owners were told and answer.
struct Owners final : game::ViewHost {
    static inline int score = 0;
    static inline int best = 0;
    static inline int storedBest = -1;
    static inline int level = 1;
    static inline int revives = 0;
    static inline int starts = 0;
    static inline int games = 0;
    static inline int snakeLength = 0;
    static inline int sceneChanges = 0;
    static inline int endlessStarts = 0;
    static inline int lastScene = -1;
    static inline bool coverGone = true;
    // The gain-skin dialog: how often it was shown, and its last confirm.
    static inline int skinsShown = 0;
    static inline void (*skinConfirm)(void*) = nullptr;
    static inline void* skinConfirmUser = nullptr;
    // What a commit of the records sees, if a test wants to know.
    static inline void (*onCommit)() = nullptr;
    static void Install() {
        score = best = revives = starts = games = snakeLength = sceneChanges = skinsShown = endlessStarts = 0;
        lastScene = -1;
        storedBest = -1;
        level = 1;
        coverGone = true;
        skinConfirm = nullptr;
        skinConfirmUser = nullptr;
        onCommit = nullptr;
        game::MenuStart::ResetLaunch();
        static Owners owners;
        game::ViewHost::Install(&owners);
    }

    [[nodiscard]] int Score() const override { return score; }
    [[nodiscard]] int LevelBestScore() const override { return best; }
    void SetLevelBestScore(int s) override { storedBest = s; }
    [[nodiscard]] int CurLevel() const override { return level; }
    [[nodiscard]] int CanReviveCount() const override { return revives; }
    void StartLevel() override { ++starts; }
    void StartNormalGame() override { ++endlessStarts; }
    void CommitProgress() override {
        if (onCommit) onCommit();
    }
    [[nodiscard]] int NumberOfGameCount() const override { return games; }
    void SetNumberOfGameCount(int n) override { games = n; }
    [[nodiscard]] int DefaultSnakeLength() const override { return 4; }
    void SetMainSnakeLength(int n) override { snakeLength = n; }
    void ChangeScene(int id) override {
        ++sceneChanges;
        lastScene = id;
    }
    [[nodiscard]] int LevelModeSceneID() const override { return 2; }
    [[nodiscard]] int EndlessModeSceneID() const override { return 7; }
    [[nodiscard]] bool IsFakeLoadingHidden() const override { return coverGone; }
    void ShowGainSkin(int, void (*onConfirm)(void*), void* user) override {
        ++skinsShown;
        skinConfirm = onConfirm;
        skinConfirmUser = user;
    }
};

class ViewsTest : public test::HostTest {
  protected:
    ViewsTest() {
        Owners::Install();
        game::RegisterViewTemplates();
        // The size the headless renderer draws the overlay at, so touches and drawing agree.
        engine::Input::SetScreen(540, 960, 0.0f);
        Step(1);
        root = engine::UICanvas::CreateRoot(*scene);
        ui = scene->CreateObject("UIManager", &root->GetGameObject().GetTransform())
                 ->AddComponent<game::UIManager>();
        ads = &MakeAds();
    }
    ~ViewsTest() override { game::ViewHost::Install(nullptr); }

    template <class V>
    V* Open(const game::UIData& entry) {
        V* out = nullptr;
        ui->ShowUIWithEnter(entry, [&out](game::BaseView* v, const std::any&) { out = dynamic_cast<V*>(v); },
                            {});
        return out;
    }
    [[nodiscard]] static bool Shown(const engine::Ref<engine::GameObject>& go) {
        return go && go->ActiveInHierarchy();
    }
    [[nodiscard]] static bool IsOpen(const game::BaseView* v) {
        return v && v->GetGameObject().ActiveInHierarchy();
    }
    void Tap(glm::vec2 rootPosition) {
        const glm::vec2 px = root->RootToPixel(rootPosition);
        engine::Input::PushTouch(engine::TouchAction::Down, 0, px);
        Step(1);
        engine::Input::PushTouch(engine::TouchAction::Up, 0, px);
        Step(1);
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::UIRoot* root = nullptr;
    game::UIManager* ui = nullptr;
    game::Ads::AdsController* ads = nullptr;
};

TEST_F(ViewsTest, CompletionLineRoundsUpButNeverReadsDone) {
    auto* over = Open<game::GameOverMenuUIRoot>(game::UIInfo::GameOverMenuUIRoot);
    ASSERT_NE(over, nullptr);
    struct Case {
        float progress;
        const char* text;
    };
    const Case cases[] = {{0.995f, "99% COMPLETED"},
                          {0.004f, "1% COMPLETED"},
                          {0.5f, "50% COMPLETED"},
                          {1.0f, "99% COMPLETED"},
                          {0.0f, "99% COMPLETED"}};  // 0 leaves the text as it was
    for (const Case& c : cases) {
        over->SetCompleteProgress(c.progress);
        EXPECT_EQ(over->CompleteInfo->Text(), c.text) << c.progress;
        EXPECT_FLOAT_EQ(over->completeProgressBar->Value(), c.progress);
    }
}

// The game-over screen's records reach the disk as it opens, the new best among them.
TEST_F(ViewsTest, GameOverScreenCommitsItsNewBestAsItOpens) {
    Owners::score = 50;
    Owners::best = 10;
    static int commits = 0;
    static int bestAtCommit = -1;
    commits = 0;
    bestAtCommit = -1;
    Owners::onCommit = [] {
        ++commits;
        bestAtCommit = Owners::storedBest;
    };
    auto* over = Open<game::GameOverMenuUIRoot>(game::UIInfo::GameOverMenuUIRoot);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(bestAtCommit, 50);
}

TEST_F(ViewsTest, HudFollowsTheRunAndItsBarNeverGoesBack) {
    Owners::score = 37;
    Owners::level = 12;
    auto* hud = Open<game::GameMenuUIRoot>(game::UIInfo::GameMenuUIRoot);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->ScoreText->Text(), "37");
    EXPECT_EQ(hud->CurLevelLabel->Text(), "LEVEL 12");
    EXPECT_FALSE(Shown(hud->cheatsGO));  // not a test build
    EXPECT_EQ(ui->CurrentInterface, game::InterfaceName::GameMenu);

    Messenger::Broadcast<MsgType::OnScoreChange>(52);
    EXPECT_EQ(hud->ScoreText->Text(), "52");
    for (float p : {0.3f, 0.2f, 0.0f}) Messenger::Broadcast<MsgType::OnLevelProgressUpdate>(p);
    EXPECT_FLOAT_EQ(hud->LevelProgress->Value(), 0.3f);
    Messenger::Broadcast<MsgType::OnLevelProgressUpdate>(0.6f);
    EXPECT_FLOAT_EQ(hud->LevelProgress->Value(), 0.6f);

    Messenger::Broadcast<MsgType::AwardProgressChange>(0.999f);
    EXPECT_EQ(hud->awardProgressLabel->Text(), "99%");
    Messenger::Broadcast<MsgType::AwardProgressChange>(1.0f);
    EXPECT_EQ(hud->awardProgressLabel->Text(), "100%");
    EXPECT_FLOAT_EQ(hud->awardProgressBar->Value(), 1.0f);

    // The run ends: the HUD closes and stops listening; reopened after a revive it shows the
    // current score at once and a fresh bar.
    Messenger::Broadcast<MsgType::OnLevelOver>();
    EXPECT_FALSE(IsOpen(hud));
    Messenger::Broadcast<MsgType::OnScoreChange>(99);
    EXPECT_EQ(hud->ScoreText->Text(), "52");
    Owners::score = 60;
    auto* again = Open<game::GameMenuUIRoot>(game::UIInfo::GameMenuUIRoot);
    EXPECT_EQ(again, hud);
    EXPECT_EQ(hud->ScoreText->Text(), "60");
    EXPECT_FLOAT_EQ(hud->LevelProgress->Value(), 0.0f);
    EXPECT_EQ(hud->awardProgressLabel->Text(), "0%");
}

// The HUD keeps to a slim band along the top edge on every screen shape, so the rows coming up
// the track stay in view; a long score shrinks inside its box rather than spreading wider.
TEST_F(ViewsTest, HudKeepsToItsTopBandOnEveryScreenShape) {
    Owners::level = 1234;
    auto* hud = Open<game::GameMenuUIRoot>(game::UIInfo::GameMenuUIRoot);
    ASSERT_NE(hud, nullptr);
    Messenger::Broadcast<MsgType::AwardProgressChange>(1.0f);
    const glm::ivec2 screens[] = {{1080, 1920}, {1080, 2400}, {1080, 2520}, {1536, 2048}};
    float firstBand = -1.0f;
    for (const char* score : {"7", "4321", "9876543"}) {
        hud->ScoreText->SetText(score);
        for (glm::ivec2 size : screens) {
            root->SetScreenSize(size.x, size.y);
            root->Layout();
            const engine::UIRect screen = root->ScreenRect();
            std::vector<engine::UIWidget*> widgets;
            hud->GetGameObject().GetComponentsInChildren<engine::UIWidget>(widgets);
            float lowest = screen.max.y;
            for (engine::UIWidget* w : widgets) {
                if (!w->GetGameObject().ActiveInHierarchy() ||
                    w == hud->GetGameObject().GetComponent<engine::UIWidget>())
                    continue;
                if (w->GetGameObject().Name() == "Top") continue;  // the band's own frame
                lowest = std::min(lowest, w->RootRect().min.y);
            }
            const float band = screen.max.y - lowest;
            const float height = screen.max.y - screen.min.y;
            EXPECT_LE(band / height, 0.14f) << score << " on " << size.x << "x" << size.y;
            if (firstBand < 0.0f) firstBand = band;
            // The same band in UI units on every shape: a taller phone only gains track below it.
            EXPECT_NEAR(band, firstBand, 1.0f) << score << " on " << size.x << "x" << size.y;
            EXPECT_LE(hud->ScoreText->PrintedSize().x, game::GameMenuUIRoot::kScoreWidth + 0.5f) << score;
        }
    }
    root->SetScreenSize(540, 960);
}

TEST_F(ViewsTest, ReviveOfferRunsFiveSecondsAndAWatchedVideoRevivesOnce) {
    host.Answer(M::IsVideoAdsReady, true);
    Owners::revives = 1;
    Owners::score = 120;
    Owners::best = 100;
    auto* over = Open<game::GameOverMenuUIRoot>(game::UIInfo::GameOverMenuUIRoot);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->YourScoreText->Text(), "120");
    EXPECT_EQ(over->BestScoreText->Text(), "Best : 120");
    EXPECT_EQ(Owners::storedBest, 120);
    EXPECT_TRUE(Shown(over->newBestTip));
    EXPECT_EQ(ui->CurrentInterface, game::InterfaceName::OverMenu);

    // The offer: only the revive at first; both choices in its last 2 s.
    EXPECT_TRUE(Shown(over->MoiveButtonGO));
    EXPECT_TRUE(over->ReviveButton->IsEnabled());
    EXPECT_FALSE(Shown(over->RestartTextGO));
    Seconds(2.5f);
    EXPECT_FALSE(Shown(over->RestartTextGO));
    Seconds(0.6f);
    EXPECT_TRUE(Shown(over->RestartTextGO));
    EXPECT_TRUE(over->RestartButton->IsEnabled());
    EXPECT_TRUE(over->ReviveButton->IsEnabled());
    EXPECT_LT(over->WaitRevive->Value(), 0.4f);

    // Watched: the host's close revives the run, once.
    over->ContinueGame();
    EXPECT_EQ(ui->CurrentInterface, game::InterfaceName::AwardAds);
    EXPECT_EQ(host.Count(M::ShowVideoAds), 1u);
    game::Platform::Instance()->VideoAdsClosedCallBack("");
    game::Platform::Instance()->VideoAdsClosedCallBack("");
    EXPECT_EQ(flow.revives, 1);
}

TEST_F(ViewsTest, SkippedOrTimedOutOfferLeavesOnlyTheRestartWhichLeadsToTheMenu) {
    host.Answer(M::IsVideoAdsReady, true);
    Owners::revives = 1;
    Owners::score = Owners::best = 80;  // equal is no new best
    auto* over = Open<game::GameOverMenuUIRoot>(game::UIInfo::GameOverMenuUIRoot);
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(Shown(over->newBestTip));
    EXPECT_EQ(Owners::storedBest, -1);

    over->ContinueGame();
    game::Platform::Instance()->VideoAdsSkippedCallBack("");
    EXPECT_FALSE(Shown(over->MoiveButtonGO));
    EXPECT_TRUE(Shown(over->RestartTextGO));
    EXPECT_TRUE(over->RestartButton->IsEnabled());
    EXPECT_EQ(flow.revives, 0);

    // Restart: no rating due and no interstitial ready, so the transition starts at once; its
    // StartCutTo takes the screen to the main menu a second later.
    over->Restart();
    EXPECT_EQ(flow.transitionDelays, std::vector<float>{0.0f});
    EXPECT_FALSE(over->RestartButton->IsEnabled());
    Messenger::Broadcast<MsgType::StartCutTo>();
    Seconds(0.9f);
    EXPECT_TRUE(IsOpen(over));
    Seconds(0.2f);
    EXPECT_FALSE(IsOpen(over));
    EXPECT_EQ(ui->CurrentInterface, game::InterfaceName::MainMenu);

    // Reopened with a video ready: the 5 s pass with no answer and the offer is withdrawn.
    over = Open<game::GameOverMenuUIRoot>(game::UIInfo::GameOverMenuUIRoot);
    Seconds(5.1f);
    EXPECT_FALSE(Shown(over->MoiveButtonGO));
    EXPECT_FALSE(over->ReviveButton->IsEnabled());
    EXPECT_TRUE(Shown(over->RestartTextGO));

    // No revive left: only the restart from the start.
    Owners::revives = 0;
    over = Open<game::GameOverMenuUIRoot>(game::UIInfo::GameOverMenuUIRoot);
    EXPECT_FALSE(Shown(over->MoiveButtonGO));
    EXPECT_TRUE(Shown(over->RestartTextGO));
}

struct ContinueCounter {
    void Continue() { ++count; }
    int count = 0;
};

TEST_F(ViewsTest, FinishScreenRevealsContinueAfterAPauseAndRunsItsActionOnce) {
    ContinueCounter counter;
    auto* finish = Open<game::FinishMenuUIRoot>(game::UIInfo::FinishMenuUIRoot);
    ASSERT_NE(finish, nullptr);
    finish->OnContinue.Add(&counter, &ContinueCounter::Continue);
    EXPECT_EQ(ui->CurrentInterface, game::InterfaceName::FinishMenu);
    ASSERT_EQ(finish->waitShowGOs.size(), 1u);
    Seconds(1.9f);
    EXPECT_FALSE(Shown(finish->waitShowGOs[0]));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(finish->waitShowGOs[0]));

    finish->Continue();
    EXPECT_EQ(flow.transitionDelays, std::vector<float>{0.0f});
    Messenger::Broadcast<MsgType::StartCutTo>();
    Seconds(1.1f);
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(IsOpen(finish));

    // The next opener starts from an empty action, and the screen's pause starts over.
    finish = Open<game::FinishMenuUIRoot>(game::UIInfo::FinishMenuUIRoot);
    EXPECT_TRUE(finish->OnContinue.Empty());
    EXPECT_FALSE(Shown(finish->waitShowGOs[0]));
}

TEST_F(ViewsTest, TouchOnTheStartAreaStartsTheLevelButButtonsAndTransitionsDoNot) {
    Owners::level = 7;
    Owners::games = 2;
    auto* menu = Open<game::MainMenuUIRoot>(game::UIInfo::MainMenuUIRoot);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->levelInfo->Text(), "LEVEL 7");
    EXPECT_FALSE(Shown(menu->highScoreGO));  // no best score yet
    EXPECT_EQ(Owners::sceneChanges, 1);
    EXPECT_EQ(Owners::snakeLength, 4);  // nothing carried: the default length
    EXPECT_EQ(ui->CurrentInterface, game::InterfaceName::MainMenu);
    Step(1);

    // While a transition runs the start area does nothing.
    ui->IsCutTo = true;
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Owners::starts, 0);
    ui->IsCutTo = false;

    // The skins button keeps its touch: it starts nothing, and leaves for the skin menu when that
    // can open (the menu stays otherwise: the player always has a screen).
    const float bottom = -root->Height() * 0.5f;
    Tap({172.0f, bottom + 180.0f + 10.0f});
    EXPECT_EQ(Owners::starts, 0);
    EXPECT_FALSE(IsOpen(menu));
    EXPECT_TRUE(ui->IsOpen("SkinMenuUIRoot"));
    ui->CloseUI(game::UIInfo::SkinMenuUIRoot);

    // Back on the menu, a finger down on the track starts the level and hands over to the HUD at
    // once, and the same finger is the game's: it reaches the gestures that steer the snake.
    Owners::best = 15;
    menu = Open<game::MainMenuUIRoot>(game::UIInfo::MainMenuUIRoot);
    EXPECT_TRUE(Shown(menu->highScoreGO));
    EXPECT_EQ(menu->highScoreLabel->Text(), "15");
    Step(1);
    const glm::vec2 px = root->RootToPixel({40.0f, 100.0f});
    engine::Input::PushTouch(engine::TouchAction::Down, 3, px);
    Step(1);
    EXPECT_EQ(Owners::starts, 1);
    EXPECT_FALSE(IsOpen(menu));
    EXPECT_TRUE(ui->IsOpen("GameMenuUIRoot"));
    EXPECT_FALSE(engine::Input::IsClaimed(3));
    engine::Input::PushTouch(engine::TouchAction::Up, 3, px);
    Step(1);
    EXPECT_EQ(Owners::games, 3);

    // The games counter stops at 3.
    ui->CloseUI(game::UIInfo::GameMenuUIRoot);
    menu = Open<game::MainMenuUIRoot>(game::UIInfo::MainMenuUIRoot);
    Step(1);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Owners::starts, 2);
    EXPECT_EQ(Owners::games, 3);
}

// The menus' mode while a test runs, and back to level runs after it.
struct MenuModeFor {
    explicit MenuModeFor(game::GameMode mode) { game::Game::Instance().SetMenuMode(mode); }
    ~MenuModeFor() {
        game::Game::Instance().SetMenuMode(game::GameMode::Level);
        game::Game::Instance().SetGameMode(game::GameMode::Normal);
    }
};

// With endless runs asked for, the main menu, the welcome menu and its card all start endless runs
// on the endless scene, and the main menu says so instead of showing a level.
TEST_F(ViewsTest, WithEndlessRunsAskedForEveryMenuStartsAnEndlessRun) {
    MenuModeFor endless(game::GameMode::Normal);
    Owners::level = 7;
    Owners::best = 15;
    auto* menu = Open<game::MainMenuUIRoot>(game::UIInfo::MainMenuUIRoot);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(game::Game::Instance().GetGameMode(), game::GameMode::Normal);
    EXPECT_EQ(menu->CurrentChooseMode, game::GameMode::Normal);
    EXPECT_EQ(Owners::lastScene, 7);
    EXPECT_EQ(Owners::snakeLength, 4);
    EXPECT_EQ(menu->levelInfo->Text(), "ENDLESS");
    EXPECT_FALSE(Shown(menu->highScoreGO));
    Step(1);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Owners::endlessStarts, 1);
    EXPECT_EQ(Owners::starts, 0);
    EXPECT_EQ(Owners::games, 1);
    ui->CloseUI(game::UIInfo::GameMenuUIRoot);

    // A game over comes back to the menu: the next start is endless again.
    menu = Open<game::MainMenuUIRoot>(game::UIInfo::MainMenuUIRoot);
    Step(1);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Owners::endlessStarts, 2);
    ui->CloseUI(game::UIInfo::GameMenuUIRoot);

    Owners::lastScene = -1;
    auto* guide = Open<game::GuideMainMenuUIRoot>(game::UIInfo::GuideMainMenuUIRoot);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Owners::lastScene, 7);
    Step(1);
    auto* card = dynamic_cast<game::BeginnerGuide*>(ui->GetOpenView("BeginnerGuide"));
    ASSERT_NE(card, nullptr);
    card->Confirm();
    Step(1);
    EXPECT_EQ(Owners::endlessStarts, 3);
    EXPECT_EQ(Owners::starts, 0);
    EXPECT_EQ(Owners::games, 3);
}

// A first install opens the welcome menu, not the main menu: that first menu records the day's
// login and the point balance, the main menu opened after level 1 does not record them again, and
// a start from either menu counts.
TEST_F(ViewsTest, TheFirstMenuOfTheDayRecordsTheLoginAndEveryMenuStartCounts) {
    auto* login = scene->CreateObject("LoginManager")->AddComponent<game::LoginManager>();
    const game::GameMode mode = game::Game::Instance().GetGameMode();
    auto* guide = Open<game::GuideMainMenuUIRoot>(game::UIInfo::GuideMainMenuUIRoot);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(login->LoginNumberOfDay(), 1);
    EXPECT_FALSE(login->IsFirstLoginToday());
    const std::vector<test::KeyedEvent> balance{{"Resource", "Resource_Point", "0-24"}};
    EXPECT_EQ(KeyedEvents(), balance);
    Step(1);
    guide->StartGame();
    EXPECT_EQ(Owners::starts, 1);
    EXPECT_EQ(Owners::games, 1);
    Step(1);

    auto* menu = Open<game::MainMenuUIRoot>(game::UIInfo::MainMenuUIRoot);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(login->LoginNumberOfDay(), 1);
    EXPECT_EQ(KeyedEvents(), balance);
    Step(1);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Owners::starts, 2);
    EXPECT_EQ(Owners::games, 2);
    game::Game::Instance().SetGameMode(mode);
}

// The welcome card comes up under the loading cover's last moments: its confirm does nothing until
// the cover is gone, then starts the level once and closes.
TEST_F(ViewsTest, TheWelcomeCardTakesItsConfirmOnlyOnceTheLoadingCoverIsGone) {
    bool& coverGone = Owners::coverGone;
    coverGone = false;
    const game::GameMode mode = game::Game::Instance().GetGameMode();
    game::Game::Instance().SetGameMode(game::GameMode::Level);
    auto* card = Open<game::BeginnerGuide>(game::UIInfo::BeginnerGuide);
    ASSERT_NE(card, nullptr);
    Step(1);
    card->Confirm();
    Step(1);
    EXPECT_EQ(Owners::starts, 0);
    EXPECT_TRUE(IsOpen(card));

    coverGone = true;
    card->Confirm();
    Seconds(1.0f);
    EXPECT_EQ(Owners::starts, 1);
    EXPECT_FALSE(IsOpen(card));
    game::Game::Instance().SetGameMode(mode);
}

// A due rating request comes first and takes its frame; won skins follow one per confirmation,
// and none while the rate-us pop-up is up.
TEST_F(ViewsTest, MainMenuBringsUpTheRatingBeforeAnnouncingWonSkins) {
    const int& shown = Owners::skinsShown;
    void (*&confirm)(void*) = Owners::skinConfirm;
    void*& confirmUser = Owners::skinConfirmUser;
    auto* skins = scene->CreateObject("SkinManager")->AddComponent<game::SkinManager>();
    skins->NeedToShowSkinItem = {3, 5};
    ui->NeedShowRateUsPage = true;
    auto* menu = Open<game::MainMenuUIRoot>(game::UIInfo::MainMenuUIRoot);
    ASSERT_NE(menu, nullptr);
    Step(1);
    EXPECT_FALSE(ui->NeedShowRateUsPage);
    EXPECT_EQ(skins->NeedToShowSkinItem.size(), 2u);

    ui->IsRateUsPageOn = true;  // the pop-up is up
    Step(3);
    EXPECT_EQ(shown, 0);
    ui->IsRateUsPageOn = false;
    Step(3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(skins->NeedToShowSkinItem, std::vector<int>{5});
    ASSERT_NE(confirm, nullptr);
    confirm(confirmUser);
    Step(1);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(skins->NeedToShowSkinItem.empty());
}

// Once warm, a running screen (countdowns, the hand sweep, tweens, layout and drawing) allocates
// nothing per frame.
TEST_F(ViewsTest, RunningScreensAllocateNothingPerFrame) {
    host.Answer(M::IsVideoAdsReady, true);
    Owners::revives = 1;
    Owners::score = 50;
    const game::UIData* entries[] = {&game::UIInfo::MainMenuUIRoot, &game::UIInfo::GameMenuUIRoot,
                                     &game::UIInfo::GameOverMenuUIRoot, &game::UIInfo::FinishMenuUIRoot};
    for (const game::UIData* entry : entries) {
        ASSERT_NE(Open<game::BaseView>(*entry), nullptr) << entry->name;
        Step(30);
        const std::uint64_t before = engine::AllocCounter::Total();
        Step(60);
        EXPECT_EQ(engine::AllocCounter::Total() - before, 0u) << entry->name;
        ui->CloseUI(*entry);
    }
}

// The hand sweeps 0.8 -> 0.2 -> 0.8 ..., one second a sweep.
TEST_F(ViewsTest, HandHintSweepsAcrossItsTrackEverySecond) {
    auto* menu = Open<game::MainMenuUIRoot>(game::UIInfo::MainMenuUIRoot);
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->HandTween->Value(), 0.5f);
    struct Sample {
        int frames;
        float value;
    };
    const Sample samples[] = {{1, 0.8f}, {30, 0.5f}, {30, 0.2f}, {30, 0.5f}, {30, 0.8f}, {30, 0.5f}};
    for (const Sample& s : samples) {
        Step(s.frames);
        EXPECT_NEAR(menu->HandTween->Value(), s.value, 0.02f);
    }
}

TEST_F(ViewsTest, PassedLevelBannerClosesAfterThreeRealSeconds) {
    auto* banner = Open<game::PassLevelInfo>(game::UIInfo::PassLevelInfo);
    ASSERT_NE(banner, nullptr);
    engine::Time::SetTimeScale(0.1f);
    Seconds(2.9f);
    EXPECT_TRUE(IsOpen(banner));
    Seconds(0.2f);
    EXPECT_FALSE(IsOpen(banner));
    engine::Time::SetTimeScale(1.0f);
}

// Every button and text of every screen lies on the screen of a 9:16 phone, 9:20 and 9:21 phones
// and a 3:4 tablet, so nothing the player must read or press is cut off.
TEST_F(ViewsTest, ScreensFitPhonesFromNineSixteenToNineTwentyOneAndTablets) {
    host.Answer(M::IsVideoAdsReady, true);
    Owners::revives = 1;
    Owners::best = 10;
    const game::UIData* entries[] = {
        &game::UIInfo::MainMenuUIRoot,          &game::UIInfo::GameMenuUIRoot,
        &game::UIInfo::ChallengeGameMenuUIRoot, &game::UIInfo::GameOverMenuUIRoot,
        &game::UIInfo::FinishMenuUIRoot,        &game::UIInfo::PassLevelInfo,
        &game::UIInfo::SettingMenuUIRoot,       &game::UIInfo::RateUsPop,
        &game::UIInfo::QuitConfirmPop,          &game::UIInfo::DailyLoginPop,
        &game::UIInfo::AdjustSettingMenuUIRoot};
    const glm::ivec2 screens[] = {{1080, 1920}, {1080, 2400}, {1080, 2520}, {1536, 2048}};
    for (const game::UIData* entry : entries) {
        game::BaseView* view = Open<game::BaseView>(*entry);
        ASSERT_NE(view, nullptr) << entry->name;
        Step(150);  // the finish screen's controls appear after 2 s
        for (glm::ivec2 size : screens) {
            root->SetScreenSize(size.x, size.y);
            root->Layout();
            engine::UIRect screen = root->ScreenRect();
            screen.min -= glm::vec2(1.0f);
            screen.max += glm::vec2(1.0f);
            std::vector<engine::UIWidget*> widgets;
            view->GetGameObject().GetComponentsInChildren<engine::UIWidget>(widgets);
            int checked = 0;
            for (engine::UIWidget* w : widgets) {
                auto* label = dynamic_cast<engine::UILabel*>(w);
                const bool mustShow = dynamic_cast<engine::UIButton*>(w) || (label && !label->Text().empty());
                if (!mustShow) continue;
                ++checked;
                const engine::UIRect r = w->RootRect();
                EXPECT_TRUE(r.min.x >= screen.min.x && r.min.y >= screen.min.y && r.max.x <= screen.max.x &&
                            r.max.y <= screen.max.y)
                    << entry->name << " " << w->GetGameObject().Name() << " on " << size.x << "x" << size.y;
            }
            EXPECT_GT(checked, 0) << entry->name;
        }
        ui->CloseUI(*entry);
    }
}

TEST_F(ViewsTest, TheTutorialTipHoldsItsConfirmThenConfirmsOnceAndCutsItsMaskHole) {
    auto* tip = Open<game::GuideTipPop>(game::UIInfo::GuideTipPop);
    ASSERT_NE(tip, nullptr);
    int confirms = 0;
    tip->confirmAction = [&confirms] { ++confirms; };
    tip->Confirm();  // within the banned time: an eager tap does nothing
    EXPECT_EQ(confirms, 0);
    EXPECT_TRUE(IsOpen(tip));
    Step(40);
    EXPECT_FALSE(tip->PressBanned());
    tip->Confirm();
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(IsOpen(tip));

    tip = Open<game::GuideTipPop>(game::UIInfo::GuideTipPop);
    tip->SetMaskHole({100.0f, -50.0f}, {200.0f, 100.0f});
    EXPECT_EQ(tip->ClipRange0(), glm::vec4(-1.0f, 1.0f, 0.01f, 0.02f));
    tip->RemoveMaskHole();
    EXPECT_EQ(tip->ClipRange0(), glm::vec4(0.0f));
    // The tween starts from the whole screen and ends on the target size.
    tip->MaskTween({0.0f, 0.0f}, {200.0f, 100.0f});
    EXPECT_FLOAT_EQ(tip->ClipRange0().z, 2.0f / ui->UIScreenWidth);
    Step(40);
    EXPECT_FLOAT_EQ(tip->ClipRange0().z, 0.01f);
    EXPECT_FLOAT_EQ(tip->ClipRange0().w, 0.02f);
}

// The tip's spotlight stays on what it talks about while that moves on the screen, and lets go of
// it once the tip closes.
TEST_F(ViewsTest, TheTutorialTipsSpotlightFollowsItsTarget) {
    auto* cameraObject = scene->CreateObject("MainCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* sign = scene->CreateObject("Sign");
    sign->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    auto* tip = Open<game::GuideTipPop>(game::UIInfo::GuideTipPop);
    ASSERT_NE(tip, nullptr);
    tip->MaskTweenOn(*sign, {200.0f, 100.0f});
    Step(40);
    auto centre = [tip] {
        return glm::vec2(-tip->ClipRange0().x / tip->ClipRange0().z,
                         -tip->ClipRange0().y / tip->ClipRange0().w);
    };
    EXPECT_NEAR(centre().x, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(tip->ClipRange0().z, 0.01f) << "the target size once the tween is done";
    sign->GetTransform().SetPosition({2.0f, 1.0f, 10.0f});
    Step(1);
    EXPECT_GT(centre().x, 20.0f);
    EXPECT_GT(centre().y, 10.0f);
    EXPECT_FLOAT_EQ(tip->ClipRange0().z, 0.01f);
    Step(40);
    tip->Confirm();
    ASSERT_FALSE(IsOpen(tip));
    tip = Open<game::GuideTipPop>(game::UIInfo::GuideTipPop);
    tip->SetMaskHole({0.0f, 0.0f}, {200.0f, 100.0f});
    sign->GetTransform().SetPosition({-2.0f, 0.0f, 10.0f});
    Step(1);
    EXPECT_NEAR(centre().x, 0.0f, 1e-3f) << "a tip opened later does not chase the old target";
}

TEST_F(ViewsTest, TheTutorialHintsCloseThemselvesAfterThreeSeconds) {
    for (const game::UIData* entry : {&game::UIInfo::GuideMove, &game::UIInfo::GuideEatFood}) {
        auto* hint = Open<game::GuideConfirmView>(*entry);
        ASSERT_NE(hint, nullptr) << entry->name;
        int confirms = 0;
        hint->confirmAction = [&confirms] { ++confirms; };
        Step(170);
        EXPECT_TRUE(IsOpen(hint)) << entry->name;
        Step(15);
        EXPECT_FALSE(IsOpen(hint)) << entry->name;
        EXPECT_EQ(confirms, 1) << entry->name;
    }
}

}  // namespace
