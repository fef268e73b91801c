// Run counting from the bus, the challenge reminder, and when the rate-us pop-up may appear.
#include "game/data/game_statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/data/records_fixture.h"

namespace {

using game::GameMode;
using game::GameStatistics;
using game::Messenger;
using game::MsgType;

// The reminder callbacks take no arguments, so the counts they return and the tally they raise
// live at file level.
int gFinished = 0;
int gListed = 0;
int gNotices = 0;
int Finished() {
    return gFinished;
}
int Listed() {
    return gListed;
}
void Notice() {
    ++gNotices;
}

class GameStatisticsTest : public test::RecordsTest {
  protected:
    GameStatisticsTest() : stats(Make<GameStatistics>("GameStatistics")) {
        // These variables outlast a fixture object, so each test has to start them from zero.
        gFinished = gListed = gNotices = 0;
    }

    // The end messages carry no mode; whether a run counts for the reminder depends on the mode
    // set here, so set it before broadcasting.
    static void Mode(GameMode mode) { game::Game::Instance().SetGameMode(mode); }
    // The menu that shows the pop-up moves to the next threshold.
    void ShowRateUsIfAllowed(std::vector<int>& shownAt) {
        // Asking first and then moving the index mirrors a real showing. After the move the next,
        // higher threshold applies, so the same run total can't allow a second one.
        if (!stats.RateUsCanAppear()) return;
        shownAt.push_back(stats.TotalNumberOfGame());
        stats.AddRateNumberLevel();
    }

    GameStatistics& stats;
};

// The mode decides, not the kind of message: an OnGameOver sent in Challenge mode raises the total
// from 4 to 5 but leaves the reminder counter at 3.
TEST_F(GameStatisticsTest, EveryEndMessageCountsButChallengeRunsLeaveTheReminderCounterAlone) {
    ASSERT_EQ(GameStatistics::Instance(), &stats);
    Mode(GameMode::Normal);
    Messenger::Broadcast<MsgType::OnGameOver>();
    Messenger::Broadcast<MsgType::OnGameOver>();  // revived, then over again: counts twice
    Mode(GameMode::Level);
    Messenger::Broadcast<MsgType::OnLevelOver>();
    EXPECT_EQ(Store().GetInt("TotalNumberOfGame"), 3);
    EXPECT_EQ(Store().GetInt("NumberOfGameFromLastChallenge"), 3);

    Mode(GameMode::Challenge);
    Messenger::Broadcast<MsgType::OnChallengeOver>();
    Messenger::Broadcast<MsgType::OnGameOver>();
    EXPECT_EQ(stats.TotalNumberOfGame(), 5);
    EXPECT_EQ(stats.NumberOfGameFromLastChallenge(), 3);

    // Unrelated kinds count nothing; a disabled statistics object stops listening.
    Messenger::Broadcast<MsgType::OnResetGame>();
    stats.SetEnabled(false);
    Messenger::Broadcast<MsgType::OnGameOver>();
    EXPECT_EQ(stats.TotalNumberOfGame(), 5);
    // Asks the messenger directly, so a listener left behind for a message not sent again here
    // would still show.
    EXPECT_EQ(Messenger::ListenerCount(MsgType::OnLevelOver), 0u);
}

TEST_F(GameStatisticsTest, CountersUseTheirOwnKeysAndAreLeftForTheResetToFlush) {
    stats.SetNumberOfNormalGame(4);
    stats.SetCurrentNumberOfRateIndex(2);
    stats.SetTotalGamePlayTime(125.5f);
    stats.SetNumberOfGameFromLastChallenge(0);
    stats.ChangeRateState(true);
    // Adds one to both the total and the count since the last challenge, which is why both read 1
    // after the relaunch.
    stats.NumberOfGameAdd();
    // The setters change the store but don't save it, so the explicit Save below is needed before
    // relaunching.
    EXPECT_TRUE(Store().HasUnsavedChanges());
    EXPECT_EQ(Store().GetInt("NumberOfNormalGame"), 4);
    EXPECT_EQ(Store().GetInt("CurrentNumberOfRateIndex"), 2);
    EXPECT_FLOAT_EQ(Store().GetFloat("TotalGamePlayTime"), 125.5f);
    EXPECT_EQ(Store().GetInt("IsAlreadyRate"), 1);
    EXPECT_TRUE(stats.HaveRate());
    stats.ChangeRateState(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Store().GetInt("IsAlreadyRate", -1), 0);

    ASSERT_TRUE(Store().Save());
    Relaunch();
    EXPECT_EQ(stats.NumberOfNormalGame(), 4);
    EXPECT_EQ(stats.CurrentNumberOfRateIndex(), 2);
    EXPECT_FLOAT_EQ(stats.TotalGamePlayTime(), 125.5f);
    EXPECT_EQ(stats.TotalNumberOfGame(), 1);
    EXPECT_EQ(stats.NumberOfGameFromLastChallenge(), 1);
    EXPECT_FALSE(stats.HaveRate());

    // A float where an int belongs, and the reverse, read as the defaults.
    Store().SetFloat("TotalNumberOfGame", 30.0f);
    // No conversion takes place between the two types: the stored 30 is not read as 30.0, and the
    // getter falls back to 0.
    Store().SetInt("TotalGamePlayTime", 30);
    EXPECT_EQ(stats.TotalNumberOfGame(), 0);
    EXPECT_FLOAT_EQ(stats.TotalGamePlayTime(), 0.0f);
}

TEST_F(GameStatisticsTest, RateUsAppearsAtEachThresholdOnceAndAtMostFiveTimes) {
    std::vector<int> shownAt;
    ShowRateUsIfAllowed(shownAt);
    // Only one showing is possible per run. The index goes from 0 to 4 over the thresholds 5, 25,
    // 100, 200 and 500, and at 5 no threshold is left, so the remaining runs add nothing.
    for (int run = 0; run < 1000; ++run) {
        Messenger::Broadcast<MsgType::OnGameOver>();
        ShowRateUsIfAllowed(shownAt);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{5, 25, 100, 200, 500}));
    EXPECT_EQ(stats.CurrentNumberOfRateIndex(), 5);
    EXPECT_FALSE(stats.RateUsCanAppear());
}

