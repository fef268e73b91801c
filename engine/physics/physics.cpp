/*
 * Keeps one layer matrix for the whole process and passes queries on to the active scene's
 * PhysicsWorld. Worlds are not told of a change: in Sync each compares MatrixVersion with the
 * number it saw last and refreshes its pairs when they differ.
 */
#include "engine/physics/physics.h"

#include <array>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct Matrix {
    std::array<std::uint32_t, 32> ignore{};  // bit b of row a: layers a and b do not meet
    std::uint32_t version = 1;
};

Matrix& TheMatrix() {
    static Matrix m;
    return m;
}

bool ValidLayer(int l) {
    return l >= 0 && l < 32;
}

}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    Matrix& m = TheMatrix();
    const std::uint32_t before = m.ignore[a];
    if (ignore) {
        // The matrix stays symmetric, so a lookup may use either row: ignoring 3 and 5 sets bit 5
        // in row 3 and bit 3 in row 5.
        m.ignore[a] |= 1u << b;
        m.ignore[b] |= 1u << a;
    } else {
        m.ignore[a] &= ~(1u << b);
        m.ignore[b] &= ~(1u << a);
    }
    // Row a alone shows whether anything changed, as both rows change together. A repeated call
    // keeps the version and spares the worlds a refresh.
    if (m.ignore[a] != before) ++m.version;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (TheMatrix().ignore[a] >> b) & 1u;
}

void Physics::ResetLayerCollisions() {
    Matrix& m = TheMatrix();
    m.ignore.fill(0);
    ++m.version;
}

std::uint32_t Physics::MatrixVersion() {
    return TheMatrix().version;
}

PhysicsWorld* Physics::ActiveWorld() {
    Scene* s = Scene::Active();
    return s ? s->GetSystem<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, unsigned layerMask,
                      RaycastHit& hit, bool includeTriggers) {
    PhysicsWorld* w = ActiveWorld();
    return w && w->Raycast(origin, dir, maxDistance, layerMask, hit, includeTriggers);
}

std::size_t Physics::OverlapSphere(const glm::vec3& centre, float radius, unsigned layerMask,
                                   std::vector<Collider*>& out, bool includeTriggers) {
    out.clear();
    PhysicsWorld* w = ActiveWorld();
    return w ? w->OverlapSphere(centre, radius, layerMask, out, includeTriggers) : 0;
}

}  // namespace engine
