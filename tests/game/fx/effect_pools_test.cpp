// Effect pools: lifetimes, quality scaling, the debris cap, the reset sweep and reuse.
#include <gtest/gtest.h>

#include "game/fx/debris_burst.h"
#include "tests/game/world/block_fixture.h"

namespace {

// The pools, the two managers and the spawn registry used below come from the block fixture.
class EffectPoolsTest : public test::BlockSceneTest {};

TEST_F(EffectPoolsTest, AnEffectGoesBackAfterItsLifetimeAndIsHandedOutAgain) {
    game::BaseFX* fx = hitFX->CreateBlockHitFX(2);
    ASSERT_NE(fx, nullptr);
    // The two checks bracket the end of life: still out after 118 steps and returned after 121,
    // which fits 2 seconds at 60 steps a second with a little room for rounding.
    fx->LifeTime = 2.0f;
    EXPECT_EQ(fxManager->FXList().size(), 1u);
    Step(118);
    EXPECT_FALSE(fx->IsDestroyInPool());
    Step(3);
    EXPECT_TRUE(fx->IsDestroyInPool());
    EXPECT_TRUE(fxManager->FXList().empty());
    const std::size_t objects = scene->ObjectCount();
    // The same pointer and an unchanged object count together show that the effect was reused
    // rather than copied again.
    EXPECT_EQ(hitFX->CreateBlockHitFX(), fx);
    EXPECT_EQ(scene->ObjectCount(), objects);
}

TEST_F(EffectPoolsTest, EmissionFollowsTheDeviceQuality) {
    struct Case {
        // A plain function pointer, so the lambdas in the table must not capture anything.
        game::DeviceInfo (*probe)();
        float factor;
    };
    const Case cases[] = {{[] {
                               return game::DeviceInfo{6000, 2000, "High"};
                           },
                           1.0f},
                          {[] {
                               return game::DeviceInfo{512, 64, "Worst"};
                           },
                           0.5f}};
    for (const Case& c : cases) {
        // Clears what the previous pass left behind. It has to come before the new probe is set,
        // not after it.
        game::QualityManager::ResetStatics();
        game::QualityManager::SetDeviceProbe(c.probe);
        // Made straight from the prefab once the probe is in place, with a new object for each
        // device, so the multiplier cannot be left over from the other quality.
        engine::GameObject* o =
            engine::Resources::Load("Prefab/Sausage/FX/BlockLayerBreakFX")->Instantiate(nullptr);
        auto* fx = o->GetComponent<game::BlockLayerBreakFX>();
        ASSERT_TRUE(fx->needControlEmissionRate);
        EXPECT_FLOAT_EQ(fx->ps->EmissionRateMultiplier(), c.factor)
            << game::QualityManager::QualityName(game::QualityManager::CurrentQuality());
        // These rates are the same on both devices; the quality factor shows in the emission
        // multiplier, not here.
        EXPECT_FLOAT_EQ(fx->ControlRate(200), 0.8f);
        EXPECT_FLOAT_EQ(fx->ControlRate(100), 0.6f);
        scene->Destroy(o);
    }
}

TEST_F(EffectPoolsTest, ThirteenDebrisModelsPushOutTheOldestUnlessTheRegistryIsClearing) {
    // Plain debris: the cube kind keeps out of the list, as its block clears it.
    engine::Resources::Register("Prefab/Sausage/FXModel/TestDebris", [](engine::GameObject& root) {
        // With self-removal off, a model leaves the list only when the limit or a clearing pushes
        // it out, which keeps the counts below exact.
        root.AddComponent<game::BaseFXModel>()->AutoDestroy = false;
    });
    struct Debris : game::Pool<game::BaseFXModel, Debris> {
        void OnAwake() override {
            // Nothing is made ahead of time, so the models in play are just the ones this test
            // takes.
            mDefaultSize = 0;
            InstancePrefab = engine::Resources::Load("Prefab/Sausage/FXModel/TestDebris");
        }
    };
    auto* pool = scene->CreateObject("Debris")->AddComponent<Debris>();
    std::vector<game::BaseFXModel*> taken;
    for (int i = 0; i < 12; ++i) taken.push_back(pool->CreatePoolInstance());
    EXPECT_EQ(modelManager->FXModelList().size(), 12u);
    // The list is full at 12, so this one enters at the back and the front one, the oldest,
    // returns to its pool.
    game::BaseFXModel* thirteenth = pool->CreatePoolInstance();
    EXPECT_EQ(modelManager->FXModelList().size(), 12u);
    EXPECT_TRUE(taken.front()->IsDestroyInPool());
    EXPECT_EQ(modelManager->FXModelList().back().Get(), thirteenth);

    // With the limit off the list may grow to 13. It is switched on again straight after, before
    // the death is announced.
    spawnables->fxModelWithLimit = false;
    pool->CreatePoolInstance();
    EXPECT_EQ(modelManager->FXModelList().size(), 13u);
    spawnables->fxModelWithLimit = true;

    // The snake's death sends away the models that vanish then.
    for (auto& ref : modelManager->FXModelList()) {
        // Both flags are set on each model in a pass of its own, because the broadcast below
        // empties the list.
        ref->needDoActionAfterSnakeDeath = true;
        ref->disableAfterSnakeDeath = true;
    }
    game::Messenger::Broadcast<game::MsgType::OnMainSnakeDeath>(nullptr);
    EXPECT_TRUE(modelManager->FXModelList().empty());
    // The registry is not part of the scene, so the test prefab has to be taken out by hand.
    engine::Resources::Unregister("Prefab/Sausage/FXModel/TestDebris");
}

TEST_F(EffectPoolsTest, AResetSendsEveryLiveEffectAndModelBack) {
    game::BaseFX* a = hitFX->CreateBlockHitFX();
    game::BlockLayerBreakFX* b = breakFX->CreateBlockLayerBreakFX();
    game::DeathBlock* block = deathBlocks->CreateDeathBlock(5);
    fxManager->Clear();
    modelManager->Clear();
    EXPECT_TRUE(a->IsDestroyInPool());
    EXPECT_TRUE(b->IsDestroyInPool());
    EXPECT_TRUE(fxManager->FXList().empty());
    // The managers' Clear calls above send back effects and models; the block belongs to the spawn
    // registry and goes back only through this call.
    spawnables->Clear(false);
    EXPECT_TRUE(block->IsDestroyInPool());
}

TEST_F(EffectPoolsTest, BannedKindsPreloadNothingButStillHandOut) {
    EXPECT_EQ(hitFX->IdleCount(), hitFX->MaxLive);  // never banned: warm up to its cap
    EXPECT_GT(collidedFX->IdleCount(),
              0);  // banned on every device, yet made while loading: hits copy nothing
    game::QualityManager::ResetStatics();
    // The weak device is set only now, after the fixture's pools were built, so the pool created
    // below is the first to be set up under the ban.
    game::QualityManager::SetDeviceProbe([] { return game::DeviceInfo{512, 64, "Worst"}; });
    ASSERT_TRUE(game::QualityManager::IsBannedEffect(game::EffectType::EatFoodEffect));
    auto* pops = scene->CreateObject("HitFood")->AddComponent<game::HitFoodFXCreator>();
    EXPECT_EQ(pops->IdleCount(), 0);
    // A ban stops the preloading, not the handing out: with nothing idle, the pool makes an
    // instance on demand and callers still get an effect.
    EXPECT_NE(pops->CreateHitFoodFX(), nullptr);
    EXPECT_NE(collidedFX->CreateBlockCollidedFX(), nullptr);
}

}  // namespace

