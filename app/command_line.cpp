/*
 * Turns argv into Options in two stages. While CLI11 parses, the validators here judge each value
 * by itself; afterwards the mode and size strings are split into fields, and checks that need
 * several options together (run length against frame time, screenshot frame against run length)
 * follow. A refusal prints one line to stderr and becomes exit code 2. The later steps lean on the
 * earlier ones: the number conversions rely on the validators having limited the digits.
 */
#include "app/command_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace app {

namespace {

// Returns the exit code as well as printing, so a check can pass the result straight up as its own
// refusal.
int Refuse(const std::string& reason) {
    std::fprintf(stderr, "linkrun: %s (see --help)\n", reason.c_str());
    return 2;
}

// The most frames a run of kMaxRunSeconds has at frame time dt.
std::uint64_t MaxFrames(double dt) {
    // Rounds rather than truncates because dt comes from a float: 1/60 is stored slightly high, so
    // 86400 / dt is about 5183999.73, which must count as 5184000 frames.
    return static_cast<std::uint64_t>(std::llround(kMaxRunSeconds / dt));
}

// Our own validators, so a bad value reads as one short sentence.
CLI::Validator PositiveNumber() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            // The end test refuses trailing text such as "5s", but an empty string also ends at
            // its terminator, so it needs its own test. Writing !(v > 0.0) instead of v <= 0.0
            // catches NaN too, and isfinite stops "inf" and overflows such as "1e999".
            if (s.empty() || *end != '\0' || !(v > 0.0) || !std::isfinite(v))
                return "'" + s + "' is not a positive number";
            return {};
        },
        "POSITIVE");
}

CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            // Allowing digits alone keeps out signs, spaces and decimals. Eighteen digits fit in
            // 64 bits whatever they are, so the conversion cannot overflow.
            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 18) {
                return "'" + s + "' is not a whole number";
            }
            return {};
        },
        "N");
}

CLI::Validator FrameCount() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            // The second search looks for a character other than '0'; finding none means the
            // number is zero, however many zeros were typed, as in "000".
            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos ||
                s.find_first_not_of('0') == std::string::npos) {
                return "'" + s + "' is not a whole number above 0";
            }
            // Tested apart from the digits, so a number that is well formed but huge is told about
            // the run limit instead of being called no number.
            if (s.size() > 18)
                return "'" + s + "' is more frames than a run can hold (24 hours of game time)";
            return {};
        },
        "N");
}

CLI::Validator FrameTime() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            // No end pointer is needed: on --dt this check is added after PositiveNumber, which
            // has already refused text that is not a number.
            double v = std::strtod(s.c_str(), nullptr);
            return v < 0.0005 || v > 1.0 / 3.0 ? "'" + s + "' is outside 0.0005 to 0.333 seconds"
                                               : std::string{};
        },
        "SECONDS");
}

CLI::Validator HostName() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            return s == "desktop" || s == "none" ? std::string{} : "'" + s + "' is not desktop or none";
        },
        "desktop|none");
}

CLI::Validator ModeName() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            if (s == "level" || s == "endless") return {};
            constexpr std::string_view kChallenge = "challenge:";
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (s.rfind(kChallenge, 0) == 0) {
                const std::string id = s.substr(kChallenge.size());
                // Nine digits at most keep the ID within an int (999999999 is below 2147483647),
                // so std::stoi in ReadMode cannot throw on it.
                if (!id.empty() && id.size() <= 9 && id.find_first_not_of("0123456789") == std::string::npos)
                    return {};
                return "'" + s + "' needs a whole-number challenge ID, e.g. challenge:3";
            }
            return "'" + s + "' is not level, endless or challenge:ID";
        },
        "level|endless|challenge:ID");
}

