// What a machine shows: its layers by value, the break effects when a layer goes, its digits.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "tests/game/world/block_fixture.h"

namespace {

// Drives one machine at a time through SetValue and reads back what it shows: the layers switched
// on, the effects spawned when a layer goes, and the digits laid at the current layer's anchor.
// The level is the value's band of ten, held between 0 and 4. The value tests run no frames, so
// the effect counts add up from one SetValue to the next. The hint and hole tests step the scene,
// because what they check plays out over time.
class BlockShowTest : public test::BlockSceneTest {
  protected:
    // The stacked machine (type 0) with five layers.
    game::DeathBlock* Stack(int value) { return deathBlocks->CreateDeathBlockWithIndex(0, value); }
    // Packs the active layers into bits, bit i for layer i, so one comparison checks the whole
    // set. At level 3 a stack gives 0b01111 and the heavy machine 0b01000; 0 means no layer is
    // shown.
    static int Shown(const game::Block& b) {
        int mask = 0;
        for (std::size_t i = 0; i < b.BlockLayers.size(); ++i) {
            if (b.BlockLayers[i]->ActiveSelf()) mask |= 1 << i;
        }
        return mask;
    }
    int LiveBreaks() const { return LiveFX<game::BlockLayerBreakFX>(*breakFX); }
};

TEST_F(BlockShowTest, TheLayerFollowsTheValueAndValuesAboveFiftyStayOnTop) {
    game::DeathBlock* b = Stack(1);
    ASSERT_EQ(b->BlockLayers.size(), 5u);
    // Bands include their upper end: 10 is still layer 0 and 11 the first value of layer 1. 0
    // shares layer 0 with 1 to 10, and 51 and 99 stay at 4, the last of the five layers.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 0},  {10, 0}, {11, 1}, {20, 1},
                                         {21, 2}, {41, 4}, {50, 4}, {51, 4}, {99, 4}};
    // One machine takes the values in rising order, so the level has to climb as well as fall.
    for (auto [value, layer] : cases) {
        b->SetValue(value);
        EXPECT_EQ(b->CurBlockLayerLevel(), layer) << "value " << value;
    }
    // The heavy machine (type 1) shows only the current layer; the stack keeps those below.
    b->SetValue(35);
    EXPECT_EQ(Shown(*b), 0b01111);
    game::DeathBlock* heavy = deathBlocks->CreateDeathBlock(35);
    EXPECT_EQ(heavy->type, 1);
    EXPECT_EQ(heavy->Type(), 1);
    EXPECT_EQ(Shown(*heavy), 0b01000);
    EXPECT_EQ(deathBlocks->CreateDeathBlock(20)->Type(), 0);
}

