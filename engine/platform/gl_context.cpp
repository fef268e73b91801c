#include "engine/platform/gl_context.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "engine/render/gl_backend.h"
#include "engine/render/graphics.h"
#include "engine/render/screenshot.h"

namespace engine {

namespace {

// Keeps every library loaded now (the GL driver among them) for the life of the process, so a
// context made again later (tests, previews) does not reload the driver, and leak reports can
// still name the driver's own allocations at exit.
void PinLoadedLibraries() {
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    std::set<std::string> seen;
    while (std::getline(maps, line)) {
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos || line.find(".so", slash) == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (!seen.insert(path).second) continue;
        if (void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
    }
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options, std::string& error) {
    std::unique_ptr<GlContext> ctx(new GlContext());
    ctx->mOffscreen = options.offscreen;
    // Mesa's EGL needs no display server with the offscreen driver.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        ctx->mOwnsSdl = true;
    }
    // SDL falls back to a driver with nothing on screen when there is no display server; a window
    // there would show nobody anything.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.offscreen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0)) {
        error = std::string("no display server; SDL found only the ") + driver + " video driver";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.offscreen)
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    else
        flags |= SDL_WINDOW_HIDDEN;
    // First with multisampling, then, when the driver has no such surface, without.
    const bool multisample = options.samples > 1;
    for (int attempt = multisample ? 0 : 1; attempt < 2 && !ctx->mContext; ++attempt) {
        const bool withSamples = attempt == 0;
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, withSamples ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, withSamples ? options.samples : 0);
        if (ctx->mWindow) SDL_DestroyWindow(ctx->mWindow);
        ctx->mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
        if (!ctx->mWindow) {
            error = SDL_GetError();
            continue;
        }
        ctx->mContext = SDL_GL_CreateContext(ctx->mWindow);
        if (!ctx->mContext) error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    }
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    if (!ctx->mWindow || !ctx->mContext) return nullptr;
    error.clear();
    SDL_GL_MakeCurrent(ctx->mWindow, static_cast<SDL_GLContext>(ctx->mContext));
    int buffers = 0, samples = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0 &&
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) == 0)
        ctx->mSamples = samples;
    if (options.vsync && !options.offscreen)
        SDL_GL_SetSwapInterval(1);
    else
        SDL_GL_SetSwapInterval(0);
    auto backend = CreateGlBackend();
    if (!backend) {
        error = "the renderer's shaders did not build";
        return nullptr;
    }
    Graphics::SetBackend(std::move(backend));
    ctx->UpdateScreenSize();
    PinLoadedLibraries();
    return ctx;
}

GlContext::~GlContext() {
    // The GL backend frees its objects, so it goes while the context is still current.
    if (mContext) Graphics::SetBackend(nullptr);
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (mOwnsSdl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlContext::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    return w;
}
int GlContext::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    return h;
}
int GlContext::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return w;
}
int GlContext::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    return h;
}

void GlContext::UpdateScreenSize() const {
    Graphics::SetScreenSize(DrawableWidth(), DrawableHeight());
}

void GlContext::Present() const {
    SDL_GL_SwapWindow(mWindow);
}

bool GlContext::SaveScreenshot(const std::string& path) const {
    Image image;
    if (!Screenshot::CaptureScreen(image, false)) return false;
    return Screenshot::WritePng(image, path);
}

}  // namespace engine
