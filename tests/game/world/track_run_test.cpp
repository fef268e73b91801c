// A whole endless minute on the generated track, as the controller would run it.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/log.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/track_world.h"

namespace {

class TrackRunTest : public test::SceneTest {
  protected:
    // Objects per top-level node, to name the pool that grew.
    std::map<std::string, int> ByRoot() const {
        std::map<std::string, int> m;
        for (const auto& o : scene->Objects()) {
            const engine::Transform* t = &o->GetTransform();
            while (t->Parent()) t = t->Parent();
            ++m[t->GetGameObject().Name()];
            ++m["name:" + o->Name()];
        }
        return m;
    }

    TrackRunTest() { world = std::make_unique<test::TrackWorld>(*scene); }
    ~TrackRunTest() override { world.reset(); }

    std::unique_ptr<test::TrackWorld> world;
};

TEST_F(TrackRunTest, AMinuteOfEndlessPlayLogsNothingAndCreatesNothingAfterTheFirstReset) {
    // The snake must last the minute: it runs straight into whatever stands in its lane.
    test::UndyingSnakeRun undying;
    world->Reset();
    Step(2);
    const std::size_t warmObjects = scene->ObjectCount();
    const auto warmByRoot = ByRoot();

    engine::LogCapture log;
    game::Snake* snake = world->StartRun(30);
    ASSERT_NE(snake, nullptr);
    const float startZ = snake->Position().z;
    int peakLive = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Step();
        peakLive = std::max(peakLive, static_cast<int>(world->spawnables->SpawnList().size()));
    }
    for (const auto& e : log.Entries()) ADD_FAILURE() << static_cast<int>(e.level) << ": " << e.text;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_GT(world->snakes->MainSnake()->Position().z - startZ, 100.0f);
    EXPECT_GT(world->spawner->mCurrentLineIndex, 100);
    EXPECT_GT(peakLive, 20);
    EXPECT_EQ(scene->ObjectCount(), warmObjects) << "a pool grew during the run";
    if (scene->ObjectCount() != warmObjects) {
        // Bodies sit under the snake and digits under machines while live, so only a grown total
        // is a fault; the per-node counts say where to look.
        for (const auto& [root, n] : ByRoot()) {
            auto it = warmByRoot.find(root);
            const int before = it == warmByRoot.end() ? 0 : it->second;
            if (n != before) ADD_FAILURE() << root << ": " << before << " -> " << n;
        }
    }

    world->Reset();
    Step(2);
    EXPECT_EQ(scene->ObjectCount(), warmObjects);
    EXPECT_TRUE(world->spawnables->SpawnList().empty());
}

}  // namespace