TEST_F(BlockShowTest, ALayerThatGoesPlaysItsBreakAtItsAnchorButTheFirstUpdateIsSilent) {
    game::DeathBlock* b = Stack(35);
    EXPECT_EQ(LiveBreaks(), 0);  // set up silently
    EXPECT_EQ(LiveFX<game::BlockLayerBreakLightFX>(*lightFX), 0);
    // 21 is the lowest value of level 2, so a drop of 14 from 35 crosses one border and breaks one
    // layer. The single point from 21 to 20 then crosses the next.
    b->SetValue(21);
    EXPECT_EQ(LiveBreaks(), 1);  // 31-40 gone
    b->SetValue(20);
    EXPECT_EQ(b->CurBlockLayerLevel(), 1);
    EXPECT_EQ(Shown(*b), 0b00011);
    ASSERT_EQ(LiveBreaks(), 2);
    // The newest burst sits at layer 2's anchor.
    const glm::vec3 anchor = b->BlockLayerNumberPos[2]->GetTransform().Position();
    bool found = false;
    // Searched by type and position instead of by index, so the check does not depend on the order
    // in which the manager lists its effects.
    for (const auto& ref : fxManager->FXList()) {
        if (dynamic_cast<game::BlockLayerBreakFX*>(ref.Get()) &&
            glm::distance(ref->GetTransform().Position(), anchor) < 1e-4f)
            found = true;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(LiveFX<game::BlockLayerBreakLightFX>(*lightFX), 2);
    // The digits moved down to layer 1's anchor.
    EXPECT_NEAR(b->ValuePosRoot->GetTransform().Position().y,
                b->BlockLayerNumberPos[1]->GetTransform().Position().y, 1e-4f);
    // Two layers were showing at 20 and none is left at 0, yet the count rises only from 2 to 3:
    // the burst belongs to the change of value, not to each layer switched off.
    b->SetValue(0);
    EXPECT_EQ(Shown(*b), 0);
    EXPECT_EQ(LiveBreaks(), 3);
}

TEST_F(BlockShowTest, DigitsAreCentredOnTheAnchorWithTheOnesOnTheRight) {
    game::DeathBlock* b = Stack(7);
    b->GetTransform().SetPosition({2.0f, 0.0f, 5.0f});
    // Set again after the move, so the digits are laid out against the anchor's new place.
    b->SetValue(7);
    const glm::vec3 p = b->ValuePosTransform->GetTransform().Position();
    ASSERT_EQ(b->NumberList().size(), 1u);
    EXPECT_EQ(b->NumberList()[0]->Type(), 7);
    const game::Number* seven = b->NumberList()[0];
    // mCenterX is in the glyph's own units, so the world scale is applied before it is added to
    // the position.
    EXPECT_NEAR(seven->GetTransform().Position().x + seven->mCenterX * seven->GetTransform().LossyScale().x,
                p.x, 1e-4f)
        << "the glyph's middle, not its origin, sits on the anchor";

    b->SetValue(12);
    ASSERT_EQ(b->NumberList().size(), 2u);
    const game::Number* ones = b->NumberList()[0];
    const game::Number* tens = b->NumberList()[1];
    EXPECT_EQ(ones->Type(), 2);
    EXPECT_EQ(tens->Type(), 1);
    EXPECT_GT(ones->GetTransform().Position().x, tens->GetTransform().Position().x);
    // Each glyph takes its own width: the narrow "1" stands one gap from the "2", and the pair is
    // centred on the anchor.
    auto edges = [](const game::Number* n) {
        // Width() goes in without the scale that mCenterX needs, as it is already a world length
        // comparable with Interval().
        const float mid = n->GetTransform().Position().x + n->mCenterX * n->GetTransform().LossyScale().x;
        return std::pair{mid - n->Width() * 0.5f, mid + n->Width() * 0.5f};
    };
    // Keeps the gap check below meaningful: with digits of equal width, a layout at a fixed pitch
    // would pass it too.
    EXPECT_LT(tens->Width(), ones->Width() * 0.8f);
    EXPECT_NEAR(edges(ones).first - edges(tens).second, game::NumberManager::Interval(), 1e-4f);
    EXPECT_NEAR((edges(ones).second + edges(tens).first) * 0.5f, p.x, 1e-4f);
    // Redrawing hands the old digits back instead of taking more.
    const int idle = numbers->GetPoolSize(1);
    b->SetValue(12);
    EXPECT_EQ(numbers->GetPoolSize(1), idle);
}

TEST_F(BlockShowTest, TheHintPulsesUntilStoppedAndAHitEndsIt) {
    game::DeathBlock* b = Stack(5);
    engine::Transform& hint = b->hintTransRoot->GetTransform();
    b->ShowHintState();
    // The highest scale seen over 40 frames is kept, so the check does not depend on where in the
    // pulse the last frame falls.
    float peak = 1.0f;
    for (int f = 0; f < 40; ++f) {
        Step(1);
        peak = std::max(peak, hint.LocalScale().x);
    }
    EXPECT_GT(peak, 1.08f);
    b->DealCollisionWithSnakeBody(nullptr);
    EXPECT_FALSE(b->isShowHint);
    EXPECT_FLOAT_EQ(hint.LocalScale().x, 1.0f);
    // A pulse that was only reset, not stopped, would move the scale again within these frames.
    Step(30);
    EXPECT_FLOAT_EQ(hint.LocalScale().x, 1.0f);
}

TEST_F(BlockShowTest, HoleDestroyHidesTheBreakablePartsAndIgnoresTheSnakeUntilReused) {
    game::DeathBlock* b = Stack(5);
    b->HoleDestroy(false);
    EXPECT_TRUE(b->isDestroying);
    EXPECT_FALSE(b->disableWhenBreak[0]->ActiveSelf());
    EXPECT_FALSE(b->mCollider->Enabled());
    b->AutoDestroy();
    // The return to the pool is delayed: the machine is still out after 20 frames, about 0.33 s,
    // and back by 40, about 0.67 s.
    Step(20);
    EXPECT_FALSE(b->IsDestroyInPool());
    Step(20);
    EXPECT_TRUE(b->IsDestroyInPool());
    // The pool hands back the very same object, so a destroying flag, hidden parts or a disabled
    // collider would carry over if reuse did not reset them.
    game::DeathBlock* again = Stack(5);
    EXPECT_EQ(again, b);
    EXPECT_FALSE(again->isDestroying);
    EXPECT_TRUE(again->disableWhenBreak[0]->ActiveSelf());
    EXPECT_TRUE(again->mCollider->Enabled());
}

}  // namespace
