// Stored records read through their ranges: a value the game cannot hold (out of range, of the wrong
// type, beyond int in the file) reads as the default with one warning naming the key and the value,
// and the counters and sums built on stored values saturate instead of overflowing.
#include "game/data/stored_records.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/scene/log.h"
#include "game/boot/game_controller.h"
#include "game/core/scene_manager.h"
#include "game/data/game_statistics.h"
#include "game/data/install_record.h"
#include "game/data/login_manager.h"
#include "game/data/point_manager.h"
#include "game/host/quality_manager.h"
#include "game/modes/level_manager.h"
#include "game/skins/skin_manager.h"
#include "tests/game/data/records_fixture.h"

namespace {

using game::StoredRecords;

// Which keys have already warned is remembered for the whole process. It is cleared on both sides
// of a test, so a warning given earlier cannot silence one expected here, and none given here
// silences a later test.
class StoredRecordsTest : public test::RecordsTest {
  protected:
    StoredRecordsTest() { StoredRecords::ResetWarnings(); }
    ~StoredRecordsTest() override { StoredRecords::ResetWarnings(); }
};

using Stored = std::variant<int, float, std::string>;

// Stores a value under the type it holds in the variant. The key is deleted first so nothing of an
// earlier value or type remains, and since get_if returns null for the alternatives not held, just
// one of the three setters runs.
void Put(const std::string& key, const Stored& v) {
    auto& store = engine::SettingsStore::Main();
    store.DeleteKey(key);
    if (const int* i = std::get_if<int>(&v)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&v)) store.SetString(key, *s);
}

