#include "game/data/login_manager.h"

#include "engine/store/settings_store.h"

namespace game {

namespace {
engine::SettingsStore& Store() {
    return engine::SettingsStore::Main();
}
}  // namespace

int LoginManager::LoginNumberOfDay() const {
    return Store().GetInt(kLoginDaysKey, 0);
}
void LoginManager::SetLoginNumberOfDay(int days) {
    Store().SetInt(kLoginDaysKey, days);
}

std::string LoginManager::LastLoginTimeStr() const {
    return Store().GetString(kLastLoginTimeKey, "");
}
void LoginManager::SetLastLoginTimeStr(std::string_view text) {
    Store().SetString(kLastLoginTimeKey, text);
}

bool LoginManager::CheckIsOneDay(const engine::DateTime& time1, const engine::DateTime& time2) {
    return time1.SameDay(time2);
}

bool LoginManager::IsFirstLoginToday() const {
    const std::string last = LastLoginTimeStr();
    if (last.empty()) return true;
    const std::optional<engine::DateTime> when = engine::DateTime::Parse(last);
    if (!when) return true;
    return !CheckIsOneDay(*when, engine::Clock::Now());
}

void LoginManager::LoginToday() {
    char text[engine::DateTime::kTextSize];
    SetLastLoginTimeStr(engine::Clock::Now().FormatTo(text));
    SetLoginNumberOfDay(LoginNumberOfDay() + 1);
}

}  // namespace game
