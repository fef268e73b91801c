// The linkrun command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The longest run, in game time: a day. The game's clock is read as a float, which past a day
// is no longer finer than half a frame at 60 frames a second.
inline constexpr double kMaxRunSeconds = 24.0 * 3600.0;
// Paths given on the command line: what every file system here takes.
inline constexpr std::size_t kMaxPathLength = 4000;
inline constexpr std::size_t kMaxNameLength = 255;

// The mode a run plays, as the command line names it (endless is the game's Normal mode).
enum class RunMode { Level, Endless, Challenge };

struct Options {
    bool headless = false;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;  // of game time
    float dt = 1.0f / 60.0f;
    std::string dataDir;
    std::string reportPath;
    int width = 540;
    int height = 960;
    std::string screenshotPath;  // --screenshot: a PNG of frame atFrame
    std::uint64_t atFrame = 1;
    bool framesGiven = false;      // --frames or --seconds set the run's length
    std::string scriptPath;        // --script: timed input lines played into the run
    std::string tracePath;         // --trace: one JSON line per event
    std::string host = "desktop";  // "desktop" (simulated ads, analytics file) or "none"
    std::string mode = "level";    // --mode as given: level, endless or challenge:ID
    RunMode runMode = RunMode::Level;
    int challengeId = -1;   // with RunMode::Challenge
    bool autoplay = false;  // --autoplay: the built-in bot plays
    bool tuning = false;    // --tuning: the developer controls (the HUD's tuning panel) are shown
};

// Parses argv into options. Returns nullopt to go on, or the exit code to stop with: 0 after
// --help, 2 after a bad option (with a one-line reason on stderr).
std::optional<int> ParseCommandLine(int argc, char** argv, Options& out);

// Why a path given to option cannot be used as one (too long, or a name in it too long, or
// empty); empty when it can.
[[nodiscard]] std::string CheckPathOption(std::string_view option, std::string_view path);

// How many frames a run lasts: --frames, or --seconds of game time at --dt; with neither, a run
// that takes a screenshot ends at its frame and any other headless run lasts 10 s.
std::uint64_t FrameBudget(const Options& o);

}  // namespace app
