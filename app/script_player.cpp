/*
 * Turns script text into a list of lines sorted by time, then plays that list against the running
 * game. Parsing refuses bad numbers, keys, positions and message kinds with a reason, so playback
 * mostly meets failures that depend on the run itself. The player keeps one cursor, mNext, which
 * BeginFrame and EndFrame both advance through Run; a line that isn't due, belongs to the other
 * phase or hasn't finished holds back all lines after it. The first failure stops the cursor for
 * good, and Finish turns lines left over at the end of the run into a failure too.
 */
#include "app/script_player.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <spdlog/fmt/fmt.h>

#include "app/command_line.h"
#include "app/report.h"
#include "app/view_registry.h"
#include "engine/render/render_world.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/store/settings_store.h"
#include "game/host/desktop_host.h"

namespace app {
namespace {

// A script is typed by hand; anything bigger is not one (and /dev/zero would never end).
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;

// Frame times are floats added up, so a line at 1.0 s may meet a frame at 0.9999999 s.
constexpr double kTimeSlack = 1e-6;

// The whole word must be a number: "1.5s" stops at the s, so p is not end and it is refused.
// from_chars also reads "inf" and "nan", which the isfinite test turns away. out may have been
// written even when this returns false, so use it only after true.
bool ParseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

std::optional<engine::Key> ParseKey(std::string_view s) {
    if (s == "back") return engine::Key::Back;
    if (s == "space") return engine::Key::Space;
    if (s == "enter") return engine::Key::Enter;
    if (s.size() == 1 && s[0] >= 'a' && s[0] <= 'z') {
        // Counts on engine::Key listing A to Z in order without gaps: 'c' - 'a' is 2, giving the
        // key two after A. The digits below need the same of Digit0 to Digit9. Capital letters
        // match nothing and are refused.
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (s[0] - 'a'));
    }
    if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') {
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (s[0] - '0'));
    }
    return std::nullopt;
}

std::optional<ScriptLine::Compare> ParseCompare(std::string_view s) {
    using C = ScriptLine::Compare;
    if (s == "==") return C::Equal;
    if (s == "!=") return C::NotEqual;
    if (s == "<") return C::Less;
    if (s == "<=") return C::LessEqual;
    if (s == ">") return C::Greater;
    if (s == ">=") return C::GreaterEqual;
    return std::nullopt;
}

// Compares the word with the name of each kind from 0 to kMsgTypeCount - 1, so scripts use exactly
// the names MsgTypeName gives, upper and lower case included.
std::optional<game::MsgType> ParseKind(std::string_view s) {
    for (std::size_t i = 0; i < game::kMsgTypeCount; ++i) {
        const auto kind = static_cast<game::MsgType>(i);
        if (game::MsgTypeName(kind) == s) return kind;
    }
    return std::nullopt;
}

// Compares exactly, with no tolerance, so == and != suit counts better than measured times.
bool Holds(double actual, ScriptLine::Compare c, double expected) {
    using C = ScriptLine::Compare;
    switch (c) {
        case C::Equal:
            return actual == expected;
        case C::NotEqual:
            return actual != expected;
        case C::Less:
            return actual < expected;
        case C::LessEqual:
            return actual <= expected;
        case C::Greater:
            return actual > expected;
        case C::GreaterEqual:
            return actual >= expected;
    }
    return false;
}

// Run compares this with its phase. An op not listed here runs at the start of a frame, so a new
// op that looks at the finished frame has to be added.
bool AtFrameEnd(ScriptLine::Op op) {
    using O = ScriptLine::Op;
    return op == O::Screenshot || op == O::WaitView || op == O::Expect || op == O::ExpectLastMessage;
}

