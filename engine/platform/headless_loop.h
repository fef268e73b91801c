// HeadlessLoop: runs the Runtime at a fixed frame time with no window, no GL and no audio device.
// Tests, the bot, soak runs and benchmarks use it; a seed and a frame time make a run repeatable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/frame_time_histogram.h"
#include "engine/render/graphics.h"

namespace engine {

class Runtime;

// Heap allocations the driver made inside our calls into it, after warm-up (see AllocCounter).
struct DriverAllocations {
    std::uint64_t gl = 0;      // GL calls of the frames (shader variants compiled at a draw, uploads)
    std::uint64_t swap = 0;    // showing the frame (SDL_GL_SwapWindow)
    std::uint64_t events = 0;  // reading the window's events (SDL_PollEvent)
};

struct FrameCosts {
    std::uint64_t frames = 0;                  // frames run
    FrameTimeHistogram frameTimes;             // wall time of each frame's work, in fixed memory
    std::uint64_t allocationsAfterWarmup = 0;  // the game's own
    DriverAllocations driverAfterWarmup;
    std::uint64_t loaderAllocationsAfterWarmup = 0;  // inside engine::LoaderWork (pools restocked)
    std::uint64_t warmupFrames = 0;                  // where the warm-up ended
    double wallSeconds = 0.0;

    // Called before and after each frame. The warm-up lasts `warmup` frames past the last frame
    // that began or ended with a scene loading, so a scene that shows late (a slow machine stretches
    // the loader) wakes its objects inside the warm-up rather than in the counted frames, and so
    // does a load that starts late (a window whose frames come far faster than 60 a second).
    void ExtendWarmupWhileLoading(Runtime& runtime, std::uint64_t frame, std::uint64_t warmup);
    void CountAllocations(std::uint64_t frame, std::uint64_t count) {
        if (frame >= warmupFrames) allocationsAfterWarmup += count;
    }
    void CountLoaderAllocations(std::uint64_t frame, std::uint64_t count) {
        if (frame >= warmupFrames) loaderAllocationsAfterWarmup += count;
    }
    void CountDriverAllocations(std::uint64_t frame, std::uint64_t DriverAllocations::*kind,
                                std::uint64_t count) {
        if (frame >= warmupFrames) driverAfterWarmup.*kind += count;
    }

    // Frames a backend drew in (a pass began): their draw calls, and for a GPU the frame's time
    // with its GPU work finished inside the frame, so a deep driver queue cannot hide it.
    static constexpr std::size_t kDrawCallBuckets = 4096;  // the last one holds every larger count
    std::vector<std::uint32_t> drawCallFrames = std::vector<std::uint32_t>(kDrawCallBuckets);
    std::uint64_t drawnFrames = 0;
    FrameTimeHistogram gpuFrameTimes;
    void CountDrawn(std::uint64_t drawCalls, float ms, bool gpu);
    // The median of the drawn frames' draw calls (nearest rank); 0 when no frame was drawn.
    [[nodiscard]] std::uint64_t DrawCallMedian() const;
};

// Watches one frame's drawing: made before the frame, Finish() after it waits for the GPU when one
// drew (call it before reading the frame's end time), and Count() adds the frame to the costs.
class FrameDrawWatch {
  public:
    FrameDrawWatch();
    void Finish();
    void Count(FrameCosts& costs, float ms) const;

  private:
    RenderBackend* mBackend;
    RenderStats mBefore;
    bool mDrawn = false;
};

class HeadlessLoop {
  public:
    HeadlessLoop(Runtime& runtime, float frameTime) : mRuntime(runtime), mFrameTime(frameTime) {}

    // Runs up to `frames` frames, or until the runtime asks to quit or afterFrame returns false.
    // Frames after the warm-up (`warmupFrames`, and as many past any scene load) count toward the
    // allocation figure.
    FrameCosts Run(std::uint64_t frames, std::uint64_t warmupFrames,
                   const std::function<bool(std::uint64_t frame)>& afterFrame = {});

  private:
    Runtime& mRuntime;
    float mFrameTime;
};

}  // namespace engine
