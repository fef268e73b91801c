/*
 * Records a run as text with one JSON object per line, for bus messages, host calls, views opening
 * or closing, and log lines. Open registers static hooks with the trace itself as their user
 * pointer; each hook casts it back, starts a line with Begin, appends its own fields and writes
 * the line with End. All hooks build in the one buffer mLine, which Begin clears, so a line must
 * be ended before another starts. Close takes the hooks out before it closes the file.
 */
#include "app/trace.h"

#include <array>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <variant>

#include <spdlog/fmt/fmt.h>

#include "app/view_registry.h"
#include "engine/scene/time.h"
#include "game/host/platform.h"

namespace app {
namespace {

// Classes whose bus arguments are written with a name; a fixed table, so lookups never allocate.
struct NamerEntry {
    // Only a view, so the characters must live as long as the table, as a string literal's do.
    std::string_view typeName;
    std::string_view (*namer)(const void*);
};
std::array<NamerEntry, 16> sNamers{};
std::size_t sNamerCount = 0;

}  // namespace

// Adding a type again replaces its namer, so each type has one entry and OnMessage can stop at the
// first match.
void Trace::AddNamer(std::string_view typeName, Namer namer) {
    for (std::size_t i = 0; i < sNamerCount; ++i) {
        if (sNamers[i].typeName == typeName) {
            sNamers[i].namer = namer;
            return;
        }
    }
    assert(sNamerCount < sNamers.size() && "too many named object classes for the trace");
    // Where asserts are off, a seventeenth type is dropped, and its objects are written with their
    // type but no name.
    if (sNamerCount < sNamers.size()) sNamers[sNamerCount++] = NamerEntry{typeName, namer};
}

// Returns null, with the reason on stderr and no hook set, when the file can't be opened. An
// existing file is emptied. The hooks keep a raw pointer to the trace, which stays valid when the
// unique_ptr is moved and is withdrawn by Close.
std::unique_ptr<Trace> Trace::Open(const std::string& path) {
    assert(!sOpen && "one trace at a time");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "linkrun: --trace %s: cannot write it (%s)\n", path.c_str(),
                     std::strerror(errno));
        return nullptr;
    }
    std::unique_ptr<Trace> trace(new Trace(file, path));
    sOpen = trace.get();
    game::Messenger::SetObserver(&Trace::OnMessage, trace.get());
    game::Platform::SetCallObserver(&Trace::OnHostCall, trace.get());
    ViewRegistry::SetObserver(&Trace::OnView, trace.get());
    trace->mLogListener = engine::Log::AddListener(&Trace::OnLog, trace.get());
    return trace;
}

Trace::Trace(std::FILE* file, std::string path) : mFile(file), mPath(std::move(path)) {
    // Clearing the line keeps its memory, so lines up to this length need no new allocation.
    mLine.reserve(4096);
}

Trace::~Trace() {
    Close();
}

// May be called again: the destructor always calls it, and once the file is closed it just returns
// true. Only the first call reports a write failure, so a caller who cares must look at that
// result.
bool Trace::Close() {
    if (!mFile) return true;
    if (sOpen == this) {
        game::Messenger::SetObserver(nullptr);
        game::Platform::SetCallObserver(nullptr);
        ViewRegistry::SetObserver(nullptr);
        engine::Log::RemoveListener(mLogListener);
        sOpen = nullptr;
    }
    // Has to be read before fclose, which ends the stream's life. fclose is checked as well,
    // because it flushes buffered lines and a full disk may show only then.
    const bool failed = std::ferror(mFile) != 0;
    const bool closeFailed = std::fclose(mFile) != 0;
    mFile = nullptr;
    if (failed || closeFailed) {
        std::fprintf(stderr, "linkrun: --trace %s: writing it failed\n", mPath.c_str());
        return false;
    }
    return true;
}

// ---- lines --------------------------------------------------------------------------------------

void Trace::Begin(std::string_view event) {
    // Leaves the object open for the hook's own fields, each of which must bring its leading
    // comma. A whole line looks like
    // {"frame":12,"time":0.2,"unscaled_time":0.2,"event":"view","name":"Menu","open":true}.
    mLine.clear();
    fmt::format_to(std::back_inserter(mLine), "{{\"frame\":{},\"time\":", engine::Time::FrameCount());
    AppendNumber(engine::Time::NowPrecise());
    mLine += ",\"unscaled_time\":";
    AppendNumber(engine::Time::UnscaledNowPrecise());
    mLine += ",\"event\":";
    AppendString(event);
}

