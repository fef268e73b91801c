// Pictures of the generated track at 540 × 960: the warm-up food, the first section before a
// 30-long snake, and a level's wall lanes with the finish gate.
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/track_world.h"

namespace {

class TrackLookTest : public test::GlSceneTest {
  protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped()) return;
        world = std::make_unique<test::TrackWorld>(*scene);
        target = std::make_shared<engine::RenderTexture>(540, 960, 24);
        world->camera->SetTargetTexture(target);
        dir = std::filesystem::temp_directory_path() / ("linkrun_track_looks_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        undying.emplace();
        world->Reset();
        Step(2);
    }
    void TearDown() override {
        world.reset();
        undying.reset();
    }

    // Steps until done() holds (at most limit frames), then saves the frame; returns the share of
    // pixels that are neither sky nor lawn, a rough measure of how much track stuff is in view.
    template <class F>
    double Shoot(const std::string& name, F done, int limit = 900) {
        // Only the saved frame is drawn: software GL makes every drawn frame costly.
        world->camera->SetEnabled(false);
        for (int f = 0; f < limit && !done(); ++f) Step();
        world->camera->SetEnabled(true);
        Step();
        engine::Image image;
        EXPECT_TRUE(engine::Screenshot::CaptureTexture(*target, image, false));
        EXPECT_TRUE(engine::Screenshot::WritePng(image, (dir / (name + ".png")).string()));
        std::size_t busy = 0;
        const std::size_t n = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t c = static_cast<std::size_t>(image.channels);
            const int r = image.pixels[i * c], g = image.pixels[i * c + 1], b = image.pixels[i * c + 2];
            const bool sky = b > 200 && r < 190;
            const bool lawn = g > r + 30 && g > b + 30;
            if (!sky && !lawn) ++busy;
        }
        return static_cast<double>(busy) / static_cast<double>(n);
    }
    float HeadZ() const { return world->snakes->MainSnake()->Position().z; }

    std::unique_ptr<test::TrackWorld> world;
    std::optional<test::UndyingSnakeRun> undying;
    std::shared_ptr<engine::RenderTexture> target;
    std::filesystem::path dir;
};

TEST_F(TrackLookTest, WarmUpFoodFirstSectionAndTheFinishGate) {
    game::Snake* snake = world->StartRun(30);
    const float start = HeadZ();
    EXPECT_GT(Shoot("a_warm_up", [&] { return HeadZ() > start + 3.0f; }), 0.2);
    // The first section is line 4: shoot when it stands a few cells ahead of the head.
    const float section = world->spawner->CellPosition(0, 4).z;
    EXPECT_GT(Shoot("b_section", [&] { return HeadZ() > section - 9.0f; }), 0.2);
    EXPECT_EQ(snake->SnakeLength(), 30) << "nothing hit yet";

    world->Reset();
    Step(2);
    world->spawn->Panel.WallProbability = 0.6f;
    world->StartRun(60, game::GameMode::Level);
    const float finish = world->spawner->CellPosition(0, world->spawner->mMaxLine).z;
    EXPECT_GT(Shoot(
                  "c_walls_finish", [&] { return HeadZ() > finish - 11.0f; }, 3000),
              0.2);
    EXPECT_EQ(world->finishLines->Listed().size(), 1u);
    std::printf("track pictures in %s\n", dir.string().c_str());
}

}  // namespace
