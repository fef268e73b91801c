// Log: the engine's one log, with three levels and listeners.
//
// Everything the game reports goes through here: a short English message at information, warning or
// error level. Messages go to stderr through spdlog and to every listener (the trace, LogCapture in
// tests). Counting warnings and errors is built in, for the run report.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine {

enum class LogLevel : std::int32_t { Info, Warning, Error };

class Log {
  public:
    using Listener = void (*)(void* user, LogLevel level, std::string_view text);

    static void Write(LogLevel level, std::string_view text);

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        WriteFormatted(LogLevel::Info, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        WriteFormatted(LogLevel::Warning, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        WriteFormatted(LogLevel::Error, f, std::forward<A>(a)...);
    }

    // Messages logged at each level since the process started.
    [[nodiscard]] static std::uint64_t Count(LogLevel level);

    // Listeners see every message, whatever the console level. Returns an id for RemoveListener.
    static int AddListener(Listener listener, void* user);
    static void RemoveListener(int id);

    // The lowest level printed to stderr; Quiet() prints nothing (listeners still hear everything).
    static void SetConsoleLevel(LogLevel level);
    static void Quiet();

  private:
    // Formatted on the stack (up to the buffer's inline size), so a line logged during play
    // allocates nothing.
    template <class... A>
    static void WriteFormatted(LogLevel level, fmt::format_string<A...> f, A&&... a) {
        fmt::memory_buffer text;
        fmt::format_to(std::back_inserter(text), f, std::forward<A>(a)...);
        Write(level, std::string_view(text.data(), text.size()));
    }
};

// Records everything logged while it lives; tests assert on it.
class LogCapture {
  public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when a message of this level contains the text.
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
    [[nodiscard]] std::size_t Count(LogLevel level) const;
    [[nodiscard]] const std::vector<Entry>& Entries() const { return mEntries; }
    void Clear() { mEntries.clear(); }

  private:
    static void OnLog(void* user, LogLevel level, std::string_view text);
    std::vector<Entry> mEntries;
    int mId = 0;
};

}  // namespace engine
