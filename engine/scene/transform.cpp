/*
 * Stores each object's placement relative to its parent and derives the world placement on demand.
 * The world setters convert their argument into the parent's space and go through the local
 * setters, which bump the change watch on a real change and mark the subtree dirty. LocalToWorld
 * then rebuilds a dirty matrix, cleaning the ancestors first. SetParent relinks both child lists
 * before it restores the world placement, since that restoring reads the new parent.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/game_object.h"

namespace engine {

// The early return holds because LocalToWorld cleans all ancestors before the node itself, so a
// clean child never sits below a dirty parent.
void Transform::MarkDirty() {
    if (mWorldDirty) return;  // a dirty node's children are dirty already
    mWorldDirty = true;
    for (Transform* c : mChildren) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (mWatch != ChangeWatch::kNone && p != mLocalPosition) ChangeWatch::Bump(mWatch);
    mLocalPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    const glm::quat n = glm::normalize(q);
    if (mWatch != ChangeWatch::kNone && n != mLocalRotation) ChangeWatch::Bump(mWatch);
    mLocalRotation = n;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (mWatch != ChangeWatch::kNone && s != mLocalScale) ChangeWatch::Bump(mWatch);
    mLocalScale = s;
    MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    if (mWorldDirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                          glm::scale(glm::mat4(1.0f), mLocalScale);
        mWorld = mParent ? mParent->LocalToWorld() * local : local;
        mWorldDirty = false;
        ++mWorldVersion;
    }
    return mWorld;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

// Multiplies the quaternions up the parent chain instead of reading the world matrix, whose axes
// also carry scale.
glm::quat Transform::Rotation() const {
    glm::quat q = mLocalRotation;
    for (const Transform* p = mParent; p; p = p->mParent) q = p->mLocalRotation * q;
    return q;
}

// The length of a matrix column has no sign, so a scale of -2 on an object without a parent reads
// as 2.
glm::vec3 Transform::LossyScale() const {
    const glm::mat4& m = LocalToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Transform::SetPosition(const glm::vec3& p) {
    if (mParent) {
        SetLocalPosition(glm::vec3(glm::inverse(mParent->LocalToWorld()) * glm::vec4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(mParent ? glm::inverse(mParent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - Position();
    // A target closer than about 1e-6 units gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // With up parallel to the direction the cross product below would vanish. Looking straight up
    // with the default up gives a dot of 1, so z stands in.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Left-handed basis: right = up x forward.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 basis(right, realUp, dir);
    SetRotation(glm::quat_cast(basis));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == mParent || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    glm::vec3 worldPos{};
    glm::quat worldRot{};
    glm::vec3 worldScale{};
    // The world placement must be read before the links change, while the old parent still defines
    // it.
    if (keepWorld) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    ChangeWatch::Bump(mWatch);
    if (mParent) {
        ChangeWatch::Bump(mParent->mWatch);
        auto& siblings = mParent->mChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    if (parent) ChangeWatch::Bump(parent->mWatch);
    mParent = parent;
    if (parent) parent->mChildren.push_back(this);
    mWorldDirty = false;  // force MarkDirty to walk the subtree
    MarkDirty();
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // The floor of 1e-6 prevents a division by zero. A world scale of 2 under a parent of
        // scale 4 becomes a local 0.5.
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    mOwner->OnParentChanged();
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return t;
}

// An empty path gives the object itself. The first child of a matching name is taken without going
// back: if two children are called "a" and just the second has a "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->mChildren) {
            if (c->GetGameObject().Name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// An object counts as its own child here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->mParent) {
        if (p == &ancestor) return true;
    }
    return false;
}

std::size_t Transform::SiblingIndex() const {
    if (!mParent) return 0;
    auto& s = mParent->mChildren;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!mParent) return;
    ChangeWatch::Bump(mWatch);
    ChangeWatch::Bump(mParent->mWatch);
    auto& s = mParent->mChildren;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts the list without this object: moving A to 1 in A, B, C gives B, A, C. A
    // larger index means the end.
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    // Inverse of EulerToQuat (R = Ry * Rx * Rz); angles in [0, 360).
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // Row-major reading: m[col][row].
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.7 degrees of x, y and z turn about the same axis, so the whole turn goes
    // into y and z is 0.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0) d[i] += 360.0f;
    }
    return d;
}

}  // namespace engine
