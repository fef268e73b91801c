/*
 * Checks both animation players by stepping a scene and reading back transforms, materials, state
 * names and logged clip events. The fixture builds a three-state controller whose clips each raise
 * local y from 0 to 2, so the height shows how far a pass has got. Tests set parameters or call
 * Play, step the clock at 60 steps a second, then look at the result. Parameter changes are
 * followed by a step before the state is read, while Play is checked at once. The legacy player
 * and the curves are tested on objects of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/animation/animation.h"
#include "engine/render/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "tests/support/scene_fixture.h"

namespace {

class EventLog final : public engine::Component, public engine::AnimationEventReceiver {
  public:
    // Takes just the two event names the fixture's clips use and refuses others with false,
    // leaving them out of the log. Calls are kept in arrival order, repeats included, so an event
    // fired twice shows up as a count that is too high.
    bool OnAnimationEvent(std::string_view name) override {
        if (name != "Hit" && name != "Done") return false;
        calls.emplace_back(name);
        return true;
    }
    std::vector<std::string> calls;
};

// Within the first pass y is twice the normalised time: a quarter of a second into a 1 s clip
// gives 0.5. Tests rely on this slope when they turn a height back into a clip position.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, engine::WrapMode wrap, float length) {
    auto clip = std::make_shared<engine::AnimationClip>(name, wrap);
    clip->AddCurve("", engine::ClipProperty::PositionY,
                   engine::AnimationCurve::Linear(0.0f, 0.0f, length, 2.0f));
    return clip;
}

class AnimatorTest : public test::SceneTest {
  protected:
    AnimatorTest() {
        object = scene->CreateObject("Machine");
        log = object->AddComponent<EventLog>();
        controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("Attack", engine::AnimatorParameterType::Bool);
        controller->AddParameter("Rolling", engine::AnimatorParameterType::Trigger);
        auto idle = Clip("Idle", engine::WrapMode::Loop, 1.0f);
        auto roll = Clip("Roll", engine::WrapMode::Once, 0.5f);
        roll->AddEvent(0.25f, "Hit");
        // Lies exactly on the clip's end, the same moment at which the exit time below leaves the
        // state. The event must still fire on the step that makes the transition, or "Done" would
        // never be counted.
        roll->AddEvent(0.5f, "Done");
        auto attack = Clip("Attack", engine::WrapMode::Loop, 0.4f);
        attack->AddEvent(0.1f, "Hit");
        // AddState hands back the handles that the transitions take, so all states are added
        // before the first transition.
        idleState = controller->AddState("Standby", idle);
        rollState = controller->AddState("Rolling", roll);
        attackState = controller->AddState("Attack", attack);
        controller->AddTransition(idleState, rollState).WhenTrigger("Rolling");
        // Exit time is in normalised units: 1.0 is one full pass, 0.5 s for this clip. No
        // parameter is involved, so the state leaves by itself.
        controller->AddTransition(rollState, idleState).ExitTime(1.0f);
        // The condition stays true for as long as the flag is set, including while Attack itself
        // is playing. The state must not be entered again on each step, or its time would never
        // get past the start.
        controller->AddAnyStateTransition(attackState).When(engine::AnimatorConditionMode::If, "Attack");
        controller->AddTransition(attackState, idleState)
            .When(engine::AnimatorConditionMode::IfNot, "Attack");
        animator = object->AddComponent<engine::Animator>();
        animator->SetController(controller);
    }

    [[nodiscard]] bool In(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo().IsName(state);
    }
    [[nodiscard]] long Count(const char* name) const {
        return std::count(log->calls.begin(), log->calls.end(), std::string(name));
    }

    engine::GameObject* object = nullptr;
    EventLog* log = nullptr;
    std::shared_ptr<engine::AnimatorController> controller;
    engine::Animator* animator = nullptr;
    int idleState = 0, rollState = 0, attackState = 0;
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndEventsFireOncePerPass) {
    const int rolling = engine::Animator::StringToHash("Rolling");
    Step(10);
    EXPECT_TRUE(In("Standby"));
    animator->SetTrigger(rolling);
    Step();
    EXPECT_TRUE(In("Rolling"));
    // The transition used the trigger up: it does not fire again from the next Standby.
    EXPECT_FALSE(animator->GetBool(rolling));
    Step(40);  // well past the clip's 0.5 s: back to Standby through the exit time
    EXPECT_TRUE(In("Standby"));
    EXPECT_EQ(Count("Hit"), 1);
    EXPECT_EQ(Count("Done"), 1);
    animator->SetTrigger(rolling);
    // A second full pass adds exactly one of each event, so the record of fired events starts
    // afresh when the state is entered again.
    Step(40);
    EXPECT_EQ(Count("Hit"), 2);
    EXPECT_EQ(Count("Done"), 2);
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventOncePerLoopAndBoolFlagsSwitchStates) {
    animator->SetBool("Attack", true);
    Step();
    EXPECT_TRUE(In("Attack"));
    // 1.2 s of a 0.4 s loop with an event at 0.1 s: three passes, three events, none twice.
    Step(72);
    EXPECT_EQ(Count("Hit"), 3);
    // Normalised time keeps counting whole loops instead of wrapping: three passes read as 3.0,
    // not 0. One step is about 0.042 of this clip, so the tolerance covers the step that entered
    // the state, but not two.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.2f / 0.4f, 0.05f);
    animator->SetBool("Attack", false);
    Step();
    EXPECT_TRUE(In("Standby"));
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndPlayRestartsAState) {
    Step(30);
    const float y = object->GetTransform().LocalPosition().y;
    // Speed 0 stops the clock without leaving the state. Half a second into Standby y is about
    // 1.0, and thirty more steps must not move it.
    animator->speed = 0.0f;
    Step(30);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, y);
    animator->speed = 1.0f;
    // Play switches at once, with no step between the call and the checks, and it needs no
    // transition or parameter. An unknown name returns false and logs a warning, which is why the
    // capture is opened before that call.
    ASSERT_TRUE(animator->Play("Attack"));
    EXPECT_TRUE(In("Attack"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    engine::LogCapture capture;
    EXPECT_FALSE(animator->Play("Boating"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no state"));
}

TEST_F(AnimatorTest, LegacyPlayerPlaysByNameAtItsSpeedAndStopsAtTheEndOfAOnceClip) {
    engine::GameObject* food = scene->CreateObject("Food");
    auto* anim = food->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(Clip("Drowing", engine::WrapMode::Once, 1.0f));
    anim->AddClip(Clip("Pose0", engine::WrapMode::Loop, 1.0f));
    ASSERT_NE(anim->GetState("Drowing"), nullptr);
    anim->GetState("Drowing")->speed = 0.5f;
    EXPECT_TRUE(anim->Play("Drowing"));
    Step(60);  // 1 s at half speed: half way
    EXPECT_TRUE(anim->IsPlaying("Drowing"));
    EXPECT_NEAR(food->GetTransform().LocalPosition().y, 1.0f, 0.05f);
    // At half speed the 1 s clip lasts 120 steps. These bring the total to 121, one past the end,
    // so the player has stopped and y rests on the last key's value.
    Step(61);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(food->GetTransform().LocalPosition().y, 2.0f);
    EXPECT_TRUE(anim->Play("Pose0"));
    // More than three loops: unlike the Once clip, this one runs until Stop is called.
    Step(200);
    EXPECT_TRUE(anim->IsPlaying("Pose0"));
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    engine::LogCapture capture;
    EXPECT_FALSE(anim->Play("Pose9"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Pose9"));
}

TEST(ClipCurveTest, HermiteMeetsItsKeysAndSlopes) {
    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    // Halfway between the keys (0, 1) and (2, 5) the line gives 1 + 4 * 0.5 = 3. Times before the
    // first key or after the last take that key's value; the slope is not carried on.
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(9.0f), 5.0f);
    const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat start
}

TEST_F(AnimatorTest, ClipDrivesChildTransformsAndTheRenderersOwnMaterial) {
    engine::GameObject* root = scene->CreateObject("Block");
    engine::GameObject* lid = scene->CreateObject("Lid", &root->GetTransform());
    auto shared = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Lit));
    auto* r = lid->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(shared);
    auto clip = std::make_shared<engine::AnimationClip>("Open", engine::WrapMode::ClampForever);
    clip->AddCurve("Lid", engine::ClipProperty::RotationX, engine::AnimationCurve::Linear(0, 0, 1, 60));
    clip->AddCurve("Lid", engine::ClipProperty::ScaleY, engine::AnimationCurve::Linear(0, 1, 1, 2));
    clip->AddMaterialCurve("Lid", engine::ClipProperty::MaterialFloat, "_Alpha",
                           engine::AnimationCurve::Linear(0, 1, 1, 0));
    auto* anim = root->AddComponent<engine::Animation>();
    anim->AddClip(clip);
    anim->Play("Open");
    // Half a second longer than the clip. ClampForever holds the last keys, so the angle, scale
    // and alpha are read at their end values.
    Step(90);
    EXPECT_NEAR(lid->GetTransform().LocalEulerAngles().x, 60.0f, 0.1f);
    EXPECT_NEAR(lid->GetTransform().LocalScale().y, 2.0f, 1e-4f);
    // SharedMaterial now returns the renderer's own copy, because the material curve replaced the
    // one set above.
    EXPECT_NEAR(r->SharedMaterial()->GetFloat("_Alpha"), 0.0f, 1e-4f);
    // The shared asset is untouched: the renderer got its own copy.
    EXPECT_FALSE(shared->HasProperty("_Alpha"));
}

}  // namespace

namespace {

// Unseen, a culling animator keeps its clock, states and events but leaves the pose; seen again,
// it poses at once where its clock has got to.
TEST_F(AnimatorTest, ACullingAnimatorPosesOnlyWhatACameraSawLately) {
    engine::GameObject* look = scene->CreateObject("Look");
    look->GetTransform().SetParent(&object->GetTransform(), false);
    auto* r = look->AddComponent<engine::MeshRenderer>();
    animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    // Posed, the object would be at about y = 1 by now. It stays at 0 because the renderer below
    // it has not been seen.
    Step(30);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 0.0f);
    animator->SetTrigger("Rolling");
    Step(40);
    EXPECT_EQ(Count("Hit"), 1);
    EXPECT_EQ(Count("Done"), 1);
    EXPECT_TRUE(In("Standby"));
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 0.0f);

    // The test adds no camera, so it writes the stamp by hand.
    r->seenStamp = engine::Time::FrameCount() + 1;  // drawn this frame
    Step();
    const float posed = object->GetTransform().LocalPosition().y;
    EXPECT_GT(posed, 0.0f);
    // Roll used about 30 of the 40 unseen steps, so Standby is some 10 steps into a new pass and y
    // is near 0.33. A clock that had paused while unseen would give a much lower height.
    EXPECT_NEAR(posed, 2.0f * animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.05f);
    Step(3);  // out of view again for more than two frames: the pose stays where it was left
    const float left = object->GetTransform().LocalPosition().y;
    Step(5);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, left);

    animator->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;
    Step();
    EXPECT_NE(object->GetTransform().LocalPosition().y, left);
}

}  // namespace
