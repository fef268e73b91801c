#include "game/snake/sausage_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

namespace game {

std::shared_ptr<engine::Mesh> SausageMesh::Build(float radius, float length, engine::Axis axis,
                                                 int segments) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // The outline from tip to tip as (radius, height).
    const float nub = radius * 0.2f;
    const float cap = radius * 1.1f;  // ends a little longer than round, as a stuffed skin is
    const float half = std::max(0.0f, length * 0.5f - cap - nub * 1.6f);
    auto end = [&](float sign) {
        std::vector<glm::vec2> e;
        // The tie: a small bead on a short neck.
        constexpr int kBead = 5;
        for (int k = 0; k <= kBead; ++k) {
            const float a = kPi * 0.5f * k / kBead;
            e.push_back({nub * std::sin(a), half + cap + nub * 1.6f - nub * (1.0f - std::cos(a))});
        }
        e.push_back({nub * 0.55f, half + cap + nub * 0.45f});
        constexpr int kCap = 8;
        for (int k = 0; k <= kCap; ++k) {
            const float a = kPi * 0.5f * (1.0f - static_cast<float>(k) / kCap);
            e.push_back({std::max(radius * std::cos(a), nub * 0.55f), half + cap * std::sin(a)});
        }
        if (sign < 0.0f) {
            for (glm::vec2& p : e) p.y = -p.y;
        }
        return e;
    };
    const std::vector<glm::vec2> bottom = end(-1.0f), top = end(1.0f);
    std::vector<glm::vec2> outline(bottom.begin(), bottom.end());
    outline.insert(outline.end(), top.rbegin(), top.rend());
    return engine::Shapes::Revolve(outline, axis, segments);
}

}  // namespace game
