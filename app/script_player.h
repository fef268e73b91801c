// ScriptPlayer: plays a --script file of timed input lines into a run, through engine::Input like
// every other input, and checks the expectations written in it.
//
// A line is `[TIME] COMMAND ARGS`, TIME in seconds of unscaled game time from the start (a line
// without one takes the time of the line before it). Positions are pixels of the --size screen,
// origin top-left, one finger (finger 0, like the mouse):
//
//   1.0 down 270 800          finger down            2.0 up [X Y]        finger up (where it is)
//   1.2 move 330 800          finger moves           3.0 tap 270 900     down, then up a frame later
//   4.0 key back              a key press (back, space, enter, a..z, 0..9)
//   5.0 screenshot menu.png   the frame as drawn, as a PNG
//   6.0 ad watched            ends the showing advertisement as watched (`ad skipped`: skipped);
//                             fails when none shows, since the script expected one
//   store KEY INTEGER         writes a stored record, standing for what earlier play left (points
//                             saved up, the tutorial done); the game reads it as a later launch would
//   wait-view NAME [SECONDS]  holds the lines after it until the view is open (default 10 s, then fails)
//   expect KEY OP NUMBER      a report value (frames, game_seconds, live_objects, warnings, errors);
//                             OP is == != < <= > >=
//   expect last-message KIND  the kind of the last bus broadcast
//
// `#` starts a comment; blank lines are skipped. Lines run in time order (ties in file order) at
// the first frame at or after their time. Input and ad lines act at the start of that frame (the
// player runs before Input, so the same frame sees them); screenshots, waits and expectations act
// at its end, after drawing. A start-of-frame line that follows an end-of-frame line runs one frame
// later, so the written order always holds. A failure stops the player; the application ends the
// run with exit 1 and Failure() as its one-line reason.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/render/screenshot.h"
#include "engine/scene/frame_system.h"
#include "game/core/messenger.h"

namespace engine {
class Runtime;
}
namespace game {
class DesktopHost;
}

namespace app {

struct ScriptLine {
    enum class Op : std::uint8_t {
        Down,
        Move,
        Up,
        Tap,
        Key,
        Screenshot,
        AdWatched,
        AdSkipped,
        Store,
        WaitView,
        Expect,
        ExpectLastMessage
    };
    enum class Compare : std::uint8_t { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

    int lineNumber = 0;
    double time = 0.0;
    Op op = Op::Down;
    glm::vec2 position{0.0f};
    bool hasPosition = false;  // an `up` may leave it out
    engine::Key key = engine::Key::None;
    std::string text;       // the screenshot path, view name or report key
    double seconds = 10.0;  // wait-view timeout
    Compare compare = Compare::Equal;
    double value = 0.0;
    game::MsgType kind = game::MsgType::OnScoreChange;
    std::string source;  // the command as written, for messages
};

struct Script {
    std::vector<ScriptLine> lines;  // in the order they run

    [[nodiscard]] bool HasScreenshots() const { return Has(ScriptLine::Op::Screenshot); }
    [[nodiscard]] bool HasAdLines() const {
        return Has(ScriptLine::Op::AdWatched) || Has(ScriptLine::Op::AdSkipped);
    }
    [[nodiscard]] bool WatchesMessages() const { return Has(ScriptLine::Op::ExpectLastMessage); }
    // The latest time a line can run at: the last line's time plus every wait's timeout.
    [[nodiscard]] double LatestEnd() const;

  private:
    [[nodiscard]] bool Has(ScriptLine::Op op) const;
};

// Reads a script for a width x height screen. On a malformed line returns nullopt and sets error
// to "line N: reason".
[[nodiscard]] std::optional<Script> ParseScript(std::string_view text, int width, int height,
                                                std::string& error);
// The same from a file, which must be a regular file of at most 1 MiB; the error says why not.
[[nodiscard]] std::optional<Script> LoadScript(const std::string& path, int width, int height,
                                               std::string& error);

class ScriptPlayer final : public engine::FrameSystem {
  public:
    // host may be null (--host none): ad lines then fail.
    ScriptPlayer(Script script, game::DesktopHost* host);

    // Adds the player to the runtime. Call it before anything makes the Input system, so that the
    // player's start-of-frame comes first and its input reaches the same frame.
    static ScriptPlayer& Install(engine::Runtime& runtime, Script script, game::DesktopHost* host);

    // Matches Messenger::Observer (user is the player): remembers the last kind broadcast.
    static void OnMessage(void* user, game::MsgType kind, std::span<const game::MsgArg> args);

    [[nodiscard]] const Script& GetScript() const { return mScript; }
    // Every line has run.
    [[nodiscard]] bool Done() const { return !mFailed && mNext == mScript.lines.size(); }
    [[nodiscard]] bool Failed() const { return mFailed; }
    // "script line N: ..." once Failed().
    [[nodiscard]] const std::string& Failure() const { return mFailure; }
    // The run is over: lines that never ran fail the script.
    void Finish();

    // Headless: draw only the frames the screenshot lines take (a due screenshot waits one frame
    // for a drawn one). Software GL makes every drawn frame dear.
    void DrawOnlyForPictures();

    void BeginFrame() override;
    void EndFrame() override;

  private:
    enum class Phase : std::uint8_t { Start, End };
    void Run(Phase phase);
    // False when the line has not finished (a wait).
    bool Perform(const ScriptLine& line);
    void Fail(const ScriptLine& line, std::string_view why);

    Script mScript;
    game::DesktopHost* mHost;
    std::size_t mNext = 0;
    glm::vec2 mFinger{0.0f};
    bool mWaiting = false;
    double mWaitStart = 0.0;
    bool mFailed = false;
    std::string mFailure;
    bool mHaveMessage = false;
    game::MsgType mLastMessage = game::MsgType::OnScoreChange;
    engine::Image mShot;
    bool mManageDrawing = false;
    bool mDrawRequested = false;
    bool mDrawnThisFrame = true;
};

}  // namespace app
