#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh.h"
#include "engine/render/shapes.h"

namespace {

// Every normal is unit length and every triangle faces the way its normals say (counter-clockwise
// on screen seen from outside, which in this left-handed world is an inward geometric cross).
void ExpectWellFormed(const engine::Mesh& m, const std::string& what) {
    ASSERT_TRUE(m.IsValid()) << what;
    ASSERT_GT(m.TriangleCount(), 0u) << what;
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << what;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                        c = m.positions[m.indices[i + 2]];
        const glm::vec3 n =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        ASSERT_LE(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << what << " triangle " << i / 3;
    }
    for (const glm::vec2& uv : m.uvs) {
        ASSERT_GE(uv.x, -1e-4f) << what;
        ASSERT_LE(uv.x, 1.0f + 1e-4f) << what;
    }
}

TEST(Shapes, EveryShapeIsWellFormedWithTheBoundsItWasAskedFor) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::Mesh> mesh;
        glm::vec3 size;
        bool standIn = true;  // a coarser copy for the shadow pass
    };
    const Case cases[] = {
        {"box", engine::Shapes::Box({2, 1, 3}), {2, 1, 3}, false},
        {"rounded box", engine::Shapes::RoundedBox({1.8f, 1.5f, 1.8f}, 0.3f), {1.8f, 1.5f, 1.8f}},
        {"capsule z", engine::Shapes::Capsule(0.35f, 1.0f, engine::Axis::Z), {0.7f, 0.7f, 1.0f}},
        {"capsule x", engine::Shapes::Capsule(0.25f, 2.0f, engine::Axis::X), {2.0f, 0.5f, 0.5f}},
        {"revolved outline",
         engine::Shapes::Revolve({{0.0f, -0.5f}, {0.4f, -0.3f}, {0.5f, 0.2f}, {0.0f, 0.5f}}),
         {1.0f, 1.0f, 1.0f}},
        {"cylinder", engine::Shapes::Cylinder(0.5f, 2.0f), {1.0f, 2.0f, 1.0f}},
        {"sphere", engine::Shapes::Sphere(0.5f), {1, 1, 1}},
        {"plane", engine::Shapes::Plane(4, 6, 3), {4, 0, 6}, false},
        {"quad", engine::Shapes::Quad(2, 1), {2, 1, 0}, false},
        {"coarse sphere", engine::Shapes::Sphere(0.5f, 12, 8), {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        ExpectWellFormed(*c.mesh, c.name);
        const glm::vec3 size = c.mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
        EXPECT_NEAR(glm::length(c.mesh->GetBounds().Center()), 0.0f, 1e-3f) << c.name;
        const engine::Mesh* standIn = c.mesh->shadowStandIn.get();
        ASSERT_EQ(standIn != nullptr, c.standIn) << c.name;
        if (!standIn) continue;
        // The same outline in fewer vertices: the shadow it throws keeps its size.
        ExpectWellFormed(*standIn, std::string(c.name) + " stand-in");
        EXPECT_LT(standIn->VertexCount(), c.mesh->VertexCount() * 3 / 4) << c.name;
        EXPECT_EQ(standIn->shadowStandIn, nullptr) << c.name;
        const glm::vec3 coarse = standIn->GetBounds().Size();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(coarse[axis], size[axis], size[axis] * 0.02f) << c.name;
    }
    // A stand-in is itself a shared shape: every sausage of a chain throws the same one.
    EXPECT_EQ(engine::Shapes::Capsule(0.35f, 1.0f, engine::Axis::Z)->shadowStandIn,
              engine::Shapes::Capsule(0.35f, 1.0f, engine::Axis::Z, 16, 4));
    // An outline of one point has nothing to turn.
    EXPECT_EQ(engine::Shapes::Revolve({{0.5f, 0.0f}}), nullptr);
    EXPECT_EQ(engine::Shapes::Revolve({}), nullptr);
}

TEST(Shapes, DigitsAreExtrudedAndReadFromTheFront) {
    for (int d = 0; d <= 9; ++d) {
        auto m = engine::Shapes::Digit(d, 1.0f, 0.2f);
        ASSERT_NE(m, nullptr);
        ExpectWellFormed(*m, "digit " + std::to_string(d));
        const glm::vec3 size = m->GetBounds().Size();
        EXPECT_NEAR(size.y, 1.0f, 0.06f) << d;
        EXPECT_NEAR(size.z, 0.2f, 1e-4f) << d;
        EXPECT_LE(size.x, engine::Shapes::DigitWidth(1.0f) + 0.05f) << d;
    }
    EXPECT_EQ(engine::Shapes::Digit(10), nullptr);
    EXPECT_EQ(engine::Shapes::Digit(-1), nullptr);
    // Digits differ: a 1 has far fewer triangles than an 8.
    EXPECT_LT(engine::Shapes::Digit(1)->TriangleCount(), engine::Shapes::Digit(8)->TriangleCount());
    // A number lays its digits side by side, centred.
    auto n = engine::Shapes::Number(105, 1.0f);
    EXPECT_NEAR(n->GetBounds().Center().x, 0.0f, 0.05f);
    EXPECT_GT(n->GetBounds().Size().x, 2 * engine::Shapes::DigitAdvance(1.0f));
    EXPECT_LT(n->GetBounds().Size().x,
              2 * engine::Shapes::DigitAdvance(1.0f) + engine::Shapes::DigitWidth(1.0f));
}

}  // namespace