TEST_F(GameStatisticsTest, RateUsNeverAppearsOnceRatedNorForAnIndexOutsideTheThresholds) {
    struct Case {
        int total, index, rated;
        bool can;
    };
    // A threshold is met when the total equals it or exceeds it: at index 1, 24 runs are too few
    // and 25 are enough.
    const Case cases[] = {
        {4, 0, 0, false},    {5, 0, 0, true},     {5, 0, 1, false},    {1000, 0, 1, false},
        {5, 0, 2, true},  // only 1 means rated
        {24, 1, 0, false},   {25, 1, 0, true},    {499, 4, 0, false},  {500, 4, 0, true},
        {9999, 5, 0, false}, {9999, 6, 0, false}, {9999, -1, 0, true},  // a negative index is out of range:
                                                                        // it reads as the default 0
    };
    for (const Case& c : cases) {
        stats.SetTotalNumberOfGame(c.total);
        stats.SetCurrentNumberOfRateIndex(c.index);
        // Written straight to the store, because ChangeRateState takes a bool and could not
        // produce the 2.
        Store().SetInt("IsAlreadyRate", c.rated);
        EXPECT_EQ(stats.RateUsCanAppear(), c.can)
            << c.total << " runs, index " << c.index << ", rated " << c.rated;
    }
}

TEST_F(GameStatisticsTest, TheChallengeReminderIsRaisedFromTheFifthRunWhileChallengesRemain) {
    // The order is challenges finished, challenges listed, then the notice to raise. The notice
    // needs at least five counted runs and fewer finished than listed.
    GameStatistics::SetChallengeReminder({&Finished, &Listed, &Notice});
    gListed = 10;
    gFinished = 9;
    for (int run = 1; run <= 4; ++run) Messenger::Broadcast<MsgType::OnGameOver>();
    EXPECT_EQ(gNotices, 0);
    Messenger::Broadcast<MsgType::OnLevelOver>();
    EXPECT_EQ(gNotices, 1);
    Messenger::Broadcast<MsgType::OnGameOver>();
    EXPECT_EQ(gNotices, 2) << "every run from the fifth on raises it again";

    Mode(GameMode::Challenge);
    // In Challenge mode the counter stays at 6, and no notice is raised although it is past five
    // and a challenge remains.
    Messenger::Broadcast<MsgType::OnChallengeOver>();
    EXPECT_EQ(gNotices, 2);

    Mode(GameMode::Normal);
    // Equal to gListed, so nothing remains to remind of, even though the next run brings the
    // counter to 7.
    gFinished = 10;
    Messenger::Broadcast<MsgType::OnGameOver>();
    EXPECT_EQ(gNotices, 2) << "all challenges won";

    // The challenge menu opening starts the count again.
    gFinished = 0;
    // Back to 0, so four more runs stay one short of the fifth.
    stats.SetNumberOfGameFromLastChallenge(0);
    for (int run = 1; run <= 4; ++run) Messenger::Broadcast<MsgType::OnGameOver>();
    EXPECT_EQ(gNotices, 2);

    // Without a challenge mode installed there is nobody to remind.
    GameStatistics::SetChallengeReminder({});
    Messenger::Broadcast<MsgType::OnGameOver>();
    EXPECT_EQ(gNotices, 2);
    // The fifth run is still counted with no callbacks installed; only the notice is left out.
    EXPECT_EQ(stats.NumberOfGameFromLastChallenge(), 5);
}

}  // namespace
