/*
 * Checks which contact events objects receive, in what order and with what data. Each case sets up
 * boxes and balls, advances physics by a known number of steps and then reads the ContactLog
 * components that recorded enter, stay and exit for collisions and triggers. Many cases change
 * something while a contact exists, such as layer, parent, parked state or the object's existence,
 * and expect the matching exit. Distances follow from a step of 0.01 s: a ball at speed 5 covers
 * 0.05 per step, and one with its centre at z = 2 touches the front face of a unit box at z = 3.
 */
#include <cmath>

#include "engine/scene/time.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::GameObject;
using test::ContactLog;

class ContactsTest : public test::PhysicsTest {};

TEST_F(ContactsTest, HeadOnHitEntersStaysEveryStepAndExitsWhenPulledAway) {
    GameObject* block = Box("Block", {0, 0, 3});
    GameObject* ball = Ball("Ball", {0, 0, 0}, {0, 0, 5});
    int steps = 0;
    // The gap of 2 closes after about 40 steps; the limit of 200 keeps a missing contact from
    // looping forever.
    while (Log(block).Count("CollisionEnter") == 0 && steps < 200) {
        StepOnce();
        ++steps;
    }
    ASSERT_EQ(Log(block).Count("CollisionEnter"), 1);
    ASSERT_EQ(Log(ball).Count("CollisionEnter"), 1);
    EXPECT_NEAR(ball->GetTransform().Position().z, 2.0f, 0.1f);  // stopped at the front face

    // The block's side: the normal points out of the ball into the block, a frontal hit.
    const ContactLog::Entry* hit = Log(block).First("CollisionEnter");
    EXPECT_EQ(hit->other, "Ball");
    EXPECT_GT(hit->normal.z, 0.9f);
    // Tells a frontal hit from a side scrape by the larger part of the normal; the scrape test
    // further down expects the opposite.
    EXPECT_LT(std::abs(hit->normal.x), std::abs(hit->normal.z));
    EXPECT_GE(hit->points, 1u);
    EXPECT_TRUE(hit->hasRigidbody);
    EXPECT_GT(hit->relativeVelocity.z, 4.0f);  // the approach speed, taken before the solver stopped it
    // The ball's side: the same contact seen from the other body.
    EXPECT_LT(Log(ball).First("CollisionEnter")->normal.z, -0.9f);
    // The flag describes the other side, and the block is a plain static collider.
    EXPECT_FALSE(Log(ball).First("CollisionEnter")->hasRigidbody);

    // Pressing on: one Stay per physics step, no Exit.
    StepOnce(10);
    // Exactly one per step: the step that reported the enter does not also report a stay.
    EXPECT_EQ(Log(block).Count("CollisionStay"), 10);
    EXPECT_EQ(Log(ball).Count("CollisionStay"), 10);
    EXPECT_EQ(Log(block).Count("CollisionExit"), 0);

    Drive(ball).velocity = {0, 0, -5};
    StepOnce(5);
    EXPECT_EQ(Log(block).Count("CollisionExit"), 1);
    EXPECT_EQ(Log(ball).Count("CollisionExit"), 1);
    EXPECT_EQ(Log(block).entries.back().kind, "CollisionExit");
    // By the time of an exit nothing touches any more, so there are no contact points to report.
    EXPECT_EQ(Log(block).entries.back().points, 0u);
}

TEST_F(ContactsTest, AKinematicBlockStopsTheHeadAndReportsTheSameNormal) {
    GameObject* block = Box("Block", {0, 0, 3});
    block->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* head = Ball("Head", {0, 0, 0}, {0, 0, 5});
    // About 40 steps to arrive and 30 of pressing on, which is where the stays come from.
    StepOnce(70);
    ASSERT_EQ(Log(block).Count("CollisionEnter"), 1);
    EXPECT_GT(Log(block).First("CollisionEnter")->normal.z, 0.9f);
    EXPECT_TRUE(Log(head).First("CollisionEnter")->hasRigidbody);
    EXPECT_NEAR(head->GetTransform().Position().z, 2.0f, 0.05f);
    EXPECT_NEAR(block->GetTransform().Position().z, 3.0f, 1e-6f);  // infinite mass: not pushed
    EXPECT_GT(Log(block).Count("CollisionStay"), 10);
}

