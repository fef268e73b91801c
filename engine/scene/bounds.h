// Bounds: an axis-aligned box by centre and size, as shapes and meshes report their extent.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    // The box spanning two corners.
    [[nodiscard]] static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return {(lo + hi) * 0.5f, hi - lo};
    }

    [[nodiscard]] glm::vec3 Center() const { return center; }
    [[nodiscard]] glm::vec3 Size() const { return size; }
    [[nodiscard]] glm::vec3 Extents() const { return size * 0.5f; }
    [[nodiscard]] glm::vec3 Min() const { return center - size * 0.5f; }
    [[nodiscard]] glm::vec3 Max() const { return center + size * 0.5f; }
    [[nodiscard]] bool Contains(const glm::vec3& p) const {
        const glm::vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

}  // namespace engine
