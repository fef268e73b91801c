// Pictures of a 20-long snake in mid-curve on a plain ground, one per skin, written as PNGs to a
// temporary folder, and checks that each reads as a sausage chain: the sausages cover a good part
// of the frame, their colour differs from the ground, and skins differ from each other.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/store/settings_store.h"
#include "game/skins/skin_manager.h"
#include "tests/game/snake/snake_fixture.h"
#include "tests/support/gl_fixture.h"

namespace {

class SnakeLookTest : public test::GlSceneTest {};

TEST_F(SnakeLookTest, TwentyLongSnakeInMidCurveInThreeSkins) {
    test::SnakeWorld world(*scene);

    test::PhotoStage stage(*scene, glm::vec4(0.42f, 0.70f, 0.36f, 1.0f));
    engine::GameObject* camGO = stage.camGO;
    engine::Camera* cam = stage.cam;
    const auto& target = stage.target;

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "linkrun_snake_looks";
    std::filesystem::create_directories(dir);
    glm::dvec3 means[3];
    const int skinIds[3] = {0, 2, 5};
    for (int k = 0; k < 3; ++k) {
        engine::SettingsStore::Main().SetInt("CurrentSkinID", skinIds[k]);
        world.snakes->Clear();
        Step(1);
        game::Snake* s = world.snakes->CreateSnake();
        world.snakes->Register(s, true);
        s->ForceSetLength(20);
        s->AddInput();
        game::Game::Instance().SetGameState(game::GameState::Running);
        engine::Input::PushTouch(engine::TouchAction::Down, 0, {270.0f, 800.0f});
        for (int f = 0; f < 330; ++f) {
            const float x = 270.0f + (1.6f / 2.54f * 320.0f) * std::sin(static_cast<float>(f) * 0.035f);
            engine::Input::PushTouch(engine::TouchAction::Move, 0, {x, 800.0f});
            const glm::vec3 head = s->Position();
            camGO->GetTransform().SetPosition({0.0f, 11.0f, head.z - 13.0f});
            camGO->GetTransform().LookAt({0.0f, 0.0f, head.z - 4.5f});
            cam->SetEnabled(f == 329);  // only the last frame is drawn
            Step(1);
        }
        engine::Input::PushTouch(engine::TouchAction::Up, 0, {270.0f, 800.0f});
        engine::Image image;
        ASSERT_TRUE(engine::Screenshot::CaptureTexture(*target, image, false));
        const std::string file = (dir / ("snake_skin_" + std::to_string(skinIds[k]) + ".png")).string();
        ASSERT_TRUE(engine::Screenshot::WritePng(image, file));
        // Pixels that are neither sky nor ground belong to the snake and its label.
        std::size_t snakePixels = 0;
        glm::dvec3 sum(0.0);
        const int c = image.channels;
        for (std::size_t i = 0; i + 2 < image.pixels.size(); i += static_cast<std::size_t>(c)) {
            const glm::vec3 p(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]);
            const bool greenish = p.g > p.r + 20 && p.g > p.b;
            const bool sky = p.b > p.r + 30 && p.b > 180;
            if (greenish || sky) continue;
            ++snakePixels;
            sum += glm::dvec3(p);
        }
        const double share = static_cast<double>(snakePixels) / (image.width * image.height);
        EXPECT_GT(share, 0.04) << file;
        means[k] = sum / std::max<double>(1.0, static_cast<double>(snakePixels));
        std::printf("wrote %s (snake covers %.1f%%)\n", file.c_str(), share * 100.0);
    }
    EXPECT_GT(glm::distance(means[0], means[1]), 8.0);
    EXPECT_GT(glm::distance(means[0], means[2]), 8.0);
    game::Game::Instance().SetGameState(game::GameState::Ready);
}

}  // namespace
