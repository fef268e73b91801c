// The length sign over the head, seen through the game's own camera rig while the chain rams a
// machine: the machine's falling number must stay in view the whole time, in the middle lane and
// in both edge lanes, where the sign must also stay whole on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/boot/game_scenes.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_length_info.h"
#include "game/world/number.h"
#include "tests/game/world/block_fixture.h"

namespace {

// A screen rectangle in pixels, y down.
struct Rect {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    [[nodiscard]] bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    [[nodiscard]] bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

class LengthSignTest : public test::BlockSceneTest {
  protected:
    LengthSignTest() { game::GameScenes::BuildCameraRig(*scene); }
    ~LengthSignTest() override { engine::Graphics::SetScreenSize(540, 960); }

    // What the active renderers under `o` cover on the screen.
    static Rect Covered(engine::GameObject& o) {
        const engine::Camera* camera = engine::Camera::Main();
        std::vector<engine::MeshRenderer*> renderers;
        o.GetComponentsInChildren<engine::MeshRenderer>(renderers);
        Rect r;
        for (engine::MeshRenderer* m : renderers) {
            if (!m->GetGameObject().ActiveInHierarchy() || !m->GetMesh()) continue;
            const engine::Bounds& b = m->GetMesh()->GetBounds();
            const glm::mat4& world = m->GetTransform().LocalToWorld();
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 corner =
                    b.center + 0.5f * b.size * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
                const glm::vec3 v = camera->WorldToViewportPoint(glm::vec3(world * glm::vec4(corner, 1.0f)));
                const glm::vec2 px(v.x * static_cast<float>(camera->PixelWidth()),
                                   (1.0f - v.y) * static_cast<float>(camera->PixelHeight()));
                r.min = glm::min(r.min, px);
                r.max = glm::max(r.max, px);
            }
        }
        return r;
    }

    // Steers the running chain's head to x with a finger, as a player would.
    void SteerTo(game::Snake& s, float x) {
        const glm::vec2 start(270.0f, 800.0f);
        engine::Input::PushTouch(engine::TouchAction::Down, 0, start);
        float finger = start.x;
        for (int f = 0; f < 240 && std::abs(s.Position().x - x) > 0.02f; ++f) {
            finger += std::clamp((x - s.Position().x) * 12.0f, -6.0f, 6.0f);
            engine::Input::PushTouch(engine::TouchAction::Move, 0, {finger, start.y});
            Step(1);
        }
        engine::Input::PushTouch(engine::TouchAction::Up, 0, {finger, start.y});
        Step(1);
    }
};

TEST_F(LengthSignTest, TheRammedNumberStaysInViewAndTheSignOnTheScreenInEveryLane) {
    const glm::ivec2 screens[] = {{1080, 1920}, {1080, 2520}, {1536, 2048}};
    // One chain runs on through every case (the camera never looks back down the track).
    game::Snake* s = MakeMainSnake(60);
    StartRun(*s);
    for (glm::ivec2 size : screens) {
        for (float lane : {0.0f, -2.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " lane " << lane);
            engine::Graphics::SetScreenSize(size.x, size.y);
            s->ForceSetLength(60);
            Step(2);
            SteerTo(*s, lane);
            // The head stops a little inside the outer lanes' centres, at the kerb.
            ASSERT_NEAR(s->Position().x, lane, 0.12f);
            lane = s->Position().x;
            game::DeathBlock* block = deathBlocks->CreateDeathBlock(30);
            ASSERT_NE(block, nullptr);
            block->GetTransform().SetPosition({lane, 0.0f, s->Position().z + 3.0f});
            int rammedFrames = 0;
            for (int f = 0; f < 600 && !block->IsDestroyInPool() && !s->IsDeath(); ++f) {
                Step(1);
                if (!s->CurrentCollidedBlock()) continue;
                ++rammedFrames;
                Rect number;
                for (game::Number* n : block->NumberList()) {
                    const Rect r = Covered(n->GetGameObject());
                    number.min = glm::min(number.min, r.min);
                    number.max = glm::max(number.max, r.max);
                }
                // The plate and its digits; the soft shadow on the ground is not the sign.
                const Rect sign = Covered(*s->SnakeLengthInfo->ValuePosTransform);
                ASSERT_FALSE(number.Empty());
                ASSERT_FALSE(sign.Empty());
                // The sign moves aside within a few frames of the first hit; from then on the
                // number is never under it.
                if (rammedFrames > 12) {
                    EXPECT_FALSE(sign.Overlaps(number))
                        << "frame " << f << " sign " << sign.min.x << "," << sign.min.y << " - " << sign.max.x
                        << "," << sign.max.y << " number " << number.min.x << "," << number.min.y << " - "
                        << number.max.x << "," << number.max.y;
                }
                EXPECT_GE(sign.min.x, 0.0f);
                EXPECT_LE(sign.max.x, static_cast<float>(size.x));
                if (HasFailure()) return;
            }
            EXPECT_GT(rammedFrames, 60);
            EXPECT_TRUE(block->IsDestroyInPool());
        }
    }
}

// A meal pops the head: it swells for a moment and settles back to its exact size, also when a
// second meal comes mid-pop.
TEST_F(LengthSignTest, AMealPopsTheHeadAndItSettlesBack) {
    game::Snake* s = MakeMainSnake(10);
    StartRun(*s);
    Step(2);
    engine::Transform& model = s->Head()->Model->GetTransform();
    const glm::vec3 base = model.LocalScale();
    game::Messenger::Broadcast<game::MsgType::OnMainSnakeEatFood>(3);
    Step(6);
    EXPECT_GT(model.LocalScale().x, base.x * 1.1f);
    game::Messenger::Broadcast<game::MsgType::OnMainSnakeEatFood>(2);
    Step(4);
    EXPECT_GT(model.LocalScale().x, base.x * 1.05f);
    Step(30);
    EXPECT_EQ(model.LocalScale(), base);
    EXPECT_FALSE(s->SnakeLengthInfo->HeadPopping());
}

}  // namespace
