#include "app/application.h"

#include <cstdio>

#include "app/report.h"
#include "app/sample_scene.h"
#include "engine/platform/file_paths.h"
#include "engine/platform/gl_context.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/platform/headless_loop.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/window_loop.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/store/settings_store.h"
#include "game/core/game_boot.h"
#include "game/host/desktop_host.h"
#include "game/host/host_callback_pump.h"
#include "game/host/platform.h"

namespace app {

namespace {

// The display: a window, or, for a headless screenshot, the offscreen context; null when the run
// draws nothing (plain headless) or the window could not open (then `headless` becomes true).
std::unique_ptr<engine::GlContext> OpenDisplay(const Options& options, bool& headless, bool& failed) {
    engine::GlContextOptions gl;
    gl.width = options.width;
    gl.height = options.height;
    std::string error;
    if (!headless) {
        auto window = engine::GlContext::Create(gl, error);
        if (window) return window;
        std::fprintf(stderr, "linkrun: no display (%s); running headless\n", error.c_str());
        headless = true;
    }
    if (options.screenshotPath.empty()) {
        engine::Graphics::SetScreenSize(options.width, options.height);
        return nullptr;
    }
    gl.offscreen = true;
    error.clear();
    auto offscreen = engine::GlContext::Create(gl, error);
    if (!offscreen) {
        std::fprintf(stderr, "linkrun: --screenshot: no offscreen OpenGL ES 3.0 context (%s)\n", error.c_str());
        failed = true;
    }
    return offscreen;
}

}  // namespace

int Application::Run(const Options& options) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::FilePaths::DefaultDataDir() : std::filesystem::path(options.dataDir);
    engine::FilePaths::SetDataDir(dataDir);
    engine::FilePaths::EnsureDir(dataDir);
    engine::SettingsStore::Main().Open(dataDir / "settings.db");

    engine::Random::Seed(options.seedGiven ? options.seed : 0x4C696E6Bu);

    int exitCode = 0;
    bool headless = options.headless;
    bool displayFailed = false;
    // Declared before the runtime so that the scene's meshes are freed while the context lives.
    std::unique_ptr<engine::GlContext> display = OpenDisplay(options, headless, displayFailed);
    if (displayFailed) {
        engine::SettingsStore::Main().Close();
        return 1;
    }
    // The host outlives the runtime: components talk to it until the last one is gone.
    std::unique_ptr<game::DesktopHost> host;
    if (options.host == "desktop") host = std::make_unique<game::DesktopHost>();
    game::Platform::SetActivity(host.get());
    {
        engine::Runtime runtime;
        engine::AudioSystem::Install(runtime, headless || !display ? engine::AudioSystem::Output::Silent
                                                                   : engine::AudioSystem::Output::Device);
        game::HostCallbackPump::Install(runtime);
        game::GameBoot::Register();
        game::GameBoot::Start(runtime);
        // Until the game brings its own camera and world, the run shows the sample scene.
        if (engine::Scene* scene = engine::Scene::Active(); scene && !engine::Camera::Main()) {
            BuildSampleScene(*scene, SampleSceneOptions{});
        }

        bool shotTaken = false;
        bool shotFailed = false;
        auto afterFrame = [&](std::uint64_t frame) {
            if (options.screenshotPath.empty() || frame != options.atFrame) return true;
            shotTaken = true;
            if (!display || !display->SaveScreenshot(options.screenshotPath)) {
                std::fprintf(stderr, "linkrun: --screenshot: cannot write %s\n", options.screenshotPath.c_str());
                shotFailed = true;
            }
            return options.framesGiven;
        };

        RunFacts facts;
        if (!headless && display) {
            const std::uint64_t frames =
                options.framesGiven ? FrameBudget(options) : (options.screenshotPath.empty() ? 0 : options.atFrame);
            const std::uint64_t warmup = frames == 0 ? 120 : std::min<std::uint64_t>(120, frames / 2);
            engine::WindowLoop loop(runtime, *display);
            engine::SdlInput input(*display);
            input.SyncScreen();
            loop.SetEventHook([&input](const SDL_Event& e) { input.Feed(e); });
            facts.costs = loop.Run(frames, warmup, afterFrame);
        } else {
            engine::Input::SetScreen(engine::Graphics::ScreenWidth(), engine::Graphics::ScreenHeight(), 0.0f);
            const std::uint64_t frames = FrameBudget(options);
            const std::uint64_t warmup = std::min<std::uint64_t>(120, frames / 2);
            engine::HeadlessLoop loop(runtime, options.dt);
            facts.costs = loop.Run(frames, warmup, afterFrame);
        }
        facts.frames = facts.costs.frameMs.size();
        facts.gameSeconds = engine::Time::NowPrecise();
        runtime.NotifyQuit();
        if (!options.screenshotPath.empty() && (!shotTaken || shotFailed)) {
            if (!shotTaken) std::fprintf(stderr, "linkrun: --screenshot: the run ended before frame %llu\n",
                                         static_cast<unsigned long long>(options.atFrame));
            exitCode = 1;
        }

        if (!options.reportPath.empty() && !WriteReport(BuildReport(facts), options.reportPath)) exitCode = 1;
    }
    game::Platform::SetActivity(nullptr);
    display.reset();
    engine::SettingsStore::Main().Close();
    return exitCode;
}

}  // namespace app
