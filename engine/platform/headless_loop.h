// HeadlessLoop: runs the Runtime at a fixed frame time with no window, no GL and no audio device.
// Tests, the bot, soak runs and benchmarks use it; a seed and a frame time make a run repeatable.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/platform/frame_time_histogram.h"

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
    std::uint64_t warmupFrames = 0;  // where the warm-up ended
    double wallSeconds = 0.0;

    // Called before and after each frame. The warm-up lasts `warmup` frames past the last frame
    // that began or ended with a scene loading, so a scene that shows late (a slow machine stretches
    // the loader) wakes its objects inside the warm-up rather than in the counted frames, and so
    // does a load that starts late (a window whose frames come far faster than 60 a second).
    void ExtendWarmupWhileLoading(Runtime& runtime, std::uint64_t frame, std::uint64_t warmup);
    void CountAllocations(std::uint64_t frame, std::uint64_t count) {
        if (frame >= warmupFrames) allocationsAfterWarmup += count;
    }
    void CountDriverAllocations(std::uint64_t frame, std::uint64_t DriverAllocations::*kind,
                                std::uint64_t count) {
        if (frame >= warmupFrames) driverAfterWarmup.*kind += count;
    }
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
