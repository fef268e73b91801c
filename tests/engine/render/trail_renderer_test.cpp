#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "tests/support/scene_fixture.h"

namespace {

class TrailTest : public test::SceneTest {
  protected:
    TrailTest() {
        boat = scene->CreateObject("Boat");
        trail = boat->AddComponent<engine::TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
        trail->widthStart = 0.4f;
        trail->widthEnd = 0.1f;
        trail->alignment = engine::TrailAlignment::Flat;
    }
    void Sail(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            glm::vec3 p = boat->GetTransform().LocalPosition();
            p.z += step;
            boat->GetTransform().SetLocalPosition(p);
            Step();
        }
    }
    engine::GameObject* boat = nullptr;
    engine::TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RibbonFollowsThePathTaperingFromHeadToTailAndAgesOut) {
    Sail(20, 0.2f);
    // 20 frames at 60 fps is a third of a second: all still within the trail's time.
    EXPECT_EQ(trail->PointCount(), 20u);
    ASSERT_TRUE(trail->BuildMesh({0.0f, 10.0f, 0.0f}));
    const engine::Mesh& m = trail->RibbonMesh();
    ASSERT_EQ(m.VertexCount(), 2u * 21u);
    EXPECT_NEAR(glm::distance(m.positions[0], m.positions[1]), 0.1f, 1e-4f);    // tail
    EXPECT_NEAR(glm::distance(m.positions[40], m.positions[41]), 0.4f, 1e-4f);  // head
    EXPECT_LT(m.colors[0].a, m.colors[40].a);
    // Standing still: no new points, and the old ones fall off after the trail's time.
    Sail(40, 0.0f);
    EXPECT_LE(trail->PointCount(), 1u);
}

TEST_F(TrailTest, SmallMovesAddNoPointAndClearStartsAgain) {
    Sail(10, 0.01f);
    EXPECT_LE(trail->PointCount(), 2u);
    Sail(10, 0.3f);
    EXPECT_GT(trail->PointCount(), 8u);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
    EXPECT_FALSE(trail->BuildMesh({0.0f, 10.0f, 0.0f}));
    // After a jump the ribbon does not stretch back to where the object was.
    boat->GetTransform().SetLocalPosition({50.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(trail->PointCount(), 1u);
}

}  // namespace
