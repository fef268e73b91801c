/*
 * Keeps a day count and the last login's time in StoredRecords and compares that time with the
 * clock. IsFirstLoginToday must be asked before LoginToday, which overwrites the time it reads.
 */
#include "game/data/login_manager.h"

#include "game/data/stored_records.h"

namespace game {

int LoginManager::LoginNumberOfDay() const {
    return StoredRecords::GetInt(kLoginDaysKey);
}
void LoginManager::SetLoginNumberOfDay(int days) {
    StoredRecords::SetInt(kLoginDaysKey, days);
}

std::string LoginManager::LastLoginTimeStr() const {
    return StoredRecords::GetString(kLastLoginTimeKey);
}
void LoginManager::SetLastLoginTimeStr(std::string_view text) {
    StoredRecords::SetString(kLastLoginTimeKey, text);
}

bool LoginManager::CheckIsOneDay(const engine::DateTime& time1, const engine::DateTime& time2) {
    return time1.SameDay(time2);
}

bool LoginManager::IsFirstLoginToday() const {
    const std::string last = LastLoginTimeStr();
    if (last.empty()) return true;
    const std::optional<engine::DateTime> when = engine::DateTime::Parse(last);
    if (!when) return true;
    // Only the date counts: a login at 23:59 and another at 00:01 fall on two days.
    return !CheckIsOneDay(*when, engine::Clock::Now());
}

void LoginManager::LoginToday() {
    char text[engine::DateTime::kTextSize];
    SetLastLoginTimeStr(engine::Clock::Now().FormatTo(text));
    // No date check here, so a second call on the same day counts again.
    StoredRecords::AddInt(kLoginDaysKey, 1);
}

}  // namespace game
