// The challenge goals: each goal's verdict and texts at telling counter values, the clocks, the
// revive rules, and the run settings a goal changes and puts back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/modes/challenge_goal_base.h"
#include "game/snake/award_block_manager.h"
#include "tests/game/snake/snake_fixture.h"

namespace {

using game::ChallengeData;
using game::ChallengeGoal_Base;
using game::ChallengeType;

// The fixture adds an AwardBlockManager to the snake scene because a goal may switch award blocks
// off for its run; the test of the put-back settings reads that flag from this same object.
class ChallengeGoalTest : public test::SnakeSceneTest {
  protected:
    ChallengeGoalTest() { award = scene->CreateObject("Award")->AddComponent<game::AwardBlockManager>(); }

    // Returns a goal that is already running: Init has to come first, because ChallengeStart
    // applies the settings and starts the counters from the row that Init was given. The concrete
    // class is returned rather than the base so that a test can set members such as mRemaining
    // directly.
    template <class G>
    std::unique_ptr<G> Make(const ChallengeData& row) {
        auto goal = std::make_unique<G>();
        goal->Init(row);
        goal->ChallengeStart();
        return goal;
    }

    // One frame of 1/60 s, then the goal's per-frame step.
    void Frame(ChallengeGoal_Base& goal, int frames = 1) {
        // The scene moves before the goal takes its step, so a goal judges a frame that has
        // already happened. Thirty passes make half a second on a goal's clock.
        for (int i = 0; i < frames; ++i) {
            Step(1);
            goal.ChallengeUpdate();
        }
    }

