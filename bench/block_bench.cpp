// Machines: one frontal hit (both sides, effects, digits, messages) and one frame of a standing
// snake with 60 live machines ahead. Both report heap allocations per operation after
// warm-up.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/input/input.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/layers.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/core/spawnable_manager.h"
#include "game/data/spawn_setting.h"
#include "game/fx/fx_creators.h"
#include "game/fx/fx_manager.h"
#include "game/host/quality_manager.h"
#include "game/snake/game_input.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_body_manager.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_run.h"
#include "game/snake/snake_setting.h"
#include "game/snake/snake_templates.h"
#include "game/world/block_creator.h"
#include "game/world/food_templates.h"
#include "game/world/number_creator.h"
#include "game/world/number_manager.h"

namespace {

// The world both benches play in: one scene with the managers, creators and a registered snake.
// Much of the state it touches is static and outlives it, so it is reset on the way in and again
// on the way out, which keeps one bench from colouring the next. The raw pointers are only
// borrowed; nothing here deletes them.
struct BlockWorld {
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    game::SnakeManager* snakes = nullptr;
    game::DeathBlockCreator* blocks = nullptr;
    game::Snake* snake = nullptr;

    BlockWorld() {
        engine::Time::Reset();
        game::Messenger::Clear();
        game::SnakeRun::Restore();
        game::QualityManager::ResetStatics();
        // A fixed device answer replaces the real probe, so what is derived from it does not vary
        // with the machine running the bench.
        game::QualityManager::SetDeviceProbe([] { return game::DeviceInfo{6000, 2000, "Bench"}; });
        engine::Layers::SetName(8, "SnakeHead");
        engine::Layers::SetName(9, "SnakeBody");
        game::RegisterSnakeTemplates();
        game::RegisterFoodTemplates();
        game::RegisterBlockTemplates();
        game::RegisterFXTemplates();
        scene = &runtime.CreateScene("Bench", 1);
        engine::Scene::SetActive(scene);
        engine::Input::SetScreen(540, 960, 320.0f);
        auto* managers = scene->CreateObject("Managers");
        managers->AddComponent<game::SnakeSetting>();
        managers->AddComponent<game::SpawnSetting>();
        managers->AddComponent<game::SnakeBodyManager>();
        managers->AddComponent<game::GameInput>();
        managers->AddComponent<game::SpawnableManager>();
        managers->AddComponent<game::NumberManager>();
        managers->AddComponent<game::BlockManager>();
        managers->AddComponent<game::FXManager>();
        managers->AddComponent<game::BaseFXModelManager>();
        scene->CreateObject("Models")->AddComponent<game::SnakeModelCreator>();
        scene->CreateObject("Bodies")->AddComponent<game::SnakeBodyCreator>()->SupplementPool();
        scene->CreateObject("Numbers")->AddComponent<game::NumberCreator>();
        blocks = scene->CreateObject("Blocks")->AddComponent<game::DeathBlockCreator>();
        scene->CreateObject("Collided")->AddComponent<game::BlockCollidedFXCreator>();
        scene->CreateObject("Hit")->AddComponent<game::BlockHitFXCreator>();
        scene->CreateObject("Break")->AddComponent<game::BlockLayerBreakFXCreator>();
        scene->CreateObject("Light")->AddComponent<game::BlockLayerBreakLightFXCreator>();
        snakes = scene->CreateObject("Snakes")->AddComponent<game::SnakeManager>();
        snake = snakes->CreateSnake();
        snakes->Register(snake, true);
    }
    ~BlockWorld() {
        // This body runs before the members are destroyed, so the runtime and its scene still
        // exist while the shared state is put back.
        game::Game::Instance().SetGameState(game::GameState::Ready);
        game::Messenger::Clear();
        game::SnakeRun::Restore();
        engine::Time::Reset();
    }
};

// Times the hit alone: the two collision handlers are called directly, without waiting for the
// snake to run into the block. Snake and block are topped up as they wear down, so one pair serves
// any number of iterations.
void BM_BlockHit(benchmark::State& state) {
    BlockWorld w;
    w.snake->ForceSetLength(40);
    w.runtime.Frame(1.0f / 60.0f);
    game::DeathBlock* block = w.blocks->CreateDeathBlock(50);
    // The frame above has already run with the new length, so the block is placed 2 units ahead of
    // where the snake stands after it.
    block->GetTransform().SetPosition(w.snake->Position() + glm::vec3(0.0f, 0.0f, 2.0f));
    auto hit = [&] {
        game::SnakeBody* head = w.snake->Head();
        // The head is asked for at each hit, so no body pointer is kept across the frame that runs
        // in between.
        head->DealCollisionWithBlock(*block, {0.0f, 0.0f, 1.0f});
        block->DealCollisionWithSnakeBody(head, block->GetTransform().Position(), {0.0f, 0.0f, 1.0f});
        w.snake->mIsCollided = false;  // next hit at once
        // Both refills follow the hit, so the next one finds neither side used up: a length of 19
        // goes back to 40, and a block value of 1 back to 50.
        if (w.snake->SnakeLength() < 20) w.snake->ForceSetLength(40);
        if (block->Value() <= 1) block->SetValue(50);
    };
    // A frame between hits (not timed) lets effects age and go back as they do in play.
    for (int i = 0; i < 600; ++i) {
        // 600 hits, each with its frame, make ten seconds of game time, enough for pools and
        // buffers to grow before counting starts.
        hit();
        w.runtime.Frame(1.0f / 60.0f);
    }
    // PauseTiming stops the clock but not this counter, so allocs_per_hit also takes in what the
    // untimed frames allocate.
    const std::uint64_t a0 = engine::AllocCounter::Total();
    std::uint64_t hits = 0;
    for (auto _ : state) {
        hit();
        ++hits;
        state.PauseTiming();
        w.runtime.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    bench::AllocsPer(state, "allocs_per_hit", a0, hits);
}
BENCHMARK(BM_BlockHit)->Unit(benchmark::kMicrosecond);

// Measures the standing cost of live machines: none is hit, and the shared frame loop does the
// warm-up, the timing and the allocation count.
void BM_FrameWith60Blocks(benchmark::State& state) {
    BlockWorld w;
    w.snake->ForceSetLength(30);
    w.runtime.Frame(1.0f / 60.0f);
    // Twelve lines of five machines far enough ahead that the snake does not reach them.
    const glm::vec3 head = w.snake->Position();
    for (int line = 0; line < 12; ++line) {
        for (int col = -2; col <= 2; ++col) {
            game::DeathBlock* b = w.blocks->CreateDeathBlock(1 + (line * 5 + col + 2) % 50);
            // Columns stand at x from -2 to 2, and lines are 2 units apart, from 1000 to 1022
            // units beyond the head.
            b->GetTransform().SetPosition(
                {static_cast<float>(col), 0.0f, head.z + 1000.0f + 2.0f * static_cast<float>(line)});
        }
    }
    bench::TimeFrames(state, w.runtime);
    // Read after the timed frames, so a figure below 60 shows that machines left the list during
    // the run.
    state.counters["live_blocks"] =
        static_cast<double>(game::SpawnableManager::Instance()->SpawnList().size());
}
BENCHMARK(BM_FrameWith60Blocks)->Unit(benchmark::kMicrosecond);

}  // namespace
