// Conversions between glm and Bullet, and how a Bullet object leads back to its component.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

// btCollisionObject::getUserIndex tells which component the user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// The collider a contact point or ray hit belongs to; childIndex is the compound child, if any.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace engine::detail
