// Rigidbody: puts an object under the physics world's control.
//
// Dynamic bodies are moved by the simulation: velocity, forces, gravity and contacts; their pose is
// written back to the transform after every step, and setting the transform from code teleports
// them (velocity kept). Kinematic bodies are moved by code: setting their transform teleports
// them, MovePosition/MoveRotation sweep them over the next step so that what they push sees their
// speed. Switching between the two at run time keeps the pose and takes effect at the next step.
//
// The body's shape is every solid Collider on its object and on children without a Rigidbody of
// their own (see collider.h). A lone collider on the body's own object is used as it is; several
// make a compound shape.
// Solid contacts are reported only when at least one side is dynamic; trigger overlaps whenever
// one side has a Rigidbody. A disabled, inactive or parked Rigidbody takes its body and its
// colliders out of the world. The layer its solid colliders collide with is its own object's.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/indexed_list.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

// Axes the simulation may not move or turn the body along (world axes).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool Any(RigidbodyConstraints c) {
    return c != RigidbodyConstraints::None;
}

enum class ForceMode : std::int32_t {
    Force,           // newtons, over the step
    Acceleration,    // units/s², over the step, whatever the mass
    Impulse,         // at once, divided by the mass
    VelocityChange,  // at once, whatever the mass
};

class Rigidbody final : public Component {
  public:
    ~Rigidbody() override;

    [[nodiscard]] bool IsKinematic() const { return mKinematic; }
    void SetIsKinematic(bool kinematic);

    // World units per second. Frozen position axes are left out when setting.
    [[nodiscard]] glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    // Radians per second, world axes.
    [[nodiscard]] glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);

    [[nodiscard]] bool UseGravity() const { return mUseGravity; }
    void SetUseGravity(bool on);

    [[nodiscard]] RigidbodyConstraints Constraints() const { return mConstraints; }
    void SetConstraints(RigidbodyConstraints c);

    [[nodiscard]] float Mass() const { return mMass; }
    void SetMass(float mass);
    // Linear and angular drag: the velocity loses drag × velocity per second.
    [[nodiscard]] float Drag() const { return mDrag; }
    void SetDrag(float drag);
    [[nodiscard]] float AngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag);

    // A body that may sleep stops being simulated while it rests; the player's should not.
    [[nodiscard]] bool SleepingAllowed() const { return mSleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    // Only while the body is simulated; forces last one step.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }

    // Kinematic: reach this pose at the next step, moving through the space between. Dynamic:
    // teleports.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // World position and rotation as the physics world sees them.
    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;

    void Awake() override;
    void OnDestroy() override;
    void OnParkedChanged(bool parked) override;

  private:
    friend class PhysicsWorld;
    [[nodiscard]] bool Simulated() const;  // a Bullet body in the world with no rebuild waiting

    PhysicsWorld* mWorld = nullptr;
    std::size_t mRegistryIndex = indexed_list::kUnlisted;
    btRigidBody* mBody = nullptr;
    btCompoundShape* mCompound = nullptr;
    std::vector<Collider*> mMembers;  // in child-shape order
    glm::mat4 mPoseSeen{0.0f};
    glm::vec3 mVelocity{0.0f};
    glm::vec3 mAngularVelocity{0.0f};
    glm::vec3 mStepVelocity{0.0f};  // before the current step, for relative velocities
    glm::vec3 mStepPosition{0.0f};  // before the current step, for position freezes
    glm::quat mStepRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mBodyOffset{0.0f};  // Bullet body's origin in the object's rotated frame
    glm::vec3 mMoveTarget{0.0f};
    glm::quat mMoveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t mLayerSeen = 0xFFFFFFFFu;
    int mLayer = 0;
    float mMass = 1.0f;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    RigidbodyConstraints mConstraints = RigidbodyConstraints::None;
    bool mKinematic = false;
    bool mUseGravity = true;
    bool mSleepingAllowed = true;
    bool mInWorld = false;
    bool mEligible = false;         // enabled, active and not parked, as of this step
    bool mBuiltKinematic = false;   // the kind the Bullet body has now
    bool mRebuild = true;           // shape, mass or kind changed
    bool mVelocityPending = false;  // set by code since the last step; applied at the next build
    bool mMovePending = false;
    bool mRotatePending = false;
    bool mParkedOut = false;   // in the world's parked list
    bool mParkQueued = false;  // waits in the world's park queue
};

}  // namespace engine
