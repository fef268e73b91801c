#include "app/application.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "app/autoplay.h"
#include "app/challenge_launch.h"
#include "app/report.h"
#include "app/run_tally.h"
#include "app/script_player.h"
#include "app/trace.h"
#include "app/view_wiring.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/platform/file_paths.h"
#include "engine/platform/gl_context.h"
#include "engine/platform/headless_loop.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/stop_signals.h"
#include "engine/platform/window_loop.h"
#include "engine/render/graphics.h"
#include "engine/render/render_world.h"
#include "engine/scene/clock.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_loading.h"
#include "engine/scene/time.h"
#include "engine/store/settings_store.h"
#include "game/boot/game_boot.h"
#include "game/boot/game_controller.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/host/desktop_host.h"
#include "game/host/host_callback_pump.h"
#include "game/host/platform.h"
#include "game/snake/snake.h"

namespace app {

namespace {

// The display: a window, or, for a headless run that takes pictures (--screenshot, or screenshot
// lines in the script), the offscreen context; null when the run draws nothing (plain headless) or
// the window could not open (then `headless` becomes true).
std::unique_ptr<engine::GlContext> OpenDisplay(const Options& options, bool takesPictures, bool& headless,
                                               bool& failed) {
    engine::GlContextOptions gl;
    gl.width = options.width;
    gl.height = options.height;
    // LINKRUN_MSAA=0 draws without multisampling, to measure what it costs.
    if (const char* msaa = std::getenv("LINKRUN_MSAA"); msaa && std::strcmp(msaa, "0") == 0) gl.samples = 0;
    std::string error;
    if (!headless) {
        auto window = engine::GlContext::Create(gl, error);
        if (window) return window;
        std::fprintf(stderr, "linkrun: no display (%s); running headless\n", error.c_str());
        headless = true;
    }
    if (!takesPictures) {
        engine::Graphics::SetScreenSize(options.width, options.height);
        return nullptr;
    }
    gl.offscreen = true;
    error.clear();
    auto offscreen = engine::GlContext::Create(gl, error);
    if (!offscreen) {
        std::fprintf(stderr, "linkrun: %s: no offscreen OpenGL ES 3.0 context (%s)\n",
                     options.screenshotPath.empty() ? "--script screenshot" : "--screenshot", error.c_str());
        failed = true;
    }
    return offscreen;
}

// Hands each bus broadcast to the script player when no trace holds the bus's one observer slot.
void WatchBus(Trace* trace, ScriptPlayer* player) {
    if (!player) return;
    if (trace) {
        trace->ForwardMessages(&ScriptPlayer::OnMessage, player);
    } else {
        game::Messenger::SetObserver(&ScriptPlayer::OnMessage, player);
    }
}

game::GameMode GameModeOf(RunMode mode) {
    switch (mode) {
        case RunMode::Endless:
            return game::GameMode::Normal;
        case RunMode::Challenge:
            return game::GameMode::Challenge;
        case RunMode::Level:
            break;
    }
    return game::GameMode::Level;
}

// A script is read whole before anything starts: a malformed line stops the run.
bool LoadRunScript(const Options& options, std::optional<Script>& script) {
    if (options.scriptPath.empty()) return true;
    std::string error;
    script = LoadScript(options.scriptPath, options.width, options.height, error);
    if (!script) {
        std::fprintf(stderr, "linkrun: --script %s: %s\n", options.scriptPath.c_str(), error.c_str());
        return false;
    }
    if (script->HasAdLines() && options.host != "desktop") {
        std::fprintf(stderr, "linkrun: --script %s: ad lines need --host desktop\n",
                     options.scriptPath.c_str());
        return false;
    }
    return true;
}

bool ReportPathUsable(const Options& options) {
    if (options.reportPath.empty()) return true;
    if (std::string why = CheckReportPath(options.reportPath); !why.empty()) {
        std::fprintf(stderr, "linkrun: --report %s: %s\n", options.reportPath.c_str(), why.c_str());
        return false;
    }
    return true;
}

// One game at a time on a folder: a second one would write its progress over the first's. A
// folder that cannot hold the lock file cannot be written by anyone, so the run goes on. False
// when another game holds the folder.
bool LockDataDir(engine::DataDirLock& folderLock, const std::filesystem::path& dataDir) {
    std::string lockError;
    if (folderLock.Acquire(dataDir, lockError)) return true;
    if (lockError != engine::DataDirLock::kInUse) {
        std::fprintf(stderr, "linkrun: %s; going on without it\n", lockError.c_str());
        return true;
    }
    if (folderLock.Holder() > 0) {
        std::fprintf(stderr,
                     "linkrun: the data folder %s is in use by another linkrun (process %ld); close that one "
                     "or pass another --data-dir\n",
                     dataDir.string().c_str(), folderLock.Holder());
    } else {
        std::fprintf(stderr,
                     "linkrun: the data folder %s is in use by another linkrun; close that one or pass "
                     "another --data-dir\n",
                     dataDir.string().c_str());
    }
    return false;
}

// What the frame loop and the end of the run share.
struct Play {
    const Options& options;
    engine::GlContext* display = nullptr;
    bool windowed = false;
    ScriptPlayer* player = nullptr;
    bool shotTaken = false;
    bool shotFailed = false;
};

// The runtime's systems, the script player first, so that its input and ad lines reach the same
// frame. Returns the script player, if any.
ScriptPlayer* InstallSystems(engine::Runtime& runtime, const Options& options, std::optional<Script>& script,
                             game::DesktopHost* host, Trace* trace, bool headless, bool drawn) {
    const bool watchesBus = script && script->WatchesMessages();
    ScriptPlayer* player = script ? &ScriptPlayer::Install(runtime, std::move(*script), host) : nullptr;
    if (player && headless && drawn && options.screenshotPath.empty()) player->DrawOnlyForPictures();
    if (watchesBus) WatchBus(trace, player);
    if (options.autoplay) Autoplay::Install(runtime, options.seed);
    if (options.runMode == RunMode::Challenge) ChallengeLaunch::Install(runtime, options.challengeId);
    engine::AudioSystem::Install(runtime, headless || !drawn ? engine::AudioSystem::Output::Silent
                                                             : engine::AudioSystem::Output::Device);
    game::HostCallbackPump::Install(runtime);
    return player;
}

// The game's modes, its boot and view wiring, then the loader scene, which builds the game scene
// behind its bar.
void StartGame(engine::Runtime& runtime, const Options& options, game::DesktopHost* host) {
    game::Game::Instance().SetGameMode(GameModeOf(options.runMode));
    game::Game::Instance().SetMenuMode(options.runMode == RunMode::Endless ? game::GameMode::Normal
                                                                           : game::GameMode::Level);
    game::GameController::SetTestBuild(options.tuning);
    game::GameBoot::Register();
    ViewWiring::Connect();
    // The desktop host's ads draw over every scene a load shows.
    if (host) {
        engine::SceneLoading::SetShownListener(
            [host](engine::Scene& scene) { ViewWiring::AddAdOverlay(scene, *host); });
    }
    game::GameBoot::Start(runtime);
}

// After each frame: takes the screenshot when its frame has come; false when the run is over.
bool AfterFrame(Play& play, std::uint64_t frame) {
    const Options& options = play.options;
    if (!options.screenshotPath.empty() && frame == options.atFrame) {
        play.shotTaken = true;
        if (!play.display || !play.display->SaveScreenshot(options.screenshotPath)) {
            std::fprintf(stderr, "linkrun: --screenshot: cannot write %s\n", options.screenshotPath.c_str());
            play.shotFailed = true;
        }
    }
    if (engine::StopSignals::Received() != 0) return false;
    if (play.player && play.player->Failed()) return false;
    // The window's frames come at the display's pace, so --seconds is read off the game's clock.
    const bool secondsDone = options.seconds && engine::Time::NowPrecise() + 1e-6 >= *options.seconds;
    if (play.windowed && secondsDone) return false;
    if (options.framesGiven) return true;
    // Without a set length the run lasts until the script and the screenshot are done; with
    // neither, a window stays until it is closed and a headless run has its 10 s.
    if (options.screenshotPath.empty() && !play.player) return true;
    const bool shotDone = options.screenshotPath.empty() || play.shotTaken;
    const bool scriptDone = !play.player || play.player->Done();
    return !(shotDone && scriptDone);
}

// A headless run's length. Without --frames or --seconds a scripted run may last as long as its
// lines need.
std::uint64_t HeadlessFrames(const Options& options, const ScriptPlayer* player) {
    if (!player || options.framesGiven) return FrameBudget(options);
    const auto scriptFrames = static_cast<std::uint64_t>(std::ceil(player->GetScript().LatestEnd() /
                                                                   static_cast<double>(options.dt))) +
                              2;
    return options.screenshotPath.empty() ? scriptFrames : std::max(scriptFrames, options.atFrame);
}

// A window's length; 0: no limit (--seconds, a script or nothing: AfterFrame ends the run).
std::uint64_t WindowFrames(const Options& options, const ScriptPlayer* player) {
    if (options.frames) return *options.frames;
    if (!options.seconds && !options.screenshotPath.empty() && !player) return options.atFrame;
    return 0;
}

engine::FrameCosts RunFrames(engine::Runtime& runtime, Play& play) {
    auto afterFrame = [&play](std::uint64_t frame) { return AfterFrame(play, frame); };
    if (play.windowed) {
        const std::uint64_t windowFrames = WindowFrames(play.options, play.player);
        const std::uint64_t warmup = windowFrames == 0 ? 120 : std::min<std::uint64_t>(120, windowFrames / 2);
        engine::WindowLoop loop(runtime, *play.display);
        engine::SdlInput input(*play.display);
        input.SyncScreen();
        loop.SetEventHook([&input](const SDL_Event& e) { input.Feed(e); });
        return loop.Run(windowFrames, warmup, afterFrame);
    }
    const std::uint64_t frames = HeadlessFrames(play.options, play.player);
    engine::Input::SetScreen(engine::Graphics::ScreenWidth(), engine::Graphics::ScreenHeight(), 0.0f);
    const std::uint64_t warmup = std::min<std::uint64_t>(120, frames / 2);
    engine::HeadlessLoop loop(runtime, play.options.dt);
    return loop.Run(frames, warmup, afterFrame);
}

// Says what ended the run early or went wrong in it, and lets the script player go; returns the
// exit code so far.
int EndPlay(const Play& play, const RunFacts& facts, Trace* trace) {
    const Options& options = play.options;
    int exitCode = 0;
    if (!options.screenshotPath.empty() && (!play.shotTaken || play.shotFailed)) {
        if (!play.shotTaken)
            std::fprintf(stderr, "linkrun: --screenshot: the run ended before frame %llu\n",
                         static_cast<unsigned long long>(options.atFrame));
        exitCode = 1;
    }
    if (engine::StopSignals::Received() != 0) {
        std::fprintf(stderr, "linkrun: %s: the run stopped after frame %llu\n",
                     engine::StopSignals::ReceivedName(), static_cast<unsigned long long>(facts.frames));
    }
    if (ScriptPlayer* player = play.player) {
        player->Finish();
        if (player->Failed()) {
            std::fprintf(stderr, "linkrun: %s\n", player->Failure().c_str());
            exitCode = 1;
        }
        if (game::Messenger::GetObserver() == &ScriptPlayer::OnMessage) game::Messenger::SetObserver(nullptr);
        if (trace) trace->ForwardMessages(nullptr, nullptr);
    }
    return exitCode;
}

// The run itself, from an empty runtime to its last frame; fills the report when one is asked for
// and returns the exit code so far.
int PlayGame(const Options& options, std::optional<Script>& script, engine::GlContext* display, bool headless,
             game::DesktopHost* host, Trace* trace, std::optional<nlohmann::json>& report) {
    engine::Runtime runtime;
    Play play{options};
    play.display = display;
    play.windowed = !headless && display;
    play.player = InstallSystems(runtime, options, script, host, trace, headless, display != nullptr);
    // A headless run without pictures has nobody to draw for: the cameras' culling, sorting and
    // shadow batching are skipped (particles, trails and the UI's layout, which play and the bot
    // depend on, still run). LINKRUN_HEADLESS_CAMERAS=1 keeps the passes, to show that skipping
    // them changes nothing.
    const char* keepCameras = std::getenv("LINKRUN_HEADLESS_CAMERAS");
    const bool skipCameras = headless && !display && !(keepCameras && std::string_view(keepCameras) == "1");
    if (skipCameras) engine::RenderWorld::SetDrawing(false);
    // Listening before the game starts, so the first OnLoadGame is counted.
    RunTally tally;
    StartGame(runtime, options, host);

    RunFacts facts;
    facts.costs = RunFrames(runtime, play);
    facts.frames = facts.costs.frames;
    facts.gameSeconds = engine::Time::NowPrecise();
    facts.mode = PlayedMode(tally.Counts(), options.mode);
    facts.counts = tally.Counts();
    runtime.NotifyQuit();
    const int exitCode = EndPlay(play, facts, trace);
    if (skipCameras) engine::RenderWorld::SetDrawing(true);

    // Built while the scene lives; written once the store has had its last save, which it reports.
    if (!options.reportPath.empty()) report = BuildReport(facts);
    engine::SceneLoading::SetShownListener({});
    ViewWiring::Disconnect();
    return exitCode;
}

}  // namespace

int Application::Run(const Options& options) {
    if (options.runMode == RunMode::Challenge && !ChallengeLaunch::IsKnownChallenge(options.challengeId)) {
        std::fprintf(stderr, "linkrun: --mode %s: the challenge table has no challenge with ID %d\n",
                     options.mode.c_str(), options.challengeId);
        return 2;
    }
    std::optional<Script> script;
    if (!LoadRunScript(options, script) || !ReportPathUsable(options)) return 2;

    const std::filesystem::path dataDir = options.dataDir.empty() ? engine::FilePaths::DefaultDataDir()
                                                                  : std::filesystem::path(options.dataDir);
    engine::FilePaths::SetDataDir(dataDir);
    engine::FilePaths::EnsureDir(dataDir);
    engine::DataDirLock folderLock;
    if (!LockDataDir(folderLock, dataDir)) return 1;

    // Opened before anything logs, so the trace holds the whole run.
    std::unique_ptr<Trace> trace;
    if (!options.tracePath.empty()) {
        trace = Trace::Open(options.tracePath);
        if (!trace) return 2;
        Trace::NameObjectsOf<game::Snake>();
    }

    engine::SettingsStore::Main().Open(dataDir / "settings.db");
    // From here on SIGINT and SIGTERM end the run after its frame, as closing the window does.
    engine::StopSignals::Install();

    engine::Random::Seed(options.seedGiven ? options.seed : 0x4C696E6Bu);

    bool headless = options.headless;
    bool displayFailed = false;
    // Opened before the runtime so that the scene's meshes are freed while the context lives.
    std::unique_ptr<engine::GlContext> display =
        OpenDisplay(options, !options.screenshotPath.empty() || (script && script->HasScreenshots()),
                    headless, displayFailed);
    if (displayFailed) {
        engine::SettingsStore::Main().Close();
        engine::StopSignals::Uninstall();
        return 1;
    }
    // A headless run's frames take as long as they take to compute (longer when drawn for a
    // picture), so its clock moves with the game's time, and a background scene load runs one
    // build step a frame rather than as many as fit in a slice of wall time: the same seed plays
    // the same.
    if (headless) {
        engine::Clock::FollowGameTime(true);
        engine::SceneLoading::SetFrameBudgetMs(0.0);
    }
    // The host outlives the runtime: components talk to it until the last one is gone.
    std::unique_ptr<game::DesktopHost> host;
    std::optional<nlohmann::json> report;
    if (options.host == "desktop") host = std::make_unique<game::DesktopHost>();
    game::Platform::SetActivity(host.get());
    int exitCode = PlayGame(options, script, display.get(), headless, host.get(), trace.get(), report);
    game::Platform::SetActivity(nullptr);
    engine::Clock::FollowGameTime(false);
    display.reset();
    // Everything the run changed is written now; a failure here would otherwise pass unseen.
    engine::SettingsStore& store = engine::SettingsStore::Main();
    const bool saved = store.Save() && store.IsOpen();
    if (report) {
        (*report)["progress_saved"] = saved;
        if (!WriteReport(*report, options.reportPath)) exitCode = 1;
    }
    store.Close();
    if (trace && !trace->Close()) exitCode = 1;
    // Stopped by a signal: the shell's status for it (130 for SIGINT, 143 for SIGTERM), whatever
    // else the run would have said.
    if (const int stopSignal = engine::StopSignals::Received()) exitCode = 128 + stopSignal;
    engine::StopSignals::Uninstall();
    return exitCode;
}

}  // namespace app