TEST_F(ContactsTest, SideScrapeGivesANormalMostlyAlongX) {
    GameObject* block = Box("Block", {0, 0, 0}, {1, 1, 6});
    // The gap along x is 1.1 - 0.5 - 0.5 = 0.1 and closes in about 5 steps. Over 30 steps z
    // changes by 0.9 at most, so the ball stays beside the 6 long face and does not reach a
    // corner.
    Ball("Ball", {-1.1f, 0, -1.0f}, {2, 0, 3});
    StepOnce(30);
    const ContactLog::Entry* hit = Log(block).First("CollisionEnter");
    ASSERT_NE(hit, nullptr);
    EXPECT_GT(hit->normal.x, 0.9f);
    EXPECT_GT(std::abs(hit->normal.x), std::abs(hit->normal.z));
}

TEST_F(ContactsTest, TriggersReportEnterAndExitWithoutPushing) {
    struct Case {
        const char* name;
        bool kinematic;
    };
    for (const Case& c : {Case{"dynamic ball", false}, Case{"kinematic body moved by its transform", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* food = Box("Food", {0, 0, 3});
        food->GetComponent<engine::BoxCollider>()->SetTrigger(true);
        GameObject* mover = Ball("Mover", {0, 0, 0}, {0, 0, 5});
        auto* rb = mover->GetComponent<engine::Rigidbody>();
        rb->SetIsKinematic(c.kinematic);
        for (int i = 0; i < 160; ++i) {
            // Moves 0.05 per step, the same pace as the dynamic ball, so both cases share the
            // limits below: 160 steps cover 8 units.
            if (c.kinematic) mover->GetTransform().Translate({0, 0, 0.05f});
            StepOnce();
        }
        EXPECT_GT(mover->GetTransform().Position().z, 6.0f);  // went straight through
        if (!c.kinematic) {
            // An unchanged speed shows that the trigger gave no push. It has no meaning for a body
            // moved through its transform.
            EXPECT_NEAR(rb->Velocity().z, 5.0f, 1e-3f);
        }
        EXPECT_EQ(Log(food).Count("TriggerEnter"), 1);
        EXPECT_EQ(Log(food).Count("TriggerExit"), 1);
        EXPECT_GT(Log(food).Count("TriggerStay"), 5);
        EXPECT_EQ(Log(mover).Count("TriggerEnter"), 1);
        EXPECT_EQ(Log(food).Count("CollisionEnter"), 0);
        EXPECT_EQ(Log(food).First("TriggerEnter")->other, "Mover");
        scene->Destroy(food);
        scene->Destroy(mover);
        // The destroys take effect in this step, so that the next round does not meet the old
        // objects at the same place.
        StepOnce();
    }
}

TEST_F(ContactsTest, TurningATriggerSolidWhileInsideSwapsTheContactKind) {
    GameObject* food = Box("Food", {0, 0, 0}, {3, 3, 3});
    auto* shape = food->GetComponent<engine::BoxCollider>();
    shape->SetTrigger(true);
    GameObject* ball = Ball("Ball", {0, 0, 0}, {0, 0, 0});
    StepOnce(3);
    ASSERT_EQ(Log(ball).Count("TriggerEnter"), 1);
    // Nothing moves here; the change of kind alone has to end one contact and begin the other.
    shape->SetTrigger(false);
    StepOnce();
    EXPECT_EQ(Log(ball).Count("TriggerExit"), 1);
    EXPECT_EQ(Log(ball).Count("CollisionEnter"), 1);
    const auto& e = Log(ball).entries;
    // Guards the access to the last two entries.
    ASSERT_GE(e.size(), 2u);
    // The exit of the old kind comes before the enter of the new one, so a listener does not see
    // both contacts open at once.
    EXPECT_EQ(e[e.size() - 2].kind, "TriggerExit");
    EXPECT_EQ(e.back().kind, "CollisionEnter");
}

TEST_F(ContactsTest, SolidContactsNeedADynamicSide) {
    // A kinematic body running through a static wall reports nothing, as in the usual engines.
    GameObject* wall = Box("Wall", {0, 0, 3});
    GameObject* body = Ball("Body", {0, 0, 0}, {0, 0, 0});
    body->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 100; ++i) {
        // 100 moves of 0.06 take the body from 0 to 6, right through the wall at 3.
        body->GetTransform().Translate({0, 0, 0.06f});
        StepOnce();
    }
    EXPECT_TRUE(Log(wall).entries.empty());
}

// Destroys whatever touches it, and optionally itself.
struct Crusher : engine::Component {
    void OnCollisionEnter(const engine::Collision& c) override {
        // Destruction is deferred to the end of the frame, so the object may still be used after
        // this call, as the deactivation below does.
        GetScene().Destroy(c.gameObject);
        if (selfToo) GetScene().Destroy(&GetGameObject());
        c.gameObject->SetActive(false);
    }
    bool selfToo = false;
};

TEST_F(ContactsTest, HandlersMayDestroyEitherSide) {
    GameObject* block = Box("Block", {0, 0, 3});
    block->AddComponent<Crusher>();
    // A Ref turns false once its object is gone, which a raw pointer could not show.
    engine::Ref<GameObject> a = Ball("A", {0, 0, 0}, {0, 0, 5});
    engine::Ref<GameObject> b = Ball("B", {0, 1.0f, 0}, {0, 0, 5});  // hits in the same step
    StepOnce(60);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(Log(block).Count("CollisionEnter"), 2);
    EXPECT_EQ(Log(block).Count("CollisionExit"), 2);  // the contact ended with the other side

    block->GetComponent<Crusher>()->selfToo = true;
    // Taken before the block destroys itself, because the raw pointer must not be used afterwards.
    engine::Ref<GameObject> blockRef = block;
    Ball("C", {0, 0, 0}, {0, 0, 5});
    StepOnce(60);
    EXPECT_FALSE(blockRef);
    // With both sides gone, no pair may be left over that still refers to them.
    EXPECT_EQ(scene->GetSystem<engine::PhysicsWorld>()->ContactPairCount(), 0u);
}

TEST_F(ContactsTest, DestroyingAColliderEndsItsContactsAtOnce) {
    GameObject* block = Box("Block", {0, 0, 3});
    // Starts right at the block's front face, so the contact exists within the first steps and the
    // slow speed keeps it pressed.
    GameObject* ball = Ball("Ball", {0, 0, 2.0f}, {0, 0, 1});
    StepOnce(3);
    ASSERT_EQ(Log(ball).Count("CollisionEnter"), 1);
    scene->Destroy(block);
    StepOnce();  // the destroy runs at the end of this frame
    EXPECT_EQ(Log(ball).Count("CollisionExit"), 1);
    // The exit must still be able to name the other side, although that object is being destroyed.
    EXPECT_EQ(Log(ball).entries.back().other, "Block");
}

// Runs the same contact through three ways of taking a collider out of physics. They are alike for
// the ball, but differ in whether the block's own components still get the exit.
TEST_F(ContactsTest, DisabledColliderDeactivatedOrParkedObjectEndsTheContact) {
    enum class How { DisableCollider, Deactivate, Park };
    for (How how : {How::DisableCollider, How::Deactivate, How::Park}) {
        SCOPED_TRACE(static_cast<int>(how));
        GameObject* block = Box("Block", {0, 0, 3});
        GameObject* ball = Ball("Ball", {0, 0, 2.0f}, {0, 0, 1});
        StepOnce(3);
        ASSERT_EQ(Log(ball).Count("CollisionEnter"), 1);
        switch (how) {
            case How::DisableCollider:
                block->GetComponent<engine::BoxCollider>()->SetEnabled(false);
                break;
            case How::Deactivate:
                block->SetActive(false);
                break;
            case How::Park:
                block->SetParked(true);
                break;
        }
        StepOnce();
        EXPECT_EQ(Log(ball).Count("CollisionExit"), 1);
        // The block's own components hear it too while they run.
        EXPECT_EQ(Log(block).Count("CollisionExit"), how == How::Deactivate ? 0 : 1);
        StepOnce(60);
        // At speed 1 the 60 steps cover 0.6, which takes the centre from about 2.0 past the front
        // face at 2.5.
        EXPECT_GT(ball->GetTransform().Position().z, 2.5f);  // nothing stops it any more
        EXPECT_EQ(Log(ball).Count("CollisionEnter"), 1);
        scene->Destroy(block);
        scene->Destroy(ball);
        StepOnce();
    }
}

TEST_F(ContactsTest, ParkedTriggerSeesNothingUntilReleased) {
    GameObject* pool = scene->CreateObject("Pool");
    GameObject* food = Box("Food", {0, 0, 3});
    // The food is parked through its parent, so the state has to reach colliders further down the
    // hierarchy.
    food->GetTransform().SetParent(&pool->GetTransform());
    food->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    pool->SetParked(true);
    GameObject* body = Ball("Body", {0, 0, 3}, {0, 0, 0});
    body->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    StepOnce(10);
    EXPECT_TRUE(Log(food).entries.empty());
    EXPECT_TRUE(Log(body).entries.empty());
    pool->SetParked(false);
    StepOnce();
    // The two already overlap at release, and that must count as a new contact even though neither
    // moved.
    EXPECT_EQ(Log(food).Count("TriggerEnter"), 1);
    pool->SetParked(true);
    StepOnce();
    EXPECT_EQ(Log(food).Count("TriggerExit"), 1);
}

// Parks its own object (a food eaten on contact) from inside the contact callback.
struct ParkOnTrigger : engine::Component {
    // Parks the object while contact events are still being handed out, so the change must not
    // disturb the events that follow in the same step.
    void OnTriggerEnter(engine::Collider& /*other*/) override {
        ++entered;
        GetGameObject().SetParked(true);
    }
    int entered = 0;
};

TEST_F(ContactsTest, ParkingInsideAContactCallbackTakesEffectAtTheNextSync) {
    // Two foods in one step: the first parks itself while the second's event is still to come.
    GameObject* a = Box("FoodA", {0, 0, 3});
    GameObject* b = Box("FoodB", {0.2f, 0, 3});
    for (GameObject* f : {a, b}) {
        f->GetComponent<engine::BoxCollider>()->SetTrigger(true);
        f->AddComponent<ParkOnTrigger>();
    }
    GameObject* head = Ball("Head", {0, 0, 3}, {0, 0, 0});
    // The head overlaps both foods from the start, so both enters fall into this step.
    StepOnce();
    EXPECT_EQ(a->GetComponent<ParkOnTrigger>()->entered, 1);
    EXPECT_EQ(b->GetComponent<ParkOnTrigger>()->entered, 1);
    EXPECT_EQ(Log(head).Count("TriggerEnter"), 2);
    StepOnce();
    EXPECT_EQ(Log(head).Count("TriggerExit"), 2) << "both left Bullet at the sync after the callback";
    EXPECT_EQ(scene->GetSystem<engine::PhysicsWorld>()->ContactPairCount(), 0u);
    // Both foods still overlap the head in space; further enters would mean they had stayed in
    // physics.
    StepOnce(5);
    EXPECT_EQ(Log(head).Count("TriggerEnter"), 2);
    // Unparked, the same food is met again; parking and unparking within one frame changes nothing.
    a->SetParked(false);
    b->SetParked(false);
    b->SetParked(true);
    StepOnce();
    // One more than before: the first food was met again and has parked itself once more. The
    // second was parked again before the step, so its own count stays at 1.
    EXPECT_EQ(Log(head).Count("TriggerEnter"), 3);
    EXPECT_EQ(b->GetComponent<ParkOnTrigger>()->entered, 1);
}

TEST_F(ContactsTest, ReparentingUnderOrOutOfAParkedObjectParksOrFreesItsColliders) {
    GameObject* pool = scene->CreateObject("Pool");
    pool->SetParked(true);
    GameObject* block = Box("Block", {0, 0, 3});
    GameObject* ball = Ball("Ball", {0, 0, 2.0f}, {0, 0, 1});
    StepOnce(3);
    ASSERT_EQ(Log(ball).Count("CollisionEnter"), 1);
    block->GetTransform().SetParent(&pool->GetTransform());
    // The parked state is inherited: the block reports it through its parent while its own flag
    // stays off.
    EXPECT_TRUE(block->ParkedInHierarchy());
    EXPECT_FALSE(block->ParkedSelf());
    StepOnce();
    EXPECT_EQ(Log(ball).Count("CollisionExit"), 1);
    // A collider added to a parked object stays out of physics too.
    GameObject* wall = scene->CreateObject("Wall", &pool->GetTransform());
    // Placed in the ball's path, so a collider that was wrongly active would show up in the log.
    wall->GetTransform().SetPosition({0, 0, 2.5f});
    wall->AddComponent<engine::BoxCollider>();
    wall->AddComponent<ContactLog>();
    StepOnce(3);
    EXPECT_EQ(Log(ball).Count("CollisionEnter"), 1);
    block->GetTransform().SetParent(nullptr);
    // The ball went on moving while the block was out of physics, so it is put back at the front
    // face for a fresh contact.
    ball->GetTransform().SetPosition({0, 0, 2.0f});
    StepOnce(2);
    EXPECT_EQ(Log(ball).Count("CollisionEnter"), 2) << "the block is back in physics";
    // The wall is still under the parked pool, so freeing the block must not free its former
    // sibling.
    EXPECT_EQ(Log(wall).Count("CollisionEnter"), 0);
}

TEST_F(ContactsTest, IgnoredLayerPairsMakeNoContactAndLayerChangesTakeEffect) {
    const int a = engine::Layers::NameToLayer("TestA");
    const int b = engine::Layers::NameToLayer("TestB");
    engine::Physics::IgnoreLayerCollision(a, b);
    // Asked with the layers swapped, since ignoring a pair has to work in both directions.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(b, a));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(a, a));

    GameObject* block = Box("Block", {0, 0, 3});
    block->SetLayer(b);
    GameObject* ghost = Ball("Ghost", {0, 0, 0}, {0, 0, 5});
    ghost->SetLayer(a);
    GameObject* solid = Ball("Solid", {0, 2.0f, 0}, {0, 0, 5});
    GameObject* wide = Box("Wide", {0, 2.0f, 3}, {1, 1, 1});
    wide->SetLayer(b);
    StepOnce(80);
    // 80 steps of 0.05 bring an unhindered ball to 4.0; a ball stopped by the block would stand at
    // 2.0.
    EXPECT_GT(ghost->GetTransform().Position().z, 3.5f);
    EXPECT_TRUE(Log(block).entries.empty());
    EXPECT_EQ(Log(wide).Count("CollisionEnter"), 1);

    // The resting ball changes to the ignored layer: the contact ends and it passes through.
    solid->SetLayer(a);
    StepOnce(60);
    EXPECT_EQ(Log(wide).Count("CollisionExit"), 1);
    // From the rest position at 2.0, another 60 steps of 0.05 lead to about 5.0 once the contact
    // is gone.
    EXPECT_GT(solid->GetTransform().Position().z, 3.5f);

    // And the matrix itself can change while objects stand still.
    GameObject* late = Ball("Late", {5, 0, 2.0f}, {0, 0, 1});
    late->SetLayer(a);
    GameObject* post = Box("Post", {5, 0, 3});
    post->SetLayer(b);
    StepOnce(5);
    EXPECT_TRUE(Log(post).entries.empty());
    engine::Physics::IgnoreLayerCollision(a, b, false);
    // The ball crept forward during the five ignored steps, so it is set back to where it just
    // touches the post.
    late->GetTransform().SetPosition({5, 0, 2.0f});
    StepOnce(2);
    EXPECT_EQ(Log(post).Count("CollisionEnter"), 1);
}

TEST_F(ContactsTest, ChildCollidersBelongToTheParentBodyAndBothObjectsHear) {
    GameObject* block = Box("Block", {0, 0, 3});
    // The head has no collider of its own; its body gets its shape from the child below.
    GameObject* head = scene->CreateObject("Head");
    auto* rb = head->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    head->AddComponent<test::Driver>()->velocity = {0, 0, 5};
    head->AddComponent<ContactLog>();
    GameObject* nose = scene->CreateObject("Nose", &head->GetTransform());
    nose->GetTransform().SetLocalPosition({0, 0, 0.5f});
    nose->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    nose->AddComponent<ContactLog>();
    StepOnce(60);
    EXPECT_EQ(Log(nose).Count("CollisionEnter"), 1);
    EXPECT_EQ(Log(head).Count("CollisionEnter"), 1);
    // The other side is told the object that carries the collider, not the one that carries the
    // body.
    EXPECT_EQ(Log(block).First("CollisionEnter")->other, "Nose");
    // The nose reaches 0.5 + 0.25 = 0.75 ahead of the head, and 2.5 - 0.75 = 1.75.
    EXPECT_NEAR(head->GetTransform().Position().z, 1.75f, 0.05f);  // the child's shape stopped the body
    EXPECT_EQ(nose->GetComponent<engine::SphereCollider>()->AttachedRigidbody(), rb);

    // Pulling the nose back into the body lets the body close in on the block.
    nose->GetTransform().SetLocalPosition({0, 0, 0.0f});
    StepOnce(30);
    // With the nose at the centre the reach is just its radius, so the body stops at 2.5 - 0.25 =
    // 2.25. The driver still pushes and closes the gap.
    EXPECT_NEAR(head->GetTransform().Position().z, 2.25f, 0.05f);
}

TEST_F(ContactsTest, StaticColliderMovedByItsTransformMakesContactsAndWakesSleepers) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, {0, 0, 0});
    ball->GetComponent<test::Driver>()->SetEnabled(false);
    ball->GetComponent<engine::Rigidbody>()->SetSleepingAllowed(true);
    // A sleeping body is skipped by the simulation, so the moving wall has to wake it for a
    // contact to appear.
    StepOnce(400);  // long enough at rest to fall asleep
    GameObject* wall = Box("Wall", {0, 0, 3});
    for (int i = 0; i < 60; ++i) {
        wall->GetTransform().Translate({0, 0, -0.05f});
        StepOnce();
    }
    ASSERT_EQ(Log(ball).Count("CollisionEnter"), 1);
    // The normal points from the other object into the one that hears the event, here from the
    // wall towards negative z.
    EXPECT_LT(Log(ball).First("CollisionEnter")->normal.z, -0.9f);
    // After 60 moves of 0.05 the wall's centre is at 0 and its near face at -0.5, so a ball that
    // had not given way would be inside it.
    EXPECT_LT(ball->GetTransform().Position().z, -0.4f);  // shoved back by the wall
}

