// One frame of a 40-long snake steered by a held, swaying finger: physics step, move controller,
// chain laying and the length label. Reports heap allocations per frame after warm-up.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/input/input.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/layers.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/fx/quality_manager.h"
#include "game/snake/game_input.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_body_manager.h"
#include "game/snake/snake_links.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_setting.h"
#include "game/snake/snake_templates.h"
#include "game/world/spawn_setting.h"

namespace {

void BM_SnakeFrame40(benchmark::State& state) {
    engine::Time::Reset();
    game::Messenger::Clear();
    game::SnakeLinks::Reset();
    game::QualityManager::ResetStatics();
    game::QualityManager::SetDeviceProbe([] { return game::DeviceInfo{6000, 2000, "Bench"}; });
    engine::Layers::SetName(8, "SnakeHead");
    engine::Layers::SetName(9, "SnakeBody");
    game::RegisterSnakeTemplates();
    {
        engine::Runtime runtime;
        engine::Scene& scene = runtime.CreateScene("Bench", 1);
        engine::Scene::SetActive(&scene);
        engine::Input::SetScreen(540, 960, 320.0f);
        auto* managers = scene.CreateObject("Managers");
        managers->AddComponent<game::SnakeSetting>();
        managers->AddComponent<game::SpawnSetting>();
        managers->AddComponent<game::SnakeBodyManager>();
        managers->AddComponent<game::GameInput>();
        scene.CreateObject("Models")->AddComponent<game::SnakeModelCreator>();
        auto* bodies = scene.CreateObject("Bodies")->AddComponent<game::SnakeBodyCreator>();
        bodies->SupplementPool();
        auto* snakes = scene.CreateObject("Snakes")->AddComponent<game::SnakeManager>();
        game::Snake* snake = snakes->CreateSnake();
        snakes->Register(snake, true);
        snake->ForceSetLength(40);
        snake->AddInput();
        game::Game::Instance().SetGameState(game::GameState::Running);
        engine::Input::PushTouch(engine::TouchAction::Down, 0, {270.0f, 800.0f});
        int frame = 0;
        auto step = [&] {
            const float x = 270.0f + 120.0f * std::sin(static_cast<float>(frame++) * 0.05f);
            engine::Input::PushTouch(engine::TouchAction::Move, 0, {x, 800.0f});
            runtime.Frame(1.0f / 60.0f);
        };
        for (int i = 0; i < 600; ++i) step();
        const std::uint64_t a0 = engine::AllocCounter::Total();
        std::uint64_t frames = 0;
        for (auto _ : state) {
            step();
            ++frames;
        }
        state.counters["allocs_per_frame"] =
            static_cast<double>(engine::AllocCounter::Total() - a0) / static_cast<double>(std::max<std::uint64_t>(frames, 1));
        game::Game::Instance().SetGameState(game::GameState::Ready);
    }
    game::Messenger::Clear();
    engine::Time::Reset();
}
BENCHMARK(BM_SnakeFrame40)->Unit(benchmark::kMicrosecond);

}  // namespace