TEST_F(StoredRecordsTest, AValueTheGameCannotHoldReadsAsTheDefaultWithOneWarning) {
    struct Case {
        const char* key;
        Stored stored;
        // A double holds any int exactly, so one column can serve the whole-number rows and the
        // float rows alike.
        double expected;
        bool warns;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A bad value is replaced by the key's default, not moved to the nearest limit: 250 for
    // FakeLoadingTarget reads as 80. Limits themselves are valid, as kMaxChainLength shows, and -1
    // is both the default of BonusCount and a value it accepts, while -2 is not.
    const Case cases[] = {
        {"Level_CurrentLevel", 40, 40, false},
        {"Level_CurrentLevel", 1'000'000'000, 1, true},
        {"Level_CurrentLevel", INT_MAX, 1, true},
        {"Level_CurrentLevel", 0, 1, true},
        {"Level_CurrentLevel", -2'147'483'646, 1, true},
        {"Level_CurrentLevel", std::string("7"), 1, true},  // text: no silent 1 any more
        {"Level_CurrentLevel", 3.0f, 1, true},
        {"Level_SnakeLength", 1'000'000, 10, true},  // froze the main menu while it built the chain
        {"Level_SnakeLength", StoredRecords::kMaxChainLength, StoredRecords::kMaxChainLength, false},
        {"Level_GameScore", INT_MAX, 0, true},
        {"Level_BestScore", -1, 0, true},
        {"TotalNumberOfGame", INT_MAX, 0, true},
        {"NumberOfGameFromLastChallenge", -3, 0, true},
        {"CurrentNumberOfRateIndex", INT_MIN, 0, true},
        {"GamePoint", INT_MAX, 0, true},
        {"GamePointConsume", std::string("lots"), 0, true},
        {"LoginDays", StoredRecords::kMaxCount, StoredRecords::kMaxCount, false},
        {"TotalReviveCount", INT_MAX, 0, true},
        {"CurrentSceneID", INT_MAX, 0, true},
        {"FakeLoadingTarget", 250, 80, true},
        {"CurrentSkinID", -4, 0, true},
        {"BonusCount", -2, -1, true},
        {"BonusCount", -1, -1, false},
        {"TotalGamePlayTime", inf, 0, true},
        {"TotalGamePlayTime", -5.0f, 0, true},
        {"TotalGamePlayTime", 3600.5f, 3600.5, false},
        {"TotalGamePlayTime", 30, 0, true},  // an int where a float belongs
        // Switches take any number (only 1 is on); only the wrong type falls back.
        {"ShakeOn", 5, 5, false},
        {"ShakeOn", std::string("on"), 1, true},
        {"ChallengeLevel7", std::string("yes"), 0, true},
        {"FirstWin_Level12", 1.0f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        // Level_CurrentLevel appears in several rows, and without this its second bad value would
        // be read without a warning.
        StoredRecords::ResetWarnings();
        Put(c.key, c.stored);
        engine::LogCapture log;
        // Also finds the row for numbered keys, such as ChallengeLevel7 and FirstWin_Level12.
        const auto* range = StoredRecords::Find(c.key);
        ASSERT_NE(range, nullptr);
        for (int read = 0; read < 3; ++read) {
            // The getter follows the kind declared in the row, not the type of the stored value.
            // That is how the int 30 under TotalGamePlayTime gets read as a float and falls back
            // to 0.
            if (range->kind == game::StoredRange::Kind::Float) {
                EXPECT_FLOAT_EQ(StoredRecords::GetFloat(c.key), static_cast<float>(c.expected));
            } else {
                EXPECT_EQ(StoredRecords::GetInt(c.key), static_cast<int>(c.expected));
            }
        }
        // Three reads of a bad value must add up to one warning, since getters may be called often
        // and would otherwise flood the log.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1u : 0u)
            << "one warning however often it is read";
        if (c.warns) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.key));
        }
    }
}

TEST_F(StoredRecordsTest, TheWarningNamesTheKeyTheValueAndTheRange) {
    Put("Level_CurrentLevel", 1'000'000'000);
    engine::LogCapture log;
    EXPECT_EQ(game::LevelManager::CurrentLevel(), 1);
    // Exactly one entry is required before the first is indexed, which also shows that the read
    // logged nothing else.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(
        log.Entries()[0].text,
        "stored record 'Level_CurrentLevel' holds 1000000000, out of range (valid: 1 to 1000000); using 1");
    // Text has a limit too: 500 characters read as an empty string. Only the first few are looked
    // for in the log, so the check does not depend on how much of the text the warning quotes.
    Put("LastLoginTime", std::string(500, 'x'));
    EXPECT_EQ(Make<game::LoginManager>("login").LastLoginTimeStr(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'LastLoginTime' holds text 'xxxx"));
    // The bad value stays in the file until the game writes the key again.
    EXPECT_EQ(Store().GetInt("Level_CurrentLevel"), 1'000'000'000);
}

TEST_F(StoredRecordsTest, ANumberBeyondIntInTheFileReadsAsOutOfRangeNotWrapped) {
    // The store makes its file at the first save.
    Store().SetInt("Level_CurrentLevel", 2);
    ASSERT_TRUE(Store().Save());
    // The store is closed before the file is opened directly, so the two connections do not
    // compete and the later Open has to read the edited row from disk.
    Store().Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().string().c_str(), &db), SQLITE_OK);
    // 2^32 + 7 would wrap to 7, a level that looks real.
    ASSERT_EQ(
        sqlite3_exec(
            db,
            "INSERT OR REPLACE INTO settings(key, type, value) VALUES('Level_CurrentLevel', 0, 4294967303)",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(Store().Open(StoreFile()));
    // Two layers act in turn. The store pins a number too large for int to INT_MAX, and the ranged
    // read then rejects that as above 1000000 and returns the default level 1.
    EXPECT_EQ(Store().GetInt("Level_CurrentLevel"), INT_MAX);
    EXPECT_EQ(game::LevelManager::CurrentLevel(), 1);
}

TEST_F(StoredRecordsTest, CountersAndSumsSaturateAtTheirRange) {
    using game::GameStatistics;
    // The component has to exist before the broadcast below, because it counts finished games by
    // listening to the bus.
    auto& stats = Make<GameStatistics>("stats");
    Store().SetInt("TotalNumberOfGame", StoredRecords::kMaxCount);
    Store().SetInt("NumberOfGameFromLastChallenge", StoredRecords::kMaxCount);
    game::Messenger::Broadcast<game::MsgType::OnGameOver>();
    // One more game would make kMaxCount + 1, which the next read would reject and turn into 0.
    // Staying at the limit keeps the player's count.
    EXPECT_EQ(stats.TotalNumberOfGame(), StoredRecords::kMaxCount);
    EXPECT_EQ(stats.NumberOfGameFromLastChallenge(), StoredRecords::kMaxCount);

    Store().SetInt("Level_CurrentLevel", StoredRecords::kMaxLevel);
    // AddInt returns the sum held within the key's range, so 1000000 + 1 stays 1000000.
    EXPECT_EQ(StoredRecords::AddInt(game::LevelManager::kCurrentLevelKey, 1), StoredRecords::kMaxLevel);
    EXPECT_LT(game::LevelManager::LevelMaxLine(), 100) << "the level's row count stays in its cap";

    auto& points = Make<game::PointManager>("points");
    game::PointManager::SetGamePoint(StoredRecords::kMaxCount - 5);
    // The plain int sum of kMaxCount - 5 and INT_MAX would overflow, so the addition has to be
    // limited before it is stored.
    points.Gain(INT_MAX);
    EXPECT_EQ(game::PointManager::GamePoint(), StoredRecords::kMaxCount);
    EXPECT_TRUE(points.Consume(StoredRecords::kMaxCount));
    EXPECT_EQ(game::PointManager::GamePoint(), 0);
    // With the total spent already at its limit, a purchase must still go through: the balance
    // drops from 10 to 0 while the total stays where it is.
    game::PointManager::SetGamePointConsume(StoredRecords::kMaxCount);
    points.Gain(10);
    EXPECT_TRUE(points.Consume(10));
    EXPECT_EQ(game::PointManager::GamePointConsume(), StoredRecords::kMaxCount);

    // A write past the range is clamped, so the next read is in range and quiet.
    engine::LogCapture log;
    // Writing and reading treat an excess differently. A write of 50000 is cut to kMaxChainLength,
    // whereas the same number found in the store would read as the default of 10.
    game::LevelManager::SetSnakeLength(50'000);
    EXPECT_EQ(game::LevelManager::SnakeLength(), StoredRecords::kMaxChainLength);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    EXPECT_EQ(StoredRecords::SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(StoredRecords::SaturatingAdd(INT_MIN, -1), INT_MIN);
    // The second operand is 64 bits wide, and 5 + INT64_MAX would overflow even a 64-bit sum, so
    // the limit cannot be applied only after adding.
    EXPECT_EQ(StoredRecords::SaturatingAdd(5, INT64_MAX), INT_MAX);
    EXPECT_EQ(StoredRecords::SaturatingAdd(2, 3), 5);
}

TEST_F(StoredRecordsTest, EveryKeyTheGameStoresHasItsRow) {
    using game::LevelManager;
    using game::SkinManager;
    // The list is kept by hand, so a newly stored key is checked only once it is added here.
    // Numbered keys appear with a sample number, while NumberOfGameCount_ is complete as it stands
    // despite its trailing underscore.
    const std::string_view keys[] = {"UnDeath",
                                     "BestScore",
                                     "MusicOn",
                                     "ShakeOn",
                                     "SoundOn",
                                     "ChallengeLevel3",
                                     "NumberOfGame",
                                     game::GameStatistics::kTotalNumberOfGameKey,
                                     game::GameStatistics::kNumberOfGameFromLastChallengeKey,
                                     game::GameStatistics::kNumberOfNormalGameKey,
                                     game::GameStatistics::kTotalGamePlayTimeKey,
                                     game::GameStatistics::kIsAlreadyRateKey,
                                     game::GameStatistics::kCurrentNumberOfRateIndexKey,
                                     game::LoginManager::kLoginDaysKey,
                                     game::LoginManager::kLastLoginTimeKey,
                                     game::PointManager::kGamePointKey,
                                     game::PointManager::kGamePointConsumeKey,
                                     LevelManager::kCurrentLevelKey,
                                     LevelManager::kGameScoreKey,
                                     LevelManager::kSnakeScoreKey,
                                     LevelManager::kSnakeLengthKey,
                                     LevelManager::kAwardCountKey,
                                     LevelManager::kLevelBestScoreKey,
                                     LevelManager::kFirstPlayKey,
                                     LevelManager::kIsFirstPlayLevelModeKey,
                                     "FirstWin_Level40",
                                     game::GameController::kTotalReviveCountKey,
                                     game::InstallRecord::kFirstPlayKey,
                                     "NumberOfGameCount_",
                                     "FirstPlay_Endless",
                                     game::SceneManager::kCurrentSceneIDKey,
                                     "FakeLoadingTarget",
                                     "HasGuideAwardBlock_key",
                                     game::QualityManager::kHasFlurryPhoneQualityKey,
                                     SkinManager::kCurrentSkinKey,
                                     "SkinLock_2",
                                     "SkinUnLockButNotUse_2",
                                     "SkinNeedNotice_2",
                                     "SkinNotUse_2",
                                     "BonusCount",
                                     "BonusTime"};
    for (std::string_view key : keys) EXPECT_NE(StoredRecords::Find(key), nullptr) << key;
    // A numbered row needs its number; a prefix alone or with other text is no key of it.
    EXPECT_EQ(StoredRecords::Find("SkinLock_"), nullptr);
    EXPECT_EQ(StoredRecords::Find("SkinLock_x"), nullptr);
    for (const game::StoredRange& r : StoredRecords::Ranges()) {
        // The default stands in for any rejected value, so it must be one that its own range
        // accepts.
        EXPECT_LE(r.min, r.defaultValue) << r.key;
        EXPECT_GE(r.max, r.defaultValue) << r.key;
    }
}

}  // namespace