// Words of one line up to a comment.
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into line, not copies, so the text behind it must outlive them.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A # opens a comment only where a word would begin: "a#b.png" stays one word, while "a
        // #b.png" gives just "a". There is no quoting, so a path with spaces can't be written.
        if (i >= line.size() || line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Fills `out` from the words after the time; returns the reason it cannot, or empty.
std::string ParseCommand(std::span<const std::string_view> w, int width, int height, ScriptLine& out) {
    using O = ScriptLine::Op;
    // Needs at least one word, which ParseScript makes sure of. out may be half filled when a
    // reason is returned, and the caller then drops it.
    const std::string_view cmd = w[0];
    // Counts the words after the command. For "key a b", lo and hi are 1 and n is 2, giving "'key'
    // takes 1 argument, not 2".
    auto argCount = [&](std::size_t lo, std::size_t hi) -> std::string {
        const std::size_t n = w.size() - 1;
        if (n >= lo && n <= hi) return {};
        if (lo == hi) return fmt::format("'{}' takes {} argument{}, not {}", cmd, lo, lo == 1 ? "" : "s", n);
        return fmt::format("'{}' takes {} to {} arguments, not {}", cmd, lo, hi, n);
    };
    // Reads w[at] and w[at + 1] without a bounds check, so callers must have checked the word
    // count first.
    auto position = [&](std::size_t at) -> std::string {
        double x = 0.0, y = 0.0;
        if (!ParseNumber(w[at], x) || !ParseNumber(w[at + 1], y)) {
            return fmt::format("'{} {}' is not a pixel position X Y", w[at], w[at + 1]);
        }
        // The far edges are outside: on a screen 1080 wide, x = 1079.5 passes and x = 1080 is
        // refused.
        if (x < 0.0 || y < 0.0 || x >= width || y >= height) {
            return fmt::format("{} {} is outside the {}x{} screen", w[at], w[at + 1], width, height);
        }
        out.position = glm::vec2(static_cast<float>(x), static_cast<float>(y));
        out.hasPosition = true;
        return {};
    };

    if (cmd == "down" || cmd == "move" || cmd == "tap") {
        out.op = cmd == "down" ? O::Down : cmd == "move" ? O::Move : O::Tap;
        if (auto e = argCount(2, 2); !e.empty()) return e;
        return position(1);
    }
    if (cmd == "up") {
        out.op = O::Up;
        // argCount takes a range, and 0 to 2 would let a lone X through, so the two allowed
        // lengths are tested directly. Without a position hasPosition stays false, and Perform
        // lifts the finger where it last was.
        if (w.size() != 1 && w.size() != 3) return "'up' takes no argument or a position X Y";
        return w.size() == 3 ? position(1) : std::string{};
    }
    if (cmd == "key") {
        out.op = O::Key;
        if (auto e = argCount(1, 1); !e.empty()) return e;
        auto key = ParseKey(w[1]);
        if (!key) return fmt::format("'{}' is not a key (back, space, enter, a..z, 0..9)", w[1]);
        out.key = *key;
        return {};
    }
    if (cmd == "screenshot") {
        out.op = O::Screenshot;
        if (auto e = argCount(1, 1); !e.empty()) return e;
        out.text = std::string(w[1]);
        return {};
    }
    if (cmd == "ad") {
        if (auto e = argCount(1, 1); !e.empty()) return e;
        if (w[1] == "watched") {
            out.op = O::AdWatched;
        } else if (w[1] == "skipped") {
            out.op = O::AdSkipped;
        } else {
            return fmt::format("'ad {}': an ad is watched or skipped", w[1]);
        }
        return {};
    }
    if (cmd == "store") {
        out.op = O::Store;
        if (auto e = argCount(2, 2); !e.empty()) return e;
        double v = 0.0;
        // Perform casts this value to int, so it must have no fraction and fit: 2.0e9 lies below
        // the 32-bit maximum of 2147483647. "-5" and "1e3" pass, "2.5" doesn't.
        if (!ParseNumber(w[2], v) || v != std::floor(v) || std::abs(v) > 2.0e9) {
            return fmt::format("'{}' is not a whole number", w[2]);
        }
        out.text = std::string(w[1]);
        out.value = v;
        return {};
    }
    if (cmd == "wait-view") {
        out.op = O::WaitView;
        if (auto e = argCount(1, 2); !e.empty()) return e;
        out.text = std::string(w[1]);
        // With no third word, seconds keeps its default of 10. Zero is refused along with negative
        // timeouts.
        if (w.size() == 3 && (!ParseNumber(w[2], out.seconds) || !(out.seconds > 0.0))) {
            return fmt::format("'{}' is not a timeout in seconds above 0", w[2]);
        }
        // Only a written timeout can be over the limit, as the default of 10 s is far below it, so
        // w[2] exists whenever this branch is taken.
        if (out.seconds > kMaxRunSeconds) {
            return fmt::format("timeout {} is longer than the longest run, {} s (24 hours)", w[2],
                               kMaxRunSeconds);
        }
        return {};
    }
    if (cmd == "expect") {
        // The word count tells the two forms apart: this one has three words, the comparison form
        // four.
        if (w.size() == 3 && w[1] == "last-message") {
            out.op = O::ExpectLastMessage;
            auto kind = ParseKind(w[2]);
            if (!kind) return fmt::format("'{}' is not a message kind", w[2]);
            out.kind = *kind;
            return {};
        }
        out.op = O::Expect;
        if (w.size() != 4) return "'expect' takes KEY OP NUMBER or last-message KIND";
        // Asked only to learn whether the key exists; the value itself is read again when the line
        // runs. A misspelt key thus fails before the run starts.
        if (!LiveReportValue(w[1])) {
            return fmt::format(
                "'{}' is not a report value a script can check (frames, game_seconds, level, score, "
                "deaths, revives, snake_length, warnings, errors, ...)",
                w[1]);
        }
        auto compare = ParseCompare(w[2]);
        if (!compare) return fmt::format("'{}' is not a comparison (== != < <= > >=)", w[2]);
        if (!ParseNumber(w[3], out.value)) return fmt::format("'{}' is not a number", w[3]);
        out.text = std::string(w[1]);
        out.compare = *compare;
        return {};
    }
    return fmt::format("unknown command '{}'", cmd);
}

}  // namespace

