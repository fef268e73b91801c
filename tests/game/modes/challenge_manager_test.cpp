// The challenge manager: choosing, the per-frame verdict, the three ways out (a win, a revivable
// failure, any other failure), the revive, the records, and the game's own settings after each.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/log.h"
#include "engine/store/settings_store.h"
#include "game/core/messenger.h"
#include "game/data/data_manager.h"
#include "game/data/user_local_data.h"
#include "game/modes/challenge_host.h"
#include "game/modes/challenge_manager.h"
#include "game/snake/award_block_manager.h"
#include "tests/game/modes/level_fixture.h"

namespace {

using game::ChallengeManager;
using game::ChallengeType;

// What the challenge asked of the screens and the controller.
struct ChallengeCalls {
    // The two flags are answers the test gives to the manager, and a revive needs both. The rest
    // records what the manager asked for. Assigning {} clears the records and also sets both
    // answers back to no.
    bool canRevive = false;
    bool videoReady = false;
    int sceneChanges = 0;
    int startDialogs = 0;
    std::vector<std::string> notices;
    std::vector<float> noticeTimes;
    int noticeCloses = 0;
    std::vector<bool> menus;  // each challenge-menu opening: whether it offers the challenge again
};

// Stands in for the screens: it opens nothing and answers at once. It keeps a reference to the
// calls, so a test may reset them by assignment while the host stays installed.
class WatchedChallengeHost final : public game::ChallengeHost {
  public:
    explicit WatchedChallengeHost(ChallengeCalls& calls) : mCalls(calls) {}
    [[nodiscard]] bool CanRevive() const override { return mCalls.canRevive; }
    [[nodiscard]] bool RewardedVideoReady() const override { return mCalls.videoReady; }
    void ChangeToEndlessScene() override { ++mCalls.sceneChanges; }
    void OpenStartDialog() override { ++mCalls.startDialogs; }
    void ShowNotice(std::string_view text, float closeAfter) override {
        // The text comes as a view that may not outlive the call, so it is stored as an owned
        // string.
        mCalls.notices.emplace_back(text);
        mCalls.noticeTimes.push_back(closeAfter);
    }
    void CloseNotice() override { ++mCalls.noticeCloses; }
    void OpenChallengeMenu(bool offerConfirm) override { mCalls.menus.push_back(offerConfirm); }

  private:
    ChallengeCalls& mCalls;
};

class ChallengeManagerTest : public test::LevelSceneTest {
  protected:
    // The table is loaded and the host installed before the manager is created, so both are in
    // place from the manager's first moment in the scene.
    ChallengeManagerTest() {
        game::DataManager::LoadData();
        game::ChallengeHost::Install(&challengeHost);
        award = scene->CreateObject("Award")->AddComponent<game::AwardBlockManager>();
        manager = scene->CreateObject("Challenge")->AddComponent<ChallengeManager>();
        game::Messenger::AddListener<game::MsgType::OnChallengeOver>(this, &ChallengeManagerTest::OnOver);
        game::Messenger::AddListener<game::MsgType::OnChallengeStart>(this, &ChallengeManagerTest::OnStart);
    }
    // The host is a member of this fixture and is about to be destroyed, so the installed pointer
    // has to be cleared first or it would dangle into the next test.
    ~ChallengeManagerTest() override { game::ChallengeHost::Install(nullptr); }

    // A row that changes every run setting a goal can.
    static game::ChallengeData Row(ChallengeType type) {
        // One row serves every kind, since each goal reads its own fields: 20 m, a row of 50, 80
        // points or 30 s.
        game::ChallengeData d;
        d.ID = 901;
        d.ChallengeName = "Test";
        d.ChallengeType = type;
        d.SnakeInvincible = true;
        d.SetHole = true;
        d.NoFood = true;
        d.IsSuperSpeed = true;
        d.SuperSpeedLevel = 2;
        d.ChangeSnakeLength = true;
        d.SnakeLength = 6;
        d.UseTime = 30;
        d.Distance = 20;
        d.GoalLength = 50;
        d.GainScore = 80;
        return d;
    }
    // The goal made here dies when the helper returns, so the manager has to work on a goal of its
    // own; tests reach that one through Goal().
    void Choose(ChallengeType type) {
        std::unique_ptr<game::ChallengeGoal_Base> goal = game::MakeChallengeGoal(type);
        goal->Init(Row(type));
        ASSERT_TRUE(manager->ChooseChallenge(*goal));
    }
    // The start, then the start dialog's press.
    void Start() {
        // The watched host merely counts the opened dialog and nobody presses it, so the running
        // state is set by hand.
        manager->StartChallenge();
        game::Game::Instance().SetGameState(game::GameState::Running);
    }
    // Adding a half rounds to the nearest frame; plain truncation could lose one when a product
    // such as 2.1 * 60 lands just under 126.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

