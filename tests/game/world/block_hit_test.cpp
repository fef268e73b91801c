// The snake against a machine, through real contacts: the hit sequence, death on a block, the
// power, and contacts that must cost nothing.
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "tests/game/world/block_fixture.h"

namespace {

struct HitLog {
    std::vector<float> pauses;  // the animation speed sent with each hit the block survives
    int breaks = 0;
    int awards = 0;
    void OnCollided(game::Block*, float speed) { pauses.push_back(speed); }
    void OnBreak(game::Block*) { ++breaks; }
    void OnAward() { ++awards; }
};

class BlockHitTest : public test::BlockSceneTest {
  protected:
    BlockHitTest() {
        game::Messenger::AddListener<game::MsgType::OnBlockCollided>(&log, &HitLog::OnCollided);
        game::Messenger::AddListener<game::MsgType::OnBlockBreak>(&log, &HitLog::OnBreak);
        game::Messenger::AddListener<game::MsgType::AwardCollision>(&log, &HitLog::OnAward);
    }

    // A running main snake and a machine of `value` straight ahead of its head.
    game::Snake* SnakeBeforeBlock(int length, int value) {
        game::Snake* s = MakeMainSnake(length);
        StartRun(*s);
        Step(2);
        block = deathBlocks->CreateDeathBlock(value);
        const glm::vec3 head = s->Position();
        block->GetTransform().SetPosition({head.x, 0.0f, head.z + 2.0f});
        return s;
    }

    // Steps until the block is back in its pool or the snake dies (at most 10 s).
    void RunIntoBlock(game::Snake& s) {
        for (int f = 0; f < 600 && !block->IsDestroyInPool() && !s.IsDeath(); ++f) Step(1);
    }