// ---- the script ---------------------------------------------------------------------------------

bool Script::Has(ScriptLine::Op op) const {
    return std::any_of(lines.begin(), lines.end(), [op](const ScriptLine& l) { return l.op == op; });
}

// Walks the lines in run order, so they must be sorted by time. A 10 s wait at 1 s moves end to
// 11; a line at 5 s leaves it at 11; a 10 s wait at 20 s lifts it to 20 and then 30.
double Script::LatestEnd() const {
    double end = 0.0;
    for (const ScriptLine& l : lines) {
        end = std::max(end, l.time);
        if (l.op == ScriptLine::Op::WaitView) end += l.seconds;
    }
    return end;
}

std::optional<Script> ParseScript(std::string_view text, int width, int height, std::string& error) {
    Script script;
    double time = 0.0;
    int number = 0;
    std::size_t pos = 0;
    // With <=, the text after the last newline is still read when it is empty, which adds nothing.
    // A last line without a newline sets eol to the size and pos one past it, ending the loop. An
    // empty text gives a valid script with no lines.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        const std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++number;
        std::vector<std::string_view> words = Words(raw);
        if (words.empty()) continue;

        ScriptLine line;
        line.lineNumber = number;
        std::span<const std::string_view> command(words);
        double t = 0.0;
        // A first word that isn't wholly a number is taken as the command, so "1.0x tap 5 5" is
        // reported as the unknown command '1.0x'. NaN and infinity never count as times, so the
        // two range checks are enough.
        if (ParseNumber(words[0], t)) {
            if (t < 0.0) {
                error = fmt::format("line {}: time {} is before the start", number, words[0]);
                return std::nullopt;
            }
            if (t > kMaxRunSeconds) {
                error = fmt::format("line {}: time {} is past the end of the longest run, {} s (24 hours)",
                                    number, words[0], kMaxRunSeconds);
                return std::nullopt;
            }
            time = t;
            command = command.subspan(1);
            if (command.empty()) {
                error = fmt::format("line {}: a time with no command", number);
                return std::nullopt;
            }
        }
        line.time = time;
        if (std::string why = ParseCommand(command, width, height, line); !why.empty()) {
            error = fmt::format("line {}: {}", number, why);
            return std::nullopt;
        }
        // Rebuilds the command from its words, leaving out the time, extra spaces and comment:
        // "4.0  key   back  # menu" becomes "key back".
        for (std::size_t i = 0; i < command.size(); ++i) {
            if (i) line.source += ' ';
            line.source += command[i];
        }
        script.lines.push_back(std::move(line));
    }
    // Run stops at the first line that isn't due, so the list must be in time order. The sort has
    // to be stable: a down and an up given the same time would otherwise be free to swap. Lines
    // without a time already have one by now and move along with the line they took it from.
    std::stable_sort(script.lines.begin(), script.lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.time < b.time; });
    // Each time and timeout was checked alone, but waits add up: nine waits of 10000 s starting at
    // 0 could last 90000 s, past the 86400 s of a day.
    if (script.LatestEnd() > kMaxRunSeconds) {
        error = fmt::format("its lines and waits last {} s, past the longest run, {} s (24 hours)",
                            script.LatestEnd(), kMaxRunSeconds);
        return std::nullopt;
    }
    return script;
}

