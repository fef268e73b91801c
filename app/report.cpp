/*
 * Collects the numbers of a run into one JSON object and puts it on disk. The run's counts go
 * through a single key table, which both the finished report and the live lookup read, so a key
 * means the same in either. The other figures come from the caller's facts, from process-wide
 * counters and from the pools of the active scene, each read at the moment of the call. A path can
 * be probed first, without touching what an existing file holds.
 */
#include "app/report.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/resource.h>

#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "game/core/pool_instance.h"
#include "game/data/user_local_data.h"
#include "game/modes/level_manager.h"

namespace app {
namespace {

// Pool name -> a count (idle objects, the most out at once), over every pool object of the active
// scene. Two pools of one name (a scene with a duplicate) add up, which is what a leak hunt wants.
nlohmann::json PerPool(int (game::PoolBase::*count)() const) {
    // Starts as an explicit object, so that no scene or no pools gives {} in the report and not
    // null.
    nlohmann::json pools = nlohmann::json::object();
    const engine::Scene* scene = engine::Scene::Active();
    if (!scene) return pools;
    for (const auto& object : scene->Objects()) {
        // Objects on their way out are left aside, so a pool being torn down does not count.
        if (object->IsDestroying()) continue;
        const auto* pool = object->GetComponent<game::PoolBase>();
        if (!pool) continue;
        const std::string& name = object->Name();
        // Asks contains first, because get<int> on a missing key's null would throw. Two pools of
        // one name with 3 and 5 idle objects end at 8.
        const int before = pools.contains(name) ? pools[name].get<int>() : 0;
        pools[name] = before + (pool->*count)();
    }
    return pools;
}

// The most memory the process has held in RAM so far, in MiB.
double PeakRssMib() {
    rusage usage{};
    // A failed query reports 0 and does not stop the report.
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux gives KiB
}

// The level to play next, as the level records keep it (1 before any level is passed).
std::int64_t StoredLevel() {
    return game::LevelManager::CurrentLevel();
}

// The highest of the two stored records and of the scores seen on the bus, so a score that is in
// neither record still counts. The three values must share one type, since std::max deduces it
// from the braced list.
std::int64_t BestScore(const RunCounts& t) {
    return std::max({game::LevelManager::LevelBestScore(), game::UserLocalData::Instance().GetBestScore(),
                     t.bestScoreSeen});
}

// The report's numbers of the run itself, which a script may also check while the run goes on.
struct CountKey {
    // One row: the JSON key and how to read its value. The reader is a plain function pointer, so
    // a row's lambda cannot capture anything.
    std::string_view key;
    std::int64_t (*read)(const RunCounts&);
};
using C = const RunCounts&;
// A row added here shows up in both BuildReport and LiveReportValue. The lambdas spell out
// std::int64_t where the field has another type, because a lambda converts to the pointer only if
// its return type matches exactly. "level" ignores the counts and "best_score" only partly depends
// on them, as both go to the stored records.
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
    {"challenges_started",
     [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.challengesStarted); }},
    {"challenges_won", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.challengesWon); }},
    {"challenges_failed", [](C t) -> std::int64_t { return static_cast<std::int64_t>(t.challengesFailed); }},
};

}  // namespace

// The names come out in a fixed order, whatever order the modes were played in: level and
// challenge runs with "challenge:x" asked for give "level+challenge:x".
std::string PlayedMode(const RunCounts& counts, const std::string& asked) {
    std::string out;
    auto add = [&out](std::string_view name) {
        if (!out.empty()) out += '+';
        out += name;
    };
    if (counts.playedLevel) add("level");
    if (counts.playedEndless) add("endless");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // challenge reached while another mode was asked for has no id to show and is plain
    // "challenge".
    if (counts.playedChallenge)
        add(asked.rfind("challenge:", 0) == 0 ? std::string_view(asked) : "challenge");
    return out.empty() ? asked : out;
}

