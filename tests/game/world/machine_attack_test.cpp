// The machine kinds against the sausages: the animator's "Attack" flag follows the ramming, each
// attack clip's events fire once per pass at their times and reach the kind's controller and
// attack component, and the hammer only counts a blow within the block's collided time.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "game/fx/sausage_fx_creators.h"
#include "game/host/quality_manager.h"
#include "game/world/machine_models.h"
#include "game/world/zem_block_animation_controller.h"
#include "game/world/zem_effect_sausage_attack.h"
#include "tests/game/world/block_fixture.h"

namespace {

using game::MachineClipTimes;
using game::MsgType;

// Rams machines, by a real snake or by holding their rammed state, and watches the attack from
// three sides: the animator's flag and state, the messages sent at the clip events, and the
// effects the components play. The log listens for three messages for the length of a test and
// stamps each with the current frame. Only StepLogged advances that frame number, so tests that
// check times run their frames through it, while those that only count messages may use Step.
// Expected frames and counts come from MachineClipTimes at 60 frames a second.
struct AttackLog {
    std::vector<int> ready, clip, smash;  // frame of each message
    int frame = 0;
    void OnReady() { ready.push_back(frame); }
    void OnClip() { clip.push_back(frame); }
    void OnSmash() { smash.push_back(frame); }
};

class MachineAttackTest : public test::BlockSceneTest {
  protected:
    MachineAttackTest() {
        game::RegisterSausageFXTemplates();
        scene->CreateObject("ZEMBlock1FXCreator")->AddComponent<game::ZEMBlock1FXCreator>();
        scene->CreateObject("ZEMBlock3FXCreator")->AddComponent<game::ZEMBlock3FXCreator>();
        scene->CreateObject("ClipSausageFXCreator")->AddComponent<game::ClipSausageFXCreator>();
        game::Messenger::AddListener<MsgType::OnScissorBlockReadyClip>(&log, &AttackLog::OnReady);
        game::Messenger::AddListener<MsgType::OnScissorBlockClip>(&log, &AttackLog::OnClip);
        game::Messenger::AddListener<MsgType::OnHammerBlockSmash>(&log, &AttackLog::OnSmash);
    }
    // The messenger was given a pointer to this fixture's log, so the same three pairs are taken
    // out again; one left behind would call into a destroyed object during a later test.
    ~MachineAttackTest() override {
        game::Messenger::RemoveListener<MsgType::OnScissorBlockReadyClip>(&log, &AttackLog::OnReady);
        game::Messenger::RemoveListener<MsgType::OnScissorBlockClip>(&log, &AttackLog::OnClip);
        game::Messenger::RemoveListener<MsgType::OnHammerBlockSmash>(&log, &AttackLog::OnSmash);
    }

    // A machine whose controller is C, from the small machines' pool (it hands the kinds out in
    // turn, so five in a row hold every kind).
    template <class C>
    game::Block* MachineWith(int value = 9) {
        // Machines passed over on the way are not handed back, so they stay out in the scene. One
        // full round without a C gives null, which is why callers check the result before using
        // it.
        for (int i = 0; i < game::kMachineKindCount; ++i) {
            game::Block* b = deathBlocks->CreateDeathBlock(value);
            if (b && b->GetComponent<C>()) return b;
        }
        return nullptr;
    }

    // Holds the block in its rammed state for as long as the test steps.
    static void Ram(game::Block& b) {
        b.mCollidedWithSnake = true;
        // Far longer than any test here runs, so the rammed flag does not time out and drops only
        // when a test clears it.
        b.mCollidedInterval = 1000.0f;
    }

    void StepLogged(int frames) {
        for (int f = 0; f < frames; ++f) {
            // Counted before the step, so the first step is frame 1 and an event at t seconds is
            // expected near frame t * 60.
            ++log.frame;
            Step(1);
        }
    }