std::optional<Script> LoadScript(const std::string& path, int width, int height, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = fmt::format("cannot read it ({})", ec ? ec.message() : "no such file");
        return std::nullopt;
    }
    // Tested before opening, because opening a named pipe can block until something writes to it,
    // and a device may have no end.
    if (!fs::is_regular_file(status)) {
        error = "it is not a regular file";
        return std::nullopt;
    }
    // Binary mode keeps newline translation from changing the byte count that the size limit is
    // checked against.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read it";
        return std::nullopt;
    }
    // Read at most one byte past the limit, so a file that grows while it is read is caught too.
    std::string text(kMaxScriptBytes + 1, '\0');
    // A file shorter than the buffer sets the stream's fail state, which is the normal case here,
    // so gcount rather than the stream state says how much arrived. 1048576 bytes pass, 1048577
    // don't.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = fmt::format("it is over the {} KiB a script may hold", kMaxScriptBytes / 1024);
        return std::nullopt;
    }
    return ParseScript(text, width, height, error);
}

// ---- the player ---------------------------------------------------------------------------------

ScriptPlayer::ScriptPlayer(Script script, game::DesktopHost* host) : mScript(std::move(script)), mHost(host) {
    mFailure.reserve(256);
}

ScriptPlayer& ScriptPlayer::Install(engine::Runtime& runtime, Script script, game::DesktopHost* host) {
    // The check is gone in builds that define NDEBUG, so callers have to keep this order
    // themselves.
    assert(!engine::Input::Current() &&
           "install the script player before the input system, or its input comes a frame late");
    return runtime.AddSystem<ScriptPlayer>(std::move(script), host);
}

// user must point to a ScriptPlayer. Each broadcast overwrites the one before, so an expectation
// sees only the latest kind at the end of its frame, even if several were sent.
void ScriptPlayer::OnMessage(void* user, game::MsgType kind, std::span<const game::MsgArg>) {
    auto* self = static_cast<ScriptPlayer*>(user);
    self->mHaveMessage = true;
    self->mLastMessage = kind;
}

// Drawing stays off from here until a screenshot line asks for a frame; BeginFrame then sets the
// switch anew each frame.
void ScriptPlayer::DrawOnlyForPictures() {
    mManageDrawing = true;
    mDrawRequested = false;
    engine::RenderWorld::SetDrawing(false);
}

// Takes over the request made at the end of the previous frame. A screenshot due in frame 10 finds
// it undrawn and asks; frame 11 is drawn and captured at its end; frame 12 has drawing off again
// unless another request came in. Several screenshots due together share the one drawn frame.
void ScriptPlayer::BeginFrame() {
    if (mManageDrawing) {
        mDrawnThisFrame = mDrawRequested;
        mDrawRequested = false;
        engine::RenderWorld::SetDrawing(mDrawnThisFrame);
    }
    Run(Phase::Start);
}
void ScriptPlayer::EndFrame() {
    Run(Phase::End);
}

// Runs as many lines as this phase allows. With tap, screenshot, tap all at 1.0 s, the start of
// the frame runs the first tap, its end takes the picture, and the second tap waits for the start
// of the next frame.
void ScriptPlayer::Run(Phase phase) {
    const double now = engine::Time::UnscaledNowPrecise();
    while (!mFailed && mNext < mScript.lines.size()) {
        const ScriptLine& line = mScript.lines[mNext];
        // Returns instead of skipping ahead, since no later line can have an earlier time. The
        // slack lets a line at 1.0 run at 0.9999999, as the sum is 1.0000009.
        if (line.time > now + kTimeSlack) return;
        if (AtFrameEnd(line.op) != (phase == Phase::End)) return;
        // The cursor stays on this line, so a wait is tried again at the end of the next frame.
        // After a failure it also stays, which keeps Done() false.
        if (!Perform(line)) return;
        ++mNext;
    }
}

