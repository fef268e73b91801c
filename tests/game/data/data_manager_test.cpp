/*
 * Loads the game's CSV tables through DataManager and checks both their contents and what happens
 * when they are damaged. The first fixture reads the real tables and tests the rules that tie
 * columns and tables together, such as a skin whose target must be an existing achievement. The
 * second copies the data folder to a scratch root, where a test breaks one or two tables and loads
 * again. DataManager keeps its tables in static state, so both fixtures unload before and after
 * each test.
 */
#include "game/data/data_manager.h"
#include "game/data/data_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/scene/log.h"
#include "engine/scene/resources.h"

namespace game {
namespace {

using engine::LogLevel;

// The shipped tables, loaded fresh with the log watched.
class GameTablesTest : public ::testing::Test {
  protected:
    // LoadData keeps tables that are already loaded, so the unload makes sure that this load
    // really reads the files and its messages reach log.
    GameTablesTest() {
        DataManager::Unload();
        DataManager::LoadData();
    }
    ~GameTablesTest() override { DataManager::Unload(); }
    engine::LogCapture log;  // made before the load, so it hears it
};

TEST_F(GameTablesTest, EveryTableLoadsWithoutAMessage) {
    // Reports each message by its text, so a failure shows what the load complained about.
    for (const auto& e : log.Entries()) ADD_FAILURE() << e.text;
    EXPECT_TRUE(DataManager::InitFlag());
    ASSERT_NE(DataManager::GetSnakeData(), nullptr);
    ASSERT_NE(DataManager::GetSpawnData(), nullptr);
    ASSERT_NE(DataManager::GetChallengeDataByID(), nullptr);
    ASSERT_NE(DataManager::GetAchievementDataByID(), nullptr);
    ASSERT_NE(DataManager::GetSkinItemDataByID(), nullptr);
    ASSERT_NE(DataManager::GetSpecialLevelData(), nullptr);
    ASSERT_NE(DataManager::GetSpecialEndlessData(), nullptr);
    EXPECT_FALSE(DataManager::GetSpecialLevelData()->Empty());
    EXPECT_FALSE(DataManager::GetSpecialEndlessData()->Empty());
}

TEST_F(GameTablesTest, TuningIsUsable) {
    const SnakeData& snake = *DataManager::GetSnakeData();
    EXPECT_GT(snake.DefaultLength, 0);
    EXPECT_GT(snake.SnakeVerticalSpeedMin, 0);
    EXPECT_LE(snake.SnakeVerticalSpeedMin, snake.SnakeVerticalSpeedMax);
    EXPECT_LT(snake.SnakeVerticalSpeedAccelerationLengthMin, snake.SnakeVerticalSpeedAccelerationLengthMax);
    EXPECT_LT(snake.SnakeVerticalSpeedAccelerationDistanceMin,
              snake.SnakeVerticalSpeedAccelerationDistanceMax);
    EXPECT_EQ(snake.SnakeVerticalSpeedMode, SnakeVerticalSpeedMode::ComputeByLength);
    EXPECT_EQ(snake.SnakeBodyForwardMode, SnakeBodyForwardMode::LookPre);

    const SpawnData& spawn = *DataManager::GetSpawnData();
    EXPECT_GT(spawn.CellWidth, 0);
    EXPECT_GT(spawn.CellLength, 0);
    EXPECT_GE(spawn.Column, 3);
    // Each range must start at 1 or more and must not be reversed; equal ends are allowed.
    for (auto [lo, hi] : {std::pair{spawn.BlockLineIntervalMin, spawn.BlockLineIntervalMax},
                          {spawn.SectionIntervalMin, spawn.SectionIntervalMax},
                          {spawn.BlockInBlockLineMin, spawn.BlockInBlockLineMax},
                          {spawn.BlockValueMin, spawn.BlockValueMax},
                          {spawn.FoodValueMin, spawn.FoodValueMax}}) {
        EXPECT_GE(lo, 1);
        EXPECT_LE(lo, hi);
    }
    EXPECT_TRUE(spawn.HasWarmSection);
    EXPECT_TRUE(spawn.AllowHole);
    for (float p : {spawn.FoodProbability, spawn.WallProbability, spawn.SectionBlockGiftValueRate,
                    spawn.BlockLineGiftValueRate}) {
        EXPECT_GT(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
    // Gift columns beyond the column count cannot be placed.
    for (const auto& [level, row] : *DataManager::GetSpecialLevelData()) {
        // The map key and the row's own column must agree, or a lookup by level would return a row
        // meant for another.
        EXPECT_EQ(level, row.Level);
        EXPECT_GE(row.GiftLineCount, 1);
        EXPECT_LE(row.GiftLineCount, spawn.Column);
    }
    for (const auto& [count, row] : *DataManager::GetSpecialEndlessData()) {
        for (int stage : {row.Stage1, row.Stage2, row.Stage3, row.Stage4, row.Stage5, row.Stage6}) {
            EXPECT_GE(stage, 1) << "play count " << count;
            EXPECT_LE(stage, spawn.Column) << "play count " << count;
        }
    }
}

TEST_F(GameTablesTest, SkinsComeFreeBoughtAtRisingPricesAndEarned) {
    const auto& skins = *DataManager::GetSkinItemDataByID();
    const auto& achievements = *DataManager::GetAchievementDataByID();
    EXPECT_GE(skins.Size(), 12u);
    ASSERT_NE(skins.Find(0), nullptr);
    EXPECT_EQ(skins.Find(0)->GainWay, SkinGainWay::Free) << "the default skin is owned";

    std::map<SkinGainWay, int> byWay;
    std::set<std::string> names;
    std::set<int> earnedBy;
    // Starts at 0, so the first price must be positive, and each later one must be strictly higher
    // in table order; two equal prices fail.
    int lastPrice = 0;
    for (const auto& [id, skin] : skins) {
        ++byWay[skin.GainWay];
        EXPECT_FALSE(skin.SkinName.empty()) << id;
        EXPECT_TRUE(names.insert(skin.SkinName).second) << "two skins named " << skin.SkinName;
        if (skin.GainWay == SkinGainWay::Buy) {
            EXPECT_GT(skin.Target, lastPrice) << "skin " << id << " should cost more than the one before";
            lastPrice = skin.Target;
        } else if (skin.GainWay == SkinGainWay::Achievement) {
            // The meaning of Target depends on GainWay: a price for a bought skin, an achievement
            // ID for an earned one.
            EXPECT_NE(achievements.Find(skin.Target), nullptr) << "skin " << id << " names no achievement";
            EXPECT_TRUE(earnedBy.insert(skin.Target).second)
                << "achievement " << skin.Target << " earns two skins";
        }
    }
    EXPECT_GE(byWay[SkinGainWay::Free], 2);
    EXPECT_GE(byWay[SkinGainWay::Buy], 3);
    EXPECT_GE(byWay[SkinGainWay::Achievement], 3);
    // Each earned skin names an existing achievement and no two name the same one, so equal counts
    // mean that no achievement is left without a skin.
    EXPECT_EQ(achievements.Size(), earnedBy.size()) << "one achievement per achievement skin";
    for (const auto& [id, a] : achievements) {
        EXPECT_GT(a.Target, 0) << id;
        EXPECT_FALSE(a.Content.empty()) << id;
    }
}

TEST_F(GameTablesTest, FortyChallengesInFiveGroupsOfEightUseEveryGoal) {
    const auto& challenges = *DataManager::GetChallengeDataByID();
    // Has to stop the test on failure: with more than 40 rows the group index below would run past
    // the five sets.
    ASSERT_EQ(challenges.Size(), 40u);
    std::set<ChallengeType> kinds;
    std::vector<std::set<ChallengeType>> groups(5);
    std::size_t n = 0;
    for (const auto& [id, c] : challenges) {
        // Rows are grouped by position, not by ID: rows 0 to 7 give group 0, row 8 starts group 1
        // and row 39 falls in group 4.
        const std::size_t group = n++ / 8;
        kinds.insert(c.ChallengeType);
        groups[group].insert(c.ChallengeType);
        SCOPED_TRACE(c.ChallengeName);
        EXPECT_FALSE(c.ChallengeName.empty());
        EXPECT_FALSE(c.MissionText.empty());
        // A value in the table that matches no enum member has an empty name, and the switch below
        // would pass over it in silence.
        ASSERT_FALSE(EnumName(c.ChallengeType).empty()) << "challenge " << id << " names no goal";
        if (c.IsSuperSpeed) {
            EXPECT_GE(c.SuperSpeedLevel, 1);
            EXPECT_LE(c.SuperSpeedLevel, 5);
        }
        if (c.ChangeSnakeLength) {
            EXPECT_GE(c.SnakeLength, 1);
        }
        // Each goal reads its own columns; a zero there would make it won at once or never.
        switch (c.ChallengeType) {
            case ChallengeType::ChallengeGoal_BreakBlock:
                EXPECT_GT(c.BlockValue, 0);
                EXPECT_GT(c.BlockCount, 0);
                break;
            case ChallengeType::ChallengeGoal_SnakeLength:
            case ChallengeType::ChallengeGoal_FormARow:
                EXPECT_GT(c.GoalLength, 0);
                EXPECT_FALSE(c.NoFood) << "a length goal needs food";
                break;
            case ChallengeType::ChallengeGoal_GainScore:
            case ChallengeType::ChallengeGoal_Convene:
                EXPECT_GT(c.GainScore, 0);
                if (c.ChallengeType == ChallengeType::ChallengeGoal_Convene) {
                    EXPECT_FALSE(c.NoFood);
                }
                break;
            case ChallengeType::ChallengeGoal_SurvivalInYTimes:
                EXPECT_GT(c.UseTime, 0);
                EXPECT_GT(c.SnakeLength, 0) << "the revive length is worked out from it";
                break;
            case ChallengeType::ChallengeGoal_DieInYTimes:
                EXPECT_GT(c.UseTime, 0);
                EXPECT_FALSE(c.SnakeInvincible) << "an invincible snake cannot lose its sausages";
                break;
            case ChallengeType::ChallengeGoal_GainScoreInYTimesWithInvincible:
                EXPECT_GT(c.UseTime, 0);
                EXPECT_GT(c.GainScore, 0);
                EXPECT_TRUE(c.SnakeInvincible);
                break;
            case ChallengeType::ChallengeGoal_MoveDistanceInYTimes:
                EXPECT_GT(c.UseTime, 0);
                EXPECT_GT(c.Distance, 0);
                break;
            case ChallengeType::ChallengeGoal_MoveDistanceOnlyOneBall:
                EXPECT_GT(c.Distance, 0);
                EXPECT_TRUE(c.ChangeSnakeLength);
                EXPECT_EQ(c.SnakeLength, 1);
                break;
            case ChallengeType::ChallengeGoal_MoveDistance:
                EXPECT_GT(c.Distance, 0);
                break;
        }
    }
    // Compares with the enum's own member list, so adding a goal without a challenge that uses it
    // fails here.
    EXPECT_EQ(kinds.size(), EnumInfo<ChallengeType>::Members.size());
    // Six different goals among eight rows leave room for two repeats.
    for (const auto& g : groups) EXPECT_GE(g.size(), 6u) << "each group should mix its goals";
}

TEST_F(GameTablesTest, LoadsOnceAndReloadsOnlyAfterUnload) {
    const SnakeData* first = DataManager::GetSnakeData();
    DataManager::LoadData();
    // The same address shows that the second call kept the tables. Don't read through first once
    // Unload has run.
    EXPECT_EQ(DataManager::GetSnakeData(), first);
    DataManager::Unload();
    EXPECT_FALSE(DataManager::InitFlag());
    EXPECT_NE(DataManager::GetSkinItemDataByID(), nullptr) << "a getter loads on demand";
    EXPECT_TRUE(DataManager::InitFlag());
}

// The shipped tables in a scratch asset root, where a test can break one of them.
class BrokenTableTest : public ::testing::Test {
  protected:
    // The old root is kept first because it is both the source of the copy and what the destructor
    // restores. The process ID in the folder name keeps parallel runs apart, and remove_all clears
    // leftovers of a run that did not finish. Unload comes last, so the next load reads from the
    // scratch root.
    BrokenTableTest() {
        mOldRoot = engine::Resources::AssetRoot();
        mRoot =
            std::filesystem::temp_directory_path() / ("linkrun_broken_tables_" + std::to_string(::getpid()));
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
        std::filesystem::copy(std::filesystem::path(mOldRoot) / "Data", mRoot / "Data",
                              std::filesystem::copy_options::recursive);
        engine::Resources::SetAssetRoot(mRoot.string());
        DataManager::Unload();
    }
    // Unloads before the root goes back, so no broken table stays loaded for the next test.
    ~BrokenTableTest() override {
        DataManager::Unload();
        engine::Resources::SetAssetRoot(mOldRoot);
        std::filesystem::remove_all(mRoot);
    }
    [[nodiscard]] std::filesystem::path Table(const char* name) const {
        return mRoot / "Data" / (std::string(name) + ".csv");
    }

    std::filesystem::path mRoot;
    std::string mOldRoot;
};

TEST_F(BrokenTableTest, ASkinTableWithNoSkinsFallsBackToTheClassicSkinWithAWarning) {
    // Without a skin the chain and the food had no template: level 1 ran with an invisible chain.
    struct Case {
        const char* name;
        std::string text;
        bool remove;
    };
    // Four ways to end up without skins: no file, an empty file, a title and header with no rows,
    // and a file one byte over the limit, where only the size matters and the content is filler.
    const Case cases[] = {
        {"missing", "", true},
        {"empty", "", false},
        {"header only", "Skins\n*,ID,GainWay,Target,SkinName\n", false},
        {"over the size limit", std::string(DataReader::kMaxTableBytes + 1, '#'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the getter would return the tables of the case before.
        DataManager::Unload();
        if (c.remove) {
            std::filesystem::remove(Table("SkinItemData"));
        } else {
            // The stream is a temporary and closes at the end of the statement, so the file is
            // complete before it is read. Binary mode keeps the byte count exact for the size
            // case.
            std::ofstream(Table("SkinItemData"), std::ios::binary | std::ios::trunc) << c.text;
        }
        // Made anew for each case, so a warning from an earlier case can't satisfy the check.
        engine::LogCapture log;
        const auto* skins = DataManager::GetSkinItemDataByID();
        ASSERT_NE(skins, nullptr);
        ASSERT_EQ(skins->Size(), 1u);
        const SkinItemData* classic = skins->Find(0);
        ASSERT_NE(classic, nullptr);
        EXPECT_EQ(classic->GainWay, SkinGainWay::Free);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "table SkinItemData has no skins"));
    }
}

TEST_F(BrokenTableTest, WithoutTheTuningTablesTheSettingsKeepTheirBuiltInValues) {
    std::filesystem::remove(Table("SnakeData"));
    // One table is gone and the other is there but has no header; the first is logged as a
    // warning, the second as an error. Both getters then return null, which callers have to
    // handle.
    std::ofstream(Table("SpawnData"), std::ios::trunc) << "no header here\n";
    engine::LogCapture log;
    DataManager::LoadData();
    EXPECT_EQ(DataManager::GetSnakeData(), nullptr);
    EXPECT_EQ(DataManager::GetSpawnData(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "load data file error = SnakeData"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "table SpawnData has no header row"));
    EXPECT_NE(DataManager::GetSkinItemDataByID(), nullptr);
    // More than 1 rules out the fallback, which has a single skin.
    EXPECT_GT(DataManager::GetSkinItemDataByID()->Size(), 1u) << "the other tables still load";
}

}  // namespace
}  // namespace game
