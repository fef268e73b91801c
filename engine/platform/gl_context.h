// GlContext: an SDL2 window with an OpenGL ES 3.0 context, on screen or offscreen.
//
// On screen it is the game's window (resizable, high-DPI aware, vsync). Offscreen it uses SDL's
// "offscreen" video driver, which renders through Mesa's EGL with no display server at all: the
// headless screenshot and the GL tests use it. While it lives it is the current context and the
// render backend is the GL one; closing it puts the null backend back first.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct GlContextOptions {
    int width = 540;
    int height = 960;
    bool offscreen = false;
    bool vsync = true;
    // Multisample anti-aliasing of the window's (or offscreen surface's) own framebuffer; where the
    // driver offers no such surface the context opens without it. 0 or 1: none.
    int samples = 4;
    std::string title = "Linkrun";
};

class GlContext {
  public:
    // The context, or null with the reason in `error` (no display, no GLES 3.0, shaders failed).
    [[nodiscard]] static std::unique_ptr<GlContext> Create(const GlContextOptions& options,
                                                           std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    [[nodiscard]] SDL_Window* Window() const { return mWindow; }
    [[nodiscard]] bool Offscreen() const { return mOffscreen; }
    // Samples per pixel of the drawn surface (0 without multisampling).
    [[nodiscard]] int Samples() const { return mSamples; }
    // Size of the window in screen units, and of its drawable surface in pixels.
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] int DrawableWidth() const;
    [[nodiscard]] int DrawableHeight() const;
    // Tells the renderer the drawable size (after a resize).
    void UpdateScreenSize() const;
    // Shows what was drawn.
    void Present() const;
    // Writes the screen as it is now (before Present) to a PNG; false with a logged error.
    bool SaveScreenshot(const std::string& path) const;

  private:
    GlContext() = default;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mOffscreen = false;
    bool mOwnsSdl = false;
    int mSamples = 0;
};

}  // namespace engine
