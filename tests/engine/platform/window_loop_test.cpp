/*
 * Runs a real window loop and checks what queued SDL events cause. The frame callback pushes key,
 * focus and quit events while Run is working; the event hook and a scene component record what
 * reaches them, and the records are compared once Run has returned.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/platform/window_loop.h"
#include "engine/scene/game_object.h"
#include "tests/support/gl_fixture.h"

namespace {

class AppHooks final : public engine::Component {
  public:
    void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
    void OnApplicationQuit() override { ++quits; }
    std::vector<bool> focus;
    int quits = 0;
};

class WindowLoopTest : public test::GlSceneTest {};

void PushWindowEvent(SDL_Window* window, Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

TEST_F(WindowLoopTest, EventsReachTheHookFocusReachesComponentsAndQuitEndsTheLoop) {
    auto* hooks = scene->CreateObject("Hooks")->AddComponent<AppHooks>();
    engine::WindowLoop loop(*runtime, *sContext);
    int seen = 0;
    loop.SetEventHook([&](const SDL_Event& e) { seen += e.type == SDL_KEYDOWN ? 1 : 0; });
    // Window creation can leave focus events pending. Pumping first brings them into the queue, so
    // the flush drops them before they add entries to the recorded focus order.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    std::uint64_t frames = 0;
    const engine::FrameCosts costs = loop.Run(0, 0, [&](std::uint64_t frame) {
        frames = frame;
        if (frame == 2) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&key);
            PushWindowEvent(sContext->Window(), SDL_WINDOWEVENT_FOCUS_LOST);
            PushWindowEvent(sContext->Window(), SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (frame == 4) {
            // Pushed during callback 4, the quit lets that frame be counted but no callback 5
            // follow.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        // Ends the run at frame 100 should the quit go unheeded.
        return frame < 100;
    });
    EXPECT_TRUE(loop.Closed());
    EXPECT_EQ(frames, 4u);
    EXPECT_EQ(costs.frames, 4u);
    EXPECT_EQ(costs.frameTimes.Count(), 4u);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(hooks->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(hooks->quits, 1);
}

}  // namespace
