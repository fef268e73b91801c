// Time: the clocks of the frame loop.
//
// Scaled time (DeltaTime, Now) follows the time scale and is clamped to MaxDeltaTime a frame;
// unscaled time follows the frames as they came. Physics runs in fixed steps of FixedDeltaTime
// seconds of scaled time; inside a physics step DeltaTime reads the step length. Headless runs feed
// a fixed frame time, so a run is repeatable for a seed.
#pragma once

#include <cstdint>

namespace engine {

class Time {
  public:
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime() { return sUnscaledDelta; }
    [[nodiscard]] static float FixedDeltaTime() { return sFixedDelta; }
    static void SetFixedDeltaTime(float step);
    [[nodiscard]] static float TimeScale() { return sTimeScale; }
    static void SetTimeScale(float scale);
    // Scaled seconds since start.
    [[nodiscard]] static float Now() { return static_cast<float>(sTime); }
    [[nodiscard]] static double NowPrecise() { return sTime; }
    // Unscaled seconds since start.
    [[nodiscard]] static float UnscaledNow() { return static_cast<float>(sUnscaledTime); }
    [[nodiscard]] static double UnscaledNowPrecise() { return sUnscaledTime; }
    // Frames begun since start; the first frame is 1.
    [[nodiscard]] static std::uint64_t FrameCount() { return sFrameCount; }
    // Physics steps run since start.
    [[nodiscard]] static std::uint64_t FixedStepCount() { return sFixedStepCount; }
    [[nodiscard]] static bool InFixedStep() { return sInFixedStep; }
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Back to the state of a fresh process (tests).
    static void Reset();

  private:
    friend class Runtime;
    static inline float sDelta = 0.0f;
    static inline float sUnscaledDelta = 0.0f;
    static inline float sFixedDelta = 0.01f;
    static inline float sTimeScale = 1.0f;
    static inline double sTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline std::uint64_t sFrameCount = 0;
    static inline std::uint64_t sFixedStepCount = 0;
    static inline bool sInFixedStep = false;
};

}  // namespace engine
