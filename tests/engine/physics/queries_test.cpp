/*
 * Checks ray casts and sphere overlaps against small scenes whose hit distances can be worked out
 * by hand. The tests that place objects set up layers, triggers and enabled flags first, then take
 * one physics step, then query. Wrong candidates are placed within reach, so a filter that fails
 * changes the result.
 */
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::GameObject;

class QueriesTest : public test::PhysicsTest {};

TEST_F(QueriesTest, RaycastFindsTheNearestColliderOnTheMask) {
    const int a = engine::Layers::NameToLayer("TestA");
    GameObject* near = Box("Near", {0, 0, 3});
    near->SetLayer(a);
    Box("Far", {0, 0, 6});
    // Spans z from 1.4 to 1.6, in front of the near box, so a query that counted triggers would
    // report it first.
    GameObject* trigger = Box("Trigger", {0, 0, 1.5f}, {1, 1, 0.2f});
    trigger->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    StepOnce();

    engine::RaycastHit hit;
    // The direction has length 2, yet the expected distance is 2.5 in world units, from the origin
    // to the near face at 3 - 0.5. The length of the direction must not scale the result.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, engine::Physics::kAllLayers, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Clearing the one bit of the near box's layer lets the ray pass through it to the far one.
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~(1u << a), hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Far");
    // The last argument turns triggers on, and the trigger now wins at 1.4.
    ASSERT_TRUE(
        engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, engine::Physics::kAllLayers, hit, true));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Trigger");
    // The range of 2 ends before the face at 2.5. The trigger at 1.4 is within range but still
    // does not count.
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.0f, engine::Physics::kAllLayers, hit));
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.0f, engine::Physics::kAllLayers, hit));
}

TEST_F(QueriesTest, RaycastHitsBodiesThroughTheirCompound) {
    // Zero velocity keeps the centre at z = 4 through the step, so the surface is met at 4 - 0.5 =
    // 3.5.
    GameObject* ball = Ball("Ball", {0, 0, 4}, {0, 0, 0});
    StepOnce();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, engine::Physics::kAllLayers, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), ball);
    EXPECT_EQ(hit.rigidbody, ball->GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(QueriesTest, OverlapSphereListsTouchingCollidersOnTheMask) {
    const int b = engine::Layers::NameToLayer("TestB");
    GameObject* inside = Box("Inside", {0, 0, 0});
    // Spans x from 0.9 to 1.9, so it reaches just 0.1 into the unit sphere although its centre
    // lies outside.
    GameObject* edge = Box("Edge", {1.4f, 0, 0});
    Box("Away", {5, 0, 0});
    // Its lower face is at y = 0.7, inside the sphere, so the mask alone keeps it out; the
    // disabled box below mirrors it.
    GameObject* masked = Box("Masked", {0, 1.2f, 0});
    masked->SetLayer(b);
    GameObject* off = Box("Off", {0, -1.2f, 0});
    off->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    StepOnce();
    // Starts with a stale null entry, which the query must drop for the size to be 2.
    std::vector<engine::Collider*> out{nullptr};
    engine::Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1u << b), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_LT(out[0]->HandleIndex(), out[1]->HandleIndex());  // a stable order
    // The order follows the handle index, and the test does not assume which of the two boxes has
    // the lower one.
    const bool insideFirst = &out[0]->GetGameObject() == inside;
    EXPECT_EQ(&out[insideFirst ? 0 : 1]->GetGameObject(), inside);
    EXPECT_EQ(&out[insideFirst ? 1 : 0]->GetGameObject(), edge);
}

TEST_F(QueriesTest, NoWorldMeansNoHits) {
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, engine::Physics::kAllLayers, hit));
    std::vector<engine::Collider*> out;
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, 1.0f, engine::Physics::kAllLayers, out), 0u);
}

}  // namespace
