/*
 * Checks how many particles live, and where, as a system plays, stops, bursts and is simulated by
 * hand. A shared maker gives each system a fixed two-second lifetime, so at 60 steps a second
 * births and deaths can be counted in advance. Tests change settings, call Play or Simulate, step,
 * and read the count or the instances.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "tests/support/scene_fixture.h"

namespace {

class ParticleTest : public test::SceneTest {
  protected:
    engine::ParticleSystem* Make(bool looping, float rate, int burst) {
        engine::GameObject* o = scene->CreateObject("FX");
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->playOnEnable = false;
        ps->looping = looping;
        ps->duration = 1.0f;
        ps->rateOverTime = rate;
        // A burst of 0 leaves the list as it was; otherwise the whole burst comes at the start of
        // the cycle.
        if (burst > 0) ps->bursts = {{0.0f, burst}};
        ps->startLifetime = {2.0f, 2.0f};
        ps->maxParticles = 500;
        return ps;
    }
};

TEST_F(ParticleTest, StopEndsEmissionAndStopWithClearRemovesTheLiving) {
    engine::ParticleSystem* ps = Make(true, 60.0f, 0);
    ps->Play();
    Step(30);
    EXPECT_TRUE(ps->IsPlaying());
    const std::size_t alive = ps->ParticleCount();
    EXPECT_NEAR(static_cast<double>(alive), 30.0, 2.0);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    Step(30);
    // No new ones, and the old ones live out their two seconds.
    EXPECT_EQ(ps->ParticleCount(), alive);
    // The youngest particle is now 130 steps old, past the 120 it may live.
    Step(100);
    EXPECT_EQ(ps->ParticleCount(), 0u);

    ps->Play();
    Step(10);
    EXPECT_GT(ps->ParticleCount(), 0u);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    Step(10);
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(ParticleTest, OneShotBurstEndsPlayingOnceItsParticlesDie) {
    engine::ParticleSystem* ps = Make(false, 0.0f, 25);
    ps->Play();
    Step();
    EXPECT_EQ(ps->ParticleCount(), 25u);
    // 61 steps in, the one-second cycle has ended, but the burst lives to about step 120.
    // IsPlaying covers both phases, IsEmitting just the first.
    Step(60);
    EXPECT_TRUE(ps->IsPlaying());  // the cycle is over but its particles still fly
    EXPECT_FALSE(ps->IsEmitting());
    Step(70);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleTest, RateMultiplierThinsBurstsAndRatesAndThePoolCaps) {
    engine::ParticleSystem* ps = Make(true, 100.0f, 40);
    ps->SetEmissionRateMultiplier(0.5f);
    ps->Play();
    Step();
    EXPECT_EQ(ps->ParticleCount(), 20u + 0u);  // half the burst; the rate has not added one yet
    Step(59);
    EXPECT_NEAR(static_cast<double>(ps->ParticleCount()), 20.0 + 50.0, 2.0);
    ps->maxParticles = 500;
    // 100 * 20 is 2000 particles a second, far more than the pool holds, so the count stops at
    // maxParticles.
    ps->SetEmissionRateMultiplier(20.0f);
    Step(60);
    EXPECT_EQ(ps->ParticleCount(), 500u);
}

TEST_F(ParticleTest, SimulateAdvancesByTheGivenTimeWithoutTheFrameClock) {
    engine::ParticleSystem* ps = Make(false, 0.0f, 10);
    ps->gravityModifier = 1.0f;
    ps->startSpeed = {0.0f, 0.0f};
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->useUnscaledTime = true;
    // With game time stopped, the fall can only come from the time passed to Simulate.
    engine::Time::SetTimeScale(0.0f);
    ps->Simulate(1.0f, true);
    EXPECT_EQ(ps->ParticleCount(), 10u);
    std::vector<engine::ParticleInstance> out;
    ps->AppendInstances(out);
    ASSERT_EQ(out.size(), 10u);
    // Fallen about g/2 in a second, stepped in small steps.
    EXPECT_NEAR(out[0].positionSize.y, -9.81f * 0.5f, 0.3f);
    // Unscaled playback goes on while the game is paused.
    Step(30);
    out.clear();
    ps->AppendInstances(out);
    EXPECT_LT(out[0].positionSize.y, -9.81f * 0.5f - 1.0f);
    // The time scale is global and would otherwise stay at 0 for later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ParticleTest, SwitchingTheObjectOffStopsAndClearsAndOnPlaysAgain) {
    engine::ParticleSystem* ps = Make(true, 30.0f, 5);
    ps->playOnEnable = true;
    // Switching off and on makes the new playOnEnable value count, with no call to Play.
    ps->GetGameObject().SetActive(false);
    ps->GetGameObject().SetActive(true);
    Step(10);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 0u);
    ps->GetGameObject().SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

}  // namespace