    // How many times an event at `at` in a looping clip of `length` fires in `seconds` of attack.
    static int Passes(float at, float length, float seconds) {
        // One firing at `at`, then one more for each whole length that fits in the time left. With
        // an event at 0.5 s in a 1 s clip, 2.9 s gives floor(2.4) + 1 = 3: at 0.5, 1.5 and 2.5 s.
        // When the time ends less than one length before `at`, the floor is -1 and the result 0.
        return static_cast<int>(std::floor((seconds - at) / length)) + 1;
    }

    // A missing effect, or one without particles, counts as not playing. Each effect tested for
    // silence is also expected to play at another point of the same test, which proves that it is
    // there.
    static bool Playing(engine::GameObject* effect) {
        auto* p = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
        return p && p->IsPlaying();
    }

    AttackLog log;
};

TEST_F(MachineAttackTest, TheAttackFlagIsUpExactlyWhileTheSnakeRamsTheMachine) {
    // Twelve long against a machine of 6, so the snake outlasts it and the loop below ends with
    // the machine destroyed, not at its limit of 300 frames.
    game::Snake* s = MakeMainSnake(12);
    StartRun(*s);
    Step(2);
    game::Block* b = MachineWith<game::ZEMBlock3AnimationController>(6);
    ASSERT_NE(b, nullptr);
    const glm::vec3 head = s->Position();
    b->GetTransform().SetPosition({head.x, 0.0f, head.z + 2.0f});
    auto* animator = b->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const int attack = engine::Animator::StringToHash("Attack");
    int rammedFrames = 0;
    bool sawAttackState = false;
    for (int f = 0; f < 300 && !b->IsDestroyInPool(); ++f) {
        Step(1);
        // The step itself may have finished the machine; a parked one must not be compared or
        // counted.
        if (b->IsDestroyInPool()) break;
        // Compared on every frame in both directions: a flag that rises late or lingers after the
        // contact fails just as one that never rises.
        EXPECT_EQ(animator->GetBool(attack), b->CollidedWithSnake()) << "frame " << f;
        rammedFrames += b->CollidedWithSnake() ? 1 : 0;
        // Latched, because the state only has to be seen once, on whichever frame the animator
        // reaches it.
        sawAttackState |= animator->GetCurrentAnimatorStateInfo().IsName("Attack");
    }
    EXPECT_GT(rammedFrames, 0);
    EXPECT_TRUE(sawAttackState);
    EXPECT_TRUE(b->IsDestroyInPool());
    // Taken again from the pool, the machine starts idle with the flag down.
    game::Block* again = deathBlocks->CreateDeathBlockWithIndex(0, 4);
    ASSERT_NE(again, nullptr);
    auto* againAnimator = again->GetComponent<engine::Animator>();
    ASSERT_NE(againAnimator, nullptr);
    EXPECT_FALSE(againAnimator->GetBool(attack));
}

TEST_F(MachineAttackTest, HammerBlowsFireOncePerPassAtTheirFramesAndReachBothComponents) {
    game::Snake* s = MakeMainSnake(5);
    StartRun(*s);
    game::Block* b = MachineWith<game::ZEMBlock3AnimationController>();
    ASSERT_NE(b, nullptr);
    auto* smash = b->GetComponent<game::ZEM_Effect_SausageSmashAttack>();
    auto* hammers = b->GetComponent<game::ZEMBlock3AnimationController>();
    ASSERT_NE(smash, nullptr);
    // Rammed before the first logged frame, so the clip's passes are timed from the start of the
    // log.
    Ram(*b);
    constexpr int kFrames = 174;  // 2.9 s
    StepLogged(kFrames);
    const float seconds = kFrames / 60.0f;
    const int left = Passes(MachineClipTimes::kLeftDown, MachineClipTimes::kHammerLength, seconds);
    const int right = Passes(MachineClipTimes::kRightDown, MachineClipTimes::kHammerLength, seconds);
    // Stops here on a wrong count, because the loop below tells left from right only by a blow's
    // place in the list.
    ASSERT_EQ(static_cast<int>(log.smash.size()), left + right);
    // In order left, right, left, ...: each at its frame of its pass.
    for (std::size_t i = 0; i < log.smash.size(); ++i) {
        // Even entries are left blows, odd ones right, and i / 2 is the pass. Entry 3 is the right
        // blow of the second pass, due at kRightDown plus one clip length.
        const float at = (i % 2 == 0 ? MachineClipTimes::kLeftDown : MachineClipTimes::kRightDown) +
                         static_cast<float>(i / 2) * MachineClipTimes::kHammerLength;
        // Just over one frame of slack, since an event's time need not fall on a whole frame.
        EXPECT_NEAR(log.smash[i], at * 60.0f, 1.01f) << i;
    }
    // The controller hung a strike effect at each landing point.
    EXPECT_GE(hammers->left->GetTransform().ChildCount() + hammers->right->GetTransform().ChildCount(), 2u);
}

TEST_F(MachineAttackTest, ScissorEventsOpenAndCutOncePerPass) {
    game::Snake* s = MakeMainSnake(5);
    StartRun(*s);
    game::Block* b = MachineWith<game::ZEMBlock5AnimationController>();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->GetComponent<game::ZEM_Effect_SausageClipAttack>(), nullptr);
    Ram(*b);
    constexpr int kFrames = 174;
    StepLogged(kFrames);
    const float seconds = kFrames / 60.0f;
    EXPECT_EQ(static_cast<int>(log.ready.size()),
              Passes(MachineClipTimes::kReadyClip, MachineClipTimes::kScissorsLength, seconds));
    EXPECT_EQ(static_cast<int>(log.clip.size()),
              Passes(MachineClipTimes::kPlayClipFX, MachineClipTimes::kScissorsLength, seconds));
    // front() on an empty vector is undefined, so the test ends here if no cut was logged.
    ASSERT_FALSE(log.clip.empty());
    EXPECT_NEAR(log.clip.front(), MachineClipTimes::kPlayClipFX * 60.0f, 1.01f);
    EXPECT_TRUE(log.smash.empty());