TEST_F(ContactsTest, ATriggerOnABodyMovesWithItAndIgnoresItsOwnBody) {
    GameObject* head = Ball("Head", {0, 0, 0}, {0, 0, 5});
    GameObject* sensor = scene->CreateObject("Sensor", &head->GetTransform());
    auto* trigger = sensor->AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(1.0f);
    sensor->AddComponent<ContactLog>();
    GameObject* wall = Box("Wall", {0, 0, 4});  // static: met only because the trigger has a body
    // The sensor reaches the face at 3.5 when the head is at 2.5, after 50 steps, and the head
    // itself stops at 3.0 after 60.
    StepOnce(70);
    // The sensor encloses the head's own sphere from the start, so a count of one also shows that
    // it does not report its own body.
    ASSERT_EQ(Log(sensor).Count("TriggerEnter"), 1);
    EXPECT_EQ(Log(sensor).First("TriggerEnter")->other, "Wall");
    EXPECT_EQ(Log(head).Count("TriggerEnter"), 1);  // the body's object hears its child's trigger
    EXPECT_EQ(Log(wall).Count("TriggerEnter"), 1);
    EXPECT_EQ(trigger->AttachedRigidbody(), head->GetComponent<engine::Rigidbody>());
}

TEST_F(ContactsTest, DeliveryOrderFollowsHandlesNotAddresses) {
    // Two balls hit two blocks in the same step; the pair with the lower handle hears first.
    std::vector<std::string> order;
    struct Orderer : engine::Component {
        // Writes down who was called, in call order, into a list shared by both blocks. The
        // pointer has to be set before the first contact.
        void OnCollisionEnter(const engine::Collision&) override { out->push_back(GetGameObject().Name()); }
        std::vector<std::string>* out = nullptr;
    };
    GameObject* b1 = Box("B1", {0, 0, 3});
    GameObject* b2 = Box("B2", {3, 0, 3});
    b2->AddComponent<Orderer>()->out = &order;
    b1->AddComponent<Orderer>()->out = &order;
    // The balls are made in the opposite order to the blocks, and the listeners are added in that
    // order too, so that creation order and delivery order are not trivially the same thing.
    GameObject* p2 = Ball("P2", {3, 0, 0}, {0, 0, 5});
    GameObject* p1 = Ball("P1", {0, 0, 0}, {0, 0, 5});
    StepOnce(60);
    // A pair is ranked by the lower handle index of its two colliders. With B1 = 4, B2 = 5, P2 = 6
    // and P1 = 7 the ranks are 4 and 5, so B1 hears first.
    auto low = [](GameObject* x, GameObject* y) {
        return std::min(x->GetComponent<engine::Collider>()->HandleIndex(),
                        y->GetComponent<engine::Collider>()->HandleIndex());
    };
    // The expected order is worked out from the actual handles rather than written down, because
    // the slots an object gets depend on what was created and freed before.
    const bool firstPairFirst = low(b1, p1) < low(b2, p2);
    EXPECT_EQ(order, firstPairFirst ? (std::vector<std::string>{"B1", "B2"})
                                    : (std::vector<std::string>{"B2", "B1"}));
}

}  // namespace