    game::AwardBlockManager* award = nullptr;
};

// Award blocks and the warm-up section are on here, so a test that wants a goal to switch them off
// must set both flags to false itself.
ChallengeData Row(ChallengeType type) {
    ChallengeData d;
    d.ID = 7;
    d.ChallengeName = "Row";
    d.MissionText = "Do it.";
    d.ChallengeType = type;
    d.HasAwardBlock = true;
    d.HasWarmUpSection = true;
    return d;
}

// Each case gets a fresh goal, feeds it counter values by calling its handlers directly, and
// compares verdict, text and share. No frame is stepped, so the timed goals still show their full
// 35 seconds.
TEST_F(ChallengeGoalTest, EachGoalJudgesAndTellsItsCounterAtTheBoundaries) {
    MakeMainSnake(10);
    struct Case {
        const char* what;
        ChallengeData row;
        std::function<void(ChallengeGoal_Base&)> act;
        bool completed;
        bool won;
        std::string text;
        float share;
    };
    // Starts from the common row and lets the case fill in just the fields its goal reads. The row
    // is a copy, so no case can disturb another.
    auto row = [](ChallengeType t, auto&& fill) {
        ChallengeData d = Row(t);
        fill(d);
        return d;
    };
    using T = ChallengeType;
    auto breakRow = row(T::ChallengeGoal_BreakBlock, [](ChallengeData& d) {
        // BlockValue is the lowest starting value that counts and BlockCount is how many are
        // needed: starts of 20, 40 and 25 give 3/3, while 19 adds nothing.
        d.BlockValue = 20;
        d.BlockCount = 3;
    });
    auto lengthRow = row(T::ChallengeGoal_SnakeLength, [](ChallengeData& d) { d.GoalLength = 25; });
    auto scoreRow = row(T::ChallengeGoal_GainScore, [](ChallengeData& d) { d.GainScore = 30; });
    auto conveneRow = row(T::ChallengeGoal_Convene, [](ChallengeData& d) { d.GainScore = 10; });
    auto rowRow = row(T::ChallengeGoal_FormARow, [](ChallengeData& d) { d.GoalLength = 20; });
    auto moveRow = row(T::ChallengeGoal_MoveDistance, [](ChallengeData& d) { d.Distance = 80; });
    auto oneRow = row(T::ChallengeGoal_MoveDistanceOnlyOneBall, [](ChallengeData& d) { d.Distance = 40; });
    auto timedMoveRow = row(T::ChallengeGoal_MoveDistanceInYTimes, [](ChallengeData& d) {
        d.Distance = 100;
        d.UseTime = 35;
    });
    // The static_cast relies on this action being paired with a break-block row; on another goal
    // class it would be undefined behaviour. The list is captured by value because the returned
    // function runs long after the call that made it.
    auto brk = [](std::vector<int> starts) {
        return [starts](ChallengeGoal_Base& g) {
            for (int s : starts) static_cast<game::ChallengeGoal_BreakBlock&>(g).CountBrokenBlock(s);
        };
    };
    // Two goal classes take length changes through their own OnLengthChange, so dynamic_cast picks
    // the one that fits. A goal of neither class would receive nothing and its case would fail on
    // the expected text.
    auto len = [](std::vector<int> lengths) {
        return [lengths](ChallengeGoal_Base& g) {
            for (int n : lengths) {
                if (auto* a = dynamic_cast<game::ChallengeGoal_SnakeLength*>(&g)) a->OnLengthChange(n);
                if (auto* b = dynamic_cast<game::ChallengeGoal_FormARow*>(&g)) b->OnLengthChange(n);
            }
        };
    };
    auto score = [](int s) {
        return
            [s](ChallengeGoal_Base& g) { static_cast<game::ChallengeGoal_GainScore&>(g).OnScoreChange(s); };
    };
    auto eat = [](std::vector<int> food) {
        return [food](ChallengeGoal_Base& g) {
            for (int v : food) static_cast<game::ChallengeGoal_Convene&>(g).OnEatFood(v);
        };
    };
    // Distance goes straight to whichever of the three movement goals this is, bypassing the
    // snake's real movement, so the boundary values are exact.
    auto go = [](float d) {
        return [d](ChallengeGoal_Base& g) {
            if (auto* a = dynamic_cast<game::ChallengeGoal_MoveDistance*>(&g)) a->TakeDistance(d);
            if (auto* b = dynamic_cast<game::ChallengeGoal_MoveDistanceOnlyOneBall*>(&g)) b->TakeDistance(d);
            if (auto* c = dynamic_cast<game::ChallengeGoal_MoveDistanceInYTimes*>(&g)) c->TakeDistance(d);
        };
    };
    // Text and share may disagree on purpose. Lengths 30 then 0 show the present "0/25", but the
    // share keeps the longest, 30/25 = 1.2, and is not capped at 1. Convened food is capped: 4 + 4
    // + 5 = 13 shows as 10/10. Distance is rounded for the text only, so 79.6 prints as 80m while
    // the verdict compares the unrounded value.
    const std::vector<Case> cases{
        {"a machine that started at 19 does not count", breakRow, brk({19}), false, false, "0/3", 0.0f},
        {"one that started at 20 does", breakRow, brk({19, 20}), false, false, "1/3", 1.0f / 3.0f},
        {"the third counted one wins", breakRow, brk({20, 40, 25}), true, true, "3/3", 1.0f},
        {"one short of the length", lengthRow, len({24}), false, false, "24/25", 24.0f / 25.0f},
        {"the length reached", lengthRow, len({25}), true, true, "25/25", 1.0f},
        {"the length lost again: the longest is the share", lengthRow, len({30, 0}), false, false, "0/25",
         30.0f / 25.0f},
        {"a point short", scoreRow, score(29), false, false, "29/30", 29.0f / 30.0f},
        {"the score reached", scoreRow, score(30), true, true, "30/30", 1.0f},
        {"food worth 4 and 4", conveneRow, eat({4, 4}), false, false, "8/10", 0.8f},
        {"then 5 caps at the goal", conveneRow, eat({4, 4, 5}), true, true, "10/10", 1.0f},
        {"a row: the length capped at the goal", rowRow, len({25}), true, true, "20/20", 1.0f},
        {"79.6 m reads 80 m but is not there", moveRow, go(79.6f), false, false, "80m/80m", 79.6f / 80.0f},
        {"80 m", moveRow, go(80.0f), true, true, "80m/80m", 1.0f},
        {"one sausage: won at the distance it completes at", oneRow, go(40.0f), true, true, "40m/40m", 1.0f},
        {"distance in time, on its way", timedMoveRow, go(50.0f), false, false, "50m/100m\n00:35", 0.5f},
        {"distance in time, there", timedMoveRow, go(100.0f), true, true, "100m/100m\n00:35", 1.0f},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ChallengeGoal_Base> goal = game::MakeChallengeGoal(c.row.ChallengeType);
        ASSERT_NE(goal, nullptr) << c.what;
        goal->Init(c.row);
        goal->ChallengeStart();
        c.act(*goal);
        EXPECT_EQ(goal->CheckIfChallengeCompleted(), c.completed) << c.what;
        EXPECT_EQ(goal->CheckIfChallengeSuccessfull(), c.won) << c.what;
        EXPECT_EQ(goal->GetProgressionText(), c.text) << c.what;
        EXPECT_NEAR(goal->GetCompleted(), c.share, 1e-5f) << c.what;
        // Ending the goal before the next case puts its run settings back, so that each goal
        // starts from the same ones.
        goal->ChallengeEnd();
    }
}

// Init alone is enough for the mission text; no goal here is started. Each expected string is
// exact, including the space after the time in the survival text.
TEST_F(ChallengeGoalTest, MissionTextsAreTheGoalsOwn) {
    struct Case {
        ChallengeType type;
        void (*fill)(ChallengeData&);
        const char* text;
    };
    const Case cases[] = {
        {ChallengeType::ChallengeGoal_BreakBlock, [](ChallengeData& d) { d.BlockCount = 3; },
         "Break 3 Machines"},
        {ChallengeType::ChallengeGoal_SnakeLength, [](ChallengeData& d) { d.GoalLength = 25; },
         "Form a row of 25 sausages"},
        {ChallengeType::ChallengeGoal_GainScore, [](ChallengeData& d) { d.GainScore = 30; },
         "Score 30 points"},
        {ChallengeType::ChallengeGoal_SurvivalInYTimes, [](ChallengeData& d) { d.UseTime = 75.2f; },
         "Survive 01:16 "},
        {ChallengeType::ChallengeGoal_DieInYTimes, [](ChallengeData& d) { d.UseTime = 40; },
         "Death in 00:40"},
        {ChallengeType::ChallengeGoal_GainScoreInYTimesWithInvincible,
         [](ChallengeData& d) {
             // This text gives the time as plain seconds, where the survival and death goals use
             // minutes and seconds.
             d.GainScore = 80;
             d.UseTime = 30;
         },
         "Get 80 points in less than 30 seconds"},
        {ChallengeType::ChallengeGoal_MoveDistanceInYTimes,
         [](ChallengeData& d) {
             // A fractional distance keeps its decimal, while the whole distances below print
             // without one: 62.5 against 40.
             d.Distance = 62.5f;
             d.UseTime = 35;
         },
         "Move 62.5 meters in less than 35 seconds"},
        {ChallengeType::ChallengeGoal_MoveDistanceOnlyOneBall, [](ChallengeData& d) { d.Distance = 40; },
         "Move 40 meters"},
        {ChallengeType::ChallengeGoal_FormARow, [](ChallengeData& d) { d.GoalLength = 20; },
         "Form a row of 20 sausages"},
        {ChallengeType::ChallengeGoal_Convene, [](ChallengeData& d) { d.GainScore = 15; },
         "Convene 15 sausages"},
        {ChallengeType::ChallengeGoal_MoveDistance, [](ChallengeData& d) { d.Distance = 80; },
         "Move 80 meters"},
    };
    for (const Case& c : cases) {
        ChallengeData d = Row(c.type);
        c.fill(d);
        std::unique_ptr<ChallengeGoal_Base> goal = game::MakeChallengeGoal(c.type);
        ASSERT_NE(goal, nullptr);
        // Kind must match the enum value the factory was asked for, which ties each class to its
        // number in the table.
        EXPECT_EQ(goal->Kind(), static_cast<int>(c.type));
        goal->Init(d);
        EXPECT_EQ(goal->GetMissionText(), c.text);
        EXPECT_EQ(goal->ChallengeName, "Row");
        EXPECT_EQ(goal->ChallengeInfo, "Do it.");
    }
    // The best-score goal is made directly, without a row, and still has a mission text, so it
    // must not depend on Init.
    game::ChallengeGoal_BestScore best;
    EXPECT_EQ(best.GetMissionText(), "Gain Score");
    // A value outside the known kinds gives a null pointer, not a default goal, so callers have to
    // check the result.
    EXPECT_EQ(game::MakeChallengeGoal(static_cast<ChallengeType>(99)), nullptr);
}

TEST_F(ChallengeGoalTest, TimeTextRoundsUpAndDropsTheHours) {
    // Seconds are rounded up before they are split: 75.2 becomes 76, which is 1 minute 16. For the
    // same reason 59.01 carries into a full minute. 3600 is 60 minutes, which wraps to 00, and a
    // negative time is held at zero.
    EXPECT_EQ(ChallengeGoal_Base::GetTimeText(75.2f), "01:16");
    EXPECT_EQ(ChallengeGoal_Base::GetTimeText(30.0f), "00:30");
    EXPECT_EQ(ChallengeGoal_Base::GetTimeText(59.01f), "01:00");
    EXPECT_EQ(ChallengeGoal_Base::GetTimeText(3600.0f), "00:00");
    EXPECT_EQ(ChallengeGoal_Base::GetTimeText(-3.0f), "00:00");
}

TEST_F(ChallengeGoalTest, BestScoreNeverEndsByItselfAndIsAlwaysWon) {
    game::ChallengeGoal_BestScore goal;
    goal.ChallengeStart();
    EXPECT_EQ(goal.GetProgressionText(), "");
    // The broadcast reaches the goal because ChallengeStart registered it. Until the first score
    // arrives the progress text is empty, not "0".
    game::Messenger::Broadcast<game::MsgType::OnScoreChange>(12);
    EXPECT_EQ(goal.GetProgressionText(), "12");
    EXPECT_FALSE(goal.CheckIfChallengeCompleted());
    // Won and not completed hold together here, so a caller must ask for completion first and for
    // success second.
    EXPECT_TRUE(goal.CheckIfChallengeSuccessfull());
    goal.ChallengeEnd();
    game::Messenger::Broadcast<game::MsgType::OnScoreChange>(20);
    EXPECT_EQ(goal.GetProgressionText(), "12") << "an ended goal listens to nothing";
    // A copy made from it keeps its class.
    EXPECT_NE(dynamic_cast<game::ChallengeGoal_BestScore*>(game::MakeChallengeGoalLike(goal).get()), nullptr);
}

TEST_F(ChallengeGoalTest, DyingInTimeWinsAndTheClockRunningOutLosesUntilARevive) {
    game::Snake* snake = MakeMainSnake(5);
    ChallengeData d = Row(ChallengeType::ChallengeGoal_DieInYTimes);
    d.UseTime = 1.0f;
    auto goal = Make<game::ChallengeGoal_DieInYTimes>(d);
    EXPECT_TRUE(goal->DeathIsSuccess);
    // With a limit of 1 s, 30 frames leave half of it. The 31 that follow make 61 frames, about
    // 1.017 s, which is just past the limit even with rounding in the summed frame times.
    Frame(*goal, 30);
    EXPECT_FALSE(goal->CheckIfChallengeCompleted());
    Frame(*goal, 31);
    EXPECT_TRUE(goal->CheckIfChallengeCompleted());
    // The snake still has its five sausages, and surviving the limit is what loses this goal.
    EXPECT_FALSE(goal->CheckIfChallengeSuccessfull()) << "time ran out";
    EXPECT_EQ(goal->GetProgressionText(), "00:00");

    goal->ChallengeEnd();
    goal->ChallengeContinue();
    EXPECT_EQ(goal->GetProgressionText(), "00:01") << "the full time again";
    EXPECT_FALSE(goal->CheckIfChallengeCompleted());
    // A length of 0 is how the goal recognises a death. It counts as a win here because the clock
    // was refilled by ChallengeContinue and still has time on it.
    snake->ForceSetLength(0);
    EXPECT_TRUE(goal->CheckIfChallengeSuccessfull()) << "no sausage left before the time is up";
}

TEST_F(ChallengeGoalTest, DistanceInTimeKeepsTheTimeLeftForARevive) {
    MakeMainSnake(10);
    ChallengeData d = Row(ChallengeType::ChallengeGoal_MoveDistanceInYTimes);
    d.Distance = 100;
    d.UseTime = 30;
    auto goal = Make<game::ChallengeGoal_MoveDistanceInYTimes>(d);
    // Starting this goal switches the vertical speed mode, so speed follows distance for as long
    // as the goal runs.
    EXPECT_EQ(setting->SnakeVerticalSpeedMode(), game::SnakeVerticalSpeedMode::ComputeByDistance);
    // A death with 12 s left: the revive resumes with 12 s.
    goal->mRemaining = 12.0f;
    goal->ChallengeCompleted(false);
    EXPECT_TRUE(goal->CanContinue);
    goal->ChallengeEnd();
    // Clearing the clock after the end proves that the 12 seconds were saved earlier:
    // ChallengeContinue must restore them from that saved value, not from what mRemaining holds
    // now.
    goal->mRemaining = 0.0f;
    goal->ChallengeContinue();
    EXPECT_EQ(goal->GetProgressionText(), "0m/100m\n00:12");
    // The time running out offers no revive.
    goal->mRemaining = 0.01f;
    // One frame takes about 0.0167 s, more than the 0.01 s left, so this single step runs the
    // clock out.
    Frame(*goal);
    EXPECT_TRUE(goal->CheckIfChallengeCompleted());
    EXPECT_FALSE(goal->CheckIfChallengeSuccessfull());
    // CanContinue is decided when ChallengeCompleted runs, from the time left at that moment: 12 s
    // allowed a revive above, zero refuses it.
    goal->ChallengeCompleted(false);
    EXPECT_FALSE(goal->CanContinue);
}

TEST_F(ChallengeGoalTest, SurviveReviveStartsWithTheShareOfTheTimeLeftInWholeTens) {
    MakeMainSnake(10);
    ChallengeData d = Row(ChallengeType::ChallengeGoal_SurvivalInYTimes);
    d.UseTime = 60;
    d.SnakeLength = 40;
    const int before = setting->DefaultLength();
    struct Case {
        float left;
        int length;
    };
    // The length is SnakeLength times the share of time left, moved up to the next ten. With 20 of
    // 60 s left, 40 * 20 / 60 = 13.3 gives 20. An exact ten moves up as well: 45 s gives 30, which
    // becomes 40. The least possible start is therefore 10, as 1 s left shows.
    for (const Case c : {Case{45.0f, 40}, Case{20.0f, 20}, Case{59.0f, 40}, Case{1.0f, 10}}) {
        auto goal = Make<game::ChallengeGoal_SurvivalInYTimes>(d);
        goal->mRemaining = c.left;
        goal->ChallengeEnd();
        goal->ChallengeContinue();
        EXPECT_EQ(setting->DefaultLength(), c.length) << c.left << " s left";
        EXPECT_FALSE(goal->CheckIfChallengeCompleted());
        // The first ChallengeEnd closed the run before the revive; this second one must undo the
        // length that ChallengeContinue set.
        goal->ChallengeEnd();
        EXPECT_EQ(setting->DefaultLength(), before) << "the revive's length is the challenge's only";
    }
}

TEST_F(ChallengeGoalTest, ScoreInTimeStopsItsClockAtTheGoalAndNeedsALiveSnake) {
    game::Snake* snake = MakeMainSnake(10);
    ChallengeData d = Row(ChallengeType::ChallengeGoal_GainScoreInYTimesWithInvincible);
    d.GainScore = 80;
    d.UseTime = 30;
    auto goal = Make<game::ChallengeGoal_GainScoreInYTimesWithInvincible>(d);
    EXPECT_TRUE(goal->NotSlowWhenFailure);
    // A score beyond the goal is capped in the text, so 90 shows as 80/80.
    game::Messenger::Broadcast<game::MsgType::OnScoreChange>(90);
    EXPECT_EQ(goal->GetProgressionText(), "80/80\n00:30");
    EXPECT_TRUE(goal->CheckIfChallengeCompleted());
    EXPECT_TRUE(goal->CheckIfChallengeSuccessfull());
    // The score still stands at the goal, but with no sausages left the verdict turns to a loss:
    // success needs both.
    snake->ForceSetLength(0);
    EXPECT_FALSE(goal->CheckIfChallengeSuccessfull());
    goal->ChallengeEnd();
}

// Every setting a goal touches, in both copies of its holder.
struct Settings {
    game::SnakeData snakePanel, snakeTable;
    game::SpawnData spawnPanel, spawnTable;
    bool reverse = false;
    bool award = true;
    // Exact float comparison is right here, because putting a setting back means copying the saved
    // value, not computing it again. A setting that a new goal changes has to be added to this
    // comparison, or a leak of it would go unnoticed.
    bool operator==(const Settings& o) const {
        auto same = [](const game::SnakeData& a, const game::SnakeData& b) {
            return a.DefaultLength == b.DefaultLength && a.AlwaysInvincible == b.AlwaysInvincible &&
                   a.SnakeVerticalSpeedMin == b.SnakeVerticalSpeedMin &&
                   a.SnakeVerticalSpeedMax == b.SnakeVerticalSpeedMax &&
                   a.SnakeVerticalSpeedMode == b.SnakeVerticalSpeedMode;
        };
        auto sameSpawn = [](const game::SpawnData& a, const game::SpawnData& b) {
            return a.HasWarmSection == b.HasWarmSection && a.SetHole == b.SetHole && a.NoFood == b.NoFood;
        };
        return same(snakePanel, o.snakePanel) && same(snakeTable, o.snakeTable) &&
               sameSpawn(spawnPanel, o.spawnPanel) && sameSpawn(spawnTable, o.spawnTable) &&
               reverse == o.reverse && award == o.award;
    }
};

TEST_F(ChallengeGoalTest, EveryGoalPutsBackExactlyWhatItChanged) {
    MakeMainSnake(10);
    // Copies that differ, as after the tuning panel changed one of them.
    setting->Panel.SnakeVerticalSpeedMax = 9.0f;
    // Different values in the two copies catch a goal that saves one and writes it to both: the
    // speed must return as 9.0 in the panel and 7.5 in the table, the length as 12 and 10.
    setting->Table.SnakeVerticalSpeedMax = 7.5f;
    setting->Panel.DefaultLength = 12;
    setting->Table.DefaultLength = 10;
    spawn->Table.HasWarmSection = false;
    // The values are listed in the order of the members of Settings, and each call takes fresh
    // copies, so a later change by a goal cannot alter the snapshot held in before.
    auto read = [&] {
        return Settings{setting->Panel, setting->Table,     spawn->Panel,
                        spawn->Table,   setting->IsReverse, award->mHasAwardBlock};
    };
    const Settings before = read();
    // The kinds are numbered 0 to 10. A new kind needs a higher bound here to be covered.
    for (int t = 0; t < 11; ++t) {
        ChallengeData d = Row(static_cast<ChallengeType>(t));
        d.HasAwardBlock = false;
        d.HasWarmUpSection = false;
        d.SnakeInvincible = true;
        d.SetHole = true;
        d.NoFood = true;
        d.IsSuperSpeed = true;
        d.SuperSpeedLevel = 9;
        d.ChangeSnakeLength = true;
        d.SnakeLength = 3;
        d.UseTime = 60;
        d.Distance = 50;
        std::unique_ptr<ChallengeGoal_Base> goal = game::MakeChallengeGoal(d.ChallengeType);
        goal->Init(d);
        goal->ChallengeStart();
        // Guards the test itself: a goal that changed nothing would pass the put-back checks below
        // without proving anything.
        EXPECT_FALSE(read() == before) << "type " << t;
        EXPECT_EQ(setting->DefaultLength(), 3);
        EXPECT_TRUE(setting->AlwaysInvincible());
        EXPECT_TRUE(spawn->NoFood());
        // Level 9 is held to the fastest level.
        EXPECT_NEAR(setting->SnakeVerticalSpeedMin(), spawn->Cell().length * 6.1f - 0.1f, 1e-4f)
            << "type " << t;
        goal->ChallengeEnd();
        EXPECT_TRUE(read() == before) << "after the end, type " << t;
        // A revive applies them again, and its end puts them back too.
        goal->ChallengeContinue();
        goal->ChallengeEnd();
        EXPECT_TRUE(read() == before) << "after a revive's end, type " << t;
    }
}

}  // namespace
