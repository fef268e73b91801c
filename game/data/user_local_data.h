// UserLocalData: the player's own settings (music, sound, vibration, the test immortality switch),
// the best-score record and which challenges were ever won, kept in the settings store.
//
// Every write is flushed to disk at once: these change when the player touches a toggle or wins a
// challenge, rarely enough that losing one to a killed process would be the only visible cost.
// Booleans are stored as 0 and 1 and read as true only when the stored value is exactly 1.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/core/singleton.h"
#include "game/data/enum_info.h"

namespace game {

enum class UserLocalDataType : std::int32_t { UnDeath, BestScore, MusicOn, ShakeOn, SoundOn, ChallengeLevel };

// The members' names as the tables and logs spell them ("ChellengeLevel" included).
template <>
struct EnumInfo<UserLocalDataType> {
    static constexpr std::string_view Name = "UserLocalDataType";
    static constexpr std::array<std::string_view, 6> Members = {"UnDeath", "BestScore", "MusicOn",
                                                                "ShakeOn", "SoundOn",   "ChellengeLevel"};
};

// One row of the record table: where a setting lives and what it reads as when never written.
struct DataInfo {
    std::string Key;
    std::int32_t DefaultValue = 0;
};

class UserLocalData : public Singleton<UserLocalData> {
  public:
    // The key a type's writes land under when the table has no row for it.
    static constexpr std::string_view kNoKey = "__NOKEY";

    // Stored value (or the table's default) equals 1; false, with a warning, for a type with no row.
    [[nodiscard]] bool GetSetting(UserLocalDataType type) const;
    // Stores 1 or 0, then flushes.
    void SetSetting(UserLocalDataType type, bool value);
    // Stores the integer as is, then flushes.
    void SetSetting(UserLocalDataType type, int value);

    // Whether the challenge of this ID was won at least once ("ChallengeLevel" + ID).
    [[nodiscard]] bool GetChallengeState(int challengeId) const;
    void SetChallengeState(int challengeId, bool won);

    [[nodiscard]] int GetBestScore() const;
    void SetBestScore(int score);

    // The type's store key; "__NOKEY", with a warning, for a type with no row.
    [[nodiscard]] std::string CheckAndGetKey(UserLocalDataType type) const;

    // A plain launch counter kept for the host's reports; nothing in the game reads it yet.
    [[nodiscard]] int GetNumberOfGame() const;
    void AddNumberOfGame();

    [[nodiscard]] const std::map<UserLocalDataType, DataInfo>& DataInfos() const { return mDataInfos; }

    ~UserLocalData() = default;

  private:
    friend class Singleton<UserLocalData>;
    UserLocalData();

    static constexpr std::string_view kNumberOfGameKey = "NumberOfGame";

    // Null, with the warning, when the type has no row.
    [[nodiscard]] const DataInfo* Find(UserLocalDataType type) const;
    [[nodiscard]] std::string_view ChallengeKey(int challengeId, std::array<char, 64>& buffer) const;

    std::int32_t mBestScoreDefault = 0;
    std::map<UserLocalDataType, DataInfo> mDataInfos;
};

}  // namespace game
