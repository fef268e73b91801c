// Cost of the tween system with 500 running tweens: transform moves and scales, value tweens,
// shakes and chains, all looping so none finish during the measurement.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_support.h"
#include "engine/platform/alloc_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"

namespace {

// Makes 417 objects rather than 500. Each round of five indices builds six tweens, because the
// chain case raises built twice, so 83 rounds give 498 and indices 415 and 416 add the last two.
// Durations grow by 1 ms per object, from 0.3 s to 0.716 s, which spreads the loop ends over
// different frames.
void BuildFiveHundred(engine::Scene& scene, std::vector<float>& values) {
    engine::Tweens::Init(true, true, 500, 300);
    // Sized before the loop because the value tweens keep raw pointers into this vector; resizing
    // it while they run would leave those pointers dangling.
    values.assign(100, 0.0f);
    for (int i = 0, built = 0; built < 500; ++i, ++built) {
        engine::Transform& t = scene.CreateObject("Tweened")->GetTransform();
        const float d = 0.3f + 0.001f * static_cast<float>(i);
        switch (i % 5) {
            case 0:
                engine::Tweens::LocalMove(t, {1, 2, 3}, d).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                engine::Tweens::Scale(t, 1.5f, d).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
                break;
            case 2: {
                // Index 2 takes slot 0, index 7 takes slot 1 and index 412, the last of this kind,
                // takes slot 82, so no two value tweens write the same float.
                float* p = &values[static_cast<std::size_t>(i / 5) % values.size()];
                engine::Tweens::To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, d)
                    .SetEase(engine::Ease::InQuad)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            }
            case 3:
                engine::Tweens::ShakePosition(t, d, 0.3f, 50).SetLoops(-1);
                break;
            case 4:
                // Two tweens in a chain count as two of the 500.
                engine::Tweens::NewChain()
                    .Append(engine::Tweens::ScaleX(t, 1.8f, d))
                    .Append(engine::Tweens::ScaleX(t, 1.0f, d))
                    .SetLoops(-1);
                ++built;
                break;
        }
    }
}

void BM_Tweens_500Running_Update(benchmark::State& state) {
    engine::Time::Reset();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    std::vector<float> values;
    BuildFiveHundred(scene, values);
    engine::Tweens& tweens = engine::Tweens::Instance();
    // Two simulated seconds pass before counting starts. The longest chain needs about 1.43 s per
    // loop (two steps of 0.714 s), so loop ends have been reached too, and allocations made while
    // building stay out of the figure.
    for (int i = 0; i < 120; ++i) runtime.Frame(1.0f / 60.0f);
    const std::uint64_t a0 = engine::AllocCounter::Total();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        ++frames;
    }
    bench::AllocsPer(state, "allocs_per_frame", a0, frames);
    state.counters["tweens"] = engine::Tweens::ActiveTweens();
}
BENCHMARK(BM_Tweens_500Running_Update)->Unit(benchmark::kMicrosecond);

// The same inside whole frames, so the scene layer's share shows too.
void BM_Tweens_500Running_Frame(benchmark::State& state) {
    engine::Time::Reset();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    std::vector<float> values;
    BuildFiveHundred(scene, values);
    bench::TimeFrames(state, runtime);
}
BENCHMARK(BM_Tweens_500Running_Frame)->Unit(benchmark::kMicrosecond);

// Building and killing: what a burst of one-shot tweens costs once the pools are warm.
void BM_Tweens_BuildAndKill(benchmark::State& state) {
    engine::Time::Reset();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench", 1);
    engine::Tweens::Init(true, true, 500, 300);
    engine::Transform& t = scene.CreateObject("Tweened")->GetTransform();
    engine::Tweens& tweens = engine::Tweens::Instance();
    for (auto _ : state) {
        engine::Tween tw = engine::Tweens::Scale(t, 2.0f, 0.1f);
        tw.Kill();
        // The update belongs to the timed work, so the result covers making, killing and one pass
        // of the tween system. Its zero steps let no time pass.
        tweens.Update(0.0f, 0.0f);
    }
}
BENCHMARK(BM_Tweens_BuildAndKill)->Unit(benchmark::kNanosecond);

}  // namespace
