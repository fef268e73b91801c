/*
 * Drives the game one display frame at a time and measures what each turn costs. Run() drains the
 * SDL queue through PumpEvents(), steps the runtime, hands the finished frame to the caller and
 * then presents it. Around those stages it takes differences of the running AllocCounter totals,
 * so each count belongs to the stage between its two readings. The order of the readings therefore
 * matters as much as the order of the calls.
 */
#include "engine/platform/window_loop.h"

#include <SDL2/SDL.h>

#include <chrono>

#include "engine/platform/alloc_counter.h"
#include "engine/platform/gl_context.h"
#include "engine/scene/runtime.h"

namespace engine {

// Empties the whole queue even after a close request, so the hook and the runtime still get the
// events behind it. The hook sees each event before the loop reacts to it. Returns false once
// mClosed is set; nothing resets that flag, so a later Run() would end on its first turn.
bool WindowLoop::PumpEvents() {
    SDL_Event e;
    for (;;) {
        {
            // The scope ends before the hook runs, which keeps the hook's allocations out of the
            // driver's share.
            AllocCounter::DriverScope driver;
            if (!SDL_PollEvent(&e)) break;
        }
        if (mEventHook) mEventHook(e);
        switch (e.type) {
            case SDL_QUIT:
                mClosed = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                mRuntime.NotifyPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                mRuntime.NotifyPause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SDL can send both events for one resize, so UpdateScreenSize() may run twice
                    // in a row.
                    case SDL_WINDOWEVENT_RESIZED:
                        mContext.UpdateScreenSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        mRuntime.NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        mRuntime.NotifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        mClosed = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return !mClosed;
}

FrameCosts WindowLoop::Run(std::uint64_t frames, std::uint64_t warmupFrames,
                           const std::function<bool(std::uint64_t)>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    FrameCosts costs;
    costs.warmupFrames = warmupFrames;
    const auto start = Clock::now();
    auto last = start;
    // With frames = 3, f runs 0, 1, 2 and afterFrame receives 1, 2, 3: the number of frames
    // finished.
    for (std::uint64_t f = 0; frames == 0 || f < frames; ++f) {
        // A turn's allocations: the events (the hook's are the game's) and the frame; the swap is
        // all the driver's, and what afterFrame does (pictures, checks) is the caller's.
        const std::uint64_t a0 = AllocCounter::Total();
        std::uint64_t d0 = AllocCounter::DriverTotal();
        // Leaving here drops the turn: no frame is run, counted or presented.
        if (!PumpEvents() || mRuntime.QuitRequested()) break;
        costs.ExtendWarmupWhileLoading(mRuntime, f, warmupFrames);
        costs.CountDriverAllocations(f, &DriverAllocations::events, AllocCounter::DriverTotal() - d0);
        // Read after the events, so the frame time below leaves out event handling, while dt spans
        // the whole previous turn, present included.
        const auto now = Clock::now();
        // The first frame has no predecessor; give it one display interval.
        const float dt = f == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
        last = now;
        d0 = AllocCounter::DriverTotal();
        const std::uint64_t l0 = AllocCounter::LoaderTotal();
        FrameDrawWatch drawing;
        mRuntime.Frame(dt);
        drawing.Finish();
        const auto t1 = Clock::now();
        // Asked again because the frame itself may have begun loading; it comes before this
        // frame's remaining counts are recorded.
        costs.ExtendWarmupWhileLoading(mRuntime, f, warmupFrames);
        costs.CountDriverAllocations(f, &DriverAllocations::gl, AllocCounter::DriverTotal() - d0);
        costs.CountLoaderAllocations(f, AllocCounter::LoaderTotal() - l0);
        const float ms = std::chrono::duration<float, std::milli>(t1 - now).count();
        costs.frameTimes.Add(ms);
        drawing.Count(costs, ms);
        ++costs.frames;
        // Read before afterFrame and Present(), so neither adds to the game's count.
        costs.CountAllocations(f, AllocCounter::Total() - a0);
        const bool goOn = !afterFrame || afterFrame(f + 1);
        d0 = AllocCounter::DriverTotal();
        {
            AllocCounter::DriverScope driver;
            mContext.Present();
        }
        costs.CountDriverAllocations(f, &DriverAllocations::swap, AllocCounter::DriverTotal() - d0);
        // Checked only after presenting, so the frame on which afterFrame says stop is still
        // shown.
        if (!goOn) break;
    }
    // Only a window close or an OS quit sets mClosed; a quit asked for by the runtime does not
    // notify from here.
    if (mClosed) mRuntime.NotifyQuit();
    costs.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return costs;
}

}  // namespace engine
