// LoginManager: the daily login record, the number of distinct calendar days on which the game was
// opened. The main menu asks IsFirstLoginToday when its view first opens and, on a new day, calls
// LoginToday. Days need not be consecutive.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/clock.h"
#include "game/core/singleton.h"

namespace game {

class LoginManager : public SingletonScene<LoginManager> {
  public:
    static constexpr std::string_view kLoginDaysKey = "LoginDays";
    static constexpr std::string_view kLastLoginTimeKey = "LastLoginTime";

    // Distinct days counted so far.
    [[nodiscard]] int LoginNumberOfDay() const;
    void SetLoginNumberOfDay(int days);
    // The local date-time of the last counted login as stored (DateTime's text form), or empty.
    [[nodiscard]] std::string LastLoginTimeStr() const;
    void SetLastLoginTimeStr(std::string_view text);

    // Same calendar date; the time of day is ignored.
    [[nodiscard]] static bool CheckIsOneDay(const engine::DateTime& time1, const engine::DateTime& time2);
    // True unless a readable last login falls on today's date: a missing or unreadable record
    // counts as a new day, so a corrupt value heals at the next login.
    [[nodiscard]] bool IsFirstLoginToday() const;
    // Records now as the last login and counts one more day.
    void LoginToday();
};

}  // namespace game
