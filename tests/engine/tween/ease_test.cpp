/*
 * Tests easing functions and keyed curves as plain functions of time, with no scene or clock. The
 * ease tests walk the whole enumeration by index to check end values and name parsing, then pin
 * single shapes against values worked out by hand. The curve tests cover interpolation between
 * keys, what happens outside the keyed span under clamping and wrapping, and keys that jump.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The index is cast straight to Ease, so the enumerators must run without gaps from 0 to
    // kEaseCount - 1.
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto e = static_cast<engine::Ease>(i);
        SCOPED_TRACE(std::string(engine::EaseName(e)));
        EXPECT_NEAR(engine::EvaluateEase(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::EvaluateEase(e, 1.0f), 1.0f, 1e-5f);
        // Outside [0, 1] the time is clamped.
        EXPECT_NEAR(engine::EvaluateEase(e, 2.0f), 1.0f, 1e-5f);
        // Names round-trip, so templates and tuning tables can name eases.
        engine::Ease parsed = engine::Ease::Linear;
        ASSERT_TRUE(engine::ParseEase(engine::EaseName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
}

TEST(EaseTest, ShapesAtMidpoints) {
    struct Case {
        engine::Ease ease;
        float t, expected;
    };
    // OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375, and
    // InExpo at 0.5 is 2^-5 = 0.03125.
    const Case cases[] = {
        {engine::Ease::Linear, 0.3f, 0.3f},         {engine::Ease::InQuad, 0.5f, 0.25f},
        {engine::Ease::OutQuad, 0.5f, 0.75f},       {engine::Ease::InOutQuad, 0.25f, 0.125f},
        {engine::Ease::InCubic, 0.5f, 0.125f},      {engine::Ease::OutQuart, 0.5f, 0.9375f},
        {engine::Ease::InOutSine, 0.5f, 0.5f},      {engine::Ease::InOutCubic, 0.75f, 0.9375f},
        {engine::Ease::OutBounce, 0.5f, 0.765625f}, {engine::Ease::InExpo, 0.5f, 0.03125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back overshoots below zero at the start, Elastic overshoots past one at the end.
    EXPECT_LT(engine::EvaluateEase(engine::Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(engine::EvaluateEase(engine::Ease::OutElastic, 0.1f), 1.0f);
    // A failed parse must leave its output as it was. The name tried extends a real one, so
    // matching by prefix would fail here.
    engine::Ease unknown = engine::Ease::OutQuad;
    EXPECT_FALSE(engine::ParseEase("OutQuadratic", unknown));
    EXPECT_EQ(unknown, engine::Ease::OutQuad);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndClampOutside) {
    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-6f);
    // Flat tangents: the smoothstep 3s² - 2s³.
    const engine::AnimationCurve smooth = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    // A tuned pause curve over 20 s: clamped outside its keys.
    const engine::AnimationCurve pause{{0, 0.1f, 0, 0}, {20, 0.01f, 0, 0}};
    EXPECT_FLOAT_EQ(pause.Evaluate(-5.0f), 0.1f);
    EXPECT_FLOAT_EQ(pause.Evaluate(30.0f), 0.01f);
    EXPECT_NEAR(pause.Evaluate(10.0f), 0.055f, 1e-6f);
    // Three keys, the middle one with a slope: the value passes through each key.
    engine::AnimationCurve bump;
    bump.AddKey({1.0f, 2.0f, 0.0f, 0.0f});
    bump.AddKey({0.0f, 0.0f, 0.0f, 0.0f});  // inserted before: keys stay in time order
    bump.AddKey({2.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(bump.Keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 2.0f);
    EXPECT_NEAR(bump.Evaluate(0.5f), 1.0f, 1e-6f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(3.0f), 0.0f);
}

TEST(AnimationCurveTest, WrapModesAndSteps) {
    engine::AnimationCurve c = engine::AnimationCurve::Linear(0, 0, 2, 1);
    c.postWrapMode = engine::CurveWrap::Loop;
    // The keyed span is 2 s, so 2.5 loops back to 0.5 and gives 0.25. Ping-pong reflects 2.5 to
    // 1.5, giving 0.75, while 4.5 falls in the third, forward pass at 0.5.
    EXPECT_NEAR(c.Evaluate(2.5f), 0.25f, 1e-5f);
    c.postWrapMode = engine::CurveWrap::PingPong;
    EXPECT_NEAR(c.Evaluate(2.5f), 0.75f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(4.5f), 0.25f, 1e-5f);
    c.preWrapMode = engine::CurveWrap::Loop;
    EXPECT_NEAR(c.Evaluate(-0.5f), 0.75f, 1e-5f);

    const float inf = std::numeric_limits<float>::infinity();
    // Infinite tangents on the facing sides hold the left key's value right up to the next key,
    // whose own value applies from exactly its time.
    const engine::AnimationCurve step{{0, 1, 0, inf}, {1, 5, inf, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

}  // namespace
