// The food pool's per-skin upkeep, and a food's face and snake-scope timers.
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "game/core/messenger.h"
#include "game/core/spawnable_manager.h"
#include "game/world/eat_food_tip_creator.h"
#include "game/world/food_creator.h"
#include "game/world/food_templates.h"
#include "game/world/game_point.h"
#include "game/world/number_creator.h"
#include "tests/game/snake/snake_fixture.h"

namespace {

// Checks how many idle foods the creator keeps for each skin and when it makes or drops them, then
// the timers a food runs on its own. The skin in use is the stored setting CurrentSkinID, which
// outlives a single test, so the tests that change it set it back to 0. PrefabIdOf turns a skin ID
// into the type that the pool counts are kept by.
class FoodPoolTest : public test::SnakeSceneTest {
  protected:
    FoodPoolTest() {
        // Comes first because the creator already holds its opening stock when a test body starts,
        // and that stock is built from these templates.
        game::RegisterFoodTemplates();
        scene->CreateObject("WorldManagers")->AddComponent<game::SpawnableManager>();
        scene->CreateObject("NumberCreator")->AddComponent<game::NumberCreator>();
        scene->CreateObject("EatFoodTipCreator")->AddComponent<game::EatFoodTipCreator>();
        foods = scene->CreateObject("FoodCreator")->AddComponent<game::FoodCreator>();
    }
    game::FoodCreator* foods = nullptr;
};

TEST_F(FoodPoolTest, SkinsFallBackToTheFirstTemplateAndOnlyTheLastFourKeepIdleFood) {
    ASSERT_GT(foods->TypeCount(), 5);
    // No template belongs to skin 99, so type 0 serves in its place.
    EXPECT_EQ(foods->CreateFoodWithSkinID(99)->Type(), 0);
    EXPECT_EQ(foods->CreateFoodWithSkinID(5)->Type(), foods->PrefabIdOf(5));
    for (int skin : {1, 2, 3, 4, 5}) {
        // The two calls below take no skin: they work on the one stored here, so the setting has
        // to be written first.
        engine::SettingsStore::Main().SetInt("CurrentSkinID", skin);
        foods->SupplementPool();
        foods->AddSkinToRemainList();
        EXPECT_GE(foods->MadeCount(foods->PrefabIdOf(skin)), foods->WantedSkinStock());
    }
    // Four skins are remembered, oldest first. When 5 joined 1, 2, 3 and 4, skin 1 dropped out and
    // its idle foods went with it, while skin 2, now the oldest, keeps its own.
    EXPECT_EQ(foods->GetPoolSize(foods->PrefabIdOf(1)), 0);
    EXPECT_EQ(foods->currentRemainSkinID, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_GT(foods->GetPoolSize(foods->PrefabIdOf(2)), 0);
    // The current skin's food comes from its own template.
    EXPECT_EQ(foods->CreateFood(4)->Type(), foods->PrefabIdOf(5));
    engine::SettingsStore::Main().SetInt("CurrentSkinID", 0);
}

TEST_F(FoodPoolTest, OnlyTheSkinInUseIsStockedAtStartAndAChosenSkinIsStockedWhenChosen) {
    const int current = foods->PrefabIdOf(0);
    EXPECT_EQ(foods->GetPoolSize(current), foods->WantedSkinStock());
    // The total over the types equals one skin's stock, so no other skin has idle food yet.
    EXPECT_EQ(foods->IdleObjectCount(), foods->WantedSkinStock());
    const int chosen = foods->PrefabIdOf(3);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(foods->GetPoolSize(chosen), 0);
    // Written before the broadcast, so anything that reads the setting while handling the message
    // finds the new skin.
    engine::SettingsStore::Main().SetInt("CurrentSkinID", 3);
    game::Messenger::Broadcast<game::MsgType::OnSkinChange>(3);
    EXPECT_EQ(foods->GetPoolSize(chosen), foods->WantedSkinStock());
    // A food of the chosen skin now comes from its stock.
    EXPECT_EQ(foods->CreateFood(2)->Type(), chosen);
    EXPECT_EQ(foods->GetPoolSize(chosen), foods->WantedSkinStock() - 1);
    engine::SettingsStore::Main().SetInt("CurrentSkinID", 0);
}

TEST_F(FoodPoolTest, AFaceShowsForOneToThreeSecondsAndTheScopeFlagReturnsAfterOneSecond) {
    game::Food* food = foods->CreateFoodWithSkinID(0);
    food->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    food->ShowFace();
    EXPECT_TRUE(food->IsShowFace());
    int shown = 0;
    // Counts the active faces: exactly one of them may show at a time.
    for (auto& f : food->faces) shown += f->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_GE(food->showFaceTimer, 1.0f);
    EXPECT_LE(food->showFaceTimer, 3.0f);
    Step(10);  // the pop overshoots past 1 and settles back
    EXPECT_GT(food->faceRootTrans->GetTransform().LocalScale().x, 1.0f);
    Step(10);
    EXPECT_FLOAT_EQ(food->faceRootTrans->GetTransform().LocalScale().x, 1.0f);
    // 200 frames since ShowFace, about 3.3 s, which is past even the longest timer of 3 s.
    Step(180);
    EXPECT_FALSE(food->IsShowFace());
    for (auto& f : food->faces) EXPECT_FALSE(f->ActiveSelf());

    food->SetIsFirstEnterSnakeScope(false);
    // The flag is still down after 50 frames, 0.83 s, and up again after 65, 1.08 s, which
    // brackets the one second.
    Step(50);
    EXPECT_FALSE(food->IsFirstEnterSnakeScope());
    Step(15);
    EXPECT_TRUE(food->IsFirstEnterSnakeScope());

    // Back from the pool a food shows no face.
    food->ShowFace();
    food->Destroy();
    game::Food* again = foods->CreateFoodWithSkinID(0);
    ASSERT_EQ(again, food);
    EXPECT_FALSE(again->IsShowFace());
}

}  // namespace

namespace {

TEST_F(FoodPoolTest, ThePointMarkerPoolStartsWithFiveIdleMarkers) {
    auto* points = scene->CreateObject("GamePointCreator")->AddComponent<game::GamePointCreator>();
    EXPECT_EQ(points->IdleCount(), 5);
    // Taken from the five idle markers instead of being made anew, so the count falls to 4 and
    // Destroy brings it back to 5.
    game::GamePoint* p = points->CreatePoolInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(points->IdleCount(), 4);
    p->Destroy();
    EXPECT_EQ(points->IdleCount(), 5);
}

}  // namespace
