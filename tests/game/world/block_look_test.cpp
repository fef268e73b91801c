// A picture of a line of machines with their digits in front of a 30-long snake, written as a PNG
// to a temporary folder, with checks that the machines read: their warm and cool bands cover a fair
// part of the frame and every machine shows its digits.
#include <unistd.h>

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
#include "tests/game/world/block_fixture.h"
#include "tests/support/gl_fixture.h"

namespace {

class BlockLookTest : public test::GlSceneTest {};

TEST_F(BlockLookTest, ALineOfMachinesBeforeAThirtyLongSnake) {
    test::SnakeWorld snakeWorld(*scene);
    test::BlockWorld world(*scene);

    test::PhotoStage stage(*scene, glm::vec4(0.93f, 0.86f, 0.72f, 1.0f));
    engine::GameObject* camGO = stage.camGO;
    engine::Camera* cam = stage.cam;
    const auto& target = stage.target;
    cam->SetEnabled(false);

    game::Snake* s = snakeWorld.snakes->CreateSnake();
    snakeWorld.snakes->Register(s, true);
    s->ForceSetLength(30);
    s->AddInput();
    game::Game::Instance().SetGameState(game::GameState::Running);
    Step(90);

    // One line across the track: the stack for small values, the heavy machine above 20.
    const int values[5] = {4, 17, 28, 39, 50};
    std::vector<game::Block*> line;
    const float z = s->Position().z + 6.0f;
    for (int i = 0; i < 5; ++i) {
        game::Block* b = world.deathBlocks->CreateDeathBlock(values[i]);
        ASSERT_NE(b, nullptr);
        b->GetTransform().SetPosition({static_cast<float>(i - 2), 0.0f, z});
        line.push_back(b);
    }
    for (int f = 0; f < 10; ++f) {
        const glm::vec3 head = s->Position();
        camGO->GetTransform().SetPosition({0.0f, 9.0f, head.z - 9.0f});
        camGO->GetTransform().LookAt({0.0f, 0.0f, head.z + 3.0f});
        cam->SetEnabled(f == 9);
        Step(1);
    }
    for (game::Block* b : line) EXPECT_FALSE(b->NumberList().empty());

    engine::Image image;
    ASSERT_TRUE(engine::Screenshot::CaptureTexture(*target, image, false));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("linkrun_blocks_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "machines.png").string();
    ASSERT_TRUE(engine::Screenshot::WritePng(image, file));
    // Saturated blue-to-red machine colours.
    std::size_t machine = 0;
    const int c = image.channels;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += static_cast<std::size_t>(c)) {
        const int r = image.pixels[i], gr = image.pixels[i + 1], b = image.pixels[i + 2];
        const int hi = std::max({r, gr, b}), lo = std::min({r, gr, b});
        if (hi > 150 && hi - lo > 120) ++machine;
    }
    const double share = static_cast<double>(machine) / (image.width * image.height);
    EXPECT_GT(share, 0.03) << file;
    std::printf("wrote %s (saturated machine colour %.1f%%)\n", file.c_str(), share * 100.0);

    // Ramming the middle machine down through a layer (21 to 20): sparks at its face, the pulse,
    // the digits counting down, and the layer's casing flying off a few frames after it broke.
    game::Block* middle = line[2];
    int afterBreak = -1;
    for (int f = 0; f < 600 && afterBreak < 8 && !s->IsDeath(); ++f) {
        const glm::vec3 head = s->Position();
        camGO->GetTransform().SetPosition({0.0f, 9.0f, head.z - 9.0f});
        camGO->GetTransform().LookAt({0.0f, 0.0f, head.z + 3.0f});
        if (afterBreak >= 0 || middle->Value() <= 20) ++afterBreak;
        cam->SetEnabled(afterBreak == 8);
        Step(1);
    }
    EXPECT_EQ(middle->CurBlockLayerLevel(), 1);
    ASSERT_TRUE(engine::Screenshot::CaptureTexture(*target, image, false));
    const std::string hitFile = (dir / "machines_hit.png").string();
    ASSERT_TRUE(engine::Screenshot::WritePng(image, hitFile));
    std::printf("wrote %s\n", hitFile.c_str());
    game::Game::Instance().SetGameState(game::GameState::Ready);
}

}  // namespace
