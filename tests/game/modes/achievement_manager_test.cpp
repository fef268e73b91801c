// Achievements read their records live: the table of kinds against stored values, the building
// from the table, and the answers the skins get.
#include "game/modes/achievement_manager.h"

#include <gtest/gtest.h>

#include "game/data/data_manager.h"
#include "game/skins/achievement_progress.h"
#include "tests/game/data/records_fixture.h"

namespace {

using game::AchievementType;

class AchievementTest : public test::RecordsTest {};

TEST_F(AchievementTest, EachKindReadsItsOwnRecordAtTheMomentItIsAsked) {
    struct Case {
        AchievementType type;
        const char* key;
        int stored;
        int target;
        int current;
        float progress;
        const char* text;
        bool finished;
    };
    // The level record holds the level to play next: on level 10, nine are passed.
    const Case cases[] = {
        {AchievementType::PassLevel, "Level_CurrentLevel", 10, 10, 9, 0.9f, "9 / 10", false},
        {AchievementType::PassLevel, "Level_CurrentLevel", 11, 10, 10, 1.0f, "10 / 10", true},
        {AchievementType::Play, "TotalNumberOfGame", 45, 30, 45, 1.0f, "45 / 30", true},
        {AchievementType::Revive, "TotalReviveCount", 1, 3, 1, 1.0f / 3.0f, "1 / 3", false},
        {AchievementType::Challenge, "FinishChallengeCount", 4, 8, 4, 0.5f, "4 / 8", false},
        {AchievementType::HighScore, "Level_BestScore", 150, 300, 150, 0.5f, "150 / 300", false},
        {AchievementType::Point, "GamePointConsume", 300, 3000, 300, 0.1f, "300 / 3000", false},
        // A target of 0 is finished at once, yet shows no progress.
        {AchievementType::Play, "TotalNumberOfGame", 0, 0, 0, 0.0f, "0 / 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        auto a = game::AchievementManager::Make(c.type);
        ASSERT_TRUE(a);
        a->Init({7, c.type, c.target, "Do it"});
        Store().SetInt(c.key, c.stored);
        EXPECT_EQ(a->Current(), c.current);
        EXPECT_FLOAT_EQ(a->GetProgress(), c.progress);
        EXPECT_EQ(a->GetProgressText(), c.text);
        EXPECT_EQ(a->IsFinish(), c.finished);
        EXPECT_EQ(a->ID, 7);
        EXPECT_EQ(a->Content, "Do it");
    }
    // Login days have a kind of their own that no table type makes.
    Store().SetInt("LoginDays", 4);
    EXPECT_EQ(game::AchievementItem_Login().Current(), 4);
    EXPECT_FALSE(game::AchievementManager::Make(static_cast<AchievementType>(17)));
}

TEST_F(AchievementTest, TheManagerBuildsTheTableAndAnswersTheSkins) {
    auto& manager = Make<game::AchievementManager>("Achievements");
    const auto* table = game::DataManager::GetAchievementDataByID();
    ASSERT_TRUE(table);
    EXPECT_EQ(manager.achievementDic.Size(), table->Size());
    EXPECT_EQ(&game::AchievementProgress::Current(), &manager);

    // Achievement 6 of the shipped table: spend 3000 points.
    const game::AchievementBase* spend = manager.GetAchievementByID(6);
    ASSERT_TRUE(spend);
    EXPECT_EQ(spend->Type, AchievementType::Point);
    Store().SetInt("GamePointConsume", 1500);
    EXPECT_FLOAT_EQ(game::AchievementProgress::Current().Of(6), 0.5f);
    Store().SetInt("GamePointConsume", 3000);
    EXPECT_FLOAT_EQ(game::AchievementProgress::Current().Of(6), 1.0f);

    EXPECT_EQ(manager.GetAchievementByID(99), nullptr);
    EXPECT_LT(game::AchievementProgress::Current().Of(99), 0.0f);

    scene->Destroy(&manager.GetGameObject());
    Step();
    EXPECT_LT(game::AchievementProgress::Current().Of(6), 0.0f);
}

}  // namespace