namespace {

// Uses the same block scene to check that pools made ahead of time add no scene objects during
// play.
class WarmPoolsTest : public test::BlockSceneTest {};

TEST_F(WarmPoolsTest, ACappedPoolRecyclesItsOldestInsteadOfCopying) {
    const std::size_t objects = scene->ObjectCount();
    std::vector<game::BaseFX*> taken;
    // Goes three past the cap. If MaxLive were 4, takes 0 to 3 would use up the pool and take 4
    // would return the instance from take 0.
    for (int i = 0; i < hitFX->MaxLive + 3; ++i) taken.push_back(hitFX->CreateBlockHitFX(i));
    EXPECT_EQ(hitFX->LiveCount(), hitFX->MaxLive);
    EXPECT_EQ(scene->ObjectCount(), objects);
    EXPECT_EQ(taken[0], taken[static_cast<std::size_t>(hitFX->MaxLive)]);  // the oldest came round again
    EXPECT_EQ(static_cast<int>(fxManager->FXList().size()), hitFX->MaxLive);
}

TEST_F(WarmPoolsTest, RunsAfterTheFirstCreateNoObjects) {
    // A fresh world is warm before the first run, but for the banned kinds made on demand.
    EXPECT_EQ(deathBlocks->GetPoolSize(0) + deathBlocks->GetPoolSize(1),
              deathBlocks->WarmCounts[0] + deathBlocks->WarmCounts[1]);
    // Two runs of hits and breaks on many machines, with a reset between them.
    auto run = [&] {
        game::Snake* s = MakeMainSnake(200);
        Step(2);
        for (int b = 0; b < 40; ++b) {
            // The values run from 1 to 50 and do not repeat over the 40 blocks, since 7 and 50
            // share no factor: 1, 8, 15 and so on, with 50 at b = 7 and 7 at b = 8.
            game::DeathBlock* block = deathBlocks->CreateDeathBlock(1 + (b * 7) % 50);
            block->GetTransform().SetPosition(s->Position() +
                                              glm::vec3(3.0f, 0.0f, 2.0f + static_cast<float>(b)));
        }
        for (int hit = 0; hit < 120; ++hit) {
            auto* block = spawnables->GetFirstBlock();
            // The registry returns null once no block is left, so a run may end before its 120
            // hits.
            if (!block) break;
            Touch(*block, s->Head()->GetGameObject(), {0.0f, 0.0f, 1.0f});
            Step(2);
        }
        spawnables->Clear(false);
        fxManager->Clear();
        modelManager->Clear();
        s->Destroy();
        // Lets the scene finish removing the snake before the objects are counted.
        Step(1);
    };
    // The first run may still create instances on demand, so the count is taken after it and the
    // second run has to manage with what exists.
    run();
    const std::size_t objects = scene->ObjectCount();
    run();
    EXPECT_EQ(scene->ObjectCount(), objects);
}

}  // namespace

