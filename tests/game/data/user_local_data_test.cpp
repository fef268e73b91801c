// The player's settings and challenge results: defaults, the "only 1 is true" rule, exact keys,
// flushing on every write, and recovery from values of the wrong type.
#include "game/data/user_local_data.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/log.h"
#include "tests/game/data/records_fixture.h"

namespace {

using game::UserLocalData;
using T = game::UserLocalDataType;

// Runs against the fixture's file-backed store, so the tests can compare what the settings object
// returns with what was really stored.
class UserLocalDataTest : public test::RecordsTest {
  protected:
    // Fetches the instance at each call. Relaunch clears it, so a reference kept across a relaunch
    // would no longer be the current one.
    static UserLocalData& Data() { return UserLocalData::Instance(); }
};

TEST_F(UserLocalDataTest, AFreshInstallHasSwitchesOnAndNothingWon) {
    EXPECT_TRUE(Data().GetSetting(T::MusicOn));
    EXPECT_TRUE(Data().GetSetting(T::SoundOn));
    EXPECT_TRUE(Data().GetSetting(T::ShakeOn));
    EXPECT_FALSE(Data().GetSetting(T::UnDeath));
    EXPECT_EQ(Data().GetBestScore(), 0);
    EXPECT_EQ(Data().GetNumberOfGame(), 0);
    // None of these ids was ever stored, so each reads as not won.
    for (int id : {0, 1, 7, 42}) EXPECT_FALSE(Data().GetChallengeState(id)) << id;
    // Defaults are supplied by the getters and not saved, so a key is present only after something
    // has written it.
    EXPECT_EQ(Store().Size(), 0u) << "reading writes nothing";
}

TEST_F(UserLocalDataTest, EachSettingHasItsOwnKeyAndOnlyOneReadsAsTrue) {
    struct Case {
        T type;
        const char* key;
    };
    // BestScore and ChallengeLevel are not switches, yet they go through the same setter and
    // getter and follow the same rule.
    const Case cases[] = {{T::UnDeath, "UnDeath"}, {T::BestScore, "BestScore"},
                          {T::MusicOn, "MusicOn"}, {T::ShakeOn, "ShakeOn"},
                          {T::SoundOn, "SoundOn"}, {T::ChallengeLevel, "ChallengeLevel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Data().CheckAndGetKey(c.type), c.key);
        Data().SetSetting(c.type, true);
        EXPECT_EQ(Store().GetInt(c.key, -1), 1);
        EXPECT_TRUE(Data().GetSetting(c.type));
        Data().SetSetting(c.type, false);
        EXPECT_EQ(Store().GetInt(c.key, -1), 0);
        EXPECT_FALSE(Data().GetSetting(c.type));
        // True means equal to 1, not merely different from 0, so 2, -1 and 100 are all stored as
        // numbers and read as false.
        for (int stored : {2, -1, 100}) {
            Data().SetSetting(c.type, stored);
            // Switches take any integer; a best score is clamped into its range.
            const int expected = c.type == T::BestScore ? std::max(stored, 0) : stored;
            // The default here is -7 because -1 is now one of the stored values and could no
            // longer reveal a missing key.
            EXPECT_EQ(Store().GetInt(c.key, -7), expected);
            EXPECT_FALSE(Data().GetSetting(c.type)) << stored;
        }
    }
}

TEST_F(UserLocalDataTest, ChallengeResultsAreKeyedByIdWithoutSeparator) {
    Data().SetChallengeState(7, true);
    Data().SetChallengeState(17, false);
    // The id is appended directly to the name, so 7 gives ChallengeLevel7. Keys are compared
    // whole: winning 7 says nothing about 17 or 71.
    EXPECT_EQ(Store().GetInt("ChallengeLevel7", -1), 1);
    EXPECT_EQ(Store().GetInt("ChallengeLevel17", -1), 0);
    EXPECT_TRUE(Data().GetChallengeState(7));
    EXPECT_FALSE(Data().GetChallengeState(17));
    EXPECT_FALSE(Data().GetChallengeState(71));
    // Written straight to the store to show that the rule about 1 holds on reading, whatever wrote
    // the value.
    Store().SetInt("ChallengeLevel9", 2);
    EXPECT_FALSE(Data().GetChallengeState(9));

    Data().SetBestScore(314);
    EXPECT_EQ(Store().GetInt("BestScore"), 314);
    EXPECT_EQ(Data().GetBestScore(), 314);
    Data().AddNumberOfGame();
    Data().AddNumberOfGame();
    EXPECT_EQ(Store().GetInt("NumberOfGame"), 2);
}

TEST_F(UserLocalDataTest, EveryWriteIsOnDiskAtOnceAndReadsBackAfterARestart) {
    Data().SetSetting(T::MusicOn, false);
    // Checked after a single write, so a flush made by a later setter cannot hide one that is
    // lacking here.
    EXPECT_FALSE(Store().HasUnsavedChanges());
    Data().SetSetting(T::ShakeOn, false);
    Data().SetSetting(T::UnDeath, true);
    Data().SetChallengeState(3, true);
    EXPECT_FALSE(Store().HasUnsavedChanges());
    Data().SetBestScore(99);
    Data().AddNumberOfGame();
    EXPECT_FALSE(Store().HasUnsavedChanges());

    // A second reader of the file sees it all while the game still runs: nothing waits in memory.
    engine::SettingsStore other;
    ASSERT_TRUE(other.Open(StoreFile()));
    EXPECT_EQ(other.GetInt("MusicOn", -1), 0);
    EXPECT_EQ(other.GetInt("ShakeOn", -1), 0);
    EXPECT_EQ(other.GetInt("UnDeath", -1), 1);
    EXPECT_EQ(other.GetInt("ChallengeLevel3", -1), 1);
    EXPECT_EQ(other.GetInt("BestScore", -1), 99);
    EXPECT_EQ(other.GetInt("NumberOfGame", -1), 1);
    other.Close();

    // Clears the settings object as well as reopening the store, so the values below have to come
    // from the file. SoundOn was never written and still reads as its default.
    Relaunch();
    EXPECT_FALSE(Data().GetSetting(T::MusicOn));
    EXPECT_FALSE(Data().GetSetting(T::ShakeOn));
    EXPECT_TRUE(Data().GetSetting(T::SoundOn));
    EXPECT_TRUE(Data().GetSetting(T::UnDeath));
    EXPECT_TRUE(Data().GetChallengeState(3));
    EXPECT_EQ(Data().GetBestScore(), 99);
    EXPECT_EQ(Data().GetNumberOfGame(), 1);
}

TEST_F(UserLocalDataTest, AValueOfTheWrongTypeReadsAsTheDefault) {
    // Each value is chosen so that converting it would give the opposite of the default: "0" would
    // turn MusicOn off, "1" would turn UnDeath on, and 12.0 would become a best score of 12.
    Store().SetString("MusicOn", "0");
    Store().SetFloat("ShakeOn", 0.0f);
    Store().SetString("UnDeath", "1");
    Store().SetFloat("BestScore", 12.0f);
    Store().SetString("ChallengeLevel4", "1");
    EXPECT_TRUE(Data().GetSetting(T::MusicOn));
    EXPECT_TRUE(Data().GetSetting(T::ShakeOn));
    EXPECT_FALSE(Data().GetSetting(T::UnDeath));
    EXPECT_EQ(Data().GetBestScore(), 0);
    EXPECT_FALSE(Data().GetChallengeState(4));

    // The next write replaces the bad value.
    Data().SetSetting(T::MusicOn, false);
    EXPECT_FALSE(Data().GetSetting(T::MusicOn));
}

TEST_F(UserLocalDataTest, ATypeWithoutARowWarnsReadsFalseAndWritesUnderTheFallbackKey) {
    // No row has the number 6, so the cast makes a type that the lookup cannot find.
    const auto unknown = static_cast<T>(6);
    engine::LogCapture log;
    EXPECT_FALSE(Data().GetSetting(unknown));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "do not contains data info : 6"));
    EXPECT_EQ(Data().CheckAndGetKey(unknown), "__NOKEY");
    Data().SetSetting(unknown, true);
    // The write is not dropped: it lands under the shared fallback key, yet reading the type back
    // gives false even with a 1 stored there.
    EXPECT_EQ(Store().GetInt("__NOKEY", -1), 1);
    EXPECT_FALSE(Data().GetSetting(unknown)) << "a type without a row never reads as true";
    // Four calls used the unknown type and each warned, so unlike the range warnings these are not
    // limited to one per key.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
}

}  // namespace