    // The settings a level reads: speeds, length, food, holes, warm-up, invincibility, steering.
    struct Level {
        // The settings are read through their getters, as a level sees them, not copy by copy. The
        // defaulted comparison covers each member, so a new one is compared without further work.
        int length;
        float speedMin, speedMax;
        game::SnakeVerticalSpeedMode mode;
        bool invincible, noFood, hole, warmUp, reverse, award;
        bool operator==(const Level&) const = default;
    };
    Level Read() const {
        // The values are matched to the members of Level by position, so both orders have to
        // change together.
        return {setting->DefaultLength(),
                setting->SnakeVerticalSpeedMin(),
                setting->SnakeVerticalSpeedMax(),
                setting->SnakeVerticalSpeedMode(),
                setting->AlwaysInvincible(),
                spawn->NoFood(),
                spawn->SetHole(),
                spawn->HasWarmUpSection(),
                setting->IsReverse,
                award->mHasAwardBlock};
    }

  public:
    int overs = 0;
    int starts = 0;
    void OnOver() { ++overs; }
    void OnStart() { ++starts; }

  protected:
    ChallengeCalls challengeCalls;
    WatchedChallengeHost challengeHost{challengeCalls};
    game::AwardBlockManager* award = nullptr;
    ChallengeManager* manager = nullptr;
};

TEST_F(ChallengeManagerTest, TheListIsKnownFromTheTableInGroupsOfEight) {
    EXPECT_EQ(ChallengeManager::ChallengeCount(), 40) << "known before any menu is opened";
    EXPECT_EQ(ChallengeManager::GroupName(1), "Easy Mode");
    EXPECT_EQ(ChallengeManager::GroupName(8), "Easy Mode");
    EXPECT_EQ(ChallengeManager::GroupName(9), "Normal Mode");
    EXPECT_EQ(ChallengeManager::GroupName(33), "Hell Mode");
    EXPECT_EQ(ChallengeManager::GroupName(40), "Hell Mode");
    EXPECT_EQ(ChallengeManager::GroupName(41), "");
    // The reminder holds only while challenges remain unwon.
    ChallengeManager::SetNotice();
    EXPECT_TRUE(ChallengeManager::NeedNotice());
    // The reminder is still set at this point; having all 40 won is what silences it.
    ChallengeManager::SetFinishChallengeCount(40);
    EXPECT_FALSE(ChallengeManager::NeedNotice());
    ChallengeManager::CancelNotice();
    // With challenges unwon again, the cancelled reminder is the one thing left that can keep the
    // answer false. This shows that the two conditions are independent.
    ChallengeManager::SetFinishChallengeCount(0);
    EXPECT_FALSE(ChallengeManager::NeedNotice());
}

TEST_F(ChallengeManagerTest, AnUnknownIdLogsAndChangesNothing) {
    // A valid choice comes first so that there is something to lose: the failed lookup must leave
    // the goal object, the level number and the settings as they were.
    ASSERT_TRUE(manager->ChooseChallenge(4));
    game::ChallengeGoal_Base* chosen = manager->Goal();
    const Level before = Read();
    engine::LogCapture log;
    EXPECT_FALSE(manager->ChooseChallenge(12345));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can not find the challenge data"));
    EXPECT_EQ(manager->Goal(), chosen);
    EXPECT_EQ(manager->CurrentLevel(), 4);
    EXPECT_TRUE(Read() == before);
    // Choosing does not change the game mode, neither for the valid id nor for the unknown one;
    // starting the challenge does.
    EXPECT_EQ(game::Game::Instance().GetGameMode(), game::GameMode::Normal);
}

TEST_F(ChallengeManagerTest, ANewChoiceReplacesTheGoalAndUndoesItsSettings) {
    MakeMainSnake(10);
    const Level before = Read();
    // This kind is used because it reverses the steering, a change that would be easy to notice in
    // the next run if it were left behind.
    Choose(ChallengeType::ChallengeGoal_FormARow);
    Start();
    EXPECT_TRUE(setting->IsReverse);
    // Chosen again from the menu without the run ending (a stray press): nothing is left behind.
    ASSERT_TRUE(manager->ChooseChallenge(1));
    EXPECT_EQ(manager->CurrentLevel(), 1);
    EXPECT_TRUE(Read() == before);
    // The new goal is chosen but not started, so the manager is not in a challenge even though the
    // replaced one was running.
    EXPECT_FALSE(manager->IsChallenge());
}

TEST_F(ChallengeManagerTest, StartAppliesTheSettingsAndAnnouncesTheChallengeOnce) {
    MakeMainSnake(10);
    ASSERT_TRUE(manager->ChooseChallenge(1));
    Start();
    EXPECT_EQ(game::Game::Instance().GetGameMode(), game::GameMode::Challenge);
    EXPECT_EQ(challengeCalls.sceneChanges, 1);
    EXPECT_EQ(challengeCalls.startDialogs, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(manager->GoalInfoText(), "0/15");
    // The goal hears about food through the messenger, not from the manager, and it counts the
    // value sent: one broadcast of 4 moves the text by four.
    game::Messenger::Broadcast<game::MsgType::OnMainSnakeEatFood>(4);
    EXPECT_EQ(manager->GoalInfoText(), "4/15");
}

TEST_F(ChallengeManagerTest, SettingsAreTheGamesOwnAfterAWinAFailureAReviveAndAStop) {
    struct Case {
        const char* path;
        ChallengeType type;
    };
    const Case cases[] = {
        {"win", ChallengeType::ChallengeGoal_MoveDistance},
        {"failure", ChallengeType::ChallengeGoal_FormARow},
        {"revive", ChallengeType::ChallengeGoal_SurvivalInYTimes},
        {"stop", ChallengeType::ChallengeGoal_MoveDistanceInYTimes},
    };
    game::Snake* snake = MakeMainSnake(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Read anew for each path, after the previous one has cleaned up. Each path then has to
        // return to this exact state.
        const Level before = Read();
        overs = 0;
        challengeCalls = {};
        Choose(c.type);
        Start();
        EXPECT_FALSE(Read() == before);
        const std::string path = c.path;
        if (path == "win") {
            // The cast fits because this path is always paired with the plain distance goal. 20 m
            // is exactly the row's Distance, and the next frame's verdict turns it into the win
            // notice.
            static_cast<game::ChallengeGoal_MoveDistance*>(manager->Goal())->TakeDistance(20.0f);
            Step(1);
            EXPECT_EQ(challengeCalls.notices, std::vector<std::string>{"challenge\nsuccess"});
            // The finish screen waits about two seconds behind the notice; 2.1 s is just past that
            // wait.
            Seconds(2.1f);
            EXPECT_EQ(calls.finishMenus, 1);
            ASSERT_NE(calls.onContinue, nullptr);
            calls.onContinue();
            EXPECT_EQ(challengeCalls.menus, std::vector<bool>{false});
        } else if (path == "failure") {
            // Revives are not available here because the reset calls answer no, so the death leads
            // to the finish screen.
            manager->PlayerDeath();
            Step(1);
            EXPECT_EQ(challengeCalls.notices, std::vector<std::string>{"challenge\nfailure"});
            Seconds(2.1f);
            ASSERT_EQ(calls.finishMenus, 1);
            calls.onContinue();
            EXPECT_EQ(challengeCalls.menus, std::vector<bool>{true}) << "the same challenge is offered again";
        } else if (path == "revive") {
            challengeCalls.canRevive = challengeCalls.videoReady = true;
            snake->ForceSetLength(0);
            manager->PlayerDeath();
            // A revivable death opens the game-over menu within two frames, without the two-second
            // wait that the finish screen has.
            Step(2);
            EXPECT_EQ(calls.gameOverMenus, 1);
            EXPECT_TRUE(Read() == before) << "the game-over screen sees the game's settings";
            // The controller's part is played by hand: the state is set to game over so that
            // ContinueChallenge has something to bring back to running.
            game::Game::Instance().SetGameState(game::GameState::GameOver);
            manager->ContinueChallenge();
            EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::Running);
            EXPECT_FALSE(Read() == before) << "the revive applies them again";
            manager->StopChallenge();
        } else {
            Step(10);
            manager->StopChallenge();
            EXPECT_FALSE(manager->IsChallenge()) << "abandoned: nothing judges the next run";
            EXPECT_EQ(overs, 0);
        }
        if (path != "stop") {
            // The revive path also gives exactly one: the death announced the end, and stopping
            // the revived run adds no second announcement.
            EXPECT_EQ(overs, 1);
        }
        EXPECT_TRUE(Read() == before);
        calls = {};
        game::Game::Instance().SetGameState(game::GameState::Ready);
        // The revive path left the snake without sausages, and the next case needs a living one.
        snake->ForceSetLength(10);
    }
}

TEST_F(ChallengeManagerTest, ARevivableTimeOutLeavesItsNoticeUpLongEnoughToRead) {
    MakeMainSnake(10);
    challengeCalls.canRevive = challengeCalls.videoReady = true;
    Choose(ChallengeType::ChallengeGoal_GainScoreInYTimesWithInvincible);
    Start();
    // The limit is 30 s, so the clock ran out about 0.2 s before this point. The checks at 1.5 s
    // and 0.6 s later therefore fall about 1.7 s and 2.3 s after the notice, on either side of the
    // two-second wait.
    Seconds(30.2f);
    EXPECT_EQ(challengeCalls.notices, std::vector<std::string>{"Time Run Out"});
    EXPECT_EQ(game::Game::Instance().GetGameState(), game::GameState::GameOver);
    Seconds(1.5f);
    EXPECT_EQ(calls.gameOverMenus, 0) << "the notice is still being read";
    Seconds(0.6f);
    EXPECT_EQ(calls.gameOverMenus, 1);
    EXPECT_EQ(overs, 1);
}

TEST_F(ChallengeManagerTest, AFailureWithoutAReadyVideoGoesToTheFinishScreen) {
    MakeMainSnake(10);
    challengeCalls.canRevive = true;
    // Permission to revive is not enough by itself: without a video to show, the failure is
    // handled like any final one.
    challengeCalls.videoReady = false;
    Choose(ChallengeType::ChallengeGoal_SurvivalInYTimes);
    Start();
    manager->PlayerDeath();
    Seconds(2.2f);
    EXPECT_EQ(calls.gameOverMenus, 0);
    EXPECT_EQ(calls.finishMenus, 1);
}

TEST_F(ChallengeManagerTest, AWinIsRecordedOnceAndMarkedForTheMenuAfterARestart) {
    MakeMainSnake(10);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(manager->ChooseChallenge(3));
        Start();
        // Length 25 reaches the goal of challenge 3. The single frame after it lets the manager
        // judge the win, and the longer wait lets the finish screen open before the next round
        // chooses again.
        game::Messenger::Broadcast<game::MsgType::OnMainSnakeLengthChange>(25);
        Step(1);
        Seconds(2.1f);
        EXPECT_TRUE(manager->LastWon());
    }
    EXPECT_EQ(ChallengeManager::FinishChallengeCount(), 1)
        << "the second win of the same challenge adds nothing";
    // Each win still announces its end, so a repeat is a full run for listeners even though the
    // record stays at one.
    EXPECT_EQ(overs, 2);
    // What the menu reads when it is made again after a restart of the game: the stored result.
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("ChallengeLevel3", 0), 1);
    EXPECT_TRUE(ChallengeManager::IsChallengeWon(3));
    EXPECT_FALSE(ChallengeManager::IsChallengeWon(4));
}

}  // namespace
