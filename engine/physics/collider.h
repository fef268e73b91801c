// Colliders: the shapes objects collide with.
//
// A collider takes part in physics while it is enabled, its object is active in the hierarchy and
// not parked (GameObject::ParkedInHierarchy). Disabling the
// collider alone takes the shape out of contact generation and queries; the object keeps running.
//
// Which body a collider belongs to:
// - With a Rigidbody on its object or on the nearest parent that has one, a solid collider is part
//   of that body (the body's compound shape); moving it relative to the body moves it within
//   the compound.
// - A trigger always stands on its own and follows its transform; with a Rigidbody above it, it
//   is reported as that body's (Collision::rigidbody) and never touches that body itself.
// - Without a Rigidbody a collider is static; moving its transform moves it (kinematic-follow).
// Size, radius and height are in the object's local units: the world scale of the object scales
// the shape.
#pragma once

#include "engine/scene/bounds.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/indexed_list.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// Surface of a shape. Two touching shapes use the average of their values.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps all its speed
};

class Collider : public Component {
  public:
    ~Collider() override;

    // A trigger reports overlaps (OnTrigger*) and never pushes.
    [[nodiscard]] bool IsTrigger() const { return mTrigger; }
    void SetTrigger(bool trigger);

    [[nodiscard]] const PhysicsMaterial& Material() const { return mMaterial; }
    void SetMaterial(const PhysicsMaterial& material);

    // Centre of the shape in the object's local space.
    [[nodiscard]] const glm::vec3& Center() const { return mCenter; }
    void SetCenter(const glm::vec3& center);

    // The shape's world bounding box, from its transform now (works before the first step too).
    [[nodiscard]] engine::Bounds Bounds() const;

    // The Rigidbody this collider belongs to: on its object or the nearest parent, or null.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;

    void Awake() final;
    void OnDestroy() final;
    void OnParkedChanged(bool parked) final;

  protected:
    Collider() = default;
    void MarkShapeDirty();
    // The Bullet shape for the current parameters at this (absolute) world scale.
    [[nodiscard]] virtual btCollisionShape* CreateShape(const glm::vec3& scale) const = 0;
    // Half extents of the shape's box, in the object's local axes, at this world scale.
    [[nodiscard]] virtual glm::vec3 LocalHalfExtents(const glm::vec3& scale) const = 0;

  private:
    friend class PhysicsWorld;
    enum class Placement : std::uint8_t { None, Standalone, Member };

    PhysicsWorld* mWorld = nullptr;
    std::size_t mRegistryIndex = indexed_list::kUnlisted;  // in the world's walked or parked list
    btCollisionShape* mShape = nullptr;
    btCollisionObject* mObject = nullptr;  // own Bullet object while standalone
    Rigidbody* mAttached = nullptr;        // cached attachment
    Rigidbody* mOwner = nullptr;           // the body whose compound holds this shape
    const void* mParentSeen = nullptr;     // hierarchy seen when the attachment was found
    const void* mRootSeen = nullptr;
    std::uint32_t mAttachEpoch = 0;
    glm::mat4 mPoseSeen{0.0f};
    glm::vec3 mShapeScale{0.0f};
    std::uint32_t mLayerSeen = 0xFFFFFFFFu;
    int mLayer = 0;
    int mChildIndex = -1;
    Placement mPlacement = Placement::None;
    PhysicsMaterial mMaterial;
    glm::vec3 mCenter{0.0f};
    bool mTrigger = false;
    bool mShapeDirty = true;
    bool mParkedOut = false;   // in the world's parked list
    bool mParkQueued = false;  // waits in the world's park queue
};

class BoxCollider final : public Collider {
  public:
    [[nodiscard]] const glm::vec3& Size() const { return mSize; }
    void SetSize(const glm::vec3& size);

  protected:
    [[nodiscard]] btCollisionShape* CreateShape(const glm::vec3& scale) const override;
    [[nodiscard]] glm::vec3 LocalHalfExtents(const glm::vec3& scale) const override;

  private:
    glm::vec3 mSize{1.0f};
};

class SphereCollider final : public Collider {
  public:
    [[nodiscard]] float Radius() const { return mRadius; }
    void SetRadius(float radius);

  protected:
    [[nodiscard]] btCollisionShape* CreateShape(const glm::vec3& scale) const override;
    [[nodiscard]] glm::vec3 LocalHalfExtents(const glm::vec3& scale) const override;

  private:
    float mRadius = 0.5f;
};

class CapsuleCollider final : public Collider {
  public:
    // Height is the whole length, caps included; direction is the local axis it runs along
    // (0 = x, 1 = y, 2 = z).
    [[nodiscard]] float Radius() const { return mRadius; }
    [[nodiscard]] float Height() const { return mHeight; }
    [[nodiscard]] int Direction() const { return mDirection; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);

  protected:
    [[nodiscard]] btCollisionShape* CreateShape(const glm::vec3& scale) const override;
    [[nodiscard]] glm::vec3 LocalHalfExtents(const glm::vec3& scale) const override;

  private:
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int mDirection = 1;
};

}  // namespace engine
