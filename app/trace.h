// Trace: the --trace FILE.jsonl record of a run, one JSON object a line.
//
// Every line has "frame" (the frame count, 0 before the first frame), "time" (game seconds) and
// "unscaled_time", then by "event":
//   "message"  {"kind": "OnScoreChange", "args": [12, 0.5, {"type": "Block", "name": "Block 3"}]}
//   "host"     {"method": "internalShowVideoAds", "args": [...]}
//   "view"     {"name": "MainMenu", "open": true}
//   "log"      {"level": "info" | "warning" | "error", "text": "..."}
//
// Off by default and then free: nothing is installed without --trace. While open it hooks the
// message bus, the host bridge, the view registry and the log, and writes each line from one
// reused buffer, so tracing allocates nothing per event once warm.
//
// Bus arguments that are objects arrive as an address and a class name. Only classes registered
// with NameObjectsOf<T>() are read back (through their own type, never a guess) to give their
// GameObject's name; others are written with their class name alone. A broadcast is synchronous,
// so the object is alive while its line is written, and no pointer is kept after.
#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "game/core/messenger.h"
#include "game/core/type_name.h"
#include "game/host/host_activity.h"

namespace app {

class Trace {
  public:
    // Opens (truncates) the file and installs every hook; null, with the reason on stderr, when the
    // file cannot be written. One trace at a time.
    [[nodiscard]] static std::unique_ptr<Trace> Open(const std::string& path);
    // Removes every hook and closes the file.
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Also hands every bus broadcast to this observer (the script player's last-message), since
    // the bus has one observer slot and the trace holds it.
    void ForwardMessages(game::Messenger::Observer observer, void* user) {
        mForward = observer;
        mForwardUser = user;
    }

    // Flushes and closes; false (with the reason on stderr) when a write failed. The destructor
    // closes too, silently.
    bool Close();

    // Bus arguments of class T (a Component) are written with their GameObject's name.
    template <class T>
    static void NameObjectsOf() {
        static_assert(std::is_base_of_v<engine::Component, T>, "only components have a GameObject name");
        AddNamer(game::TypeName<T>(), [](const void* object) -> std::string_view {
            return static_cast<const engine::Component*>(static_cast<const T*>(object))
                ->GetGameObject()
                .Name();
        });
    }

  private:
    using Namer = std::string_view (*)(const void* object);
    static void AddNamer(std::string_view typeName, Namer namer);

    explicit Trace(std::FILE* file, std::string path);
    static void OnMessage(void* user, game::MsgType kind, std::span<const game::MsgArg> args);
    static void OnHostCall(void* user, std::string_view method, std::span<const game::HostArg> args);
    static void OnView(void* user, std::string_view name, bool open);
    static void OnLog(void* user, engine::LogLevel level, std::string_view text);

    void Begin(std::string_view event);
    void End();
    void AppendString(std::string_view s);
    void AppendNumber(double v);

    static inline Trace* sOpen = nullptr;

    std::FILE* mFile;
    std::string mPath;
    std::string mLine;
    int mLogListener = 0;
    game::Messenger::Observer mForward = nullptr;
    void* mForwardUser = nullptr;
};

}  // namespace app
