/*
 * Converts DateTime to and from text and day counts, and tells the time from one of three sources.
 * Now and UnixSeconds both try the pinned time first, then the game-following offset, then the
 * system clock.
 */
#include "engine/scene/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/scene/time.h"

namespace engine {

std::string_view DateTime::FormatTo(std::span<char, kTextSize> out) const {
    // Fields out of their usual widths (a year past 9999) are cut rather than overrun the buffer.
    const int n = std::snprintf(out.data(), out.size(), "%04d/%02d/%02d %02d:%02d:%02d", year, month, day,
                                hour, minute, second);
    // snprintf returns the length the full text would have had, or a negative value on error, so
    // the clamp keeps the view within the 19 characters the buffer can hold before its terminator.
    return {out.data(), static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(kTextSize) - 1))};
}

std::string DateTime::ToText() const {
    char buf[kTextSize];
    return std::string(FormatTo(buf));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime d;
    char tail = 0;
    std::string s(text);
    // The final %c catches trailing text: an exact match fills 6 fields, while one extra character
    // makes it 7 and is rejected.
    int n = std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                        &d.second, &tail);
    if (n != 6) return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
        d.minute > 59 || d.second < 0 || d.second > 60) {
        return std::nullopt;
    }
    return d;
}

// Counts years from March, so a leap day falls at the end of its year. For 1970/01/01, y is 1969,
// era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
long DateTime::DayNumber() const {
    // Days from civil (proleptic Gregorian).
    int y = year - (month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years: -1 gives era -1, which
    // keeps yoe within 0 to 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned mp = static_cast<unsigned>(month + (month > 2 ? -3 : 9));
    const unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long>(era) * 146097 + static_cast<long>(doe) - 719468;
}

namespace {

long long WallUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

long long GameSeconds() {
    return static_cast<long long>(std::floor(Time::UnscaledNowPrecise()));
}

}  // namespace

void Clock::FollowGameTime(bool on) {
    sFollowFrom.reset();
    // If the wall clock reads 1000 and the game 40, the offset is 960; when the game reaches 45
    // the clock reads 1005.
    if (on) sFollowFrom = WallUnixSeconds() - GameSeconds();
}

DateTime Clock::Now() {
    if (sPinned) return *sPinned;
    std::time_t t = sFollowFrom ? static_cast<std::time_t>(*sFollowFrom + GameSeconds()) : std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

long long Clock::UnixSeconds() {
    if (sPinned) {
        const DateTime& d = *sPinned;
        return static_cast<long long>(d.DayNumber()) * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
    }
    return sFollowFrom ? *sFollowFrom + GameSeconds() : WallUnixSeconds();
}

}  // namespace engine