void Trace::End() {
    mLine += "}\n";
    // The result isn't checked here because the stream remembers an error until Close asks for it.
    // After Close the line is dropped.
    if (mFile) std::fwrite(mLine.data(), 1, mLine.size(), mFile);
}

void Trace::AppendString(std::string_view s) {
    mLine += '"';
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                mLine += "\\\"";
                break;
            case '\\':
                mLine += "\\\\";
                break;
            case '\n':
                mLine += "\\n";
                break;
            case '\r':
                mLine += "\\r";
                break;
            case '\t':
                mLine += "\\t";
                break;
            default:
                if (u < 0x20) {
                    fmt::format_to(std::back_inserter(mLine), "\\u{:04x}", u);
                } else {
                    mLine += c;  // UTF-8 passes through as it is
                }
        }
    }
    mLine += '"';
}

void Trace::AppendNumber(double v) {
    if (!std::isfinite(v)) {
        mLine += "null";  // JSON has no NaN or infinity
        return;
    }
    fmt::format_to(std::back_inserter(mLine), "{}", v);
}

// ---- hooks --------------------------------------------------------------------------------------

void Trace::OnMessage(void* user, game::MsgType kind, std::span<const game::MsgArg> args) {
    auto* self = static_cast<Trace*>(user);
    self->Begin("message");
    self->mLine += ",\"kind\":";
    self->AppendString(game::MsgTypeName(kind));
    self->mLine += ",\"args\":[";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) self->mLine += ',';
        const game::MsgArg& a = args[i];
        switch (a.kind) {
            case game::MsgArg::Kind::Int:
                fmt::format_to(std::back_inserter(self->mLine), "{}", a.intValue);
                break;
            case game::MsgArg::Kind::Float:
                self->AppendNumber(a.floatValue);
                break;
            case game::MsgArg::Kind::Object: {
                // Handled before the namer lookup, so a namer called from here never gets a null
                // object.
                if (!a.object) {
                    self->mLine += "null";
                    break;
                }
                self->mLine += "{\"type\":";
                self->AppendString(a.typeName);
                for (std::size_t n = 0; n < sNamerCount; ++n) {
                    // The type name is all that ties the untyped pointer to a namer, so a namer
                    // must be added under the exact type it casts to. With no match the object has
                    // just its type.
                    if (sNamers[n].typeName != a.typeName) continue;
                    self->mLine += ",\"name\":";
                    self->AppendString(sNamers[n].namer(a.object));
                    break;
                }
                self->mLine += '}';
                break;
            }
        }
    }
    self->mLine += ']';
    self->End();
    // Comes after End, so the line is already written if the receiver sets off another traced
    // event that reuses mLine.
    if (self->mForward) self->mForward(self->mForwardUser, kind, args);
}

void Trace::OnHostCall(void* user, std::string_view method, std::span<const game::HostArg> args) {
    auto* self = static_cast<Trace*>(user);
    self->Begin("host");
    self->mLine += ",\"method\":";
    self->AppendString(method);
    self->mLine += ",\"args\":[";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) self->mLine += ',';
        // The branch is picked at compile time for each type a HostArg can hold. Strings need
        // AppendString for their quotes and escapes; a type added to HostArg falls into the last
        // branch, so what fmt prints for it must be valid JSON.
        std::visit(
            [self](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, bool>) {
                    self->mLine += v ? "true" : "false";
                } else if constexpr (std::is_same_v<V, std::string>) {
                    self->AppendString(v);
                } else {
                    fmt::format_to(std::back_inserter(self->mLine), "{}", v);
                }
            },
            args[i]);
    }
    self->mLine += ']';
    self->End();
}

void Trace::OnView(void* user, std::string_view name, bool open) {
    auto* self = static_cast<Trace*>(user);
    self->Begin("view");
    self->mLine += ",\"name\":";
    self->AppendString(name);
    self->mLine += open ? ",\"open\":true" : ",\"open\":false";
    self->End();
}

void Trace::OnLog(void* user, engine::LogLevel level, std::string_view text) {
    auto* self = static_cast<Trace*>(user);
    self->Begin("log");
    self->mLine += ",\"level\":";
    // Any level other than Info and Warning is written as "error". The text goes through
    // AppendString, so a message with line breaks still takes up one line of the trace.
    self->AppendString(level == engine::LogLevel::Info      ? "info"
                       : level == engine::LogLevel::Warning ? "warning"
                                                            : "error");
    self->mLine += ",\"text\":";
    self->AppendString(text);
    self->End();
}

}  // namespace app
