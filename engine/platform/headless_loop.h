// HeadlessLoop: runs the Runtime at a fixed frame time with no window, no GL and no audio device.
// Tests, the bot, soak runs and benchmarks use it; a seed and a frame time make a run repeatable.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Runtime;

struct FrameCosts {
    std::vector<float> frameMs;          // wall time of each frame's work
    std::uint64_t allocationsAfterWarmup = 0;
    std::uint64_t warmupFrames = 0;
    double wallSeconds = 0.0;
};

class HeadlessLoop {
public:
    HeadlessLoop(Runtime& runtime, float frameTime) : mRuntime(runtime), mFrameTime(frameTime) {}

    // Runs up to `frames` frames, or until the runtime asks to quit or afterFrame returns false.
    // Frames after `warmupFrames` count toward the allocation figure.
    FrameCosts Run(std::uint64_t frames, std::uint64_t warmupFrames,
                   const std::function<bool(std::uint64_t frame)>& afterFrame = {});

private:
    Runtime& mRuntime;
    float mFrameTime;
};

}  // namespace engine
