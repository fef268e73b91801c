// The snake on its own: one frame of a snake steered by a held, swaying finger (physics step, move
// controller, chain laying, the length label), and the chain laying alone, at lengths 10, 40 and
// 200. Both report heap allocations per iteration after warm-up and the bodies laid.
#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/input/input.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/layers.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/spawn_setting.h"
#include "game/host/quality_manager.h"
#include "game/snake/game_input.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body_creator.h"
#include "game/snake/snake_body_manager.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_run.h"
#include "game/snake/snake_setting.h"
#include "game/snake/snake_templates.h"

namespace {

// A scene with the snake's managers and one main snake of the given length, steered for ten
// seconds by a swaying finger so that its path is full.
class SnakeBench {
  public:
    explicit SnakeBench(int length) {
        engine::Time::Reset();
        game::Messenger::Clear();
        game::SnakeRun::Restore();
        game::QualityManager::ResetStatics();
        game::QualityManager::SetDeviceProbe([] { return game::DeviceInfo{6000, 2000, "Bench"}; });
        engine::Layers::SetName(8, "SnakeHead");
        engine::Layers::SetName(9, "SnakeBody");
        game::RegisterSnakeTemplates();
        engine::Scene& scene = mRuntime.CreateScene("Bench", 1);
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
        mSnake = snakes->CreateSnake();
        snakes->Register(mSnake, true);
        mSnake->ForceSetLength(length);
        mSnake->AddInput();
        game::Game::Instance().SetGameState(game::GameState::Running);
        engine::Input::PushTouch(engine::TouchAction::Down, 0, {270.0f, 800.0f});
        for (int i = 0; i < 600; ++i) Step();
    }
    ~SnakeBench() {
        game::Game::Instance().SetGameState(game::GameState::Ready);
        engine::Scene::SetActive(nullptr);
    }
    SnakeBench(const SnakeBench&) = delete;
    SnakeBench& operator=(const SnakeBench&) = delete;

    void Step() {
        const float x = 270.0f + 120.0f * std::sin(static_cast<float>(mFrame++) * 0.05f);
        engine::Input::PushTouch(engine::TouchAction::Move, 0, {x, 800.0f});
        mRuntime.Frame(1.0f / 60.0f);
    }
    game::Snake& Snake() { return *mSnake; }

  private:
    engine::Runtime mRuntime;
    game::Snake* mSnake = nullptr;
    int mFrame = 0;
};

void Finish(benchmark::State& state, std::uint64_t a0, std::uint64_t iterations, game::Snake& snake) {
    bench::AllocsPer(state, "allocs_per_iter", a0, iterations);
    state.counters["bodies"] = static_cast<double>(snake.Bodies().size());
}

void BM_SnakeFrame(benchmark::State& state) {
    {
        SnakeBench bench(static_cast<int>(state.range(0)));
        const std::uint64_t a0 = engine::AllocCounter::Total();
        std::uint64_t frames = 0;
        for (auto _ : state) {
            bench.Step();
            ++frames;
        }
        Finish(state, a0, frames, bench.Snake());
    }
    game::Messenger::Clear();
    engine::Time::Reset();
}
BENCHMARK(BM_SnakeFrame)->Arg(10)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

// The chain laying alone: the head is moved on by one frame's run, as the physics step would, and
// the bodies are laid along the path behind it.
void BM_SnakeChainLaying(benchmark::State& state) {
    {
        SnakeBench bench(static_cast<int>(state.range(0)));
        game::Snake& snake = bench.Snake();
        engine::Transform& head = snake.Head()->GetTransform();
        float t = 0.0f;
        const std::uint64_t a0 = engine::AllocCounter::Total();
        std::uint64_t laid = 0;
        for (auto _ : state) {
            t += 1.0f / 60.0f;
            glm::vec3 p = head.Position();
            p.z += 12.0f / 60.0f;
            p.x = 2.0f * std::sin(t * 3.0f);
            head.SetPosition(p);
            snake.UpdateSnakePosition();
            ++laid;
        }
        Finish(state, a0, laid, snake);
    }
    game::Messenger::Clear();
    engine::Time::Reset();
}
BENCHMARK(BM_SnakeChainLaying)->Arg(10)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
