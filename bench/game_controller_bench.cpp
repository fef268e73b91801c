// The controller's costs: making the game's managers from the template groups, the reset that
// every scene change runs, and one frame of a run.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/input/input.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "game/boot/game_boot.h"
#include "game/boot/game_controller.h"
#include "game/core/messenger.h"
#include "game/host/quality_manager.h"
#include "game/snake/snake_run.h"

namespace {

game::DeviceInfo Phone() {
    return {6000, 2000, "Bench"};
}

// Only the destructor body touches the statics, and it runs before the runtime member is
// destroyed, so the Messenger and SnakeRun are reset while the runtime is still alive.
struct World {
    World() {
        engine::Log::Quiet();
        engine::Time::Reset();
        game::Messenger::Clear();
        game::SnakeRun::Restore();
        game::QualityManager::ResetStatics();
        game::QualityManager::SetDeviceProbe(Phone);
        engine::Input::SetScreen(540, 960, 320.0f);
        game::GameBoot::Register();
        scene = &runtime.CreateScene("Game", 1);
        engine::Scene::SetActive(scene);
    }
    ~World() {
        game::Messenger::Clear();
        game::SnakeRun::Restore();
    }
    game::GameController* Make() {
        return scene->CreateObject("GameController")->AddComponent<game::GameController>();
    }
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
};

void BM_ControllerCreation(benchmark::State& state) {
    std::optional<World> world;
    for (auto _ : state) {
        state.PauseTiming();
        // The old world's destructor resets the same global state that the new constructor sets
        // up, so it has to finish first. Both stay outside the timing.
        world.reset();
        world.emplace();
        state.ResumeTiming();
        benchmark::DoNotOptimize(world->Make());
    }
}

void BM_ResetGame(benchmark::State& state) {
    World world;
    game::GameController* c = world.Make();
    // One reset and one frame go untimed, so the loop measures a repeated reset rather than the
    // first.
    c->ResetGame();
    world.runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        c->ResetGame();
        // The frame is timed too, so work that a reset leaves for the next frame is counted.
        world.runtime.Frame(1.0f / 60.0f);
    }
}

void BM_RunningFrame(benchmark::State& state) {
    World world;
    game::GameController* c = world.Make();
    c->ResetGame();
    c->StartNormalGame();
    // 120 frames of 1/60 s let two seconds of the run pass before timing.
    for (int i = 0; i < 120; ++i) world.runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) world.runtime.Frame(1.0f / 60.0f);
}

}  // namespace

// The library picks its iteration count from measured time, which leaves out the paused rebuild;
// five fixed iterations bound the real time spent.
BENCHMARK(BM_ControllerCreation)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResetGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningFrame)->Unit(benchmark::kMicrosecond);
