// WindowLoop: runs the Runtime in the game's window at the display rate (vsync).
//
// Each turn: every pending SDL event goes to the event hook (input is wired in there), while the
// loop itself handles what belongs to the window — resizes update the screen size, focus changes
// reach the application-focus hooks, and a close or an OS quit runs the application-quit hooks
// and ends the loop. Then one frame runs with the real time since the last, afterFrame sees the
// drawn frame (screenshots), and the frame is shown.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/platform/headless_loop.h"

union SDL_Event;

namespace engine {

class GlContext;
class Runtime;

class WindowLoop {
  public:
    using EventHook = std::function<void(const SDL_Event&)>;

    WindowLoop(Runtime& runtime, GlContext& context) : mRuntime(runtime), mContext(context) {}

    // Set once at start-up; sees every event, window ones included.
    void SetEventHook(EventHook hook) { mEventHook = std::move(hook); }

    // Runs until the window closes, the runtime asks to quit, afterFrame returns false, or
    // `frames` frames have run (0 = no limit). Frames after warmupFrames count allocations.
    FrameCosts Run(std::uint64_t frames, std::uint64_t warmupFrames,
                   const std::function<bool(std::uint64_t frame)>& afterFrame = {});

    // True when the loop ended because the window was closed or the OS asked to quit.
    [[nodiscard]] bool Closed() const { return mClosed; }

  private:
    bool PumpEvents();

    Runtime& mRuntime;
    GlContext& mContext;
    EventHook mEventHook;
    bool mClosed = false;
};

}  // namespace engine
