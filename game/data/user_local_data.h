// UserLocalData: the player's stored settings (music, sound, vibration and a test switch), read
// and written by kind.
//
// Each kind has a fixed settings-store key and a default for a missing key. Booleans are stored as
// 0 and 1 and read as true only when the stored integer is exactly 1. Every write flushes the
// store, so a setting survives the app being killed right after the toggle.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/core/singleton.h"
#include "game/data/enum_info.h"

namespace game {

enum class UserLocalDataType : std::int32_t { UnDeath, BestScore, MusicOn, ShakeOn, SoundOn, ChellengeLevel };

template <>
struct EnumInfo<UserLocalDataType> {
    static constexpr std::string_view Name = "UserLocalDataType";
    static constexpr std::array<std::string_view, 6> Members = {"UnDeath", "BestScore", "MusicOn",
                                                                "ShakeOn", "SoundOn",   "ChellengeLevel"};
};

struct DataInfo {
    std::string Key;
    std::int32_t DefaultValue = 0;
};

class UserLocalData : public Singleton<UserLocalData> {
public:
    // True when the kind's stored integer (or its default) equals 1.
    [[nodiscard]] bool GetSetting(UserLocalDataType type) const;
    // Stores 1 or 0 under the kind's key and flushes.
    void SetSetting(UserLocalDataType type, bool on);
    // Stores the integer under the kind's key and flushes.
    void SetSetting(UserLocalDataType type, int value);
    // The kind's key; "__NOKEY" (with a warning) for a kind with no record.
    [[nodiscard]] std::string_view CheckAndGetKey(UserLocalDataType type) const;

private:
    friend class Singleton<UserLocalData>;
    UserLocalData();

    std::int32_t mBestScoreDefault = 0;
    std::map<UserLocalDataType, DataInfo> mDataInfoDic;
};

}  // namespace game
