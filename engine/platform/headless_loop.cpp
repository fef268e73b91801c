/*
 * Steps the runtime a bounded number of frames at a fixed frame time and gathers what each one
 * cost. Run reads the allocation counters and the backend's stats before a frame and hands the
 * differences to FrameCosts afterwards. The warm-up limit is brought up to date before that,
 * because the allocation counts compare the frame's index with it.
 */
#include "engine/platform/headless_loop.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/alloc_counter.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_loading.h"

namespace engine {

void FrameCosts::ExtendWarmupWhileLoading(Runtime& runtime, std::uint64_t frame, std::uint64_t warmup) {
    // Frame indexes start at 0, hence the + 1: with a warm-up of 60 and loading last seen at frame
    // 100, counting starts at frame 161. The max keeps the limit from moving back.
    if (SceneLoading::Loading(runtime)) warmupFrames = std::max(warmupFrames, frame + 1 + warmup);
}

void FrameCosts::CountDrawn(std::uint64_t drawCalls, float ms, bool gpu) {
    // Counts past the table share its last bucket: 5000 draw calls land in bucket 4095.
    ++drawCallFrames[std::min<std::uint64_t>(drawCalls, kDrawCallBuckets - 1)];
    ++drawnFrames;
    if (gpu) gpuFrameTimes.Add(ms);
}

std::uint64_t FrameCosts::DrawCallMedian() const {
    if (drawnFrames == 0) return 0;
    // The rank rounds up: 4 drawn frames give rank 2, the lower of the middle two, and 5 give rank
    // 3.
    const std::uint64_t rank = (drawnFrames + 1) / 2;
    std::uint64_t seen = 0;
    for (std::size_t calls = 0; calls < drawCallFrames.size(); ++calls) {
        seen += drawCallFrames[calls];
        if (seen >= rank) return calls;
    }
    return kDrawCallBuckets - 1;
}

FrameDrawWatch::FrameDrawWatch() : mBackend(&Graphics::Backend()), mBefore(mBackend->stats) {}

void FrameDrawWatch::Finish() {
    // A backend swapped inside the frame has counted nothing of ours.
    mDrawn = &Graphics::Backend() == mBackend && mBackend->stats.passes != mBefore.passes;
    if (mDrawn && mBackend->IsGpu()) mBackend->Finish();
}

void FrameDrawWatch::Count(FrameCosts& costs, float ms) const {
    if (mDrawn) costs.CountDrawn(mBackend->stats.drawCalls - mBefore.drawCalls, ms, mBackend->IsGpu());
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
        const std::uint64_t l0 = AllocCounter::LoaderTotal();
        const auto t0 = Clock::now();
        FrameDrawWatch drawing;
        mRuntime.Frame(mFrameTime);
        drawing.Finish();
        const auto t1 = Clock::now();
        // Asked again because a load may begin inside the frame; that frame's allocations then
        // fall within the warm-up.
        costs.ExtendWarmupWhileLoading(mRuntime, f, warmupFrames);
        // The frame's own allocations only: what the caller does between frames is not counted.
        costs.CountAllocations(f, AllocCounter::Total() - a0);
        costs.CountDriverAllocations(f, &DriverAllocations::gl, AllocCounter::DriverTotal() - d0);
        costs.CountLoaderAllocations(f, AllocCounter::LoaderTotal() - l0);
        const float ms = std::chrono::duration<float, std::milli>(t1 - t0).count();
        costs.frameTimes.Add(ms);
        drawing.Count(costs, ms);
        ++costs.frames;
        // The callback gets the number of frames run so far, so 1 after the first.
        if (afterFrame && !afterFrame(f + 1)) break;
    }
    costs.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return costs;
}

}  // namespace engine
