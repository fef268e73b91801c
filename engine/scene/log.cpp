/*
 * Passes each message through Write, which counts it, prints it with spdlog and then calls the
 * listeners in the order they were added. The counts, logger and listener list live in one
 * LogState, built on first use. The counts are atomic, but the logger is spdlog's single-threaded
 * kind and the list has no lock, so Write and listener changes belong on one thread.
 */
#include "engine/scene/log.h"

#include <algorithm>
#include <array>
#include <atomic>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct ListenerSlot {
    int id;
    Log::Listener fn;
    void* user;
};

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::vector<ListenerSlot> listeners;
    // Indexed by the value of LogLevel, so a new level needs another slot here and a case in
    // ToSpd.
    std::array<std::atomic<std::uint64_t>, 3> counts{};
    int nextId = 1;

    LogState() {
        // spdlog throws when a logger name is registered twice, so only the single state in
        // State() may run this.
        console = spdlog::stderr_color_st("linkrun");
        console->set_pattern("%^[%l]%$ %v");
        console->set_level(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    s.counts[static_cast<std::size_t>(level)].fetch_add(1, std::memory_order_relaxed);
    // The text goes in as an argument, not as the format, so braces in a message print as they
    // are.
    s.console->log(ToSpd(level), "{}", text);
    // A listener may remove itself while it is called, so walk by index over a stable count.
    for (std::size_t i = 0; i < s.listeners.size(); ++i) {
        ListenerSlot slot = s.listeners[i];
        slot.fn(slot.user, level, text);
    }
}

std::uint64_t Log::Count(LogLevel level) {
    return State().counts[static_cast<std::size_t>(level)].load(std::memory_order_relaxed);
}

int Log::AddListener(Listener listener, void* user) {
    LogState& s = State();
    // Ids start at 1 and are not handed out again on removal, so a stale id cannot remove a newer
    // listener.
    int id = s.nextId++;
    s.listeners.push_back({id, listener, user});
    return id;
}

void Log::RemoveListener(int id) {
    auto& l = State().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const ListenerSlot& s) { return s.id == id; }), l.end());
}

void Log::SetConsoleLevel(LogLevel level) {
    State().console->set_level(ToSpd(level));
}
void Log::Quiet() {
    State().console->set_level(spdlog::level::off);
}

LogCapture::LogCapture() {
    mId = Log::AddListener(&LogCapture::OnLog, this);
}
LogCapture::~LogCapture() {
    Log::RemoveListener(mId);
}

void LogCapture::OnLog(void* user, LogLevel level, std::string_view text) {
    // The view may point into WriteFormatted's stack buffer, which is gone after the call, so the
    // entry keeps its own copy.
    static_cast<LogCapture*>(user)->mEntries.push_back({level, std::string(text)});
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(mEntries.begin(), mEntries.end(), [&](const Entry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace engine
