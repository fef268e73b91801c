// Frame cost of drawing the sample scene at 540×960: 60 machines, 30 sausages, 4 particle systems.
// With and without the shadow map, on the offscreen GLES 3.0 context (Mesa llvmpipe here, so GPU work is CPU
// time) and on the null backend (the render world's own cost: culling, sorting, batching, particles).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/sample_scene.h"
#include "bench/bench_support.h"
#include "engine/platform/alloc_counter.h"
#include "engine/platform/gl_context.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"

namespace {

void RunSampleScene(benchmark::State& state, bool gpu) {
    std::unique_ptr<engine::GlContext> context;
    if (!bench::OpenGraphics(state, gpu, context)) return;
    {
        engine::Time::Reset();
        engine::Runtime runtime;
        engine::Scene& scene = runtime.CreateScene("Bench", 1);
        engine::Scene::SetActive(&scene);
        app::SampleSceneOptions options;
        options.machines = 60;
        options.sausages = 30;
        options.particleSystems = 4;
        app::BuildSampleScene(scene, options);
        if (state.range(0) == 0) {
            if (auto* light = scene.FindObjectOfType<engine::Light>()) light->shadows = false;
        }
        engine::RenderBackend& backend = engine::Graphics::Backend();
        for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60.0f);
        backend.Finish();
        const std::uint64_t draws0 = backend.stats.drawCalls;
        const std::uint64_t tris0 = backend.stats.triangles;
        const std::uint64_t allocs0 = engine::AllocCounter::Total();
        std::uint64_t frames = 0;
        for (auto _ : state) {
            runtime.Frame(1.0f / 60.0f);
            backend.Finish();
            ++frames;
        }
        const double n = static_cast<double>(frames ? frames : 1);
        state.counters["draw_calls"] = static_cast<double>(backend.stats.drawCalls - draws0) / n;
        state.counters["triangles"] = static_cast<double>(backend.stats.triangles - tris0) / n;
        state.counters["allocs_per_frame"] = static_cast<double>(engine::AllocCounter::Total() - allocs0) / n;
        engine::Scene::SetActive(nullptr);
    }
    context.reset();
}

void BM_SampleSceneFrame_Gles3Offscreen(benchmark::State& state) {
    RunSampleScene(state, true);
}
void BM_SampleSceneFrame_NullBackend(benchmark::State& state) {
    RunSampleScene(state, false);
}

// Argument: 1 with the light's shadow map, 0 without.
BENCHMARK(BM_SampleSceneFrame_Gles3Offscreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SampleSceneFrame_NullBackend)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
