/*
 * Feeds the award gauge with collision broadcasts and checks how it fills, holds, drains and
 * starts the snake's speed-up. Each point adds 0.02, so fifty fill it, and about a second without
 * a point starts the drain. Time passes only through Step, which makes the gap given to Hits
 * decide whether the gauge keeps its value between points.
 */
#include "tests/game/modes/level_fixture.h"

namespace {

class LevelAwardManagerTest : public test::LevelSceneTest {
  protected:
    // Points knocked off blocks, one every `gap` seconds.
    void Hits(int count, float gap) {
        // A gap of 0.5 s is 30 frames and 1.2 s is 72; a gap of 0 steps no frame at all.
        for (int i = 0; i < count; ++i) {
            game::Messenger::Broadcast<game::MsgType::AwardCollision>();
            Step(static_cast<int>(gap * 60.0f + 0.5f));
        }
    }
};

TEST_F(LevelAwardManagerTest, FiftyPointsWithoutAPauseFillTheGaugeAndStartTheSpeedUp) {
    game::Snake* snake = MakeMainSnake(80);
    game::Messenger::Broadcast<game::MsgType::OnLoadGame>();
    Hits(49, 0.5f);
    EXPECT_FALSE(snake->IsExpedite());
    EXPECT_NEAR(award->currentAwardProgress, 0.98f, 1e-4f);
    Hits(1, 0.0f);
    // No frame has run since the fiftieth point, so the speed-up must start inside the broadcast
    // itself.
    EXPECT_TRUE(snake->IsExpedite());
    EXPECT_EQ(award->currentAwardProgress, 0.0f) << "the gauge empties as the power starts";
}

TEST_F(LevelAwardManagerTest, APauseOfASecondDrainsTheGauge) {
    game::Snake* snake = MakeMainSnake(80);
    Hits(25, 0.5f);
    const float held = award->currentAwardProgress;
    EXPECT_NEAR(held, 0.5f, 1e-4f);
    // Hits already played half a second after its last point, so this makes 1.5 s without one.
    Step(60);  // the hold runs out
    EXPECT_TRUE(award->isReduce);
    Step(30);
    EXPECT_LT(award->currentAwardProgress, held);
    Step(120);
    EXPECT_EQ(award->currentAwardProgress, 0.0f) << "it never drains below empty";

    // So fifty points with a pause of a second after each never fill it.
    Hits(50, 1.2f);
    EXPECT_FALSE(snake->IsExpedite());
}

// Once drained, the gauge tells the HUD nothing more until the next point.
TEST_F(LevelAwardManagerTest, AnEmptyGaugeStaysQuiet) {
    struct Watch {
        int told = 0;
        void On(float) { ++told; }
    } watch;
    game::Messenger::AddListener<game::MsgType::AwardProgressChange>(&watch, &Watch::On);
    Step(600);
    EXPECT_EQ(watch.told, 0) << "a gauge never filled";
    Hits(5, 0.1f);
    Step(240);  // holds, drains to empty
    ASSERT_EQ(award->currentAwardProgress, 0.0f);
    EXPECT_FALSE(award->isReduce);
    watch.told = 0;
    Step(600);
    EXPECT_EQ(watch.told, 0) << "a drained gauge";
    Hits(1, 0.0f);
    EXPECT_EQ(watch.told, 1);
    EXPECT_NEAR(award->currentAwardProgress, 0.02f, 1e-6f);
    // The listener is a local object, so it has to be taken off before it goes out of scope.
    game::Messenger::RemoveListener<game::MsgType::AwardProgressChange>(&watch, &Watch::On);
}

TEST_F(LevelAwardManagerTest, AFullGaugeWithoutASnakeWaitsFull) {
    Hits(50, 0.1f);
    // With no snake to speed up, the gauge is not emptied; it is still full six frames after the
    // last point.
    EXPECT_EQ(award->currentAwardProgress, 1.0f);
}

TEST_F(LevelAwardManagerTest, LoadingARunEmptiesTheGauge) {
    Hits(10, 0.1f);
    game::Messenger::Broadcast<game::MsgType::OnLoadGame>();
    EXPECT_EQ(award->currentAwardProgress, 0.0f);
}

}  // namespace
