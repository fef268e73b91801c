// Frame cost of the scene layer itself: objects with components that do a little work each frame.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace {

// The turn is scaled by the frame time: 90 degrees a second is 1.5 degrees in a frame of 1/60 s.
struct Spinner : engine::Component {
    void Update() override {
        angle += 90.0f * engine::Time::DeltaTime();
        GetTransform().SetLocalEulerAngles({0.0f, angle, 0.0f});
    }
    float angle = 0.0f;
};

// The move is a fixed 0.01 per call with no time scaling, so the distance covered follows the
// number of fixed steps, not of frames.
struct Mover : engine::Component {
    void FixedUpdate() override {
        auto p = GetTransform().LocalPosition();
        p.z += 0.01f;
        GetTransform().SetLocalPosition(p);
    }
};

// Reads the world position, so the frame also pays for resolving a transform that Spinner and
// Mover keep changing. Storing the sum keeps the read in use.
struct Follower : engine::Component {
    void LateUpdate() override { sum += GetTransform().Position().z; }
    float sum = 0.0f;
};

void BM_EmptySceneFrame_1000Objects3Components(benchmark::State& state) {
    engine::Time::Reset();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = scene.CreateObject("Object");
        o->AddComponent<Spinner>();
        o->AddComponent<Mover>();
        o->AddComponent<Follower>();
    }
    bench::TimeFrames(state, runtime);
}
BENCHMARK(BM_EmptySceneFrame_1000Objects3Components)->Unit(benchmark::kMicrosecond);

// The same shape with hooks that do nothing: what the frame loop itself costs.
struct Idle1 : engine::Component {
    // The counter is about the least work a hook can do and still leave a trace in memory.
    void Update() override { ++n; }
    int n = 0;
};
struct Idle2 : engine::Component {
    void FixedUpdate() override { ++n; }
    int n = 0;
};
struct Idle3 : engine::Component {
    void LateUpdate() override { ++n; }
    int n = 0;
};

// Object count, component count and hook kinds match the benchmark above, so the difference
// between the two times is roughly the cost of the transform work.
void BM_FrameLoopOverhead_1000Objects3Components(benchmark::State& state) {
    engine::Time::Reset();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = scene.CreateObject("Object");
        o->AddComponent<Idle1>();
        o->AddComponent<Idle2>();
        o->AddComponent<Idle3>();
    }
    // Two simulated seconds run untimed, so first-frame work is left out.
    for (int i = 0; i < 120; ++i) runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameLoopOverhead_1000Objects3Components)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines the program's main. Benchmark files linked with this one register their cases through
// static objects and must not define main again.
BENCHMARK_MAIN();
