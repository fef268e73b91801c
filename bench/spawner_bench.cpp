// The track builder: deciding and populating one line, and one frame of endless play with about
// 60 live track objects. Both report heap allocations per operation after warm-up.
#include <algorithm>
#include <optional>

#include <benchmark/benchmark.h>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "tests/support/track_world.h"

namespace {

struct Field {
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    std::unique_ptr<test::TrackWorld> world;
    std::optional<test::UndyingSnakeRun> undying;

    Field() {
        engine::Time::Reset();
        scene = &runtime.CreateScene("Bench", 1);
        engine::Scene::SetActive(scene);
        world = std::make_unique<test::TrackWorld>(*scene);
        undying.emplace();
        world->Reset();
        Frame(2);
    }
    ~Field() {
        world.reset();
        engine::Time::Reset();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60.0f);
    }
};

void BM_GenerateLine(benchmark::State& state) {
    Field f;
    f.world->StartRun(40);
    game::Spawner& spawner = *f.world->spawner;
    game::SpawnableManager& live = *f.world->spawnables;
    // Lines are laid and swept away in batches so the pools never run dry.
    auto layBatch = [&](int lines) {
        for (int i = 0; i < lines; ++i) {
            spawner.GenerateLine();
            ++spawner.mCurrentLineIndex;
        }
    };
    layBatch(200);
    live.Clear(false);
    std::uint64_t allocs = 0;
    std::uint64_t lines = 0;
    int inBatch = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = engine::AllocCounter::Total();
        spawner.GenerateLine();
        allocs += engine::AllocCounter::Total() - a0;
        ++spawner.mCurrentLineIndex;
        ++lines;
        if (++inBatch == 30) {
            state.PauseTiming();
            live.Clear(false);
            inBatch = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_line"] =
        static_cast<double>(allocs) / static_cast<double>(std::max<std::uint64_t>(lines, 1));
}
BENCHMARK(BM_GenerateLine)->Unit(benchmark::kMicrosecond);

void BM_EndlessFrame(benchmark::State& state) {
    Field f;
    f.world->spawn->Panel.FoodProbability = 0.3f;  // a busier track: about 60 live objects
    f.world->StartRun(30);
    f.Frame(600);  // warm: the track ahead is laid and the pools have turned over
    const std::uint64_t a0 = engine::AllocCounter::Total();
    std::uint64_t frames = 0;
    double liveSum = 0.0;
    for (auto _ : state) {
        f.runtime.Frame(1.0f / 60.0f);
        ++frames;
        liveSum += static_cast<double>(f.world->spawnables->SpawnList().size());
    }
    const double n = static_cast<double>(std::max<std::uint64_t>(frames, 1));
    state.counters["allocs_per_frame"] = static_cast<double>(engine::AllocCounter::Total() - a0) / n;
    state.counters["live_track_objects"] = liveSum / n;
}
BENCHMARK(BM_EndlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
