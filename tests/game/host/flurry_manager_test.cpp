/*
 * Feeds figures at the edges of the buckets to FlurryManager and compares the resulting text
 * exactly. The two bucket tests call the formatting functions directly and need no host. The
 * others record events through the recording host and read them back in order with KeyedEvents(),
 * as category, key and value. Since whole lists are compared, an extra, missing or reordered event
 * fails a test just as a wrong text does.
 */
#include <limits>

#include <gtest/gtest.h>

#include "game/host/flurry_manager.h"
#include "tests/game/host/host_fixture.h"

namespace {

using game::FlurryManager;
using test::KeyedEvent;

class FlurryManagerTest : public test::HostTest {};

// Scores fall in steps of 50 and points in steps of 25, but their open ends differ. A score of
// exactly 1000 still gets its own "1000-1049" and only 1001 becomes "1000+", while 500 points is
// already "500+".
TEST(FlurryBucketsTest, ScorePointAndLengthTexts) {
    const std::pair<int, const char*> scores[] = {{0, "0-49"},      {49, "0-49"},        {50, "50-99"},
                                                  {999, "950-999"}, {1000, "1000-1049"}, {1001, "1000+"}};
    for (auto [s, text] : scores) EXPECT_EQ(FlurryManager::ScoreBucket(s), text) << s;
    const std::pair<int, const char*> points[] = {
        {0, "0-24"}, {26, "25-49"}, {499, "475-499"}, {500, "500+"}};
    for (auto [p, text] : points) EXPECT_EQ(FlurryManager::PointBucket(p), text) << p;
    // A death length is sent as the exact number up to 49; from 50 on the values share one text.
    EXPECT_EQ(FlurryManager::DeathLengthValue(49), "49");
    EXPECT_EQ(FlurryManager::DeathLengthValue(50), "50+");
}

TEST(FlurryBucketsTest, TimeBuckets) {
    // Buckets are ten seconds wide, so 125.4 gives "120-129 s", and 489.9 stays in the last closed
    // one because fractions do not round up. Infinity has no integer equivalent, so its row holds
    // only if the cap is decided before a conversion to int.
    const std::pair<float, const char*> endless[] = {
        {0.0f, "0-9 s"},    {125.4f, "120-129 s"}, {489.9f, "480-489 s"},
        {490.0f, "490+ s"}, {3600.0f, "490+ s"},   {std::numeric_limits<float>::infinity(), "490+ s"}};
    for (auto [t, text] : endless) EXPECT_EQ(FlurryManager::EndlessTimeBucket(t), text) << t;
    const std::pair<float, const char*> first[] = {
        {299.9f, "290-299 s"}, {300.0f, "300+ s"}, {305.0f, "300+ s"}};
    for (auto [t, text] : first) EXPECT_EQ(FlurryManager::FirstPlayTimeBucket(t), text) << t;
}

// A first play sends two events, FirstPlay and then the ordinary Play, so Play counts every start
// here. Level 50 is the last of LV1 and 51 the first of LV2, and level values from 100 collapse to
// "100+". The range text differs between the play and win keys, and each is matched to the
// character.
TEST_F(FlurryManagerTest, LevelEventsCarryTheirRangeSuffixes) {
    FlurryManager::RecordLevelStart(50, true);
    FlurryManager::RecordLevelStart(51, false);
    FlurryManager::RecordLevelStart(100, true);
    FlurryManager::RecordLevelWin(50);
    FlurryManager::RecordLevelWin(51);
    FlurryManager::RecordLevelWin(120);
    EXPECT_EQ(KeyedEvents(), (std::vector<KeyedEvent>{
                                 {"Level", "Level_FirstPlay_LV1(1-50)", "50"},
                                 {"Level", "Level_Play_LV1(1-50)", "50"},
                                 {"Level", "Level_Play_LV2(50-100+)", "51"},
                                 {"Level", "Level_FirstPlay_LV2(50-100+)", "100+"},
                                 {"Level", "Level_Play_LV2(50-100+)", "100+"},
                                 {"Level", "Level_Win_LV1(1-50)", "50"},
                                 {"Level", "Level_Win_LV2(51-100+)", "51"},
                                 {"Level", "Level_Win_LV2(51-100+)", "100+"},
                             }));
}

TEST_F(FlurryManagerTest, RunDeathAndChallengeEvents) {
    FlurryManager::RecordFlurry(game::Event_Score::Score_Endless_Death, 1000);
    FlurryManager::RecordEndlessTime(125.4f, false);
    FlurryManager::RecordEndlessTime(490.0f, true);
    FlurryManager::RecordFirstEndlessTime(305.0f);
    FlurryManager::RecordFirstPlayLevelMax(7);
    // A barrage death sends three events, ending with the block count 3. The other kind sends two:
    // its count of 9 appears nowhere in the expected list.
    FlurryManager::RecordDeath(true, 50, 3);
    FlurryManager::RecordDeath(false, 12, 9);
    // A first win sends Challenge_FirstWin and then Challenge_Win, a repeat only the latter, hence
    // three events from two calls.
    FlurryManager::RecordChallengeWin(5, true);
    FlurryManager::RecordChallengeWin(5, false);
    FlurryManager::RecordPointBalance(130);
    FlurryManager::RecordFlurry(game::Event_Phone::Phone_Quality_Level, "Low");
    // The third argument is appended to the key, not to the value: "Time_Play_LV1" becomes
    // "Time_Play_LV1_x".
    FlurryManager::RecordFlurry(game::Event_Time::Time_Play_LV1, "3", "_x");
    EXPECT_EQ(KeyedEvents(), (std::vector<KeyedEvent>{
                                 {"Score", "Score_Endless_Death", "1000-1049"},
                                 {"Time", "Time_Endless", "120-129 s"},
                                 {"Time", "Time_Endless_Revive", "490+ s"},
                                 {"First", "First_Play_Endless_Time", "300+ s"},
                                 {"First", "First_Play_Level_Max", "7"},
                                 {"Death", "DeathBlock", "Barrage"},
                                 {"Death", "DeathLength_1", "50+"},
                                 {"Death", "DeathBlockCount", "3"},
                                 {"Death", "DeathBlock", "NotBarrage"},
                                 {"Death", "DeathLength_0", "12"},
                                 {"Challenge", "Challenge_FirstWin", "5"},
                                 {"Challenge", "Challenge_Win", "5"},
                                 {"Challenge", "Challenge_Win", "5"},
                                 {"Resource", "Resource_Point", "125-149"},
                                 {"Phone", "Phone_Quality_Level", "Low"},
                                 {"Time", "Time_Play_LV1_x", "3"},
                             }));
}

TEST_F(FlurryManagerTest, ChallengeStartSendsTheKeyedThenThePlainEvent) {
    FlurryManager::RecordChallengePlay(12);
    // KeyedEvents() filters out plain events, so the order of the two kinds can only be seen in
    // the raw call list. The size is asserted first because the next lines index into it.
    ASSERT_EQ(host.Calls().size(), 2u);
    EXPECT_EQ(host.Calls()[0].method, game::HostMethod::FlurryLogEventMap);
    EXPECT_EQ(host.Calls()[1].method, game::HostMethod::FlurryLogEvent);
    EXPECT_EQ(host.Calls()[1].args, std::vector<game::HostArg>{std::string("Challenge_12")});
}

}  // namespace
