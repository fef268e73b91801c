#include "engine/platform/web/web_loop.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/platform/alloc_counter.h"
#include "engine/platform/gl_context.h"
#include "engine/platform/web/web_storage.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// clang-format off
// The page's sound runs in SDL's audio context, which browsers keep suspended until a gesture.
EM_JS(void, LinkrunWatchGestures, (), {
    if (Module.linkrunGestures) return;
    Module.linkrunGestures = true;
    Module.linkrunSoundWanted = true;
    var start = function() {
        var ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (!ctx) return;
        if (Module.linkrunSoundWanted && ctx.state === 'suspended') ctx.resume();
        if (ctx.state === 'running') {
            ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(t) {
                document.removeEventListener(t, start, true);
            });
        }
    };
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(t) {
        document.addEventListener(t, start, true);
    });
});

EM_JS(void, LinkrunSoundOn, (int on), {
    Module.linkrunSoundWanted = !!on;
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (on && ctx.state === 'suspended') ctx.resume();
    if (!on && ctx.state === 'running') ctx.suspend();
});

// Visibility and the page going away call back into the loop.
EM_JS(void, LinkrunWatchPage, (void* loop), {
    document.addEventListener('visibilitychange', function() {
        _engine_web_loop_visibility(loop, document.hidden ? 1 : 0);
    });
    window.addEventListener('pagehide', function() { _engine_web_loop_visibility(loop, 1); });
    window.addEventListener('pageshow', function(e) { if (e.persisted) _engine_web_loop_visibility(loop, 0); });
});
// clang-format on

}  // namespace

WebLoop::WebLoop(Runtime& runtime, GlContext& context, std::string stage)
    : mRuntime(runtime), mContext(context), mStage(std::move(stage)) {
    LinkrunWatchGestures();
    LinkrunWatchPage(this);
}

WebLoop::~WebLoop() {
    if (!mStopped) emscripten_cancel_main_loop();
}

void WebLoop::FollowStage() {
    double w = 0.0, h = 0.0;
    if (emscripten_get_element_css_size(mStage.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1.0 ||
        h < 1.0)
        return;
    const double ratio = emscripten_get_device_pixel_ratio();
    if (w == mStageW && h == mStageH && ratio == mRatio) return;
    mStageW = w;
    mStageH = h;
    mRatio = ratio;
    // SDL sizes the canvas in pixels from the window's size in CSS units and the pixel ratio, and
    // reports the change as a window event, which reaches the renderer and the input below.
    SDL_SetWindowSize(mContext.Window(), static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}

void WebLoop::Start(std::uint64_t warmupFrames) {
    mWarmup = warmupFrames;
    mCosts.warmupFrames = warmupFrames;
    mStopped = false;
    mStart = emscripten_get_now();
    emscripten_set_main_loop_arg(&WebLoop::Step, this, 0, 0);
}

void WebLoop::Step(void* self) {
    static_cast<WebLoop*>(self)->Frame();
}

void WebLoop::SetHidden(bool hidden) {
    if (hidden == mHidden) return;
    mHidden = hidden;
    if (hidden) {
        mRuntime.NotifyFocus(false);
        mRuntime.NotifyPause(true);
        LinkrunSoundOn(0);
        // What the pause hooks saved goes to the browser's storage before the tab may be gone.
        WebStorage::Poll();
        WebStorage::Flush();
    } else {
        mResetClock = true;
        LinkrunSoundOn(1);
        mRuntime.NotifyPause(false);
        mRuntime.NotifyFocus(true);
    }
}

void WebLoop::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (mEventHook) mEventHook(e);
        // Focus and visibility come from the page's own events (SetHidden); a page that merely
        // loses the keyboard to another window goes on running, as a phone's would.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            mContext.UpdateScreenSize();
        }
    }
}

void WebLoop::Frame() {
    PumpEvents();
    FollowStage();
    if (mRuntime.QuitRequested()) {
        mRuntime.NotifyQuit();
        WebStorage::Poll();
        WebStorage::Flush();
        mStopped = true;
        emscripten_cancel_main_loop();
        return;
    }
    const double now = emscripten_get_now();
    // The first frame, and the first after the tab was hidden, get one display interval.
    const float dt = mResetClock ? 1.0f / 60.0f : static_cast<float>((now - mLast) / 1000.0);
    mResetClock = false;
    mLast = now;
    mCosts.ExtendWarmupWhileLoading(mRuntime, mFrame, mWarmup);
    const std::uint64_t a0 = AllocCounter::Total();
    const std::uint64_t l0 = AllocCounter::LoaderTotal();
    mRuntime.Frame(dt);
    const double t1 = emscripten_get_now();
    mCosts.CountAllocations(mFrame, AllocCounter::Total() - a0);
    mCosts.CountLoaderAllocations(mFrame, AllocCounter::LoaderTotal() - l0);
    mCosts.frameTimes.Add(static_cast<float>(t1 - now));
    ++mCosts.frames;
    mCosts.wallSeconds = (t1 - mStart) / 1000.0;
    ++mFrame;
    if (mAfterFrame) mAfterFrame(mFrame);
    mContext.Present();
    WebStorage::Poll();
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_loop_visibility(void* loop, int hidden) {
    static_cast<engine::WebLoop*>(loop)->SetHidden(hidden != 0);
}
