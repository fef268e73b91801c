// Transform: where an object stands, and its place in the hierarchy.
//
// The world is left-handed like most game engines: x to the right, y up, z forward (the direction
// the track runs). Rotations are quaternions; Euler angles are degrees applied z, then x, then y.
// The world matrix is cached and recomputed only after the object or one of its parents moved.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/change_watch.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : mOwner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& GetGameObject() const { return *mOwner; }

    // Local placement, relative to the parent.
    [[nodiscard]] const glm::vec3& LocalPosition() const { return mLocalPosition; }
    [[nodiscard]] const glm::quat& LocalRotation() const { return mLocalRotation; }
    [[nodiscard]] const glm::vec3& LocalScale() const { return mLocalScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    [[nodiscard]] glm::vec3 LocalEulerAngles() const { return QuatToEuler(mLocalRotation); }

    // World placement.
    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    [[nodiscard]] glm::vec3 LossyScale() const;
    [[nodiscard]] glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    // Unit axes of the object in world space.
    [[nodiscard]] glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns the object so that its forward axis points at the target.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    [[nodiscard]] const glm::mat4& LocalToWorld() const;
    // Bumped each time the world matrix is recomputed (read it after LocalToWorld): systems that
    // derive data from the matrix redo it only when this moved.
    [[nodiscard]] std::uint32_t WorldVersion() const { return mWorldVersion; }
    [[nodiscard]] glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& p) const {
        return glm::vec3(LocalToWorld() * glm::vec4(p, 1));
    }
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& p) const {
        return glm::vec3(WorldToLocal() * glm::vec4(p, 1));
    }
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

    // Hierarchy. keepWorld = true keeps the world placement; false keeps the local placement.
    void SetParent(Transform* parent, bool keepWorld = true);
    [[nodiscard]] Transform* Parent() const { return mParent; }
    [[nodiscard]] Transform* Root();
    [[nodiscard]] std::size_t ChildCount() const { return mChildren.size(); }
    // Room for n children, for a pooled object whose children come and go during play.
    void ReserveChildren(std::size_t n) { mChildren.reserve(n); }
    [[nodiscard]] Transform* Child(std::size_t i) const { return mChildren[i]; }
    [[nodiscard]] const std::vector<Transform*>& Children() const { return mChildren; }
    // A direct child by name; a path "a/b" walks down the children.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    // The change watch of the system that last walked this object (see ChangeWatch).
    [[nodiscard]] ChangeWatch::Id Watch() const { return mWatch; }
    void SetWatch(ChangeWatch::Id id) { mWatch = id; }

    // Degrees, applied z, then x, then y.
    [[nodiscard]] static glm::quat EulerToQuat(const glm::vec3& degrees);
    [[nodiscard]] static glm::vec3 QuatToEuler(const glm::quat& q);

  private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();

    GameObject* mOwner;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    mutable glm::mat4 mWorld{1.0f};
    mutable std::uint32_t mWorldVersion = 0;
    mutable bool mWorldDirty = true;
    ChangeWatch::Id mWatch = ChangeWatch::kNone;
};

}  // namespace engine
