/*
 * Runs tweens and chains in a fixture scene with fixed 0.01 s frames, and checks the values
 * written to their targets, the callbacks fired and the state of the handles. A typical test
 * creates a tween through the static Tweens functions, configures it through chained setters
 * before the first frame, then steps frames and compares with hand-computed values. The tweens
 * live in a registry shared by the whole process, so the fixture initialises it for each test and
 * several tests check that its active counts fall back to zero. Frame counts usually run a little
 * past a tween's end, so rounding in the summed time cannot decide the result.
 */
#include <string>
#include <vector>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"
#include "support/scene_fixture.h"

namespace {

constexpr float kFrame = 0.01f;  // 100 frames a second keeps the arithmetic exact enough

// A component holding a plain float, so that a getter and setter tween can have an owner that is
// destroyed while it runs.
struct Gauge : engine::Component {
    float value = 0.0f;
    int writes = 0;
    void Set(float v) {
        value = v;
        ++writes;
    }
};

class TweensTest : public test::SceneTest {
  protected:
    // The second flag is safe mode. The destroyed-target test calls Init again with it off to get
    // the warning instead of silence.
    TweensTest() { engine::Tweens::Init(true, true, 500, 300); }
    engine::Transform& MakeObject(const char* name = "Thing") {
        return scene->CreateObject(name)->GetTransform();
    }
    void Frames(int n) { Step(n, kFrame); }
};

TEST_F(TweensTest, ValueTweenDefaultsToOutQuadAndAutoKills) {
    float v = 0.0f;
    engine::Tween t = engine::Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f);
    // Half of the 1 s duration, so v is 10 * 0.75 = 7.5.
    Frames(50);
    EXPECT_NEAR(v, 7.5f, 1e-3f);  // OutQuad(0.5) = 0.75
    Frames(60);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(engine::Tweens::ActiveTweens(), 0);
}