// Returns true once the line is finished and the cursor may move on. False means either try again
// next frame or, with mFailed set, stop.
bool ScriptPlayer::Perform(const ScriptLine& line) {
    using O = ScriptLine::Op;
    using engine::Input;
    using engine::TouchAction;
    switch (line.op) {
        case O::Down:
        case O::Move:
            mFinger = line.position;
            Input::PushTouch(line.op == O::Down ? TouchAction::Down : TouchAction::Move, 0, mFinger);
            return true;
        case O::Up:
            // mFinger holds the last position sent by a down, move or tap, so a bare up lifts the
            // finger there.
            if (line.hasPosition) mFinger = line.position;
            Input::PushTouch(TouchAction::Up, 0, mFinger);
            return true;
        case O::Tap:
            // Input holds the up for the next frame, so the tap is seen down for one frame.
            mFinger = line.position;
            Input::PushTouch(TouchAction::Down, 0, mFinger);
            Input::PushTouch(TouchAction::Up, 0, mFinger);
            return true;
        case O::Key:
            Input::PushKey(line.key, true);
            Input::PushKey(line.key, false);
            return true;
        case O::AdWatched:
        case O::AdSkipped:
            // The order matters: the host must exist before it is asked for its ad, and an ad must
            // be showing before it is ended.
            if (!mHost) {
                Fail(line, "ads need the desktop host (--host desktop)");
            } else if (mHost->ShowingAd() == game::DesktopHost::ShownAd::None) {
                Fail(line, "no advertisement is showing");
            } else if (line.op == O::AdWatched) {
                mHost->Watched();
            } else {
                mHost->Skip();
            }
            return !mFailed;
        case O::Store:
            // ParseCommand let through only whole numbers within 2.0e9 either way, so the cast
            // loses nothing.
            engine::SettingsStore::Main().SetInt(line.text, static_cast<int>(line.value));
            return true;
        case O::Screenshot:
            // Leaves the line unfinished and asks for a drawn frame, which BeginFrame grants next
            // time. When drawing isn't managed the capture happens at once.
            if (mManageDrawing && !mDrawnThisFrame) {
                mDrawRequested = true;
                return false;
            }
            if (!engine::Screenshot::CaptureScreen(mShot)) {
                Fail(line, "nothing is drawn to capture (no OpenGL context)");
            } else if (!engine::Screenshot::WritePng(mShot, line.text)) {
                Fail(line, fmt::format("cannot write '{}'", line.text));
            }
            return !mFailed;
        case O::WaitView: {
            const double now = engine::Time::UnscaledNowPrecise();
            // The timeout counts from the first try, not from the line's time. A 10 s wait written
            // at 5.0 but held up until 9.0 by an earlier wait fails at 19.0.
            if (!mWaiting) {
                mWaiting = true;
                mWaitStart = now;
            }
            const std::optional<bool> open = ViewRegistry::IsOpen(line.text);
            // An empty answer means nobody can tell whether the view is open, unlike a plain
            // false, so the line fails at once instead of using up its timeout.
            if (!open) {
                Fail(line, "no UI manager reports its views yet, so no view can be waited for");
                return false;
            }
            // Looked at before the timeout, so a view found open in the very frame the time runs
            // out still passes. Clearing mWaiting lets the next wait start its own clock.
            if (*open) {
                mWaiting = false;
                return true;
            }
            if (now - mWaitStart + kTimeSlack >= line.seconds) {
                Fail(line, fmt::format("the view was not open after {} s", line.seconds));
            }
            return false;
        }
        case O::Expect: {
            const double actual = LiveReportValue(line.text).value_or(0.0);
            if (!Holds(actual, line.compare, line.value))
                Fail(line, fmt::format("{} is {}", line.text, actual));
            return !mFailed;
        }
        case O::ExpectLastMessage:
            // mLastMessage starts out as a real kind, OnScoreChange, so without this flag
            // expecting that kind would pass before anything was broadcast.
            if (!mHaveMessage) {
                Fail(line, "no message was broadcast");
            } else if (mLastMessage != line.kind) {
                Fail(line, fmt::format("the last message was {}", game::MsgTypeName(mLastMessage)));
            }
            return !mFailed;
    }
    return true;
}

void ScriptPlayer::Fail(const ScriptLine& line, std::string_view why) {
    mFailed = true;
    mFailure = fmt::format("script line {}: {}: {}", line.lineNumber, line.source, why);
}

// Does nothing when the script has failed or every line has run. Otherwise the line under the
// cursor takes the blame, since it held back the rest; mWaiting tells a wait that had begun from a
// line that never got its turn.
void ScriptPlayer::Finish() {
    if (mFailed || mNext >= mScript.lines.size()) return;
    const ScriptLine& line = mScript.lines[mNext];
    Fail(line,
         mWaiting ? fmt::format("the run ended at {:.3f} s while waiting", engine::Time::UnscaledNowPrecise())
                  : fmt::format("the run ended at {:.3f} s before this line ran (at {} s)",
                                engine::Time::UnscaledNowPrecise(), line.time));
}

}  // namespace app
