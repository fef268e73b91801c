// One frame of level play in the real game scene: the loader builds the game scene from its
// template groups, the bot starts a level from the main menu and steers, and the snake is held at a
// given length (10, 40, 200) and kept alive, so the frame carries the spawner laying lines, rams,
// food, effects, the camera and the HUD. On the null backend (the game's own cost) and on the
// offscreen GLES 3.0 context at 540x960 (with the drawing, draw calls and triangles).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "bench/bench_support.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/platform/alloc_counter.h"
#include "engine/platform/file_paths.h"
#include "engine/platform/gl_context.h"
#include "engine/render/graphics.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/store/settings_store.h"
#include "game/boot/game_boot.h"
#include "game/boot/game_controller.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/core/spawnable_manager.h"
#include "game/data/install_record.h"
#include "game/host/host_callback_pump.h"
#include "game/host/platform.h"
#include "game/host/quality_manager.h"
#include "game/modes/level_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_run.h"
#include "tests/support/undying_snake_run.h"

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;

class LevelPlay {
  public:
    explicit LevelPlay(int length) : mLength(length) {
        engine::Log::Quiet();
        engine::Time::Reset();
        game::Messenger::Clear();
        mDir = fs::temp_directory_path() / ("linkrun_bench_level_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        engine::FilePaths::SetDataDir(mDir);
        engine::FilePaths::EnsureDir(mDir);
        engine::SettingsStore::Main().Open(mDir / "settings.db");
        // Past the tutorial, on a level of the full 80 lines.
        game::InstallRecord::SetIsFirstPlay(false);
        game::LevelManager::SetCurrentLevel(12);
        engine::Random::Seed(1);
        game::Platform::SetActivity(nullptr);
        mRuntime = std::make_unique<engine::Runtime>();
        app::Autoplay::Install(*mRuntime, 1);
        engine::Input::SetScreen(engine::Graphics::ScreenWidth(), engine::Graphics::ScreenHeight(), 0.0f);
        engine::AudioSystem::Install(*mRuntime, engine::AudioSystem::Output::Silent);
        game::HostCallbackPump::Install(*mRuntime);
        game::Game::Instance().SetGameMode(game::GameMode::Level);
        game::GameBoot::Register();
        game::GameBoot::Start(*mRuntime);
        mUndying.emplace();
        mReady = UntilPlaying() && Warm(600);
    }
    ~LevelPlay() {
        mRuntime->NotifyQuit();
        mRuntime.reset();
        mUndying.reset();
        game::SnakeRun::Restore();
        game::Messenger::Clear();
        engine::SettingsStore::Main().Close();
        engine::FilePaths::SetDataDir({});
        fs::remove_all(mDir);
        engine::Time::Reset();
    }

    [[nodiscard]] bool Ready() const { return mReady; }

    void Frame() { mRuntime->Frame(kDt); }

    // Between timed frames: the length back where it is held, and a new level once one finishes.
    bool Tend() {
        if (!Playing() && !UntilPlaying()) return false;
        game::Snake* s = game::SnakeManager::Instance()->MainSnake();
        if (s->SnakeLength() != mLength) s->ForceSetLength(mLength);
        return true;
    }

  private:
    static bool Playing() {
        const game::SnakeManager* snakes = game::SnakeManager::Instance();
        game::Snake* s = snakes ? snakes->MainSnake() : nullptr;
        return game::Game::Instance().IsRunning() && s && s->HasHead();
    }
    // Through the loader, the main menu (or the finish screen) and the bot's press on the start area.
    bool UntilPlaying() {
        for (int i = 0; i < 120 * 60; ++i) {
            if (Playing()) {
                game::SnakeManager::Instance()->MainSnake()->ForceSetLength(mLength);
                return true;
            }
            Frame();
        }
        return false;
    }
    bool Warm(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (i % 30 == 0 && !Tend()) return false;
        }
        return true;
    }

    int mLength;
    fs::path mDir;
    std::unique_ptr<engine::Runtime> mRuntime;
    std::optional<test::UndyingSnakeRun> mUndying;
    bool mReady = false;
};

// A phone with this little memory gets the Worst quality level.
game::DeviceInfo WorstPhone() {
    return {900, 225, {}};
}

void RunLevelPlay(benchmark::State& state, bool gpu, bool worst = false) {
    std::unique_ptr<engine::GlContext> context;
    if (!bench::OpenGraphics(state, gpu, context)) return;
    // The quality the machine picks (High here), or a low-end phone's.
    game::QualityManager::ResetStatics();
    if (worst) game::QualityManager::SetDeviceProbe(&WorstPhone);
    {
        LevelPlay play(static_cast<int>(state.range(0)));
        if (!play.Ready()) {
            state.SkipWithError("the bot never got a level running");
            return;
        }
        engine::RenderBackend& backend = engine::Graphics::Backend();
        backend.Finish();
        const std::uint64_t draws0 = backend.stats.drawCalls;
        const std::uint64_t tris0 = backend.stats.triangles;
        std::uint64_t allocs = 0;
        std::uint64_t frames = 0;
        double liveSum = 0.0;
        int liveLooks = 0;
        for (auto _ : state) {
            const std::uint64_t a0 = engine::AllocCounter::Total();
            play.Frame();
            backend.Finish();
            allocs += engine::AllocCounter::Total() - a0;
            if (++frames % 30 == 0) {
                state.PauseTiming();
                const game::SpawnableManager* live = game::SpawnableManager::Instance();
                liveSum += live ? static_cast<double>(live->SpawnList().size()) : 0.0;
                ++liveLooks;
                const bool ok = play.Tend();
                state.ResumeTiming();
                if (!ok) {
                    state.SkipWithError("the level stopped and no new one started");
                    break;
                }
            }
        }
        const double n = static_cast<double>(frames ? frames : 1);
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
        state.counters["live_track_objects"] = liveLooks ? liveSum / liveLooks : 0.0;
        if (gpu) {
            state.counters["draw_calls"] = static_cast<double>(backend.stats.drawCalls - draws0) / n;
            state.counters["triangles"] = static_cast<double>(backend.stats.triangles - tris0) / n;
        }
    }
    context.reset();
    game::QualityManager::ResetStatics();
}

void BM_LevelPlayFrame(benchmark::State& state) {
    RunLevelPlay(state, false);
}
void BM_LevelPlayFrame_Gles3Offscreen(benchmark::State& state) {
    RunLevelPlay(state, true);
}
void BM_LevelPlayFrame_Gles3Offscreen_Worst(benchmark::State& state) {
    RunLevelPlay(state, true, true);
}

}  // namespace

// Argument: the snake's length, held through the run.
BENCHMARK(BM_LevelPlayFrame)->Arg(10)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_LevelPlayFrame_Gles3Offscreen)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_LevelPlayFrame_Gles3Offscreen_Worst)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(120);
