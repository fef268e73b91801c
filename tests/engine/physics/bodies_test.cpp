/*
 * Exercises rigid bodies and collider shapes by building small scenes, running physics steps and
 * comparing poses and velocities with values worked out by hand. The expected numbers rest on a
 * step of 0.01 s, on balls of radius 0.5 and on boxes whose half size is taken from their centre.
 * The allocation cases first run a warm-up and then compare the global allocation counter before
 * and after. The last part runs one pile-up twice in separate runtimes and demands identical
 * results.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;

class BodiesTest : public test::PhysicsTest {};

TEST_F(BodiesTest, FrozenAxesStayFrozenUnderContact) {
    // A falling body on a slope: free in x it would slide away and tumble.
    GameObject* slope = Box("Slope", {0, 0, 0}, {10, 1, 10});
    slope->GetTransform().SetEulerAngles({0, 0, 30});
    GameObject* faller = Ball("Faller", {0.3f, 3, 0}, {0, 0, 0});
    auto* rb = faller->GetComponent<engine::Rigidbody>();
    // With the driver off, gravity and the contact with the slope are what moves the ball.
    faller->GetComponent<test::Driver>()->SetEnabled(false);
    rb->SetUseGravity(true);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    StepOnce(200);
    // Compared without a tolerance: a frozen axis must keep its exact value, because even a tiny
    // drift per step would add up over a long run.
    EXPECT_EQ(faller->GetTransform().Position().x, 0.3f);
    EXPECT_EQ(faller->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    // A ball of radius 0.5 at x = 0.3 rests with its centre at least 0.98 up, whichever way the 30
    // degree tilt faces: (0.5 + 0.5 - 0.15) / cos 30. Below 0.5 it would have sunk in or fallen
    // through.
    EXPECT_GT(faller->GetTransform().Position().y, 0.5f);  // came to rest on the slope
    EXPECT_GE(Log(slope).Count("CollisionEnter"), 1);

    // A head running with y and every rotation frozen into a tilted block.
    GameObject* block = Box("Block", {0, 10, 3});
    // Turned about three axes so that the contact pushes at an angle and tries to lift and spin
    // the head.
    block->GetTransform().SetEulerAngles({40, 30, 20});
    GameObject* head = Ball("Head", {0.2f, 10, 0}, {0, 0, 5});
    auto* hb = head->GetComponent<engine::Rigidbody>();
    hb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    StepOnce(100);
    EXPECT_GE(Log(block).Count("CollisionEnter"), 1);
    EXPECT_EQ(head->GetTransform().Position().y, 10.0f);
    EXPECT_EQ(head->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    // The velocity is checked as well as the position, so no speed may build up along the frozen
    // axis.
    EXPECT_EQ(hb->Velocity().y, 0.0f);
}

TEST_F(BodiesTest, KinematicDynamicSwitchKeepsThePose) {
    GameObject* o = Ball("Body", {1, 2, 3}, {0, 0, 0});
    o->GetComponent<test::Driver>()->SetEnabled(false);
    o->GetTransform().SetEulerAngles({0, 45, 0});
    auto* rb = o->GetComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(true);
    StepOnce(10);
    // The pose after the kinematic phase is the reference for the checks that follow.
    const glm::vec3 p = o->GetTransform().Position();
    const glm::quat q = o->GetTransform().Rotation();
    EXPECT_NEAR(p.y, 2.0f, 1e-6f);  // kinematic: gravity does not move it

    rb->SetIsKinematic(false);
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 2});  // applied once it is dynamic again
    StepOnce();
    EXPECT_NEAR(o->GetTransform().Position().x, p.x, 1e-5f);
    EXPECT_NEAR(o->GetTransform().Position().y, p.y, 1e-5f);
    // One step of 0.01 s at 2 units per second moves the body 0.02.
    EXPECT_NEAR(o->GetTransform().Position().z, p.z + 0.02f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(o->GetTransform().Rotation(), q)), 1.0f, 1e-5f);
    EXPECT_NEAR(rb->Velocity().z, 2.0f, 1e-4f);

    rb->SetIsKinematic(true);
    StepOnce(10);
    // The speed from the dynamic phase must not carry the body on: z is still where the single
    // dynamic step left it.
    EXPECT_NEAR(o->GetTransform().Position().z, p.z + 0.02f, 1e-4f);
}

TEST_F(BodiesTest, SettingTheTransformTeleportsADynamicBody) {
    GameObject* o = Ball("Body", {0, 0, 0}, {0, 0, 1});
    StepOnce(5);
    o->GetTransform().SetPosition({10, 0, 0});
    StepOnce();
    // The body goes on moving along z during this step, so x is the coordinate that shows the
    // jump.
    EXPECT_NEAR(o->GetTransform().Position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(o->GetComponent<engine::Rigidbody>()->Velocity().z, 1.0f, 1e-4f);
}

TEST_F(BodiesTest, KinematicMovePositionPushesWhatItMeets) {
    GameObject* pusher = scene->CreateObject("Pusher");
    pusher->AddComponent<engine::BoxCollider>();
    auto* rb = pusher->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* ball = Ball("Ball", {0, 0, 1.2f}, {0, 0, 0});
    ball->GetComponent<test::Driver>()->SetEnabled(false);
    for (int i = 0; i < 50; ++i) {
        // The target is taken from the current position, so 50 moves of 0.03 end at 1.5 only if
        // each one is carried out in full.
        rb->MovePosition(pusher->GetTransform().Position() + glm::vec3(0, 0, 0.03f));
        StepOnce();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().z, 1.5f, 1e-4f);
    // Asks for at least 0.9 between the two centres, which leaves a little room for the solver to
    // let the shapes overlap.
    EXPECT_GT(ball->GetTransform().Position().z, 1.5f + 0.9f);  // pushed ahead, not overlapped
}

TEST_F(BodiesTest, GravityDragAndImpulses) {
    GameObject* o = Ball("Body", {0, 0, 0}, {0, 0, 0});
    o->GetComponent<test::Driver>()->SetEnabled(false);
    auto* rb = o->GetComponent<engine::Rigidbody>();
    rb->SetUseGravity(true);
    StepOnce(100);
    // 100 steps of 0.01 s make one second of free fall, so the speed equals the gravity constant.
    EXPECT_NEAR(rb->Velocity().y, -9.81f, 0.01f);
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 0});
    rb->SetMass(2.0f);
    StepOnce();
    rb->AddImpulse({4, 0, 0});
    StepOnce();
    // Impulse over mass: 4 / 2 = 2 units per second, independent of the step length.
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-4f);
    rb->SetDrag(1.0f);
    StepOnce(100);
    // Drag divides the speed by 1 + 1.0 * 0.01 in each step, so 100 steps leave 2 / 1.01^100,
    // about 0.74.
    EXPECT_NEAR(rb->Velocity().x, 2.0f * std::pow(1.0f / 1.01f, 100.0f), 0.02f);
}

TEST_F(BodiesTest, BoundsFollowShapeScaleAndRotation) {
    GameObject* o = scene->CreateObject("O");
    o->GetTransform().SetPosition({1, 2, 3});
    o->GetTransform().SetLocalScale({2, 1, 1});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize({1, 2, 3});
    box->SetCenter({0.5f, 0, 0});
    engine::Bounds b = box->Bounds();
    // The scale applies to the local centre as well as to the size: x is 1 + 0.5 * 2 = 2, the
    // width is 1 * 2 = 2, and the lowest y is 2 - 2 / 2 = 1.
    EXPECT_NEAR(b.center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size.z, 3.0f, 1e-5f);
    EXPECT_NEAR(b.Min().y, 1.0f, 1e-5f);
    o->GetTransform().SetEulerAngles({0, 90, 0});
    b = box->Bounds();
    // A quarter turn about y swaps the extents along x and z. Bounds are read without a physics
    // step in between, so they must follow the transform directly.
    EXPECT_NEAR(b.size.x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.size.z, 2.0f, 1e-4f);

    auto* cap = scene->CreateObject("C")->AddComponent<engine::CapsuleCollider>();
    cap->SetRadius(0.5f);
    cap->SetHeight(3.0f);
    // Direction 2 is the z axis. The height of 3 includes the round ends, and the width is twice
    // the radius.
    cap->SetDirection(2);
    EXPECT_NEAR(cap->Bounds().size.z, 3.0f, 1e-5f);
    EXPECT_NEAR(cap->Bounds().size.x, 1.0f, 1e-5f);
}

TEST_F(BodiesTest, ScaledHeadGetsABiggerShape) {
    GameObject* block = Box("Block", {0, 0, 3});
    GameObject* head = Ball("Head", {0, 0, 0}, {0, 0, 5});
    // Steps once at the old scale, so that the change has to reach a body physics already knows.
    StepOnce();
    head->GetTransform().SetLocalScale(glm::vec3(2.0f));  // radius 1 from now on
    StepOnce(60);
    EXPECT_EQ(Log(block).Count("CollisionEnter"), 1);
    // The front face is at 3 - 0.5 = 2.5, and a radius of 1 stops the centre at 1.5 instead of
    // 2.0.
    EXPECT_NEAR(head->GetTransform().Position().z, 1.5f, 0.1f);
}

TEST_F(BodiesTest, ParkingLayerChangesAndKindSwitchesAllocateNothingAfterWarmUp) {
    // What a hit does to the snake: the old head is parked and turns body, the new one turns head.
    const int head = engine::Layers::NameToLayer("TestA");
    const int body = engine::Layers::NameToLayer("TestB");
    for (int i = 0; i < 20; ++i)
        Box("Block", {static_cast<float>(i % 5), 0, 3.0f + static_cast<float>(i / 5)}, glm::vec3(1.0f),
            false);
    std::vector<GameObject*> chain;
    for (int i = 0; i < 4; ++i) {
        GameObject* b = Ball("Body", {static_cast<float>(i), 0, 0}, {0, 0, 0});
        b->GetComponent<test::Driver>()->SetEnabled(false);
        b->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        b->SetLayer(body);
        chain.push_back(b);
    }
    // One hit in the life of a chain body: it becomes a fast dynamic head, is parked far away as a
    // kinematic body, and is then released at the front of the grid. The steps in between make
    // physics take up each state instead of just the last one.
    auto cycle = [&](int round) {
        GameObject* b = chain[static_cast<std::size_t>(round) % chain.size()];
        auto* rb = b->GetComponent<engine::Rigidbody>();
        b->SetLayer(head);
        b->GetTransform().SetLocalScale(glm::vec3(1.2f));
        rb->SetIsKinematic(false);
        rb->SetVelocity({0, 0, 5});
        Step(3);
        b->SetParked(true);
        b->GetTransform().SetPosition({0, 0, 10000});
        b->SetLayer(body);
        b->GetTransform().SetLocalScale(glm::vec3(1.0f));
        rb->SetIsKinematic(true);
        Step(2);
        b->SetParked(false);
        b->GetTransform().SetPosition({static_cast<float>(round % 5), 0, 0});
        Step(1);
    };
    // Bodies repeat every 4 rounds and positions every 5, so the pattern repeats after 20. The 40
    // warm-up rounds therefore visit the same combinations as the measured ones.
    for (int r = 0; r < 40; ++r) cycle(r);
    // The logs grow with each contact, so their storage is reserved to keep the test's own
    // bookkeeping out of the count.
    for (GameObject* b : chain) b->GetComponent<test::ContactLog>()->entries.reserve(4096);
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int r = 0; r < 40; ++r) cycle(r);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
}

TEST_F(BodiesTest, ALoneShapeOffCentreMovesItsObjectCorrectly) {
    GameObject* block = Box("Block", {0, 0, 3});
    GameObject* head = Ball("Head", {0, 0, 0}, {0, 0, 5});
    head->GetComponent<engine::SphereCollider>()->SetCenter({0, 0, 0.5f});
    StepOnce(60);
    EXPECT_EQ(Log(block).Count("CollisionEnter"), 1);
    // The sphere sits 0.5 ahead of its object, so it touches the face at 2.5 when its own centre
    // is at 2.0 and the object is at 1.5.
    EXPECT_NEAR(head->GetTransform().Position().z, 1.5f, 0.05f);
    // The body must report the object's origin too, and not the centre of the shape.
    EXPECT_NEAR(head->GetComponent<engine::Rigidbody>()->Position().z, 1.5f, 0.05f);
}

TEST_F(BodiesTest, StepsAllocateNothingAfterWarmUp) {
    // A row of separate tiles makes a rolling body gain and lose contacts all the way, so contact
    // turnover is part of what is measured.
    for (int i = 0; i < 40; ++i) Box("Floor", {0, -1, static_cast<float>(i)}, glm::vec3(1.0f), false);
    GameObject* food = Box("Food", {0, 0, 20});
    food->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    GameObject* ball = Ball("Ball", {0, 0.02f, 0}, {0, 0, 2});
    ball->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
    // And a body whose shape sits on a child, which makes it a compound.
    GameObject* cart = scene->CreateObject("Cart");
    cart->GetTransform().SetPosition({0.5f, 0.02f, 0});
    auto* cartBody = cart->AddComponent<engine::Rigidbody>();
    // The downward part presses the cart on the floor while it runs along it.
    cart->AddComponent<test::Driver>()->velocity = {0, -0.5f, 3};
    // A sleeping body would do no work and make the measurement meaningless.
    cartBody->SetSleepingAllowed(false);
    scene->CreateObject("Wheel", &cart->GetTransform())->AddComponent<engine::SphereCollider>();
    Step(60);
    for (auto* o : {food, ball}) o->GetComponent<test::ContactLog>()->entries.reserve(4096);
    const std::uint64_t before = engine::AllocCounter::Total();
    Step(600);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    EXPECT_EQ(Log(food).Count("TriggerEnter"), 1);
}

}  // namespace

namespace {

// A small pile-up: balls dropped on a slope among boxes. Returns every ball's final position.
std::vector<glm::vec3> RunPile() {
    // Time is global, so it is reset before the run to give both runs the same start and again
    // afterwards to leave nothing behind for other tests.
    engine::Time::Reset();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Pile", 1);
    engine::Scene::SetActive(&scene);
    engine::GameObject* slope = scene.CreateObject("Slope");
    slope->GetTransform().SetEulerAngles({10, 0, 15});
    slope->AddComponent<engine::BoxCollider>()->SetSize({12, 1, 12});
    std::vector<engine::Transform*> balls;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* b = scene.CreateObject("Ball");
        // Starts the balls 1 apart in height, more than their diameter of 0.8, so none overlap at
        // first. Ball 5, for example, starts at x = 0.3, y = 7, z = 0.4.
        b->GetTransform().SetPosition({0.3f * static_cast<float>(i % 4), 2.0f + static_cast<float>(i),
                                       0.2f * static_cast<float>(i % 3)});
        b->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        b->AddComponent<engine::Rigidbody>();
        balls.push_back(&b->GetTransform());
    }
    for (int i = 0; i < 300; ++i) runtime.Frame(1.0f / 60.0f);
    std::vector<glm::vec3> out;
    // Positions are copied out here because the transforms belong to the runtime, which ends with
    // this function.
    for (engine::Transform* t : balls) out.push_back(t->Position());
    engine::Time::Reset();
    return out;
}

TEST(PhysicsDeterminism, TheSameSceneEndsInTheSameState) {
    const std::vector<glm::vec3> first = RunPile();
    // A second run lands in other handle slots and other addresses; the result must not care.
    std::vector<std::unique_ptr<engine::Object>> noise;
    for (int i = 0; i < 7; ++i) noise.push_back(std::make_unique<engine::Object>());
    const std::vector<glm::vec3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality on purpose: in a chaotic pile even a rounding difference grows, so a
    // tolerance would hide a change of order in the solver.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
