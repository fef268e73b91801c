// WebLoop: runs the Runtime in a browser page, one frame at each of the browser's display frames.
//
// A page may not block, so Start() hands the frame to the browser and returns at once; the loop
// lives until the page goes away. Each frame: the pending SDL events go to the event hook (input)
// and window resizes to the renderer; the canvas follows the size of the page's stage element and
// the device pixel ratio (rotation, resize, zoom); one frame runs with the real time since the
// last; afterFrame sees it; WebStorage writes back what changed.
//
// A tab that hides pauses the game through its focus and pause hooks (the game saves there), and
// its sound; showing it again resumes both, and the time spent hidden does not count as a frame.
// Browsers start sound only from a user's gesture, so the first touch, click or key starts it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/headless_loop.h"

union SDL_Event;

namespace engine {

class GlContext;
class Runtime;

class WebLoop {
  public:
    using EventHook = std::function<void(const SDL_Event&)>;
    using AfterFrame = std::function<void(std::uint64_t frame)>;

    // `stage` is the CSS selector of the element whose size the canvas takes.
    WebLoop(Runtime& runtime, GlContext& context, std::string stage);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    void SetEventHook(EventHook hook) { mEventHook = std::move(hook); }
    void SetAfterFrame(AfterFrame afterFrame) { mAfterFrame = std::move(afterFrame); }

    // Sizes the canvas to the stage now (before the first frame, so the first picture fits).
    void FollowStage();
    // Hands the loop to the browser. Frames after warmupFrames (and past any scene load) count
    // allocations; frame times go to a fixed-size histogram.
    void Start(std::uint64_t warmupFrames);

    [[nodiscard]] const FrameCosts& Costs() const { return mCosts; }
    [[nodiscard]] std::uint64_t Frames() const { return mFrame; }
    [[nodiscard]] bool Hidden() const { return mHidden; }
    // Shows or hides the page as the browser's visibility event would (the page's test uses it).
    void SetHidden(bool hidden);

  private:
    static void Step(void* self);
    void Frame();
    void PumpEvents();

    Runtime& mRuntime;
    GlContext& mContext;
    std::string mStage;
    EventHook mEventHook;
    AfterFrame mAfterFrame;
    FrameCosts mCosts;
    std::uint64_t mFrame = 0;
    std::uint64_t mWarmup = 0;
    double mStart = 0.0, mLast = 0.0;  // milliseconds
    bool mResetClock = true;
    bool mHidden = false;
    bool mStopped = false;
    double mStageW = 0.0, mStageH = 0.0, mRatio = 0.0;
};

}  // namespace engine
