// Cost of a track's worth of live objects: the per-frame retire checks of 300 spawnables, and the
// reset sweep that sends them all back to their pool and lays them out again.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/platform/alloc_counter.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "game/core/pool.h"
#include "game/core/spawnable.h"
#include "game/core/spawnable_manager.h"
#include "game/data/spawn_setting.h"

namespace {

// Used both as the pool's default size and as the number of pieces laid, so the two stay equal.
constexpr int kLive = 300;

struct TrackPiece : game::Spawnable {};
struct TrackPiecePool : game::Pools<TrackPiece, TrackPiecePool> {
    void OnAwake() override {
        mDefaultSize = kLive;
        // The series name has no number; Track registers its first entry as Piece0, which is the
        // type 0 that Lay asks for.
        LoadPrefabSeries("Bench/Spawnable/Piece");
    }
};

// The order of setup matters: the template is registered before the pool loads it, and the
// setting, registry and camera exist before the first piece is laid.
struct Track {
    Track() {
        engine::Time::Reset();
        engine::Resources::Register("Bench/Spawnable/Piece0",
                                    [](engine::GameObject& o) { o.AddComponent<TrackPiece>(); });
        scene = &runtime.CreateScene("Bench", 1);
        engine::Scene::SetActive(scene);
        scene->CreateObject("Setting")->AddComponent<game::SpawnSetting>();
        manager = scene->CreateObject("Registry")->AddComponent<game::SpawnableManager>();
        engine::GameObject* cam = scene->CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        pool = scene->CreateObject("Pool")->AddComponent<TrackPiecePool>();
        Lay();
        for (int i = 0; i < 120; ++i) runtime.Frame(1.0f / 60.0f);
    }
    // Resources is shared by the whole program, so the template is taken out again. The next Track
    // then registers it afresh.
    ~Track() { engine::Resources::Unregister("Bench/Spawnable/Piece0"); }

    void Lay() {
        for (int i = 0; i < kLive; ++i) {
            TrackPiece* p = pool->CreatePoolInstanceType(0);
            // Five pieces to a row, with x from -2 to 2 and z from 0 to 59. Piece 7 gets x 7 % 5 -
            // 2 = 0 and z 7 / 5 = 1; the division has to stay in integers, or the rows would
            // slant.
            p->GetTransform().SetPosition(
                {static_cast<float>(i % 5) - 2.0f, 0.0f, static_cast<float>(i / 5)});
        }
    }

    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    game::SpawnableManager* manager = nullptr;
    TrackPiecePool* pool = nullptr;
};

void BM_Spawnable_300Live_Frame(benchmark::State& state) {
    Track track;
    const std::uint64_t a0 = engine::AllocCounter::Total();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        track.runtime.Frame(1.0f / 60.0f);
        ++frames;
    }
    bench::AllocsPer(state, "allocs_per_frame", a0, frames);
    // Read after the loop as a check on the load: a value below 300 means that pieces retired
    // during the run and the later frames had fewer to look at.
    state.counters["live"] = static_cast<double>(track.manager->SpawnList().size());
}
BENCHMARK(BM_Spawnable_300Live_Frame)->Unit(benchmark::kMicrosecond);

void BM_Spawnable_300Live_ClearAndRelay(benchmark::State& state) {
    Track track;
    const std::uint64_t a0 = engine::AllocCounter::Total();
    std::uint64_t rounds = 0;
    for (auto _ : state) {
        // The sweep has to come before Lay, because it returns the pieces that Lay then takes out
        // again; without it each round would add another 300 live pieces. No frame runs in this
        // loop, so the per-frame checks are not part of the time.
        track.manager->Clear(false);
        track.Lay();
        ++rounds;
    }
    bench::AllocsPer(state, "allocs_per_round", a0, rounds);
}
BENCHMARK(BM_Spawnable_300Live_ClearAndRelay)->Unit(benchmark::kMicrosecond);

}  // namespace