nlohmann::json BuildReport(const RunFacts& f) {
    const engine::FrameTimeHistogram& ms = f.costs.frameTimes;
    const std::uint64_t run = f.costs.frames;
    // Guards the unsigned subtraction: 50 frames with a warm-up of 120 gives 0 and not a huge
    // wrapped number.
    const std::uint64_t warmFrames = run > f.costs.warmupFrames ? run - f.costs.warmupFrames : 0;
    nlohmann::json r;
    r["frames"] = f.frames;
    r["game_seconds"] = f.gameSeconds;
    r["wall_seconds"] = f.costs.wallSeconds;
    r["mode"] = f.mode;
    for (const CountKey& k : kCountKeys) r[k.key] = k.read(f.counts);
    r["frame_ms"] = {
        {"median", ms.Percentile(0.5)},
        {"p99", ms.Percentile(0.99)},
        {"max", ms.Max()},
    };
    r["draw_calls"] = f.costs.DrawCallMedian();
    const engine::FrameTimeHistogram& gl = f.costs.gpuFrameTimes;
    // Without a single GPU sample the entry is null, so a reader can tell "not measured" from a
    // time of zero.
    if (gl.Count() > 0) {
        r["gl_frame_ms"] = {{"median", gl.Percentile(0.5)}, {"p99", gl.Percentile(0.99)}, {"max", gl.Max()}};
    } else {
        r["gl_frame_ms"] = nullptr;
    }
    r["peak_rss_mib"] = PeakRssMib();
    r["warmup_frames"] = f.costs.warmupFrames;
    // Only frames after the warm-up share the count: 30 allocations over 600 such frames give
    // 0.05. A run that never got past its warm-up gives 0 and avoids dividing by zero.
    r["heap_allocations_per_frame"] =
        warmFrames ? static_cast<double>(f.costs.allocationsAfterWarmup) / static_cast<double>(warmFrames)
                   : 0.0;
    r["heap_allocations_after_warmup"] = f.costs.allocationsAfterWarmup;
    const engine::DriverAllocations& driver = f.costs.driverAfterWarmup;
    r["driver_heap_allocations_after_warmup"] = {
        {"gl", driver.gl}, {"swap", driver.swap}, {"events", driver.events}};
    r["loader_heap_allocations_after_warmup"] = f.costs.loaderAllocationsAfterWarmup;
    r["live_objects"] = engine::Object::LiveCount();
    r["idle_objects_per_pool"] = PerPool(&game::PoolBase::IdleObjectCount);
    r["peak_in_use_per_pool"] = PerPool(&game::PoolBase::PeakInUse);
    r["warnings"] = engine::Log::Count(engine::LogLevel::Warning);
    r["errors"] = engine::Log::Count(engine::LogLevel::Error);
    return r;
}

// Opening with "wb" empties an existing file at once, so an earlier report is gone even if the
// write then fails.
bool WriteReport(const nlohmann::json& report, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "linkrun: --report %s: cannot write it (%s)\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    const std::string text = report.dump(2) + '\n';
    // A full disk shows only when the buffer goes out: check the write, the flush and the close.
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // The call stands left of && so that it runs even after a failed write; the same goes for the
    // close below, which must release the handle in any case.
    ok = std::fflush(out) == 0 && ok;
    // Taken before fclose, which may set errno itself.
    const int error = errno;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "linkrun: --report %s: writing it failed (%s)\n", path.c_str(),
                     std::strerror(error ? error : errno));
    }
    return ok;
}

std::string CheckReportPath(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "it is a folder";
    // Has to be asked before the probe, since opening in append mode creates a missing file.
    const bool existed = std::filesystem::exists(path, ec);
    // Append mode: a report left by an earlier run stays as it is until this one is written.
    std::FILE* probe = std::fopen(path.c_str(), "ab");
    if (!probe) return std::string("cannot write it (") + std::strerror(errno) + ")";
    std::fclose(probe);
    // Removes only a file that the probe itself made.
    if (!existed) std::filesystem::remove(path, ec);
    return {};
}

// Every value is widened to double, which keeps counts exact up to 2^53.
std::optional<double> LiveReportValue(std::string_view key) {
    if (key == "frames") return static_cast<double>(engine::Time::FrameCount());
    if (key == "game_seconds") return engine::Time::NowPrecise();
    if (key == "live_objects") return static_cast<double>(engine::Object::LiveCount());
    if (key == "warnings") return static_cast<double>(engine::Log::Count(engine::LogLevel::Warning));
    if (key == "errors") return static_cast<double>(engine::Log::Count(engine::LogLevel::Error));
    for (const CountKey& k : kCountKeys) {
        if (k.key != key) continue;
        // Stands in when no tally listens. Its counts are zero, but snake_length reads -1, and
        // level and best_score still bring in the stored records.
        static const RunCounts kNone;
        const RunCounts* counts = RunTally::Live();
        return static_cast<double>(k.read(counts ? *counts : kNone));
    }
    return std::nullopt;
}

}  // namespace app
