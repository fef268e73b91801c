#include "engine/platform/headless_loop.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_loading.h"

namespace engine {

void FrameCosts::ExtendWarmupWhileLoading(Runtime& runtime, std::uint64_t frame, std::uint64_t warmup) {
    if (SceneLoading::Loading(runtime)) warmupFrames = std::max(warmupFrames, frame + 1 + warmup);
}

FrameCosts HeadlessLoop::Run(std::uint64_t frames, std::uint64_t warmupFrames,
                             const std::function<bool(std::uint64_t)>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    FrameCosts costs;
    costs.warmupFrames = warmupFrames;
    const auto start = Clock::now();
    for (std::uint64_t f = 0; f < frames && !mRuntime.QuitRequested(); ++f) {
        costs.ExtendWarmupWhileLoading(mRuntime, f, warmupFrames);
        const std::uint64_t a0 = AllocCounter::Total();
        const std::uint64_t d0 = AllocCounter::DriverTotal();
        const auto t0 = Clock::now();
        mRuntime.Frame(mFrameTime);
        const auto t1 = Clock::now();
        costs.ExtendWarmupWhileLoading(mRuntime, f, warmupFrames);
        // The frame's own allocations only: what the caller does between frames is not counted.
        costs.CountAllocations(f, AllocCounter::Total() - a0);
        costs.CountDriverAllocations(f, &DriverAllocations::gl, AllocCounter::DriverTotal() - d0);
        costs.frameTimes.Add(std::chrono::duration<float, std::milli>(t1 - t0).count());
        ++costs.frames;
        if (afterFrame && !afterFrame(f + 1)) break;
    }
    costs.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return costs;
}

}  // namespace engine
