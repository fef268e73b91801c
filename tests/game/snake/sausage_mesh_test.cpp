#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "game/snake/sausage_mesh.h"

namespace {

// The sausage fills the size it was asked for, its triangles face the way its normals say, and
// its tips close in to the tied nub rather than ending round.
TEST(SausageMesh, FillsItsSizeFacesOutAndEndsInTiedTips) {
    const float radius = 0.36f, length = 1.2f;
    auto m = game::SausageMesh::Build(radius, length);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->IsValid());
    ASSERT_GT(m->TriangleCount(), 0u);
    const glm::vec3 size = m->GetBounds().Size();
    EXPECT_NEAR(size.x, 2 * radius, 1e-3f);
    EXPECT_NEAR(size.y, 2 * radius, 1e-3f);
    EXPECT_NEAR(size.z, length, 1e-3f);
    EXPECT_NEAR(glm::length(m->GetBounds().Center()), 0.0f, 1e-3f);
    for (const glm::vec3& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    // Every triangle faces the way its normals say (an inward geometric cross in this
    // left-handed world).
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        const glm::vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
                        c = m->positions[m->indices[i + 2]];
        const glm::vec3 n =
            m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] + m->normals[m->indices[i + 2]];
        ASSERT_LE(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << "triangle " << i / 3;
    }
    float tipRadius = 0.0f;
    for (const glm::vec3& p : m->positions) {
        if (std::abs(std::abs(p.z) - length * 0.5f) < length * 0.02f) {
            tipRadius = std::max(tipRadius, std::hypot(p.x, p.y));
        }
    }
    EXPECT_LT(tipRadius, radius * 0.3f);
    // Lying along x when asked.
    const glm::vec3 across = game::SausageMesh::Build(radius, length, engine::Axis::X)->GetBounds().Size();
    EXPECT_NEAR(across.x, length, 1e-3f);
    EXPECT_NEAR(across.z, 2 * radius, 1e-3f);
}

}  // namespace
