// The small helper components used by object templates.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "game/core/help_method.h"
#include "game/core/keep_on_position.h"
#include "game/core/my_random_value.h"
#include "game/core/self_disable.h"
#include "game/core/self_scale.h"
#include "game/core/spinning.h"
#include "support/scene_fixture.h"

namespace {

using HelpersTest = test::SceneTest;

// Gives the angle in degrees between two rotations, whichever comes first. The relative rotation
// is normalised because glm reads the angle as if from a unit quaternion, and rounding in the
// product can leave it slightly off unit length.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

TEST_F(HelpersTest, SpinningTurnsAtItsSpeedInWorldOrLocalSpace) {
    // A parent tipped 90 degrees about x: its child's own up axis is the world's forward axis.
    engine::GameObject* parent = scene->CreateObject("Tipped");
    parent->GetTransform().SetLocalEulerAngles({90, 0, 0});
    engine::GameObject* world = scene->CreateObject("World", &parent->GetTransform());
    engine::GameObject* local = scene->CreateObject("Local", &parent->GetTransform());
    auto* w = world->AddComponent<game::Spinning>();
    w->rotateSpeed = 30.0f;
    auto* l = local->AddComponent<game::Spinning>();
    l->rotateSpeed = 30.0f;
    l->isWorldSpace = false;
    // Both children still have the rotation taken from the tipped parent, so one start value
    // serves for both.
    const glm::quat start = world->GetTransform().Rotation();
    // Sixty steps of 1/60 s make one second, so a speed of 30 should turn each child by 30
    // degrees.
    Step(60, 1.0f / 60.0f);

    // With the inverse of the start on the right, the turn comes out in world axes; with it on the
    // left, the axis would be relative to the object itself.
    const glm::quat worldTurn = world->GetTransform().Rotation() * glm::inverse(start);
    EXPECT_NEAR(glm::degrees(glm::angle(worldTurn)), 30.0f, 0.05f);
    // The absolute value accepts either sense of rotation, as a turn about an axis equals the
    // opposite turn about the reversed axis.
    EXPECT_NEAR(glm::abs(glm::dot(glm::axis(worldTurn), glm::vec3(0, 1, 0))), 1.0f, 1e-4f);
    const glm::quat localTurn = local->GetTransform().Rotation() * glm::inverse(start);
    EXPECT_NEAR(glm::abs(glm::dot(glm::axis(localTurn), glm::vec3(0, 0, 1))), 1.0f, 1e-4f)
        << "about the node's own up, which the tipped parent points along world z";
    // The local rotation began as identity, so its whole angle is the turn made since.
    EXPECT_NEAR(AngleBetween(local->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 30.0f, 0.05f);
}

TEST_F(HelpersTest, SpinningTurnsItsRootWhenOneIsSet) {
    engine::GameObject* root = scene->CreateObject("Root");
    engine::GameObject* driver = scene->CreateObject("Driver");
    auto* s = driver->AddComponent<game::Spinning>();
    s->spinRoot = root;
    // Half a second that turns the root by 5 degrees pins the default speed at 10 degrees per
    // second.
    Step(30, 1.0f / 60.0f);
    EXPECT_NEAR(AngleBetween(root->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 5.0f, 0.05f);
    // Compared exactly, because the driver must not be touched at all once another root is set.
    EXPECT_EQ(driver->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(HelpersTest, KeepOnPositionFollowsItsTargetWhileItLives) {
    engine::GameObject* target = scene->CreateObject("Target");
    engine::GameObject* follower = scene->CreateObject("Follower");
    auto* keep = follower->AddComponent<game::KeepOnPosition>();
    Step();
    EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(0.0f)) << "no target: stays";
    keep->target = target;
    target->GetTransform().SetPosition({1, 2, 3});
    Step();
    EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(1, 2, 3));
    scene->Destroy(target);
    // Stepping on after the destroy lets the follower update without a target; it should hold its
    // last position rather than go back to the origin.
    Step(2);
    EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(1, 2, 3));
}

struct Mark : game::SelfDisable {
    // The time limit is polled from here each frame; the override below counts each shutdown and
    // then passes it to the base, so the normal switching off still happens.
    void Update() override { CheckTimeDead(); }
    void SetDead() override {
        ++deaths;
        SelfDisable::SetDead();
    }
    int deaths = 0;
};

TEST_F(HelpersTest, SelfDisableGoesOffOnceItsTimeHasPassed) {
    engine::GameObject* o = scene->CreateObject("Mark");
    auto* mark = o->AddComponent<Mark>();
    mark->SetActive();
    EXPECT_TRUE(mark->IsUsing());
    Step(18, 1.0f / 60.0f);  // 0.3 s after the first frame: not more than destoryTime yet
    EXPECT_TRUE(o->ActiveSelf());
    Step(2, 1.0f / 60.0f);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_FALSE(mark->IsUsing());
    // A second death would mean that the check went on firing after the object was switched off.
    EXPECT_EQ(mark->deaths, 1);

    mark->ResetPosition(4, 5, 6);
    EXPECT_EQ(o->GetTransform().Position(), glm::vec3(4, 5, 6));
}

TEST_F(HelpersTest, CheckInScreenUsesTheMainCameraAndStrictBounds) {
    auto* help = scene->CreateObject("Help")->AddComponent<game::HelpMethod>();
    EXPECT_FALSE(help->CheckInScreen({0, 0, 10}, 1, 0, 0, 1)) << "no main camera yet";

    engine::GameObject* eye = scene->CreateObject("Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    // With aspect 1 and a 90 degree field of view, half the visible width equals the distance,
    // since the tangent of 45 degrees is 1.
    camera->SetAspect(1.0f);
    camera->fieldOfView = 90.0f;  // at 10 units ahead the view spans x and y from -10 to 10
    // The bounds after the point are top, bottom, left and right, as fractions of the view from 0
    // to 1. The point straight ahead lands on 0.5 both ways.
    EXPECT_TRUE(help->CheckInScreen({0, 0, 10}, 1, 0, 0, 1));
    // x 9 of a span from -10 to 10 lands at 0.95 and y -9 at 0.05, just inside; x 11 on the next
    // line lands at 1.05.
    EXPECT_TRUE(help->CheckInScreen({9, -9, 10}, 1, 0, 0, 1));
    EXPECT_FALSE(help->CheckInScreen({11, 0, 10}, 1, 0, 0, 1));
    EXPECT_FALSE(help->CheckInScreen({0, 0, 10}, 1, 0, 0.5f, 1)) << "the centre is on the left bound: out";
    EXPECT_FALSE(help->CheckInScreen({0, 0, 10}, 0.5f, 0, 0, 1));
    // y 3 lands at 0.65, between the bottom bound 0.6 and the top bound 0.95, which also shows
    // that the fraction grows upwards.
    EXPECT_TRUE(help->CheckInScreen({0, 3, 10}, 0.95f, 0.6f, 0, 1));
    EXPECT_FALSE(help->CheckInScreen({0, 0, -10}, 1, 0, 0, 1)) << "behind the camera";
}

TEST_F(HelpersTest, SelfScalePulsesFromItsScaleToTheTargetAndBackWithoutEnd) {
    engine::GameObject* o = scene->CreateObject("Pulse");
    o->GetTransform().SetLocalScale(glm::vec3(2.0f));
    o->AddComponent<game::SelfScale>();
    // Sampled every 0.05 s over 4.5 s: two and a bit swings each way.
    float lowest = 10.0f, highestAfterLow = 0.0f;
    int turns = 0;
    float last = 2.0f, direction = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Step(1, 0.05f);
        const glm::vec3 scale = o->GetTransform().LocalScale();
        // The expected x is derived from y: over a full swing y drops by 0.5 and x by 0.8. At y
        // 1.75, halfway down, x should be 2 - 0.25 * 1.6 = 1.6.
        EXPECT_NEAR(scale.x, 2.0f - (2.0f - scale.y) * 0.8f / 0.5f, 1e-3f) << "all axes move together";
        if (scale.y != last) {
            const float d = scale.y < last ? -1.0f : 1.0f;
            // The first movement only sets the direction; a turn counts when a later one goes the
            // other way.
            if (direction != 0.0f && d != direction) ++turns;
            direction = d;
        }
        last = scale.y;
        lowest = std::min(lowest, scale.y);
        // Highs count only after the low end was reached, so the starting scale of 2 cannot
        // satisfy the check for the way back.
        if (lowest < 1.51f) highestAfterLow = std::max(highestAfterLow, scale.y);
    }
    EXPECT_NEAR(lowest, 1.5f, 0.01f);
    EXPECT_NEAR(highestAfterLow, 2.0f, 0.01f);
    EXPECT_GE(turns, 3);
}

TEST(MyRandomValueTest, DrawsWithinTheRangeBothEndsIncluded) {
    // The fixed seed makes the draws repeatable, so the checks that they come within 0.01 of both
    // ends cannot fail now and then by chance.
    engine::Random::Seed(7);
    game::MyRandomValue v{1.5f, 2.0f};
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 2000; ++i) {
        const float x = v.GetRandomValue();
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GE(lo, 1.5f);
    EXPECT_LE(hi, 2.0f);
    EXPECT_LT(lo, 1.51f);
    EXPECT_GT(hi, 1.99f);
    // A range of no width has to give back its single value.
    EXPECT_EQ((game::MyRandomValue{3.0f, 3.0f}.GetRandomValue()), 3.0f);
}

}  // namespace