    HitLog log;
    game::DeathBlock* block = nullptr;
};

TEST_F(BlockHitTest, ABlockOfFiveCostsATwentyLongSnakeFiveBodiesWithShrinkingPauses) {
    game::Snake* s = SnakeBeforeBlock(20, 5);
    const int gameScore = game::SnakeRun::Current().GameScore();
    const float x = s->Position().x;
    RunIntoBlock(*s);
    EXPECT_TRUE(block->IsDestroyInPool());
    EXPECT_FALSE(s->IsDeath());
    EXPECT_EQ(s->SnakeLength(), 15);
    EXPECT_EQ(s->Score(), 5);
    EXPECT_EQ(game::SnakeRun::Current().GameScore(), gameScore + 5);
    EXPECT_EQ(log.breaks, 1);
    EXPECT_EQ(log.awards, 5);  // one gauge step per point knocked off
    const std::vector<float> expected{0.0955f, 0.091f, 0.0865f, 0.082f};
    ASSERT_EQ(log.pauses.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(log.pauses[i], expected[i], 1e-4f) << "hit " << i + 1;
    // Every new head took the old head's place across the track.
    EXPECT_NEAR(s->Position().x, x, 1e-3f);
    EXPECT_EQ(block->StartCollisionSnakeLength, 20);
}

TEST_F(BlockHitTest, AThreeLongSnakeDiesOnTheThirdHitAndTheBlockKeepsTwo) {
    game::Snake* s = SnakeBeforeBlock(3, 5);
    RunIntoBlock(*s);
    EXPECT_TRUE(s->IsDeath());
    EXPECT_FALSE(block->IsDestroyInPool());
    EXPECT_EQ(block->Value(), 2);
    EXPECT_EQ(log.breaks, 0);
    // The revive clears the block that killed the snake.
    s->ContinueGame();
    EXPECT_TRUE(block->IsDestroyInPool());
}

TEST_F(BlockHitTest, InvincibleHitsBreakAtOnceAndOnlyThePowerLeavesTheOwnScoreAlone) {
    struct Case {
        const char* name;
        bool power;  // the speed-up power, else the always-invincible setting
        int ownScore;
    };
    for (const Case c : {Case{"power", true, 0}, Case{"setting", false, 37}}) {
        SCOPED_TRACE(c.name);
        setting->SetAlwaysInvincible(!c.power);
        game::Snake* s = SnakeBeforeBlock(10, 37);
        if (c.power) s->StartExpedite();
        const int gameScore = game::SnakeRun::Current().GameScore();
        log = HitLog{};
        RunIntoBlock(*s);
        EXPECT_TRUE(block->IsDestroyInPool());
        EXPECT_EQ(block->Value(), 0);
        EXPECT_EQ(s->SnakeLength(), 10);
        EXPECT_EQ(game::SnakeRun::Current().GameScore(), gameScore + 37);
        EXPECT_EQ(s->Score(), c.ownScore);
        EXPECT_EQ(log.breaks, 1);
        EXPECT_EQ(log.awards, 0);  // the gauge fills only from paid hits
        if (c.power) s->StopExpedite();
        s->Destroy();
        Step(1);
    }
}

TEST_F(BlockHitTest, OnlyFrontalContactsOfTheHeadCount) {
    EXPECT_TRUE(game::Block::IsFrontalHit({0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(game::Block::IsFrontalHit({0.5f, 0.3f, 0.6f}));
    EXPECT_FALSE(game::Block::IsFrontalHit({0.8f, 0.0f, 0.5f}));  // a scrape along the side
    EXPECT_FALSE(game::Block::IsFrontalHit({-1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(game::Block::IsFrontalHit({0.0f, 0.0f, -1.0f}));  // from behind

    game::Snake* s = SnakeBeforeBlock(10, 5);
    engine::GameObject& head = s->Head()->GetGameObject();
    Touch(*block, head, {0.8f, 0.0f, 0.5f});
    EXPECT_EQ(block->Value(), 5);
    EXPECT_EQ(s->SnakeLength(), 10);
    // A body (not the head) touching the front face costs nothing either.
    Touch(*block, s->Bodies()[3]->GetGameObject(), {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(block->Value(), 5);

    Touch(*block, head, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(block->Value(), 4);
    EXPECT_EQ(s->SnakeLength(), 9);
    // Touching again during the pause costs nothing and leaves the block alone.
    Touch(*block, s->Head()->GetGameObject(), {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(block->Value(), 4);
    EXPECT_EQ(s->SnakeLength(), 9);
    EXPECT_TRUE(block->CollidedWithSnake());
}

TEST_F(BlockHitTest, ABlockOfOneBreaksWithoutACollidedMessage) {
    game::Snake* s = SnakeBeforeBlock(10, 1);
    const int idle = deathBlocks->GetPoolSize(0);
    Touch(*block, s->Head()->GetGameObject(), {0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(block->IsDestroyInPool());
    EXPECT_TRUE(log.pauses.empty());
    EXPECT_EQ(log.breaks, 1);
    EXPECT_EQ(deathBlocks->GetPoolSize(0), idle + 1);
    EXPECT_TRUE(block->NumberList().empty());  // the digits went back with it
}

TEST_F(BlockHitTest, EveryThirdHitInARowPlacesAHitSparkAndTheCollidedEffectStaysAttached) {
    // Off the snake's lane, so that only the contacts below reach the block (the catch-up speed
    // would carry the head into it otherwise).
    game::Snake* s = MakeMainSnake(20);
    Step(2);
    block = deathBlocks->CreateDeathBlock(10);
    block->GetTransform().SetPosition(s->Position() + glm::vec3(3.0f, 0.0f, 2.0f));
    int sparks = 0;
    for (int hit = 1; hit <= 6; ++hit) {
        Touch(*block, s->Head()->GetGameObject(), {0.0f, 0.0f, 1.0f});
        sparks = LiveFX<game::BaseFX>(*hitFX);
        EXPECT_EQ(sparks, hit / 3) << "after hit " << hit;
        EXPECT_EQ(LiveFX<game::BlockCollidedFX>(*collidedFX), 1);
        Step(12);  // past the pause
    }
    EXPECT_EQ(block->Value(), 4);
    // Half a second after the last hit the collided state ends and the effect stops.
    Step(40);
    EXPECT_FALSE(block->CollidedWithSnake());
    ASSERT_NE(block->collidedFX.Get(), nullptr);
    EXPECT_FALSE(block->collidedFX->ps->IsEmitting());
}

TEST_F(BlockHitTest, AnAwardBlockBrokenByTheSnakeStartsTheSpeedBoost) {
    struct AwardPool : game::Pools<game::AwardBlock, AwardPool> {
        void OnAwake() override { LoadPrefabSeries("Prefab/Sausage/Spawnable/AwardBlock"); }
    };
    auto* pool = scene->CreateObject("AwardPool")->AddComponent<AwardPool>();
    game::Snake* s = MakeMainSnake(10);
    StartRun(*s);
    Step(2);
    game::AwardBlock* award = pool->CreatePoolInstanceType(0);
    ASSERT_NE(award, nullptr);
    EXPECT_TRUE(award->isAwardBlock);
    award->CurrentMaxValue = 2;
    award->SetValue(2);
    award->GetTransform().SetPosition(s->Position() + glm::vec3(0.0f, 0.0f, 2.0f));
    Touch(*award, s->Head()->GetGameObject(), {0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(s->IsExpedite());
    Step(12);
    Touch(*award, s->Head()->GetGameObject(), {0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(award->IsDestroyInPool());
    EXPECT_TRUE(s->IsExpedite());
    s->StopExpedite();
}

}  // namespace