// Parsing writes directly into the fields bound here, so an option left out keeps its default from
// Options. Only the size goes through a string, since it has to be split into two numbers
// afterwards.
void AddOptions(CLI::App& cli, Options& out, std::string& size) {
    cli.set_help_flag("-h,--help", "Show the options and exit");
    cli.add_flag("--headless", out.headless, "Run with no window, GL or audio, at a fixed frame time");
    cli.add_option("--seed", out.seed, "Seed of the random generator")->check(WholeNumber());
    cli.add_option("--frames", out.frames, "Stop after this many frames")->check(FrameCount());
    cli.add_option("--seconds", out.seconds, "Stop after this many seconds of game time")
        ->check(PositiveNumber());
    cli.add_option("--dt", out.dt, "Fixed frame time of a headless run, in seconds (0.0005 to 0.333)")
        ->check(PositiveNumber())
        ->check(FrameTime());
    cli.add_option("--data-dir", out.dataDir, "Folder for the settings store and logs");
    cli.add_option("--report", out.reportPath, "Write a JSON report of the run to this file");
    cli.add_option("--host", out.host, "Host services: desktop (simulated ads, analytics.jsonl) or none")
        ->check(HostName());
    cli.add_flag("--autoplay", out.autoplay, "The built-in bot plays, through the same touches as a person");
    cli.add_flag("--tuning", out.tuning,
                 "Show the developer controls: the HUD's tuning panel and test switches");
    cli.add_option("--mode", out.mode, "What to play: level (default), endless or challenge:ID")
        ->check(ModeName());
    cli.add_option("--script", out.scriptPath, "Play this file of timed input lines and checks into the run");
    cli.add_option("--trace", out.tracePath,
                   "Write every bus message, host call, view change and log line to this JSON-lines file");
    cli.add_option("--size", size, "Window size in pixels, WxH (default 540x960)");
    cli.add_option("--screenshot", out.screenshotPath, "Write frame --at-frame as a PNG to this file");
    cli.add_option("--at-frame", out.atFrame, "Frame the screenshot is taken of (default 1)")
        ->check(CLI::PositiveNumber);
    cli.get_formatter()->column_width(28);
}

void ReadMode(Options& out) {
    if (out.mode == "endless") {
        out.runMode = RunMode::Endless;
    } else if (out.mode.rfind("challenge:", 0) == 0) {
        out.runMode = RunMode::Challenge;
        // 10 is the length of "challenge:", so "challenge:3" leaves "3".
        out.challengeId = std::stoi(out.mode.substr(10));
    } else {
        out.runMode = RunMode::Level;
    }
}

// WIDTHxHEIGHT with 2 to 5 digits a side. False, having said why, when size is not one.
bool ReadSize(const std::string& size, Options& out) {
    // Splits at the first x; a second one, as in "540x960x2", lands in the height part and fails
    // the digit test.
    const std::size_t x = size.find('x');
    auto digits = [](const std::string& t) {
        return t.size() >= 2 && t.size() <= 5 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (x == std::string::npos || !digits(size.substr(0, x)) || !digits(size.substr(x + 1))) {
        std::fprintf(stderr, "linkrun: --size: '%s' is not WIDTHxHEIGHT, e.g. 540x960 (see --help)\n",
                     size.c_str());
        return false;
    }
    out.width = std::stoi(size.substr(0, x));
    out.height = std::stoi(size.substr(x + 1));
    // The digit test bounds only the length, so "10x10" and "99999x99999" both get this far and
    // are refused here.
    if (out.width < 64 || out.height < 64 || out.width > 8192 || out.height > 8192) {
        std::fprintf(stderr, "linkrun: --size: %s is outside 64..8192 pixels a side (see --help)\n",
                     size.c_str());
        return false;
    }
    return true;
}

// Lengths beyond what a run can hold.
std::optional<int> CheckLengths(CLI::App& cli, const Options& out) {
    const double dt = out.dt;
    const std::string perDt = " frames at --dt " + std::to_string(dt) + ")";
    if (out.seconds && *out.seconds > kMaxRunSeconds) {
        // Quotes the text as typed, not the parsed double, so the user recognises the value.
        return Refuse("--seconds " + cli["--seconds"]->results().front() +
                      ": a run lasts at most 86400 seconds (24 hours) of game time");
    }
    // The frame limit moves with dt: at --dt 0.1 it is 864000, and exactly that many is still
    // accepted.
    if (out.frames && *out.frames > MaxFrames(dt)) {
        return Refuse("--frames " + std::to_string(*out.frames) +
                      ": a run lasts at most 24 hours of game time (" + std::to_string(MaxFrames(dt)) +
                      perDt);
    }
    if (cli.count("--at-frame") > 0 && out.atFrame > MaxFrames(dt)) {
        return Refuse("--at-frame " + std::to_string(out.atFrame) +
                      ": a run lasts at most 24 hours of game time (" + std::to_string(MaxFrames(dt)) +
                      perDt);
    }
    return std::nullopt;
}

std::optional<int> CheckPaths(CLI::App& cli, const Options& out) {
    const std::pair<const char*, const std::string*> paths[] = {{"--data-dir", &out.dataDir},
                                                                {"--report", &out.reportPath},
                                                                {"--trace", &out.tracePath},
                                                                {"--script", &out.scriptPath},
                                                                {"--screenshot", &out.screenshotPath}};
    for (const auto& [option, path] : paths) {
        // Skips options that were not given: their paths are empty by default, and CheckPathOption
        // would refuse them for it.
        if (cli.count(option) == 0) continue;
        if (std::string why = CheckPathOption(option, *path); !why.empty()) return Refuse(why);
    }
    return std::nullopt;
}

}  // namespace

