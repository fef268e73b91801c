// Report: the JSON summary of a run (--report FILE.json).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/run_tally.h"
#include "engine/platform/headless_loop.h"

namespace app {

struct RunFacts {
    std::uint64_t frames = 0;
    double gameSeconds = 0.0;
    engine::FrameCosts costs;
    std::string mode = "level";  // as given to --mode; the report names what was played
    RunCounts counts;            // what the bus told of the run
};

// Builds the report object from the run's facts, the engine's counters, the stored records (level,
// best score) and the idle objects of every pool in the active scene. Call it while the scene lives.
nlohmann::json BuildReport(const RunFacts& facts);
// The report's mode: the modes of the runs started ("level", "endless", "challenge", joined by
// '+' when a run mixed them; a challenge keeps the id it was asked for), or the mode asked for
// when no run started.
[[nodiscard]] std::string PlayedMode(const RunCounts& counts, const std::string& asked);
// Writes it; false (with the reason on stderr) if the file cannot be written, down to the last byte.
bool WriteReport(const nlohmann::json& report, const std::string& path);
// Why a report cannot be written to path, or empty when it can: tried before the run, so that a
// run is not played for a report that cannot be kept. Leaves no file behind that was not there.
[[nodiscard]] std::string CheckReportPath(const std::string& path);

// The report values that can be read while the run goes on (script expectations), by their report
// key: frames, game_seconds, live_objects, warnings, errors and the run's counts (level,
// levels_completed, score, best_score, deaths, revives, snake_length, ...: the listening tally's,
// zero without one). nullopt for any other key. Reads counters only, so it allocates nothing.
[[nodiscard]] std::optional<double> LiveReportValue(std::string_view key);

}  // namespace app
