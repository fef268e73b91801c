#include "app/report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/store/settings_store.h"
#include "game/core/pool_instance.h"
#include "game/data/user_local_data.h"

namespace app {
namespace {

float Percentile(std::vector<float> v, double p) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Pool name -> idle objects, over every pool object of the active scene. Two pools of one name (a
// scene with a duplicate) add up, which is what a leak hunt wants to see.
nlohmann::json IdleObjectsPerPool() {
    nlohmann::json pools = nlohmann::json::object();
    const engine::Scene* scene = engine::Scene::Active();
    if (!scene) return pools;
    for (const auto& object : scene->Objects()) {
        if (object->IsDestroying()) continue;
        const auto* pool = object->GetComponent<game::PoolBase>();
        if (!pool) continue;
        const std::string& name = object->Name();
        const int before = pools.contains(name) ? pools[name].get<int>() : 0;
        pools[name] = before + pool->IdleObjectCount();
    }
    return pools;
}

// The level to play next, as the level records keep it (1 before any level is passed).
std::int64_t StoredLevel() { return engine::SettingsStore::Main().GetInt("Level_CurrentLevel", 1); }

std::int64_t BestScore(const RunCounts& t) {
    return std::max({engine::SettingsStore::Main().GetInt("Level_BestScore", 0),
                     game::UserLocalData::Instance().GetBestScore(), t.bestScoreSeen});
}

// The report's numbers of the run itself, which a script may also check while the run goes on.
struct CountKey {
    std::string_view key;
    std::int64_t (*read)(const RunCounts&);
};
using C = const RunCounts&;
constexpr CountKey kCountKeys[] = {
    {"level", [](C) { return StoredLevel(); }},
    {"levels_completed", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.levelsCompleted); }},
    {"score", [](C t) -> std::int64_t { return t.score; }},
    {"best_score", [](C t) { return BestScore(t); }},
    {"runs_started", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.runsStarted); }},
    {"deaths", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.deaths); }},
    {"game_overs", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.gameOvers); }},
    {"revives", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.revives); }},
    {"snake_length", [](C t) -> std::int64_t { return t.snakeLength; }},
    {"blocks_broken", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.blocksBroken); }},
    {"block_hits", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.blockHits); }},
    {"food_eaten", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.foodEaten); }},
    {"food_value_eaten", [](C t) -> std::int64_t { return t.foodValueEaten; }},
};

}  // namespace

nlohmann::json BuildReport(const RunFacts& f) {
    const auto& ms = f.costs.frameMs;
    std::uint64_t warmFrames = ms.size() > f.costs.warmupFrames ? ms.size() - f.costs.warmupFrames : 0;
    nlohmann::json r;
    r["frames"] = f.frames;
    r["game_seconds"] = f.gameSeconds;
    r["wall_seconds"] = f.costs.wallSeconds;
    r["mode"] = f.mode;
    for (const CountKey& k : kCountKeys) r[k.key] = k.read(f.counts);
    r["frame_ms"] = {
        {"median", Percentile(ms, 0.5)},
        {"p99", Percentile(ms, 0.99)},
        {"max", ms.empty() ? 0.0f : *std::max_element(ms.begin(), ms.end())},
    };
    r["warmup_frames"] = f.costs.warmupFrames;
    r["heap_allocations_per_frame"] =
        warmFrames ? static_cast<double>(f.costs.allocationsAfterWarmup) / static_cast<double>(warmFrames) : 0.0;
    r["heap_allocations_after_warmup"] = f.costs.allocationsAfterWarmup;
    const engine::DriverAllocations& driver = f.costs.driverAfterWarmup;
    r["driver_heap_allocations_after_warmup"] = {
        {"gl", driver.gl}, {"swap", driver.swap}, {"events", driver.events}};
    r["live_objects"] = engine::Object::LiveCount();
    r["idle_objects_per_pool"] = IdleObjectsPerPool();
    r["warnings"] = engine::Log::Count(engine::LogLevel::Warning);
    r["errors"] = engine::Log::Count(engine::LogLevel::Error);
    return r;
}

bool WriteReport(const nlohmann::json& report, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "linkrun: cannot write the report to '%s'\n", path.c_str());
        return false;
    }
    out << report.dump(2) << '\n';
    return static_cast<bool>(out);
}

std::optional<double> LiveReportValue(std::string_view key) {
    if (key == "frames") return static_cast<double>(engine::Time::FrameCount());
    if (key == "game_seconds") return engine::Time::NowPrecise();
    if (key == "live_objects") return static_cast<double>(engine::Object::LiveCount());
    if (key == "warnings") return static_cast<double>(engine::Log::Count(engine::LogLevel::Warning));
    if (key == "errors") return static_cast<double>(engine::Log::Count(engine::LogLevel::Error));
    for (const CountKey& k : kCountKeys) {
        if (k.key != key) continue;
        static const RunCounts kNone;
        const RunCounts* counts = RunTally::Live();
        return static_cast<double>(k.read(counts ? *counts : kNone));
    }
    return std::nullopt;
}

}  // namespace app
