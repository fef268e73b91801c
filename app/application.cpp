#include "app/application.h"

#include <cstdio>

#include "app/report.h"
#include "engine/platform/file_paths.h"
#include "engine/platform/headless_loop.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/store/settings_store.h"
#include "game/core/game_boot.h"

namespace app {

int Application::Run(const Options& options) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::FilePaths::DefaultDataDir() : std::filesystem::path(options.dataDir);
    engine::FilePaths::SetDataDir(dataDir);
    engine::FilePaths::EnsureDir(dataDir);
    engine::SettingsStore::Main().Open(dataDir / "settings.db");

    engine::Random::Seed(options.seedGiven ? options.seed : 0x4C696E6Bu);

    int exitCode = 0;
    {
        engine::Runtime runtime;
        game::GameBoot::Register();
        game::GameBoot::Start(runtime);

        const std::uint64_t frames = FrameBudget(options);
        const std::uint64_t warmup = std::min<std::uint64_t>(120, frames / 2);
        engine::HeadlessLoop loop(runtime, options.dt);
        RunFacts facts;
        facts.costs = loop.Run(frames, warmup);
        facts.frames = facts.costs.frameMs.size();
        facts.gameSeconds = engine::Time::NowPrecise();
        runtime.NotifyQuit();

        if (!options.reportPath.empty() && !WriteReport(BuildReport(facts), options.reportPath)) exitCode = 1;
    }
    engine::SettingsStore::Main().Close();
    return exitCode;
}

}  // namespace app
