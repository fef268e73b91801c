/*
 * Keeps what is asked of a body in plain fields and passes it on to a Bullet body when there is
 * one, so settings can be made before Awake too. A new kind or mass sets mRebuild instead, which
 * makes Simulated() false; reads then fall back to the stored velocity or the transform.
 * mKinematic is the kind asked for and mBuiltKinematic the kind the present body has, which is
 * what the velocity and force calls test.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/internal/bullet_bridge.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Gives 1 for a free axis and 0 for a frozen one, to multiply a vector by: FreezePositionY alone
// yields (1, 0, 1).
glm::vec3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {Any(c & x) ? 0.0f : 1.0f, Any(c & y) ? 0.0f : 1.0f, Any(c & z) ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (mWorld) mWorld->Unregister(this);
    // Goes after Unregister and before the compound, because a Bullet body points to its shape
    // without owning it.
    delete mBody;
    delete mCompound;
}

void Rigidbody::Awake() {
    // Pooled bodies first join the world during play: their one or two colliders fit already.
    mMembers.reserve(2);
    mWorld = &GetScene().GetOrAddSystem<PhysicsWorld>();
    mWorld->Register(this);
}

void Rigidbody::OnParkedChanged(bool /*parked*/) {
    if (mWorld) mWorld->ParkChanged(this);
}

void Rigidbody::OnDestroy() {
    if (mWorld) mWorld->Unregister(this);
}

bool Rigidbody::Simulated() const {
    return mBody && mInWorld && !mRebuild;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (mKinematic == kinematic) return;
    // A body turning dynamic starts at rest, unless a velocity set by code still waits to be
    // applied.
    if (!kinematic && !mVelocityPending) mVelocity = glm::vec3(0.0f);
    mKinematic = kinematic;
    mRebuild = true;
}

glm::vec3 Rigidbody::Velocity() const {
    // A waiting velocity wins, so a caller reads back what it has just set.
    if (mVelocityPending || !Simulated()) return mVelocity;
    return detail::ToGlm(mBody->getLinearVelocity());
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    glm::vec3 masked =
        v * FreeAxes(mConstraints, RigidbodyConstraints::FreezePositionX,
                     RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
    mVelocity = masked;
    if (Simulated() && !mBuiltKinematic) {
        mBody->setLinearVelocity(detail::ToBt(masked));
        mBody->activate(true);
        mVelocityPending = false;
    } else {
        mVelocityPending = true;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (mVelocityPending || !Simulated()) return mAngularVelocity;
    return detail::ToGlm(mBody->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    glm::vec3 masked =
        w * FreeAxes(mConstraints, RigidbodyConstraints::FreezeRotationX,
                     RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    mAngularVelocity = masked;
    if (Simulated() && !mBuiltKinematic) {
        mBody->setAngularVelocity(detail::ToBt(masked));
        mBody->activate(true);
    } else {
        mVelocityPending = true;
    }
}

void Rigidbody::SetUseGravity(bool on) {
    if (mUseGravity == on) return;
    mUseGravity = on;
    if (mBody && mWorld) {
        mBody->setGravity(on ? detail::ToBt(mWorld->Gravity()) : btVector3(0, 0, 0));
        // A sleeping body would otherwise stay at rest after the change.
        mBody->activate(true);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    mConstraints = c;
    if (!mBody) return;
    mBody->setLinearFactor(
        detail::ToBt(FreeAxes(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                              RigidbodyConstraints::FreezePositionZ)));
    glm::vec3 angular =
        FreeAxes(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                 RigidbodyConstraints::FreezeRotationZ);
    mBody->setAngularFactor(detail::ToBt(angular));
    // The factors only scale what is applied from now on, so speed already present on a newly
    // frozen axis has to be multiplied away.
    if (Simulated() && !mBuiltKinematic) {
        glm::vec3 v = detail::ToGlm(mBody->getLinearVelocity()) *
                      FreeAxes(c, RigidbodyConstraints::FreezePositionX,
                               RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
        mBody->setLinearVelocity(detail::ToBt(v));
        mBody->setAngularVelocity(mBody->getAngularVelocity() * detail::ToBt(angular));
        mBody->activate(true);
    }
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the inverse mass finite, and Bullet takes a mass of zero for a static body.
    // NaN fails the comparison and gets the floor too.
    mMass = mass > 1e-6f ? mass : 1e-6f;
    mRebuild = true;
}

void Rigidbody::SetDrag(float drag) {
    mDrag = drag < 0.0f ? 0.0f : drag;
    if (mBody && mWorld) mWorld->ApplyDamping(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    mAngularDrag = drag < 0.0f ? 0.0f : drag;
    if (mBody && mWorld) mWorld->ApplyDamping(this);
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
    if (mSleepingAllowed == allowed) return;
    mSleepingAllowed = allowed;
    if (mBody && !mBuiltKinematic) {
        // Forced because Bullet's setActivationState does not leave DISABLE_DEACTIVATION.
        mBody->forceActivationState(allowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        mBody->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Dropped, not stored for later: after SetMass, for instance, forces are ignored until the
    // body is rebuilt.
    if (!Simulated() || mBuiltKinematic) return;
    btVector3 f = detail::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            mBody->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so it is multiplied in first: 3 units/s² on mass 2
            // becomes force 6, and 6 / 2 is 3 again.
            mBody->applyCentralForce(f * mMass);
            break;
        case ForceMode::Impulse:
            mBody->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            mBody->applyCentralImpulse(f * mMass);
            break;
    }
    mBody->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    mMoveTarget = position;
    mMovePending = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    mMoveRotation = rotation;
    mRotatePending = true;
}

glm::vec3 Rigidbody::Position() const {
    if (!Simulated()) return GetTransform().Position();
    const btTransform& tr = mBody->getWorldTransform();
    // The offset turns with the body: origin (0, 5, 0) and offset (0, 1, 0) give (0, 4, 0)
    // unturned, but (0, 6, 0) after half a turn about z.
    return detail::ToGlm(tr.getOrigin()) - detail::ToGlm(tr.getRotation()) * mBodyOffset;
}

glm::quat Rigidbody::Rotation() const {
    if (Simulated()) return detail::ToGlm(mBody->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

}  // namespace engine