std::string CheckPathOption(std::string_view option, std::string_view path) {
    if (path.empty()) return std::string(option) + ": the path is empty";
    if (path.size() > kMaxPathLength) {
        return std::string(option) + ": the path is " + std::to_string(path.size()) +
               " characters long, at most " + std::to_string(kMaxPathLength);
    }
    std::size_t start = 0;
    // Measures each name between slashes. "/tmp/r" gives lengths 0, 3 and 1; the last name ends at
    // path.size(), which puts start one past it and ends the loop. Empty names from leading,
    // doubled or trailing slashes pass.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash - start > kMaxNameLength) {
            return std::string(option) + ": a name in the path is " + std::to_string(slash - start) +
                   " characters long, at most " + std::to_string(kMaxNameLength);
        }
        start = slash + 1;
    }
    return {};
}

std::optional<int> ParseCommandLine(int argc, char** argv, Options& out) {
    CLI::App cli{"Linkrun: steer a chain of sausages down the track."};
    std::string size;
    AddOptions(cli, out, size);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "linkrun: %s (see --help)\n", e.what());
        return 2;
    }
    // Recorded separately because --seed 0 equals the default value and could not be told from no
    // seed.
    out.seedGiven = cli.count("--seed") > 0;
    ReadMode(out);
    out.framesGiven = out.frames.has_value() || out.seconds.has_value();
    if (cli.count("--at-frame") > 0 && out.screenshotPath.empty()) {
        std::fprintf(stderr, "linkrun: --at-frame needs --screenshot FILE.png (see --help)\n");
        return 2;
    }
    if (!size.empty() && !ReadSize(size, out)) return 2;
    if (out.frames && out.seconds) {
        std::fprintf(stderr, "linkrun: --frames and --seconds cannot be used together (see --help)\n");
        return 2;
    }
    // Runs before FrameBudget is used below, so the frame count computed there comes from a length
    // already within the limit.
    if (std::optional<int> refused = CheckLengths(cli, out)) return refused;
    if (std::optional<int> refused = CheckPaths(cli, out)) return refused;
    // Needs framesGiven, since without a length the budget is atFrame itself. With --seconds 2 at
    // the default dt the last frame is 120, so --at-frame 121 is refused.
    if (!out.screenshotPath.empty() && out.framesGiven && out.atFrame > FrameBudget(out)) {
        std::fprintf(stderr, "linkrun: --at-frame %llu is after the run's last frame %llu (see --help)\n",
                     static_cast<unsigned long long>(out.atFrame),
                     static_cast<unsigned long long>(FrameBudget(out)));
        return 2;
    }
    return std::nullopt;
}

// An explicit frame count wins and ignores dt. Otherwise the seconds are rounded to whole frames,
// as in MaxFrames: the default 10 s at 1/60 comes out just under 600 and still gives 600.
std::uint64_t FrameBudget(const Options& o) {
    if (o.frames) return *o.frames;
    if (!o.seconds && !o.screenshotPath.empty()) return o.atFrame;
    double seconds = o.seconds.value_or(10.0);
    return static_cast<std::uint64_t>(std::llround(seconds / o.dt));
}

}  // namespace app