    // Off the snake, the pass in hand ends and the scissors idle: no more cuts.
    b->mCollidedWithSnake = false;
    // The pass in hand may still cut during this half second, so the count is taken after it. The
    // two seconds that follow must add nothing.
    StepLogged(30);
    const std::size_t cuts = log.clip.size();
    StepLogged(120);
    EXPECT_EQ(log.clip.size(), cuts);
    EXPECT_TRUE(b->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(MachineAttackTest, PressGrillAndZapperShowTheirEffectsWhileAttacking) {
    game::Snake* s = MakeMainSnake(5);
    StartRun(*s);
    game::Block* press = MachineWith<game::ZEMBlock1AnimationController>();
    game::Block* grill = MachineWith<game::ZEMBlock2AnimationController>();
    game::Block* zapper = MachineWith<game::ZEMBlock4AnimationController>();
    ASSERT_TRUE(press && grill && zapper);
    auto* pressCtl = press->GetComponent<game::ZEMBlock1AnimationController>();
    auto* squash = press->GetComponent<game::ZEM_Effect_SausageSquashAttack>();
    auto* grillCtl = grill->GetComponent<game::ZEMBlock2AnimationController>();
    auto* zapCtl = zapper->GetComponent<game::ZEMBlock4AnimationController>();
    // At rest the zapper is the only one of the three with an effect running, its LightFX.
    // Attacking swaps that for HeavyFX, and the last block below checks that it swaps back.
    Step(3);
    EXPECT_FALSE(Playing(grillCtl->AttackFX.Get()));
    EXPECT_TRUE(Playing(zapCtl->LightFX.Get()));
    EXPECT_FALSE(Playing(zapCtl->HeavyFX.Get()));
    EXPECT_FALSE(squash->ps->IsPlaying());

    for (game::Block* b : {press, grill, zapper}) Ram(*b);
    // The landing time in whole frames, rounded down, plus two, so the landing event has fired by
    // the time the effects are checked.
    Step(static_cast<int>(MachineClipTimes::kPressLand * 60.0f) + 2);
    EXPECT_EQ(pressCtl->FXPlayPos->GetTransform().ChildCount(), 1u) << "the press's landing effect";
    EXPECT_TRUE(squash->ps->IsPlaying());
    EXPECT_TRUE(Playing(grillCtl->AttackFX.Get()));
    EXPECT_TRUE(Playing(zapCtl->HeavyFX.Get()));
    EXPECT_FALSE(Playing(zapCtl->LightFX.Get()));

    for (game::Block* b : {press, grill, zapper}) b->mCollidedWithSnake = false;
    // Gives the controllers time to see the cleared flag and switch their effects.
    Step(2);
    EXPECT_FALSE(Playing(grillCtl->AttackFX.Get()));
    EXPECT_TRUE(Playing(zapCtl->LightFX.Get()));
    EXPECT_FALSE(Playing(zapCtl->HeavyFX.Get()));
}

TEST_F(MachineAttackTest, AHammerBlowCountsOnlyWithinHalfASecondOfAHit) {
    game::Snake* s = MakeMainSnake(5);
    StartRun(*s);
    game::Block* b = MachineWith<game::ZEMBlock3AnimationController>();
    ASSERT_NE(b, nullptr);
    auto* smash = b->GetComponent<game::ZEM_Effect_SausageSmashAttack>();
    Step(1);
    // Not hit: sparks, but nothing for the camera.
    smash->LeftDown();
    EXPECT_TRUE(smash->leftPS->IsPlaying());
    EXPECT_TRUE(log.smash.empty());

    // A real hit and not Ram, because the block's own collided time is what is being measured.
    b->DealCollisionWithSnakeBody(s->Head());
    ASSERT_TRUE(b->CollidedWithSnake());
    smash->RightDown();
    EXPECT_EQ(log.smash.size(), 1u);
    Step(27);  // 0.45 s after the hit (the clip strikes by itself meanwhile)
    ASSERT_TRUE(b->CollidedWithSnake());
    // The clip may have struck during the 27 frames, so the direct blow is judged by the
    // difference it makes and not by a fixed total.
    const std::size_t late = log.smash.size();
    smash->LeftDown();
    EXPECT_EQ(log.smash.size(), late + 1);
    // 27 + 4 = 31 frames since the hit, about 0.52 s, so the flag has just dropped and neither
    // arm's blow may be logged.
    Step(4);  // past 0.5 s
    ASSERT_FALSE(b->CollidedWithSnake());
    const std::size_t before = log.smash.size();
    smash->LeftDown();
    smash->RightDown();
    EXPECT_EQ(log.smash.size(), before);
}

TEST_F(MachineAttackTest, TheMachinesStandStillOnTheWeakestDevicesOnly) {
    struct Case {
        game::Quality quality;
        bool animated;
    };
    for (const Case c : {Case{game::Quality::Worst, false}, Case{game::Quality::Low, true},
                         Case{game::Quality::High, true}}) {
        // Both values are set before Instantiate, because the animator's state is checked as soon
        // as the machine is built, with no frame in between.
        game::QualityManager::hasInit = true;
        game::QualityManager::currentQuality = c.quality;
        const engine::Template* machine = engine::Resources::Load("Prefab/Sausage/Spawnable/DeathBlock0");
        ASSERT_NE(machine, nullptr);
        engine::GameObject* o = machine->Instantiate(*scene);
        auto* animator = o->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->Enabled(), c.animated) << static_cast<int>(c.quality);
    }
    // These are statics and outlast the test, so the forced quality is cleared for the tests that
    // follow.
    game::QualityManager::ResetStatics();
}

}  // namespace