TEST_F(TweensTest, VectorAndColourTweens) {
    glm::vec3 p(0.0f);
    glm::vec4 colour(0.2f, 0.4f, 0.6f, 0.8f);
    engine::Tweens::To([&] { return p; }, [&](const glm::vec3& x) { p = x; }, glm::vec3(1, 2, 3), 0.5f)
        .SetEase(engine::Ease::Linear);
    engine::Tweens::ToAlpha([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, 0.3f, 0.8f)
        .SetEase(engine::Ease::InQuad);
    // The move is at 0.4 / 0.5 = 0.8 of its way, so y is 2 * 0.8 = 1.6. The alpha tween is at 0.4
    // / 0.8 = 0.5, which InQuad turns into 0.25, giving 0.8 - 0.5 * 0.25 = 0.675.
    Frames(40);  // 0.4 s
    EXPECT_NEAR(p.y, 1.6f, 1e-3f);
    EXPECT_NEAR(colour.w, 0.8f - 0.5f * 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(colour.x, 0.2f);  // the alpha tween leaves r, g, b alone
    Frames(50);
    EXPECT_EQ(p, glm::vec3(1, 2, 3));
    EXPECT_NEAR(colour.w, 0.3f, 1e-6f);
}

TEST_F(TweensTest, YoyoOfTwoLoopsEndsWhereItStarted) {
    engine::Transform& t = MakeObject();
    t.SetLocalPosition({1, 0, 0});
    int steps = 0, completes = 0;
    engine::Tweens::LocalMove(t, {3, 0, 0}, 0.5f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // The 0.5 s duration is that of one loop, so frame 50 is the turning point and the whole tween
    // takes 1 s.
    Frames(50);
    EXPECT_NEAR(t.LocalPosition().x, 3.0f, 1e-4f);
    Frames(25);
    EXPECT_GT(t.LocalPosition().x, 1.0f);
    EXPECT_LT(t.LocalPosition().x, 3.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.0f);
    // The step callback fires at the end of each loop, the last one included, while OnComplete
    // fires once for the whole tween.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweensTest, UnscaledTweenRunsUnderTimeScaleZeroAndScaledOneWaits) {
    engine::Transform& a = MakeObject("Scaled");
    engine::Transform& b = MakeObject("Unscaled");
    engine::Tweens::Scale(a, 2.0f, 0.2f);
    engine::Tweens::Scale(b, 2.0f, 0.2f).SetUpdate(true);
    // Both tweens already exist when time stops. The 30 frames cover 0.3 s of unscaled time,
    // enough for the 0.2 s tween on b, while a does not advance until the scale is back at 1.
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(a.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(b.LocalScale(), glm::vec3(2.0f));
    engine::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(a.LocalScale(), glm::vec3(2.0f));
}

TEST_F(TweensTest, LoopTypesAndCurveEase) {
    struct Case {
        engine::LoopType type;
        float expected;  // after 3 loops of 0 -> 2
    };
    // The third Yoyo pass runs forward again, so an odd loop count ends at 2 just as Restart does.
    // Incremental starts each loop where the last one ended: 2, 4, 6.
    for (const Case& c : {Case{engine::LoopType::Restart, 2.0f}, Case{engine::LoopType::Yoyo, 2.0f},
                          Case{engine::LoopType::Incremental, 6.0f}}) {
        float v = 0.0f;
        engine::Tweens::To([&] { return v; }, [&](float x) { v = x; }, 2.0f, 0.1f).SetLoops(3, c.type);
        Frames(40);
        EXPECT_FLOAT_EQ(v, c.expected) << static_cast<int>(c.type);
    }
    // A curve ease: its keyed span (0 to 2 s here) is stretched over the tween.
    float v = 0.0f;
    engine::Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.5f)
        .SetEase(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f));
    // Half of the tween maps to 1 s on the curve, the middle of its 2 s span, where the
    // flat-tangent shape gives 0.5 and so v = 5.
    Frames(25);
    EXPECT_NEAR(v, 5.0f, 1e-3f);
    Frames(25);
    EXPECT_FLOAT_EQ(v, 10.0f);
}

TEST_F(TweensTest, DelayPauseAndAxisTweens) {
    engine::Transform& t = MakeObject();
    t.SetLocalScale({2, 3, 4});
    engine::Tween x = engine::Tweens::ScaleX(t, 6.0f, 0.1f).SetDelay(0.2f).SetEase(engine::Ease::Linear);
    // Both tweens drive the same scale vector at once. This works because an axis tween changes
    // its own component and leaves the others, so y stays at 3 throughout.
    engine::Tweens::ScaleZ(t, 8.0f, 0.1f).SetEase(engine::Ease::Linear);
    Frames(15);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);  // still in its delay
    EXPECT_FLOAT_EQ(t.LocalScale().y, 3.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().z, 8.0f);
    // At 0.25 s in total, x is 0.05 s past its delay and about halfway from 2 to 6. The loose
    // bounds avoid depending on the exact frame in which the delay ends.
    Frames(10);
    x.Pause();
    const float held = t.LocalScale().x;
    EXPECT_GT(held, 2.0f);
    EXPECT_LT(held, 6.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(t.LocalScale().x, held);
    x.Play();
    Frames(20);
    EXPECT_EQ(t.LocalScale(), glm::vec3(6, 3, 8));
}

// Built once, paused, kept alive and restarted: the way objects hold their tweens.
TEST_F(TweensTest, RestartReturnsToCapturedStartWithoutCapturingAgain) {
    engine::Transform& t = MakeObject();
    int completes = 0;
    // Pausing in the same expression stops the tween before its first frame, so the scale it
    // starts from is not read until Restart plays it.
    engine::Tween pop =
        engine::Tweens::Scale(t, 2.0f, 0.1f).SetAutoKill(false).OnComplete([&] { ++completes; }).Pause();
    Frames(20);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));  // paused from the start: nothing captured yet
    t.SetLocalScale(glm::vec3(0.5f));
    // This first play captures 0.5 as the start value, and later restarts and rewinds return to
    // it.
    pop.Restart();
    Frames(20);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
    // With auto-kill off a finished tween keeps its slot: it is active and complete, but no longer
    // playing.
    EXPECT_TRUE(pop.IsActive());
    EXPECT_TRUE(pop.IsComplete());
    EXPECT_FALSE(pop.IsPlaying());
    t.SetLocalScale(glm::vec3(5.0f));
    // Restart writes the start value at once, before any frame has run, so the 5 set just above is
    // overwritten immediately.
    pop.Restart();
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.5f));  // the start of the first play, not 5
    Frames(20);
    EXPECT_EQ(completes, 2);
    pop.Rewind();
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.5f));
    // Complete jumps to the end value and fires OnComplete like a natural finish, making the count
    // 3 after the two full plays.
    pop.Complete();
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(completes, 3);
}

