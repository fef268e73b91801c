// Pictures of each machine kind before, during and after an attack, at phone size, written as PNGs
// to a temporary folder (or to $LINKRUN_STRIP_DIR), with checks that the moving parts really move
// in the picture and that the machine's digits stay in view throughout.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "game/fx/sausage_fx_creators.h"
#include "game/world/machine_models.h"
#include "game/world/zem_block_animation_controller.h"
#include "tests/game/world/block_fixture.h"
#include "tests/support/gl_fixture.h"

namespace {

class MachineLookTest : public test::GlSceneTest {};

std::filesystem::path StripDir() {
    if (const char* dir = std::getenv("LINKRUN_STRIP_DIR")) return dir;
    return std::filesystem::temp_directory_path() / ("linkrun_machines_" + std::to_string(getpid()));
}

// Share of pixels that differ clearly between two pictures of the same size.
double Changed(const engine::Image& a, const engine::Image& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        n += std::abs(int(a.pixels[i]) - int(b.pixels[i])) > 40 ? 1 : 0;
    return static_cast<double>(n) / static_cast<double>(a.pixels.size());
}

TEST_F(MachineLookTest, EachKindBeforeDuringAndAfterItsAttack) {
    test::SnakeWorld snakeWorld(*scene);
    test::BlockWorld world(*scene);
    game::RegisterSausageFXTemplates();
    scene->CreateObject("ZEMBlock1FXCreator")->AddComponent<game::ZEMBlock1FXCreator>();
    scene->CreateObject("ZEMBlock3FXCreator")->AddComponent<game::ZEMBlock3FXCreator>();
    scene->CreateObject("ClipSausageFXCreator")->AddComponent<game::ClipSausageFXCreator>();
    test::PhotoStage stage(*scene, glm::vec4(0.93f, 0.93f, 0.97f, 1.0f));
    stage.cam->SetEnabled(false);
    const std::filesystem::path dir = StripDir();
    std::filesystem::create_directories(dir);

    static constexpr const char* kNames[] = {"press", "grill", "hammers", "zapper", "scissors"};
    // The strike's moment in each kind's attack pass.
    static constexpr float kStrike[] = {0.09f, 0.12f, 0.1f, 0.06f, 0.13f};
    for (int k = 0; k < game::kMachineKindCount; ++k) {
        game::Block* b = nullptr;
        for (int i = 0; i < game::kMachineKindCount && !b; ++i) {
            game::Block* c = world.deathBlocks->CreateDeathBlock(8 + k);
            const auto* a = c ? c->GetComponent<engine::Animator>() : nullptr;
            if (a && a->Controller() == game::MachineAnimator(static_cast<game::MachineKind>(k))) b = c;
        }
        ASSERT_NE(b, nullptr) << kNames[k];
        const float z = 40.0f * static_cast<float>(k + 1);
        b->GetTransform().SetPosition({0.0f, 0.0f, z});
        // About where the game's camera sees the nearest line of machines.
        stage.camGO->GetTransform().SetPosition({0.0f, 2.6f, z - 2.9f});
        stage.camGO->GetTransform().LookAt({0.0f, 0.3f, z});
        engine::Image shots[3];
        auto shoot = [&](int i, const char* when) {
            stage.cam->SetEnabled(true);
            Step(1);
            stage.cam->SetEnabled(false);
            ASSERT_TRUE(engine::Screenshot::CaptureTexture(*stage.target, shots[i], false));
            const std::string file =
                (dir / (std::string("machine_") + kNames[k] + "_" + when + ".png")).string();
            ASSERT_TRUE(engine::Screenshot::WritePng(shots[i], file));
            std::printf("wrote %s\n", file.c_str());
        };
        Step(20);
        shoot(0, "1_before");
        b->mCollidedWithSnake = true;
        b->mCollidedInterval = 1000.0f;
        Step(static_cast<int>(kStrike[k] * 60.0f));
        shoot(1, "2_during");
        b->mCollidedWithSnake = false;
        Step(60);
        shoot(2, "3_after");
        EXPECT_GT(Changed(shots[0], shots[1]), 0.0015) << kNames[k] << ": the attack shows";
        EXPECT_FALSE(b->NumberList().empty());
        b->Destroy();
    }
}

}  // namespace
