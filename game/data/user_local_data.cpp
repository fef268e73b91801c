#include "game/data/user_local_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <type_traits>

#include "engine/scene/log.h"
#include "engine/store/settings_store.h"
#include "game/data/stored_records.h"

namespace game {

namespace {
engine::SettingsStore& Store() {
    return engine::SettingsStore::Main();
}
}  // namespace

UserLocalData::UserLocalData() {
    mDataInfos[UserLocalDataType::UnDeath] = {"UnDeath", 0};
    mDataInfos[UserLocalDataType::BestScore] = {"BestScore", mBestScoreDefault};
    mDataInfos[UserLocalDataType::MusicOn] = {"MusicOn", 1};
    mDataInfos[UserLocalDataType::ShakeOn] = {"ShakeOn", 1};
    mDataInfos[UserLocalDataType::SoundOn] = {"SoundOn", 1};
    mDataInfos[UserLocalDataType::ChallengeLevel] = {"ChallengeLevel", 0};
}

const DataInfo* UserLocalData::Find(UserLocalDataType type) const {
    const auto it = mDataInfos.find(type);
    if (it != mDataInfos.end()) return &it->second;
    const std::string_view name = EnumName(type);
    if (name.empty()) {
        // A value cast from outside the enumeration has no name; its number is the best we have.
        engine::Log::Warning("do not contains data info : {}",
                             static_cast<std::underlying_type_t<UserLocalDataType>>(type));
    } else {
        engine::Log::Warning("do not contains data info : {}", name);
    }
    return nullptr;
}

bool UserLocalData::GetSetting(UserLocalDataType type) const {
    const DataInfo* info = Find(type);
    if (!info) return false;
    return StoredRecords::GetInt(info->Key, info->DefaultValue) == 1;
}

void UserLocalData::SetSetting(UserLocalDataType type, bool value) {
    SetSetting(type, value ? 1 : 0);
}

void UserLocalData::SetSetting(UserLocalDataType type, int value) {
    StoredRecords::SetInt(CheckAndGetKey(type), value);
    Store().Save();
}

std::string UserLocalData::CheckAndGetKey(UserLocalDataType type) const {
    const DataInfo* info = Find(type);
    return info ? info->Key : std::string(kNoKey);
}

bool UserLocalData::GetChallengeState(int challengeId) const {
    // The key is put together in place: the challenge menu asks for all forty each time it shows.
    const DataInfo* info = Find(UserLocalDataType::ChallengeLevel);
    const std::string_view prefix = info ? std::string_view(info->Key) : kNoKey;
    std::array<char, 64> key{};
    if (prefix.size() + 12 > key.size()) return false;
    std::copy(prefix.begin(), prefix.end(), key.begin());
    const auto [end, ec] = std::to_chars(key.data() + prefix.size(), key.data() + key.size(), challengeId);
    if (ec != std::errc{}) return false;
    return StoredRecords::GetFlag(std::string_view(key.data(), static_cast<std::size_t>(end - key.data())));
}

void UserLocalData::SetChallengeState(int challengeId, bool won) {
    StoredRecords::SetInt(CheckAndGetKey(UserLocalDataType::ChallengeLevel) + std::to_string(challengeId),
                          won ? 1 : 0);
    Store().Save();
}

int UserLocalData::GetBestScore() const {
    return StoredRecords::GetInt(CheckAndGetKey(UserLocalDataType::BestScore), mBestScoreDefault);
}

void UserLocalData::SetBestScore(int score) {
    StoredRecords::SetInt(CheckAndGetKey(UserLocalDataType::BestScore), score);
    Store().Save();
}

int UserLocalData::GetNumberOfGame() const {
    return StoredRecords::GetInt(kNumberOfGameKey);
}

void UserLocalData::AddNumberOfGame() {
    StoredRecords::AddInt(kNumberOfGameKey, 1);
    Store().Save();
}

}  // namespace game
