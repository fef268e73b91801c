// PhysicsWorld: one Bullet world per scene, stepped in the fixed physics step.
//
// Colliders and rigid bodies register themselves when they wake (scene.GetOrAddSystem), so game
// code never makes one by hand. Each FixedStep(step):
//   1. sync: bodies and colliders join or leave the Bullet world (enabled, active, not parked),
//      layers and shapes are refreshed, kinematic and static ones take their transform's pose,
//      dynamic ones whose transform was set from code are teleported;
//   2. one Bullet step of exactly `step` seconds (no sub-stepping, no interpolation);
//   3. dynamic poses are written back to their transforms, frozen axes restored;
//   4. contacts are compared with the last step's and the Enter/Stay/Exit events gathered, sorted
//      by the colliders' handle ids, then delivered to every active, enabled component of both
//      objects (and of the Rigidbody's object when the collider sits on a child). Handlers may
//      deactivate, park or destroy anything: each call checks its Refs first.
// Parking (GameObject::SetParked) takes bodies and colliders out of the lists a step walks, at the
// next sync: a collider parked inside a contact callback leaves Bullet only then, never mid-dispatch.
// A collider that is destroyed ends its contacts at once: the other side gets its Exit then,
// while the collider still exists. A contact that ends for any other reason (disabled, inactive,
// parked, layer filter) ends at the next step.
//
// Per step nothing is allocated after warm-up: event, contact and pair buffers keep capacity, and
// Bullet's own allocations go through the counted global allocator (so they show in the figures).
// Dynamic bodies may fall asleep (Rigidbody::SetSleepingAllowed); a static collider moved into a
// sleeping body wakes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public FrameSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void FixedStep(float step) override;

    [[nodiscard]] glm::vec3 Gravity() const { return mGravity; }
    void SetGravity(const glm::vec3& g);

    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, unsigned layerMask,
                 RaycastHit& hit, bool includeTriggers = false) const;
    std::size_t OverlapSphere(const glm::vec3& centre, float radius, unsigned layerMask,
                              std::vector<Collider*>& out, bool includeTriggers = false) const;

    // Contacts going on after the last step (pairs of colliders).
    [[nodiscard]] std::size_t ContactPairCount() const { return mPairs.size(); }
    [[nodiscard]] Scene& GetScene() const { return *mScene; }

    struct Impl;  // Bullet objects; public only for the .cpp's helpers
    // For the .cpp's Bullet callbacks.
    [[nodiscard]] static bool ShouldMeet(const btCollisionObject* a, const btCollisionObject* b);
    [[nodiscard]] static const std::vector<Collider*>& MembersOf(const Rigidbody& rb);
    [[nodiscard]] static glm::vec3 StepVelocityOf(const Rigidbody& rb);
    [[nodiscard]] static Rigidbody* CachedBodyOf(const Collider& c);

  private:
    friend class Collider;
    friend class Rigidbody;

    enum class EventKind : std::uint8_t { Enter, Stay, Exit };
    struct Key {
        std::uint32_t aIndex, aGen, bIndex, bGen;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        Ref<Collider> a, b;
        std::uint32_t stamp;
        bool trigger;
    };
    struct Event {
        Key key;
        Ref<Collider> a, b;
        std::uint32_t firstPoint;  // a's view at firstPoint, b's view right after
        std::uint32_t pointCount;
        glm::vec3 relativeVelocityForA;
        EventKind kind;
        bool trigger;
    };
    struct Record {  // one contact point found this step, a = lower handle index
        Key key;
        Collider* a;
        Collider* b;
        ContactPoint forA;
    };

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void ColliderDestroyed(Collider* c);
    // Parking: the object's parked state changed; the move between lists waits for the sync.
    void ParkChanged(Collider* c);
    void ParkChanged(Rigidbody* rb);
    void ApplyParking();
    template <class T>
    static void TakeOut(std::vector<T*>& list, T* item);
    template <class T>
    static void PutIn(std::vector<T*>& list, T* item);
    template <class T>
    static void Dequeue(std::vector<T*>& queue, T* item);
    void ApplyDamping(Rigidbody* rb) const;

    void Sync(float step);
    void SyncCollider(Collider* c);
    void SyncBody(Rigidbody* rb, float step);
    void BuildBody(Rigidbody* rb, float step);
    void RemoveStandalone(Collider* c);
    void LeaveBody(Collider* c);
    void WriteBack();
    void GatherContacts();
    void Dispatch();
    void Deliver(const Event& e, bool toA);

    Scene* mScene;
    std::unique_ptr<Impl> mImpl;
    glm::vec3 mGravity{0.0f, -9.81f, 0.0f};
    // Registered ones that a step walks, and the parked ones it leaves alone (each knows its list
    // and index there).
    std::vector<Collider*> mColliders;
    std::vector<Collider*> mParkedColliders;
    std::vector<Rigidbody*> mBodies;
    std::vector<Rigidbody*> mParkedBodies;
    // Whose parked state changed since the last sync.
    std::vector<Collider*> mParkQueue;
    std::vector<Rigidbody*> mParkBodyQueue;
    std::vector<Pair> mPairs;  // sorted by key
    std::vector<Record> mRecords;
    std::vector<Event> mEvents;
    std::vector<ContactPoint> mPoints;
    std::vector<Event> mDestroyEvents;
    std::uint32_t mStamp = 0;
    std::uint32_t mAttachEpoch = 1;  // bumped when a Rigidbody comes or goes
    std::uint32_t mMatrixSeen = 0;
};

}  // namespace engine
