/*
 * Checks that the engine clock, once it follows game time, starts from the wall time and then
 * advances by frame deltas, and that a pinned time overrides it. Clock and Time keep state that
 * outlives a test, so the fixture puts it back before and after.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace {

long long WallNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SecondOfDay(const engine::DateTime& d) {
    return d.hour * 3600 + d.minute * 60 + d.second;
}

class ClockTest : public ::testing::Test {
  protected:
    ClockTest() { engine::Time::Reset(); }
    ~ClockTest() override {
        engine::Clock::FollowGameTime(false);
        engine::Clock::Pin(std::nullopt);
        engine::Time::Reset();
    }
};

TEST_F(ClockTest, FollowingTheGameMovesWithTheFramesNotTheWall) {
    engine::Runtime runtime;
    runtime.Frame(0.5f);
    engine::Clock::FollowGameTime(true);
    const long long start = engine::Clock::UnixSeconds();
    const engine::DateTime startTime = engine::Clock::Now();
    // Both reads are whole seconds and a second can turn between them, so the match allows 2 s.
    EXPECT_NEAR(static_cast<double>(start), static_cast<double>(WallNow()), 2.0);

    // 100 s of game time, computed in far less than a second.
    for (int i = 0; i < 400; ++i) runtime.Frame(0.25f);
    EXPECT_EQ(engine::Clock::UnixSeconds(), start + 100);
    // Adding 86400 before the modulo keeps the difference right across midnight: from 86350 to 50
    // it gives 50 - 86350 + 86400 = 100.
    EXPECT_EQ((SecondOfDay(engine::Clock::Now()) - SecondOfDay(startTime) + 86400) % 86400, 100);

    // A pinned time still wins; back on the wall clock the game's 100 s are gone.
    const engine::DateTime pinned{2024, 2, 29, 23, 59, 58};
    engine::Clock::Pin(pinned);
    EXPECT_EQ(engine::Clock::Now(), pinned);
    engine::Clock::Pin(std::nullopt);
    engine::Clock::FollowGameTime(false);
    EXPECT_NEAR(static_cast<double>(engine::Clock::UnixSeconds()), static_cast<double>(WallNow()), 2.0);
}

}  // namespace
