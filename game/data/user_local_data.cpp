/*
 * Maps each setting type to a store key and a default, and reads and writes those keys through
 * StoredRecords. The table is filled once in the constructor and only read afterwards. Find is the
 * common lookup and logs a warning for a type with no row. Setters change the store's value and
 * then call Save, so both steps belong together in any new setter.
 */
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

// The ChallengeLevel key is only a prefix; ChallengeKey appends the ID to it.
UserLocalData::UserLocalData() {
    mDataInfos[UserLocalDataType::UnDeath] = {"UnDeath", 0};
    mDataInfos[UserLocalDataType::BestScore] = {"BestScore", mBestScoreDefault};
    mDataInfos[UserLocalDataType::MusicOn] = {"MusicOn", 1};
    mDataInfos[UserLocalDataType::ShakeOn] = {"ShakeOn", 1};
    mDataInfos[UserLocalDataType::SoundOn] = {"SoundOn", 1};
    mDataInfos[UserLocalDataType::ChallengeLevel] = {"ChallengeLevel", 0};
}

// The pointer leads into the map, which does not change after construction, so it stays valid as
// long as this object.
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
    // The default from this table is passed along and takes the place of the one in the
    // StoredRecords row, so the two should be kept equal.
    return StoredRecords::GetInt(info->Key, info->DefaultValue) == 1;
}

void UserLocalData::SetSetting(UserLocalDataType type, bool value) {
    // Passing an int selects the other overload, which does the storing and saving.
    SetSetting(type, value ? 1 : 0);
}

void UserLocalData::SetSetting(UserLocalDataType type, int value) {
    // A type with no row is still written, under "__NOKEY".
    StoredRecords::SetInt(CheckAndGetKey(type), value);
    Store().Save();
}

std::string UserLocalData::CheckAndGetKey(UserLocalDataType type) const {
    const DataInfo* info = Find(type);
    return info ? info->Key : std::string(kNoKey);
}

// A challenge's record key, put together in place: the challenge menu reads all forty each time
// it shows, and a won challenge writes its own in play. Empty when it does not fit.
std::string_view UserLocalData::ChallengeKey(int challengeId, std::array<char, 64>& buffer) const {
    const DataInfo* info = Find(UserLocalDataType::ChallengeLevel);
    const std::string_view prefix = info ? std::string_view(info->Key) : kNoKey;
    // The longest int, -2147483648, takes 11 characters, so 12 always suffice. The 14 characters
    // of "ChallengeLevel" need 26 of the 64.
    if (prefix.size() + 12 > buffer.size()) return {};
    std::copy(prefix.begin(), prefix.end(), buffer.begin());
    const auto [end, ec] =
        std::to_chars(buffer.data() + prefix.size(), buffer.data() + buffer.size(), challengeId);
    if (ec != std::errc{}) return {};
    // ID 7 gives "ChallengeLevel7". The view points into the caller's buffer, which must outlive
    // it, and no terminating zero is written.
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

bool UserLocalData::GetChallengeState(int challengeId) const {
    std::array<char, 64> buffer{};
    const std::string_view key = ChallengeKey(challengeId, buffer);
    // A challenge never written reads as not won, since its row's default is 0.
    return !key.empty() && StoredRecords::GetFlag(key);
}

void UserLocalData::SetChallengeState(int challengeId, bool won) {
    std::array<char, 64> buffer{};
    const std::string_view key = ChallengeKey(challengeId, buffer);
    if (key.empty()) return;
    StoredRecords::SetInt(key, won ? 1 : 0);
    Store().Save();
}

int UserLocalData::GetBestScore() const {
    return StoredRecords::GetInt(CheckAndGetKey(UserLocalDataType::BestScore), mBestScoreDefault);
}

// Overwrites without comparing, so a lower score replaces a higher one; the caller decides whether
// it is a record. StoredRecords raises a negative score to 0.
void UserLocalData::SetBestScore(int score) {
    StoredRecords::SetInt(CheckAndGetKey(UserLocalDataType::BestScore), score);
    Store().Save();
}

int UserLocalData::GetNumberOfGame() const {
    return StoredRecords::GetInt(kNumberOfGameKey);
}

void UserLocalData::AddNumberOfGame() {
    // Stops at 1,000,000,000 instead of wrapping around.
    StoredRecords::AddInt(kNumberOfGameKey, 1);
    Store().Save();
}

}  // namespace game
