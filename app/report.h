// Report: the JSON summary of a run (--report FILE.json).
#pragma once

#include <string>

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

}  // namespace app
