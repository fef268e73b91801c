// SdlInput: turns the window's SDL events into engine::Input events.
//
// The mouse is finger 0 (SDL's touch-emulated mouse events are dropped, so a finger never counts
// twice); real fingers keep their SDL ids offset past 0. Positions are drawable pixels, so a
// high-DPI window reports what the renderer draws. Escape and Backspace are the back key.
#pragma once

union SDL_Event;

namespace engine {

class GlContext;

class SdlInput {
  public:
    explicit SdlInput(GlContext& context) : mContext(context) {}

    // Call for every event the window loop polls.
    void Feed(const SDL_Event& event);
    // Reads the drawable size and the display's density into Input; call at start and on resize.
    void SyncScreen();

  private:
    float mScaleX = 1.0f, mScaleY = 1.0f;  // window points to drawable pixels
    GlContext& mContext;
    bool mMouseDown = false;
};

}  // namespace engine
