// Physics: the layer collision matrix and queries on the active scene's physics world.
//
// Every scene that has colliders gets a PhysicsWorld (physics_world.h), stepped once per fixed
// step after the components' FixedUpdate. The functions here work on Scene::Active()'s world and
// return nothing when it has none. The layer matrix is shared by every world; all layer pairs
// collide until told otherwise.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class PhysicsWorld;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, facing the ray
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

class Physics {
  public:
    static constexpr unsigned kAllLayers = 0xFFFFFFFFu;

    // Layers a and b (0..31) stop (or start again) making contacts and trigger overlaps with each
    // other. Takes effect at the next physics step, also for contacts that are going on.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int a, int b);
    // Every pair collides again (tests).
    static void ResetLayerCollisions();
    // Bumped on every change of the matrix.
    [[nodiscard]] static std::uint32_t MatrixVersion();

    // The nearest collider on the layers of layerMask that the ray from origin along dir meets
    // within maxDistance. dir need not be unit length.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, unsigned layerMask,
                        RaycastHit& hit, bool includeTriggers = false);
    // Colliders on the layers of layerMask that overlap the sphere; out is cleared first.
    static std::size_t OverlapSphere(const glm::vec3& centre, float radius, unsigned layerMask,
                                     std::vector<Collider*>& out, bool includeTriggers = false);

    // The active scene's world, or null.
    [[nodiscard]] static PhysicsWorld* ActiveWorld();
};

}  // namespace engine