TEST_F(TweensTest, ChainPlacesTweensAndFiresCallbacksOnceInOrder) {
    engine::Transform& face = MakeObject("Face");
    face.SetLocalScale(glm::vec3(0.0f));
    std::vector<std::string> log;
    // Appended items follow one another: the growth fills 0 to 0.15 s, the shrink 0.15 to 0.2 s
    // and the interval reaches 0.3 s. Callbacks take no time, and the inserted one sits at its
    // absolute time without moving the rest, so the duration is 0.3 s.
    engine::TweenChain chain = engine::Tweens::NewChain();
    chain.AppendCallback([&] { log.push_back("begin"); })
        .Append(engine::Tweens::Scale(face, 1.5f, 0.15f).SetEase(engine::Ease::Linear).OnComplete([&] {
            log.push_back("grown");
        }))
        .AppendCallback([&] { log.push_back("middle"); })
        .Append(engine::Tweens::Scale(face, 1.0f, 0.05f).SetEase(engine::Ease::Linear))
        .InsertCallback(0.1f, [&] { log.push_back("at 0.1"); })
        .AppendInterval(0.1f)
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); })
        .SetUpdate(true);
    EXPECT_FLOAT_EQ(chain.Duration(), 0.3f);
    // 0.1 s into a linear 0.15 s growth to 1.5 gives 1.5 * 0.1 / 0.15 = 1.0.
    Frames(10);
    EXPECT_NEAR(face.LocalScale().x, 1.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(face.LocalScale().x, 1.5f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(face.LocalScale().x, 1.0f, 1e-4f);
    Frames(20);
    // "grown" and "middle" both fall at 0.15 s. The child's own completion comes before the
    // callback appended after it, and the callback at the very end comes before the chain's
    // OnComplete.
    const std::vector<std::string> expected = {"begin", "at 0.1", "grown", "middle", "end", "complete"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(chain.IsActive());
    EXPECT_EQ(engine::Tweens::ActiveTweens(), 0);
    EXPECT_EQ(engine::Tweens::ActiveChains(), 0);
}

TEST_F(TweensTest, ChainLoopsRestartAndJoinPlaysSideBySide) {
    engine::Transform& hint = MakeObject("Hint");
    engine::Transform& other = MakeObject("Other");
    int begins = 0;
    // Join starts its tween together with the one appended just before it, so both run from 0 to
    // 0.3 s and one loop lasts 0.6 s.
    engine::TweenChain chain = engine::Tweens::NewChain()
                                   .AppendCallback([&] { ++begins; })
                                   .Append(engine::Tweens::Scale(hint, 1.1f, 0.3f))
                                   .Join(engine::Tweens::LocalMoveY(other, 2.0f, 0.3f))
                                   .Append(engine::Tweens::Scale(hint, 1.0f, 0.3f))
                                   .SetLoops(-1)
                                   .SetAutoKill(false);
    Frames(30);
    EXPECT_NEAR(hint.LocalScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(other.LocalPosition().y, 2.0f, 1e-4f);
    // This reaches the end of the first loop. The callback count is checked 15 frames later, well
    // inside the second loop, so it does not matter on which side of the boundary this frame
    // falls.
    Frames(30);
    EXPECT_NEAR(hint.LocalScale().x, 1.0f, 1e-4f);
    Frames(15);  // second loop: children rewound and played again
    EXPECT_GT(hint.LocalScale().x, 1.0f);
    EXPECT_LT(other.LocalPosition().y, 2.0f);
    EXPECT_EQ(begins, 2);
    chain.Pause();
    // While the chain is paused none of its children write, so a scale set from outside survives
    // 100 frames.
    hint.SetLocalScale(glm::vec3(1.0f));
    Frames(100);
    EXPECT_EQ(hint.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(begins, 2);
    // Restarting goes back to time 0, so the callback placed there fires again on the next frame.
    chain.Restart();
    Frames(1);
    EXPECT_EQ(begins, 3);
}

TEST_F(TweensTest, DestroyedTargetKillsTweenWithoutTouchingIt) {
    engine::GameObject* go = scene->CreateObject("Doomed");
    Gauge* gauge = go->AddComponent<Gauge>();
    int kills = 0, completes = 0;
    engine::Tween move =
        engine::Tweens::LocalMove(go->GetTransform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
    // The lambdas hold a raw pointer, which tells the engine nothing about its lifetime. SetTarget
    // is what links the tween to the component, so it can be dropped before the getter or setter
    // runs on a destroyed object.
    engine::Tween value =
        engine::Tweens::To([gauge] { return gauge->value; }, [gauge](float v) { gauge->Set(v); }, 1.0f, 1.0f)
            .SetTarget(gauge)
            .OnKill([&] { ++kills; });
    // The chain has no target of its own. It dies because one of its children has lost its target.
    engine::TweenChain chain = engine::Tweens::NewChain().AppendInterval(0.1f).Append(
        engine::Tweens::LocalMoveY(go->GetTransform(), 1.0f, 1.0f));
    Frames(10);
    scene->Destroy(go);
    Frames(1);  // the object goes at the end of this frame
    // Twice as long as the 1 s tweens, so one that had survived would have completed and been
    // counted.
    Frames(200);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(chain.IsActive());
    EXPECT_EQ(kills, 0);  // no callbacks for a lost target
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(engine::Tweens::ActiveTweens(), 0);
    EXPECT_EQ(engine::Tweens::ActiveChains(), 0);

    // Without safe mode the loss is reported, and still nothing touches the freed object.
    engine::Tweens::Init(true, false, 500, 300);
    engine::LogCapture log;
    engine::GameObject* other = scene->CreateObject("Doomed too");
    engine::Tweens::Scale(other->GetTransform(), 2.0f, 1.0f);
    scene->Destroy(other);
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "tween target destroyed"));
    EXPECT_EQ(engine::Tweens::ActiveTweens(), 0);
}

TEST_F(TweensTest, StaleHandleDoesNothingToTheTweenThatReusedItsSlot) {
    float a = 0.0f, b = 0.0f;
    engine::Tween first = engine::Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    // The later test of equal slot codes depends on running a frame after this kill and before the
    // second tween is created.
    first.Kill();
    Frames(1);  // the slot is recycled after the frame's pass
    engine::Tween second = engine::Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)
                               .SetEase(engine::Ease::Linear);
    EXPECT_EQ(second.Id().code, first.Id().code);  // same slot, other serial
    EXPECT_FALSE(first.IsActive());
    // None of these calls may reach the second tween. Any that did would pause it, finish it, kill
    // it or move it to 0.9, and b would miss the 0.5 expected after 50 linear frames.
    first.Pause();
    first.Complete();
    first.Kill();
    first.SetLoops(-1).Goto(0.9f);
    EXPECT_TRUE(second.IsPlaying());
    Frames(50);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // Queries on a stale handle give neutral answers, here a duration of 0.
    EXPECT_FLOAT_EQ(first.Duration(), 0.0f);
}

TEST_F(TweensTest, KillByTargetAndIdReachOnlyTheirTweens) {
    engine::Transform& a = MakeObject("A");
    engine::Transform& b = MakeObject("B");
    engine::Tween a1 = engine::Tweens::LocalMoveX(a, 1.0f, 1.0f);
    engine::Tween a2 = engine::Tweens::Scale(a, 2.0f, 1.0f);
    engine::Tween b1 = engine::Tweens::Scale(b, 2.0f, 1.0f).SetId(7);
    // Asking by game object also finds tweens that were created on its transform.
    EXPECT_TRUE(engine::Tweens::IsTweening(&a.GetGameObject()));
    // With true, each matching tween is brought to its end value before it is removed. The return
    // value is the number of tweens killed, and b's tween is not among them.
    EXPECT_EQ(engine::Tweens::Kill(a, true), 2);
    EXPECT_EQ(a.LocalScale(), glm::vec3(2.0f));  // completed on the way out
    EXPECT_FALSE(a1.IsActive() || a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    EXPECT_EQ(engine::Tweens::KillById(7), 1);
    EXPECT_FALSE(b1.IsActive());
}

TEST_F(TweensTest, RelativeFromAndRotation) {
    engine::Transform& t = MakeObject();
    t.SetLocalPosition({1, 1, 1});
    // Relative adds the given value to the start, so the end is (1, 1, 1) + (0, 2, 0) = (1, 3, 1).
    engine::Tweens::LocalMove(t, {0, 2, 0}, 0.1f).SetRelative();
    Frames(20);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 3, 1));
    // From swaps the ends: the given value becomes the start and the position held at the call
    // becomes the end.
    engine::Tweens::LocalMove(t, {0, 0, 0}, 0.1f).From();
    EXPECT_EQ(t.LocalPosition(), glm::vec3(0.0f));  // jumps to the from value at once
    Frames(20);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 3, 1));

    engine::Tweens::LocalRotate(t, {0, 90, 0}, 0.1f);
    Frames(20);
    EXPECT_NEAR(t.LocalEulerAngles().y, 90.0f, 1e-3f);
    engine::Tweens::LocalRotate(t, {0, 720, 0}, 0.2f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear);
    Frames(5);  // 90 + a quarter of 630 degrees: past 180, which the short way to 720 (= 0) never goes
    // glm::angle is twice the arc cosine of w, so it can report more than 180 degrees if the
    // quaternion keeps its sign. 90 + 157.5 = 247.5.
    EXPECT_NEAR(glm::degrees(glm::angle(t.LocalRotation())), 247.5f, 0.1f);
}

