// The machines' numbers from where the game's camera sees them: every digit lies on its machine's
// screen and faces the camera well enough for its loops to stay open, for machines from the head's
// nose to the far end of the view, across the lanes, on screens from 9:21 to 3:4.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/food.h"
#include "game/world/food_creator.h"
#include "game/world/number.h"
#include "tests/game/snake/snake_fixture.h"
#include "tests/game/world/block_fixture.h"

namespace {

class MachineNumberTest : public test::SceneTest {};

struct Rect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(const glm::vec3& v) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
};

// The viewport box of a renderer's mesh face towards -z (its front), as the camera sees it.
Rect FrontOnScreen(const engine::Camera& cam, const engine::MeshRenderer& r) {
    const engine::Bounds b = r.GetMesh()->GetBounds();
    const glm::mat4 m = r.GetGameObject().GetTransform().LocalToWorld();
    Rect out;
    for (float sx : {-0.5f, 0.5f}) {
        for (float sy : {-0.5f, 0.5f}) {
            const glm::vec3 local = b.center + glm::vec3(sx * b.size.x, sy * b.size.y, -0.5f * b.size.z);
            out.Add(cam.WorldToViewportPoint(glm::vec3(m * glm::vec4(local, 1.0f))));
        }
    }
    return out;
}

TEST_F(MachineNumberTest, DigitsLieOnTheScreenAndFaceTheCameraNearAndFar) {
    test::SnakeWorld snakeWorld(*scene);
    test::BlockWorld world(*scene);
    engine::GameObject* camObject = scene->CreateObject("Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    // The game's rig: 9 up and 7 behind the head, looking down at 45 degrees.
    camObject->GetTransform().SetPosition({0.0f, 9.0f, -7.0f});
    camObject->GetTransform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    float worstAngle = 0.0f;
    for (const float aspect : {9.0f / 21.0f, 9.0f / 16.0f, 3.0f / 4.0f}) {
        cam->SetAspect(aspect);
        // The field keeps its width: a wider screen sees less far ahead (the game's adaptation).
        cam->fieldOfView = 2.0f * std::atan(6.2f / aspect * 0.5f / 9.0f) * 57.29578f;
        for (const int value : {8, 9, 14, 11, 35, 58}) {
            game::Block* b = world.deathBlocks->CreateDeathBlock(value);
            ASSERT_NE(b, nullptr);
            for (const float ahead : {1.0f, 3.0f, 6.0f, 10.0f, 15.0f}) {
                for (const float lane : {-2.0f, 0.0f, 2.0f}) {
                    SCOPED_TRACE(::testing::Message() << "aspect " << aspect << " value " << value << " at "
                                                      << lane << ", " << ahead);
                    b->GetTransform().SetPosition({lane, 0.0f, ahead});
                    b->UpdateValueShow();
                    const auto* screen = b->ValuePosRoot->GetTransform()
                                             .Find("Display/Screen")
                                             ->GetGameObject()
                                             .GetComponent<engine::MeshRenderer>();
                    ASSERT_NE(screen, nullptr);
                    const Rect s = FrontOnScreen(*cam, *screen);
                    for (const game::Number* n : b->NumberList()) {
                        const engine::MeshRenderer* r = n->NumberRenderer.Get();
                        const Rect d = FrontOnScreen(*cam, *r);
                        EXPECT_GE(d.x0, s.x0);
                        EXPECT_LE(d.x1, s.x1);
                        EXPECT_GE(d.y0, s.y0) << "the digit's foot slides off the screen";
                        EXPECT_LE(d.y1, s.y1) << "the digit's top sticks out over the screen";
                        // Seen too far from its front, a digit's stroke tops fill its loops.
                        const engine::Transform& t = n->GetTransform();
                        const glm::vec3 facing = glm::normalize(t.Rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
                        const glm::vec3 toCam =
                            glm::normalize(camObject->GetTransform().Position() - t.Position());
                        const float angle =
                            std::acos(std::clamp(glm::dot(facing, toCam), -1.0f, 1.0f)) * 57.29578f;
                        worstAngle = std::max(worstAngle, angle);
                        EXPECT_LT(angle, 32.0f);
                    }
                }
            }
            b->Destroy();
        }
    }
    std::printf("worst angle between a digit's front and the camera: %.1f degrees\n", worstAngle);
}

// A food one to four lines in front of a machine, in its lane or the next, as the camera sees it
// from the head's nose to the far end of the view: its digits never lie over the machine's screen.
TEST_F(MachineNumberTest, AFoodsNumberNeverCoversAMachinesScreen) {
    test::SnakeWorld snakeWorld(*scene);
    test::BlockWorld world(*scene);
    auto* foods = scene->CreateObject("FoodCreator")->AddComponent<game::FoodCreator>();
    engine::GameObject* camObject = scene->CreateObject("Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    camObject->GetTransform().SetPosition({0.0f, 9.0f, -7.0f});
    camObject->GetTransform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    const float line = snakeWorld.spawn->Cell().length;
    const float lane = snakeWorld.spawn->Cell().width;
    for (const float aspect : {9.0f / 21.0f, 9.0f / 16.0f, 3.0f / 4.0f}) {
        cam->SetAspect(aspect);
        cam->fieldOfView = 2.0f * std::atan(6.2f / aspect * 0.5f / 9.0f) * 57.29578f;
        for (const int value : {4, 47}) {
            game::Block* b = world.deathBlocks->CreateDeathBlock(value);
            ASSERT_NE(b, nullptr);
            game::Food* f = foods->CreateFood(1);
            ASSERT_NE(f, nullptr);
            for (const float ahead : {1.0f, 4.0f, 8.0f, 12.0f, 16.0f}) {
                for (const float x : {-2.0f, 0.0f, 2.0f}) {
                    for (const float side : {0.0f, 1.0f}) {
                        for (const int lines : {1, 2, 3, 4}) {
                            SCOPED_TRACE(::testing::Message()
                                         << "aspect " << aspect << " value " << value << " at " << x << ", "
                                         << ahead << " food " << lines << " lines before, lane +" << side);
                            b->GetTransform().SetPosition({x, 0.0f, ahead});
                            b->UpdateValueShow();
                            f->GetTransform().SetPosition(
                                {x + side * lane, 0.0f, ahead - static_cast<float>(lines) * line});
                            const auto* screen = b->ValuePosRoot->GetTransform()
                                                     .Find("Display/Screen")
                                                     ->GetGameObject()
                                                     .GetComponent<engine::MeshRenderer>();
                            const Rect s = FrontOnScreen(*cam, *screen);
                            for (const game::Number* n : f->Numbers()) {
                                const Rect d = FrontOnScreen(*cam, *n->NumberRenderer.Get());
                                const bool apart =
                                    d.x1 <= s.x0 || d.x0 >= s.x1 || d.y1 <= s.y0 || d.y0 >= s.y1;
                                EXPECT_TRUE(apart)
                                    << "digit " << d.x0 << ".." << d.x1 << " x " << d.y0 << ".." << d.y1
                                    << ", screen " << s.x0 << ".." << s.x1 << " x " << s.y0 << ".." << s.y1;
                            }
                        }
                    }
                }
            }
            f->Destroy();
            b->Destroy();
        }
    }
}

}  // namespace
