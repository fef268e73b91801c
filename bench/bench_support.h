// What the benches share: the allocation counters next to their times, the warmed-up frame loop,
// and the drawing set-up of benches that run with and without a GPU.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "engine/platform/alloc_counter.h"
#include "engine/platform/gl_context.h"
#include "engine/render/graphics.h"
#include "engine/scene/runtime.h"

namespace bench {

// Reports the heap allocations made since `since` per counted unit (frames, hits, broadcasts) as
// the counter `name`; a run that counted nothing divides by one.
inline void AllocsPer(benchmark::State& state, const char* name, std::uint64_t since, std::uint64_t count) {
    state.counters[name] = static_cast<double>(engine::AllocCounter::Total() - since) /
                           static_cast<double>(std::max<std::uint64_t>(count, 1));
}

// Warms the runtime up for 120 frames (pools fill, capacities settle), then times one 1/60 s
// frame per iteration and reports "allocs_per_frame".
inline void TimeFrames(benchmark::State& state, engine::Runtime& runtime) {
    for (int i = 0; i < 120; ++i) runtime.Frame(1.0f / 60.0f);
    const std::uint64_t since = engine::AllocCounter::Total();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        runtime.Frame(1.0f / 60.0f);
        ++frames;
    }
    AllocsPer(state, "allocs_per_frame", since, frames);
}

// With `gpu`, an offscreen GLES 3.0 context of the given size in `context`; without, the null
// backend at that screen size. False, with the bench skipped and the reason, when no context
// can be made.
inline bool OpenGraphics(benchmark::State& state, bool gpu, std::unique_ptr<engine::GlContext>& context,
                         int width = 540, int height = 960) {
    if (!gpu) {
        engine::Graphics::SetBackend(nullptr);
        engine::Graphics::SetScreenSize(width, height);
        return true;
    }
    std::string error;
    engine::GlContextOptions o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    // As in the game: LINKRUN_MSAA=0 draws without multisampling, to measure what it costs.
    if (const char* msaa = std::getenv("LINKRUN_MSAA"); msaa && std::string_view(msaa) == "0") o.samples = 0;
    context = engine::GlContext::Create(o, error);
    if (context) return true;
    state.SkipWithError(("no offscreen GLES 3.0 context: " + error).c_str());
    return false;
}

}  // namespace bench
