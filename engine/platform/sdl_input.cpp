/*
 * Translates SDL mouse, finger, key and window events into calls on Input. SyncScreen works out
 * the scale from window units to drawable pixels, and Feed applies it to mouse positions, so it
 * has to run before the first mouse event and after each size change. Finger positions need no
 * such scale, as SDL gives them as fractions of the window.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/platform/gl_context.h"

namespace engine {
namespace {

// Fingers come after the mouse's id 0.
constexpr int kFingerBase = 1;

Key ToKey(SDL_Keycode k) {
    if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) return Key::Back;
    if (k == SDLK_SPACE) return Key::Space;
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return Key::Enter;
    // Relies on Key keeping its letters in alphabetical order from A: SDLK_c becomes Key::A + 2.
    // The digits below work the same way from Digit0.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    return Key::None;
}

}  // namespace

void SdlInput::SyncScreen() {
    SDL_Window* window = mContext.Window();
    const int w = mContext.DrawableWidth(), h = mContext.DrawableHeight();
    float dpi = 0.0f;
    if (window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        // A window without a size keeps the previous scale, which also avoids dividing by zero. A
        // window 400 wide with an 800 pixel drawable gives 2.
        if (ww > 0 && wh > 0) {
            mScaleX = static_cast<float>(w) / static_cast<float>(ww);
            mScaleY = static_cast<float>(h) / static_cast<float>(wh);
        }
        float ddpi = 0.0f;
        const int display = SDL_GetWindowDisplayIndex(window);
        // The density is scaled like the positions, to match the drawable size passed with it; it
        // stays 0 when the display gives none.
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) dpi = ddpi * mScaleX;
    }
    Input::SetScreen(w, h, dpi);
}

void SdlInput::Feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Remembered so that motion counts as a drag only while the left button is held; plain
            // hovering sends nothing.
            mMouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            Input::PushTouch(
                mMouseDown ? TouchAction::Down : TouchAction::Up, 0,
                {static_cast<float>(e.button.x) * mScaleX, static_cast<float>(e.button.y) * mScaleY});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mMouseDown) break;
            Input::PushTouch(
                TouchAction::Move, 0,
                {static_cast<float>(e.motion.x) * mScaleX, static_cast<float>(e.motion.y) * mScaleY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchAction action = e.type == SDL_FINGERDOWN ? TouchAction::Down
                                       : e.type == SDL_FINGERUP ? TouchAction::Up
                                                                : TouchAction::Move;
            // The mask keeps the low 30 bits of SDL's 64-bit id, so adding the base cannot
            // overflow an int. Finger 0 becomes id 1.
            const int id = kFingerBase + static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
            // A fraction of 0.5 on a drawable 1080 wide gives 540.
            Input::PushTouch(action, id,
                             {e.tfinger.x * static_cast<float>(mContext.DrawableWidth()),
                              e.tfinger.y * static_cast<float>(mContext.DrawableHeight())});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key gives one press and one release.
            if (e.key.repeat) break;
            if (Key k = ToKey(e.key.keysym.sym); k != Key::None) Input::PushKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                SyncScreen();
            break;
        default:
            break;
    }
}

}  // namespace engine
