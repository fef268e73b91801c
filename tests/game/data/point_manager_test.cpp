// The point balance: spending only what is there, the totals kept, and what the bus hears.
#include "game/data/point_manager.h"

#include <gtest/gtest.h>

#include "tests/game/data/records_fixture.h"

namespace {

using game::PointManager;
using Calls = std::vector<std::string>;

// The component sits in the fixture's scene, but the balance and the total spent live in the main
// settings store, so a test can seed them there and read them back through the static getters.
class PointManagerTest : public test::RecordsTest {
  protected:
    PointManager& points = Make<PointManager>("PointManager");
};

TEST_F(PointManagerTest, ConsumeSpendsOnlyWhatTheBalanceCovers) {
    struct Case {
        int balance, cost;
        bool ok;
        int after, spent;
        Calls bus;
    };
    // A cost equal to the balance is covered: 10 - 10 leaves 0, while 9 - 10 is refused with both
    // totals untouched and nothing sent. A cost of 0 on an empty balance still succeeds and sends
    // both messages.
    const Case cases[] = {
        {10, 10, true, 0, 10, {"Change:0", "Consume:10"}},
        {9, 10, false, 9, 0, {}},
        {250, 100, true, 150, 100, {"Change:150", "Consume:100"}},
        {0, 0, true, 0, 0, {"Change:0", "Consume:0"}},
        {0, 1, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.cost));
        Store().SetInt("GamePoint", c.balance);
        Store().SetInt("GamePointConsume", 0);
        // Built anew in each pass after the store is seeded, so it starts empty and hears only
        // what Consume sends.
        test::BusRecorder bus;
        EXPECT_EQ(points.Consume(c.cost), c.ok);
        EXPECT_EQ(PointManager::GamePoint(), c.after);
        EXPECT_EQ(Store().GetInt("GamePoint"), c.after);
        EXPECT_EQ(Store().GetInt("GamePointConsume"), c.spent);
        EXPECT_EQ(bus.calls, c.bus);
    }
}

TEST_F(PointManagerTest, AFreshInstallHasNoPointsAndGainsAddUp) {
    EXPECT_EQ(PointManager::GamePoint(), 0);
    EXPECT_EQ(PointManager::GamePointConsume(), 0);
    test::BusRecorder bus;
    points.Gain(1000);
    points.GainPointByScore(37);
    EXPECT_EQ(PointManager::GamePoint(), 1037);
    // Change goes out before Gain and carries the new balance, while Gain carries the amount
    // added.
    EXPECT_EQ(bus.calls, (Calls{"Change:1000", "Gain:1000", "Change:1037", "Gain:37"}));

    ASSERT_TRUE(points.Consume(300));
    ASSERT_TRUE(points.Consume(37));
    EXPECT_EQ(PointManager::GamePointConsume(), 337);

    // Setting the total spent says nothing; setting the balance always tells the labels.
    bus.calls.clear();
    PointManager::SetGamePointConsume(5);
    PointManager::SetGamePoint(700);
    EXPECT_EQ(bus.calls, Calls{"Change:700"});
}

TEST_F(PointManagerTest, BalanceAndSpendingSurviveARestartAndABadValueReadsAsZero) {
    points.Gain(120);
    ASSERT_TRUE(points.Consume(20));
    ASSERT_TRUE(Store().Save());

    engine::SettingsStore other;
    ASSERT_TRUE(other.Open(StoreFile()));
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(other.GetInt("GamePoint", -1), 100);
    EXPECT_EQ(other.GetInt("GamePointConsume", -1), 20);
    other.Close();
    Relaunch();
    EXPECT_EQ(PointManager::GamePoint(), 100);
    EXPECT_EQ(PointManager::GamePointConsume(), 20);

    // Text under a number's key counts as 0, so a cost of 1 is refused, and a gain of 3 builds on
    // 0 and replaces the text.
    Store().SetString("GamePoint", "9999");
    EXPECT_EQ(PointManager::GamePoint(), 0);
    EXPECT_FALSE(points.Consume(1));
    points.Gain(3);
    EXPECT_EQ(PointManager::GamePoint(), 3);
}

}  // namespace
