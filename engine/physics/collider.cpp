/*
 * Connects collider components to the scene's PhysicsWorld and builds their Bullet shapes. Awake
 * registers the collider, and parking and destruction are passed on to the same world. Setters
 * that affect geometry only store the value and raise mShapeDirty; they build nothing themselves.
 * Each shape type supplies LocalHalfExtents, which both Bounds and its own CreateShape use, so the
 * two follow the same scaling rules.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/internal/bullet_bridge.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Shapes thinner than this confuse the narrow phase; a zero size in a template is a mistake we
// survive rather than crash on.
constexpr float kMinExtent = 1e-3f;

float MaxOf(float a, float b) {
    return a > b ? a : b;
}

}  // namespace

Collider::~Collider() {
    // Unregistering comes first, while mObject and mShape still exist. mWorld is null if Awake
    // never ran.
    if (mWorld) mWorld->Unregister(this);
    delete mObject;
    delete mShape;
}

void Collider::Awake() {
    mWorld = &GetScene().GetOrAddSystem<PhysicsWorld>();
    mWorld->Register(this);
}

void Collider::OnParkedChanged(bool /*parked*/) {
    if (mWorld) mWorld->ParkChanged(this);
}

void Collider::OnDestroy() {
    if (mWorld) mWorld->ColliderDestroyed(this);
}

void Collider::MarkShapeDirty() {
    mShapeDirty = true;
}

void Collider::SetTrigger(bool trigger) {
    if (mTrigger == trigger) return;
    mTrigger = trigger;
    mShapeDirty = true;  // it moves between the body's compound and a standalone object
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    mMaterial = material;
}

void Collider::SetCenter(const glm::vec3& center) {
    mCenter = center;
    mShapeDirty = true;
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

// World-space box around the rotated shape: each rotated axis adds its absolute value times the
// half extent, so opposite signs can't cancel. Half extents (1, 0.5, 0.5) turned 90 degrees about
// z give (0.5, 1, 0.5), a size of (1, 2, 1). For a rotated sphere the result is larger than the
// tightest box.
engine::Bounds Collider::Bounds() const {
    const Transform& t = GetTransform();
    // A mirrored (negative) scale must not produce negative extents.
    glm::vec3 scale = glm::abs(t.LossyScale());
    glm::vec3 half = LocalHalfExtents(scale);
    glm::mat3 r = glm::mat3_cast(t.Rotation());
    glm::vec3 world(0.0f);
    for (int col = 0; col < 3; ++col) world += glm::abs(r[col]) * half[col];
    engine::Bounds b;
    b.center = t.TransformPoint(mCenter);
    b.size = world * 2.0f;
    return b;
}

// ---- Box -------------------------------------------------------------------------------------

void BoxCollider::SetSize(const glm::vec3& size) {
    mSize = size;
    MarkShapeDirty();
}

glm::vec3 BoxCollider::LocalHalfExtents(const glm::vec3& scale) const {
    return glm::abs(mSize) * scale * 0.5f;
}

btCollisionShape* BoxCollider::CreateShape(const glm::vec3& scale) const {
    // The minimum is applied only to the Bullet shape, so Bounds can still report a flat box with
    // zero thickness.
    glm::vec3 half = glm::max(LocalHalfExtents(scale), glm::vec3(kMinExtent));
    auto* box = new btBoxShape(detail::ToBt(half));
    // The margin lies inside the box; keep it well under the thinnest side.
    float thinnest = std::min({half.x, half.y, half.z});
    // A thinnest half extent of 0.5 gives a margin of 0.04; one of 0.01 gives 0.005.
    box->setMargin(std::min(0.04f, thinnest * 0.5f));
    return box;
}

// ---- Sphere ----------------------------------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
    mRadius = radius;
    MarkShapeDirty();
}

glm::vec3 SphereCollider::LocalHalfExtents(const glm::vec3& scale) const {
    // A sphere can't be stretched, so the largest axis scale wins: radius 0.5 at scale (1, 2, 1)
    // becomes 1.
    return glm::vec3(std::abs(mRadius) * MaxOf(scale.x, MaxOf(scale.y, scale.z)));
}

btCollisionShape* SphereCollider::CreateShape(const glm::vec3& scale) const {
    return new btSphereShape(MaxOf(LocalHalfExtents(scale).x, kMinExtent));
}

// ---- Capsule ---------------------------------------------------------------------------------

void CapsuleCollider::SetRadius(float radius) {
    mRadius = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    mHeight = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    mDirection = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

glm::vec3 CapsuleCollider::LocalHalfExtents(const glm::vec3& scale) const {
    // a is the capsule's long axis, b and c the two across it; for a = 1 they are 2 and 0.
    const int a = mDirection, b = (a + 1) % 3, c = (a + 2) % 3;
    float r = std::abs(mRadius) * MaxOf(scale[b], scale[c]);
    glm::vec3 half(r);
    // Height includes the caps, so half of it can't be less than the radius; a capsule that is too
    // short becomes a sphere.
    half[a] = MaxOf(std::abs(mHeight) * scale[a] * 0.5f, r);
    return half;
}

btCollisionShape* CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    glm::vec3 half = LocalHalfExtents(scale);
    const int a = mDirection;
    float r = MaxOf(half[(a + 1) % 3], kMinExtent);
    // Radius 0.5 and height 2 at scale 1 give 2 * (1 - 0.5) = 1. Raising r to the minimum can push
    // it past half[a], hence the floor at zero.
    float between = MaxOf(2.0f * (half[a] - r), 0.0f);  // distance between the cap centres
    if (a == 0) return new btCapsuleShapeX(r, between);
    if (a == 2) return new btCapsuleShapeZ(r, between);
    // Bullet's plain capsule runs along y, which is the remaining axis.
    return new btCapsuleShape(r, between);
}

}  // namespace engine
