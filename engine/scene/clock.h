// Clock: the local wall-clock date and time, which tests (and the login record) can pin.
//
// A run stepped at a fixed frame time (headless) can make the clock follow the game instead: it
// starts at the wall clock's time and then moves with the game's unscaled time. What the game
// times by the clock (the gap between interstitials, play time) then plays the same however long
// a frame takes to compute: drawing frames for pictures, or a busy machine, changes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // "YYYY/MM/DD HH:MM:SS", the text form stored in settings.
    [[nodiscard]] std::string ToText() const;
    // The same text written into a caller's buffer, for code that must not allocate.
    static constexpr std::size_t kTextSize = 20;
    std::string_view FormatTo(std::span<char, kTextSize> out) const;
    // Reads ToText's form back; nullopt for anything else.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);
    [[nodiscard]] bool SameDay(const DateTime& o) const {
        return year == o.year && month == o.month && day == o.day;
    }
    // Days since 1970-01-01 of the calendar date (time of day ignored).
    [[nodiscard]] long DayNumber() const;
    bool operator==(const DateTime&) const = default;
};

class Clock {
  public:
    // The local date and time now, or the pinned one.
    [[nodiscard]] static DateTime Now();
    // Seconds since the Unix epoch, or the pinned time's.
    [[nodiscard]] static long long UnixSeconds();
    static void Pin(std::optional<DateTime> when) { sPinned = when; }
    // From now on the clock reads the wall clock's time now plus the unscaled game time since
    // (whole seconds); false goes back to the wall clock. A pinned time still wins.
    static void FollowGameTime(bool on);

  private:
    static inline std::optional<DateTime> sPinned;
    // With FollowGameTime: the wall clock's Unix seconds less the game's at the switch.
    static inline std::optional<long long> sFollowFrom;
};

}  // namespace engine
