// The game as a web page: wires the engine and the game together as Application::Run does for the
// desktop, then hands the frame loop to the browser.
//
// The page (web/index.html) gives the options in its address: `?autoplay` lets the bot play,
// `seed=N` seeds the game and the bot, `mode=endless|challenge` picks the mode. It hears which
// views open and close through Module.onLinkrunView(name, open), which scene shows through
// Module.onLinkrunScene(name) (the loader, then the game), when the game scene's loading cover is
// gone through Module.onLinkrunCoverHidden(), and reads the run's figures
// through the exported linkrun_value(key) and linkrun_report().
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/report.h"
#include "app/run_tally.h"
#include "app/view_registry.h"
#include "app/view_wiring.h"
#include "app/web/web_host.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/file_paths.h"
#include "engine/platform/gl_context.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/web/web_loop.h"
#include "engine/platform/web/web_storage.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_loading.h"
#include "engine/scene/time.h"
#include "engine/store/settings_store.h"
#include "game/boot/game_boot.h"
#include "game/boot/game_controller.h"
#include "game/core/game.h"
#include "game/host/host_callback_pump.h"
#include "game/host/platform.h"

namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kAssetDir = "/assets";  // where the page's packed files unpack
constexpr const char* kStage = "#stage";

// clang-format off
EM_JS(int, LinkrunQueryHas, (const char* name), {
    return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0;
});

// The parameter's value as a whole number, or `fallback` when absent or not a number.
EM_JS(double, LinkrunQueryNumber, (const char* name, double fallback), {
    var v = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (v === null || !/^[0-9]{1,15}$/.test(v)) {
        if (v !== null) console.warn('linkrun: ' + UTF8ToString(name) + '=' + v + ' is not a whole number; ignored');
        return fallback;
    }
    return Number(v);
});

EM_JS(int, LinkrunQueryMode, (), {
    var v = new URLSearchParams(location.search).get('mode');
    if (v === null || v === 'level') return 0;
    if (v === 'endless') return 1;
    if (v === 'challenge') return 2;
    console.warn('linkrun: mode=' + v + ' is not level, endless or challenge; playing levels');
    return 0;
});

EM_JS(void, LinkrunViewChanged, (const char* name, int length, int open), {
    if (typeof Module.onLinkrunView === 'function') Module.onLinkrunView(UTF8ToString(name, length), !!open);
});

EM_JS(void, LinkrunSceneShown, (const char* name), {
    if (typeof Module.onLinkrunScene === 'function') Module.onLinkrunScene(UTF8ToString(name));
});

EM_JS(void, LinkrunCoverHidden, (), {
    if (typeof Module.onLinkrunCoverHidden === 'function') Module.onLinkrunCoverHidden();
});

EM_JS(void, LinkrunStarted, (int width, int height), {
    if (typeof Module.onLinkrunStarted === 'function') Module.onLinkrunStarted(width, height);
});

EM_JS(void, LinkrunFailed, (const char* why), {
    if (typeof Module.onLinkrunFailed === 'function') Module.onLinkrunFailed(UTF8ToString(why));
});
// clang-format on

struct WebApp {
    bool autoplay = false;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    game::GameMode mode = game::GameMode::Level;

    std::unique_ptr<engine::GlContext> display;
    std::unique_ptr<app::WebHost> host;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::SdlInput> input;
    std::unique_ptr<engine::WebLoop> loop;
    std::optional<app::RunTally> tally;
    std::string report;
    bool coverReported = false;
};

WebApp& App() {
    static WebApp app;
    return app;
}

void ForwardView(void*, std::string_view name, bool open) {
    LinkrunViewChanged(name.data(), static_cast<int>(name.size()), open ? 1 : 0);
}

void Fail(const std::string& why) {
    std::fprintf(stderr, "linkrun: %s\n", why.c_str());
    LinkrunFailed(why.c_str());
}