TEST_F(TweensTest, ShakesAndPunchesStayInReachAndSettleAtTheStart) {
    engine::Transform& cam = MakeObject("Camera");
    cam.SetLocalPosition({0, 5, -3});
    engine::Transform& item = MakeObject("Item");
    float reachPos = 0.0f, reachZ = 0.0f, otherAxes = 0.0f;
    int zeroBacks = 0;
    engine::Tween shake = engine::Tweens::ShakePosition(cam, 0.3f, 0.3f, 50, 90.0f, false, true)
                              .SetAutoKill(false)
                              .OnComplete([&] {
                                  ++zeroBacks;
                                  cam.SetLocalPosition({0, 5, -3});
                              });
    engine::Tweens::ShakeRotation(item, 0.5f, glm::vec3(0, 0, 10), 50, 90.0f, true);
    // Sampling after every frame catches the largest excursion, which a check at the end would
    // miss. The 60 frames outlast both the 0.3 s and the 0.5 s shake.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        reachPos = std::max(reachPos, glm::length(cam.LocalPosition() - glm::vec3(0, 5, -3)));
        const glm::vec3 e = item.LocalEulerAngles();
        // Euler angles can come back in 0 to 360, so 350 has to be read as -10 before its size is
        // compared.
        const float z = e.z > 180.0f ? e.z - 360.0f : e.z;
        reachZ = std::max(reachZ, std::abs(z));
        // std::remainder folds an angle to the nearest multiple of 360, so 359.9 counts as 0.1 off
        // rather than as a large turn.
        otherAxes = std::max(
            {otherAxes, std::abs(std::remainder(e.x, 360.0f)), std::abs(std::remainder(e.y, 360.0f))});
    }
    EXPECT_GT(reachPos, 0.05f);
    // The strength limits each axis to 0.3, so the farthest corner is 0.3 times the square root of
    // 3.
    EXPECT_LE(reachPos, 0.3f * 1.7321f + 1e-4f);
    EXPECT_GT(reachZ, 2.0f);
    EXPECT_LE(reachZ, 10.0f + 1e-3f);
    EXPECT_LT(otherAxes, 1e-3f);  // a z strength turns about z only
    EXPECT_EQ(cam.LocalPosition(), glm::vec3(0, 5, -3));
    EXPECT_NEAR(glm::angle(item.LocalRotation()), 0.0f, 1e-3f);
    EXPECT_EQ(zeroBacks, 1);
    EXPECT_TRUE(shake.IsActive());

    engine::Transform& badge = MakeObject("Badge");
    engine::Tweens::PunchScale(badge, glm::vec3(0.5f), 0.4f, 10, 1.0f);
    float peak = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        peak = std::max(peak, badge.LocalScale().x);
    }
    EXPECT_GT(peak, 1.2f);
    // A punch of 0.5 on a resting scale of 1 may reach 1.5 at most.
    EXPECT_LE(peak, 1.5f + 1e-4f);
    EXPECT_EQ(badge.LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweensTest, CallbacksMayRestartOrKillTheirOwnTween) {
    float v = 0.0f;
    int completes = 0;
    // The handle is declared before it is assigned because the callback captures it by reference
    // and uses it once the tween runs.
    engine::Tween t;
    t = engine::Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f).OnComplete([&] {
        // Restarting inside OnComplete has to take effect before auto-kill, or the tween would be
        // removed after its first finish. Counts 1 and 2 restart it and 3 does not.
        if (++completes < 3) t.Restart();
    });
    Frames(100);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(t.IsActive());  // the third completion let auto-kill run

    engine::Tween u;
    int updates = 0;
    u = engine::Tweens::To([&] { return v; }, [&](float x) { v = x; }, 5.0f, 1.0f).OnUpdate([&] {
        // A kill from inside the tween's own update must stop it at once: the remaining 8 of the
        // 10 frames add no updates.
        if (++updates == 2) u.Kill();
    });
    Frames(10);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweensTest, RunningTweensAllocateNothing) {
    std::vector<engine::Transform*> objects;
    // Sized once and never resized, because the tweens below keep raw pointers to its elements.
    std::vector<float> values(100, 0.0f);
    for (int i = 0; i < 400; ++i) {
        engine::Transform& t = MakeObject();
        // Durations run from 0.5 to 0.899 s, which spreads the loop turns over many different
        // frames.
        engine::Tweens::LocalMove(t, {1, 2, 3}, 0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 100; ++i) {
        float* p = &values[static_cast<std::size_t>(i)];
        engine::Tweens::To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 0.3f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::Transform& face = MakeObject("Face");
    engine::Tweens::NewChain()
        .Append(engine::Tweens::Scale(face, 1.5f, 0.15f))
        .Append(engine::Tweens::Scale(face, 1.0f, 0.05f))
        .AppendCallback([] {})
        .SetLoops(-1);
    // Warming up for 1.2 s takes even the longest tween past its first turn and the 0.2 s chain
    // through several loops, so storage that is set up on first use is not counted below.
    Frames(120);
    const std::uint64_t before = engine::AllocCounter::Total();
    Frames(600);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

TEST_F(TweensTest, CapacityGrowsWhenExceeded) {
    engine::LogCapture log;
    // Reading the capacity at run time keeps the test valid whatever size Init was given. No frame
    // runs here, so every tween created keeps its slot and the last one forces the growth.
    const int cap = engine::Tweens::TweenCapacity();
    float v = 0.0f;
    for (int i = 0; i < cap + 1; ++i)
        engine::Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    EXPECT_GT(engine::Tweens::TweenCapacity(), cap);
    EXPECT_EQ(engine::Tweens::ActiveTweens(), cap + 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "tween capacity raised"));
}

}  // namespace
