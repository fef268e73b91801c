// Helpers for physics tests: objects with shapes, a contact recorder and a velocity driver.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "support/scene_fixture.h"

namespace test {

// Every contact call its object receives, in order.
struct ContactLog : engine::Component {
    // The default member values matter: trigger entries fill in just the first two fields, so they
    // keep a zero normal, zero points and no rigidbody.
    struct Entry {
        std::string kind;  // "CollisionEnter", "TriggerExit", ...
        std::string other;
        glm::vec3 normal{0.0f};
        glm::vec3 relativeVelocity{0.0f};
        std::size_t points = 0;
        bool hasRigidbody = false;
    };

    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(engine::Collider& o) override { AddTrigger("TriggerEnter", o); }
    void OnTriggerStay(engine::Collider& o) override { AddTrigger("TriggerStay", o); }
    void OnTriggerExit(engine::Collider& o) override { AddTrigger("TriggerExit", o); }

    // Matching is by exact text, so a misspelled kind gives 0 instead of an error. Each comparison
    // adds 0 or 1 to the sum.
    [[nodiscard]] int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : entries) n += e.kind == kind;
        return n;
    }
    // The pointer aims into the vector, so a later contact call that appends an entry may leave it
    // dangling. Read it before stepping again, and check for null when the kind may not have
    // occurred.
    [[nodiscard]] const Entry* First(const std::string& kind) const {
        for (const auto& e : entries) {
            if (e.kind == kind) return &e;
        }
        return nullptr;
    }

    std::vector<Entry> entries;

  private:
    void Add(const char* kind, const engine::Collision& c) {
        Entry e{kind,
                c.gameObject->Name(),
                glm::vec3(0.0f),
                c.relativeVelocity,
                c.ContactCount(),
                c.rigidbody != nullptr};
        // A collision may carry no contact points, and then the normal stays at zero; index 0 is
        // read after the count is known to be positive.
        if (c.ContactCount() > 0) e.normal = c.GetContact(0).normal;
        entries.push_back(e);
    }
    void AddTrigger(const char* kind, engine::Collider& o) {
        entries.push_back({kind, o.GetGameObject().Name()});
    }
};

// Sets its body's velocity every physics step, as the snake's head controller does.
struct Driver : engine::Component {
    // The velocity is written anew at each physics step, so whatever a contact did to it in the
    // previous step is overwritten. Without a rigidbody on the object this does nothing.
    void FixedUpdate() override {
        if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetVelocity(velocity);
    }
    glm::vec3 velocity{0.0f};
};

class PhysicsTest : public SceneTest {
  protected:
    PhysicsTest() {
        // The layer collision table is reached through static calls, not through the scene, so it
        // is reset both here and in the destructor to keep one test's changes out of the next.
        engine::Physics::ResetLayerCollisions();
        engine::Layers::SetName(20, "TestA");
        engine::Layers::SetName(21, "TestB");
    }
    ~PhysicsTest() override { engine::Physics::ResetLayerCollisions(); }

    // Makes a box collider without a rigidbody. The size is the full edge length: a unit box at z
    // = 3 has its near face at z = 2.5.
    engine::GameObject* Box(const std::string& name, const glm::vec3& pos,
                            const glm::vec3& size = glm::vec3(1.0f), bool withLog = true) {
        engine::GameObject* o = scene->CreateObject(name);
        o->GetTransform().SetPosition(pos);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (withLog) o->AddComponent<ContactLog>();
        return o;
    }
    // A dynamic sphere without gravity, driven at the given velocity.
    engine::GameObject* Ball(const std::string& name, const glm::vec3& pos, const glm::vec3& velocity,
                             float radius = 0.5f) {
        engine::GameObject* o = scene->CreateObject(name);
        o->GetTransform().SetPosition(pos);
        o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetSleepingAllowed(false);
        // Even a ball with zero velocity gets a driver, which then holds it in place by writing
        // zero at each step.
        o->AddComponent<Driver>()->velocity = velocity;
        o->AddComponent<ContactLog>();
        return o;
    }
    // The object must carry the component, since the pointer is dereferenced unchecked: a box made
    // with withLog false has no log.
    static ContactLog& Log(engine::GameObject* o) { return *o->GetComponent<ContactLog>(); }
    // Works for objects from Ball, as Box adds no driver.
    static Driver& Drive(engine::GameObject* o) { return *o->GetComponent<Driver>(); }
    // One frame of exactly one physics step.
    void StepOnce(int n = 1) { Step(n, 0.01f); }
};

}  // namespace test
