// Report: the JSON summary of a run (--report FILE.json).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/headless_loop.h"

namespace app {

struct RunFacts {
    std::uint64_t frames = 0;
    double gameSeconds = 0.0;
    engine::FrameCosts costs;
};

// Builds the report object from the run's facts and the engine's counters.
nlohmann::json BuildReport(const RunFacts& facts);
// Writes it; false (with the reason on stderr) if the file cannot be written.
bool WriteReport(const nlohmann::json& report, const std::string& path);

// The report values that can be read while the run goes on (script expectations), by their report
// key: frames, game_seconds, live_objects, warnings, errors. nullopt for any other key. Reads
// counters only, so it allocates nothing.
[[nodiscard]] std::optional<double> LiveReportValue(std::string_view key);

}  // namespace app