void Start(bool loaded, void*) {
    WebApp& a = App();
    if (!loaded) engine::Log::Warning("saved progress could not be read; this game starts fresh");
    engine::Resources::SetAssetRoot(kAssetDir);
    engine::FilePaths::SetDataDir(kDataDir);
    engine::FilePaths::EnsureDir(kDataDir);
    const std::string storeFile = std::string(kDataDir) + "/settings.db";
    // Watched first: a save that had not reached IndexedDB is put back before the store reads it.
    engine::WebStorage::Watch(storeFile);
    engine::SettingsStore::Main().Open(storeFile);
    engine::Random::Seed(a.seedGiven ? a.seed : 0x4C696E6Bu);

    engine::GlContextOptions gl;
    double w = 0.0, h = 0.0;
    if (emscripten_get_element_css_size(kStage, &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w >= 1.0 &&
        h >= 1.0) {
        gl.width = static_cast<int>(w);
        gl.height = static_cast<int>(h);
    }
    std::string error;
    a.display = engine::GlContext::Create(gl, error);
    if (!a.display) {
        Fail("this browser gives no WebGL 2 context (" + error + ")");
        return;
    }

    a.host = std::make_unique<app::WebHost>();
    game::Platform::SetActivity(a.host.get());
    a.runtime = std::make_unique<engine::Runtime>();
    engine::Runtime& runtime = *a.runtime;
    if (a.autoplay) app::Autoplay::Install(runtime, a.seed);
    engine::AudioSystem::Install(runtime, engine::AudioSystem::Output::Device);
    game::HostCallbackPump::Install(runtime);
    a.tally.emplace();
    game::Game::Instance().SetGameMode(a.mode);
    game::GameBoot::Register();
    app::ViewWiring::Connect();
    app::ViewRegistry::SetObserver(&ForwardView);
    engine::SceneLoading::SetShownListener([h = a.host.get()](engine::Scene& scene) {
        app::ViewWiring::AddAdOverlay(scene, *h);
        LinkrunSceneShown(scene.Name().c_str());
    });
    game::GameBoot::Start(runtime);

    a.loop = std::make_unique<engine::WebLoop>(runtime, *a.display, kStage);
    a.input = std::make_unique<engine::SdlInput>(*a.display);
    a.loop->SetEventHook([in = a.input.get()](const SDL_Event& e) { in->Feed(e); });
    // The game scene's loading cover is gone once the game says so; from then on its menu takes
    // touches, which the page is told once.
    a.loop->SetAfterFrame([&a](std::uint64_t) {
        if (a.coverReported) return;
        const game::GameController* controller = game::GameController::Instance();
        if (controller && controller->isFakeLoadingHidden) {
            a.coverReported = true;
            LinkrunCoverHidden();
        }
    });
    a.loop->FollowStage();
    a.display->UpdateScreenSize();
    a.input->SyncScreen();
    LinkrunStarted(a.display->DrawableWidth(), a.display->DrawableHeight());
    a.loop->Start(120);
}

}  // namespace

extern "C" {

// A figure of the run by its report key (level, errors, levels_completed, ...), NaN for none.
EMSCRIPTEN_KEEPALIVE double linkrun_value(const char* key) {
    if (!key) return __builtin_nan("");
    const std::optional<double> v = app::LiveReportValue(key);
    return v ? *v : __builtin_nan("");
}

// The run's report as JSON text (frame times, allocations after warm-up, counts, records); the
// text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* linkrun_report() {
    WebApp& a = App();
    if (!a.loop || !a.tally) return "{}";
    app::RunFacts facts;
    facts.costs = a.loop->Costs();
    facts.frames = a.loop->Frames();
    facts.gameSeconds = engine::Time::NowPrecise();
    facts.mode = a.mode == game::GameMode::Normal      ? "endless"
                 : a.mode == game::GameMode::Challenge ? "challenge"
                                                       : "level";
    facts.counts = a.tally->Counts();
    nlohmann::json r = app::BuildReport(facts);
    r["storage_writes"] = engine::WebStorage::Writes();
    r["storage_failures"] = engine::WebStorage::Failures();
    a.report = r.dump();
    return a.report.c_str();
}

// Hides or shows the page as the browser's visibility change would.
EMSCRIPTEN_KEEPALIVE void linkrun_set_hidden(int hidden) {
    if (App().loop) App().loop->SetHidden(hidden != 0);
}

}  // extern "C"

int main() {
    WebApp& a = App();
    a.autoplay = LinkrunQueryHas("autoplay") != 0;
    const double seed = LinkrunQueryNumber("seed", -1.0);
    a.seedGiven = seed >= 0.0;
    a.seed = a.seedGiven ? static_cast<std::uint64_t>(seed) : 0;
    const int mode = LinkrunQueryMode();
    a.mode = mode == 1   ? game::GameMode::Normal
             : mode == 2 ? game::GameMode::Challenge
                         : game::GameMode::Level;
    // The store's folder is loaded from the browser first; the game starts once it is there.
    engine::WebStorage::Mount(kDataDir, &Start, nullptr);
    return 0;
}