namespace {

// Follows a break effect through its whole life, from the throw to its reuse.
class DebrisTest : public test::BlockSceneTest {};

TEST_F(DebrisTest, TheBreakBurstThrowsCubesThatLandAndShrinkAndStartOverWhenReused) {
    game::BlockLayerBreakFX* fx = breakFX->CreateBlockLayerBreakFX();
    fx->GetTransform().SetPosition({0.0f, 0.5f, 10.0f});
    auto* debris = fx->GetGameObject().GetComponent<game::DebrisBurst>();
    ASSERT_NE(debris, nullptr);
    ASSERT_FALSE(debris->pieces.empty());
    // This reference stays valid through the effect's return and reuse, because the pool keeps the
    // object instead of destroying it.
    engine::Transform& piece = debris->pieces.front()->GetTransform();
    // Six steps are early enough to catch the piece in flight, above its starting height of 0.5
    // and moving toward lower z from 10.
    Step(6);
    EXPECT_GT(piece.Position().y, 0.6f);   // thrown up
    EXPECT_LT(piece.Position().z, 10.0f);  // toward the camera
    Step(60);
    EXPECT_NEAR(piece.Position().y, debris->restY, 1e-4f);  // landed
    EXPECT_LT(piece.LocalScale().x, 0.05f);                 // and gone
    // The effect outlasts its debris: the pieces have landed and shrunk by step 66, and the effect
    // is back in the pool by step 96.
    Step(30);
    ASSERT_TRUE(fx->IsDestroyInPool());
    game::BlockLayerBreakFX* again = breakFX->CreateBlockLayerBreakFX();
    ASSERT_EQ(again, fx);
    // Checked without a step in between, so the full scale and the return to the origin must come
    // from handing the effect out, not from its next update.
    EXPECT_FLOAT_EQ(piece.LocalScale().x, 1.0f);
    EXPECT_NEAR(glm::length(piece.LocalPosition()), 0.0f, 1e-5f);
}

}  // namespace
