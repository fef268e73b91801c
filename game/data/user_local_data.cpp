#include "game/data/user_local_data.h"

#include "engine/scene/log.h"
#include "engine/store/settings_store.h"

namespace game {

namespace {
constexpr std::string_view kNoKey = "__NOKEY";

void WarnNoRecord(UserLocalDataType type) {
    const std::string_view name = EnumName(type);
    if (name.empty())
        engine::Log::Warning("do not contains data info : {}", static_cast<std::int32_t>(type));
    else
        engine::Log::Warning("do not contains data info : {}", name);
}
}  // namespace

UserLocalData::UserLocalData() {
    mDataInfoDic[UserLocalDataType::UnDeath] = {"UnDeath", 0};
    mDataInfoDic[UserLocalDataType::BestScore] = {"BestScore", mBestScoreDefault};
    mDataInfoDic[UserLocalDataType::MusicOn] = {"MusicOn", 1};
    mDataInfoDic[UserLocalDataType::ShakeOn] = {"ShakeOn", 1};
    mDataInfoDic[UserLocalDataType::SoundOn] = {"SoundOn", 1};
    mDataInfoDic[UserLocalDataType::ChellengeLevel] = {"ChallengeLevel", 0};
}

bool UserLocalData::GetSetting(UserLocalDataType type) const {
    const auto it = mDataInfoDic.find(type);
    if (it == mDataInfoDic.end()) {
        WarnNoRecord(type);
        return false;
    }
    return engine::SettingsStore::Main().GetInt(it->second.Key, it->second.DefaultValue) == 1;
}

void UserLocalData::SetSetting(UserLocalDataType type, bool on) { SetSetting(type, on ? 1 : 0); }

void UserLocalData::SetSetting(UserLocalDataType type, int value) {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    store.SetInt(CheckAndGetKey(type), value);
    store.Save();
}

std::string_view UserLocalData::CheckAndGetKey(UserLocalDataType type) const {
    const auto it = mDataInfoDic.find(type);
    if (it == mDataInfoDic.end()) {
        WarnNoRecord(type);
        return kNoKey;
    }
    return it->second.Key;
}

}  // namespace game
