#include "engine/render/camera.h"
#include "game/snake/snake_guide_info_manager.h"
#include "tests/game/modes/level_fixture.h"

namespace {

using game::GuideType;

class GuideManagerTest : public test::LevelSceneTest {
  protected:
    GuideManagerTest() {
        // Behind and above the start, looking down the track as the game's camera does.
        engine::GameObject* cameraGO = scene->CreateObject("Main Camera");
        cameraGO->SetTag("MainCamera");
        cameraGO->GetTransform().SetPosition({0.0f, 9.0f, -7.0f});
        cameraGO->GetTransform().LookAt({0.0f, 0.0f, 6.0f});
        cameraGO->AddComponent<engine::Camera>();
        block = scene->CreateObject("FirstBlock");
        // Far down the track, and unknown to the tutorial until a test puts it in
        // calls.firstBlock.
        block->GetTransform().SetPosition({0.0f, 0.5f, 200.0f});
    }

    // Seconds of play at 60 frames a second.
    void Play(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::GameObject* block = nullptr;
};

TEST_F(GuideManagerTest, TheFirstLevelAfterInstallRunsTheTimedStages) {
    calls.firstPlay = true;
    game::Snake* snake = MakeMainSnake(10);
    level->StartLevel();
    EXPECT_FALSE(calls.firstPlay) << "the flag is cleared as the tutorial starts";
    ASSERT_TRUE(guide->IsGuide());
    game::SnakeGuideInfoManager* hints = snake->snakeGuideInfoCtr.Get();

    // The stage lengths add up to changes at 1, 4.5, 7, 9 and 12 s. The marks sit a few tenths of
    // a second either side of these, so 6.8 s must still be PlayMethod and 7.3 s already Food.
    struct Mark {
        float at;  // seconds since the level started
        GuideType stage;
    };
    // Move 1 s; Length 2.5 s + 1 s; PlayMethod 2.5 s; Food 2 s; Interval 3 s; then Block.
    const Mark marks[] = {
        {0.5f, GuideType::Move},       {1.5f, GuideType::Length},     {4.0f, GuideType::Length},
        {4.8f, GuideType::PlayMethod}, {6.8f, GuideType::PlayMethod}, {7.3f, GuideType::Food},
        {8.8f, GuideType::Food},       {9.3f, GuideType::Interval},   {11.8f, GuideType::Interval},
        {12.3f, GuideType::Block},     {20.0f, GuideType::Block}};
    float now = 0.0f;
    for (const Mark& m : marks) {
        // The marks are absolute times, so only the difference is played: from 1.5 to 4.0 s is 150
        // frames.
        Play(m.at - now);
        now = m.at;
        EXPECT_EQ(guide->CurrentGuideStage(), m.stage) << "at " << m.at << " s";
        if (hints && m.stage == GuideType::Length) {
            EXPECT_EQ(hints->currentStage, game::SnakeGuideInfoManager::Stage::Length);
        }
    }
    EXPECT_TRUE(guide->IsGuide()) << "no block in view yet";
    EXPECT_EQ(calls.fixedGuideIdle, 0);
}

TEST_F(GuideManagerTest, ItEndsWhenTheFirstBlockIsOutOfTheTopFifthOfTheView) {
    calls.firstPlay = true;
    calls.firstBlock = block;
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    MakeMainSnake(10);
    level->StartLevel();
    // Half a second past the change to Block at 12 s.
    Play(12.5f);
    ASSERT_EQ(guide->CurrentGuideStage(), GuideType::Block);

    // In view but still in the top fifth: not yet.
    auto placeAt = [&](float viewportY) {
        glm::vec3 at = camera->ViewportToWorldPoint({0.5f, viewportY, 20.0f});
        block->GetTransform().SetPosition(at);
    };
    placeAt(0.9f);
    // Three rounds of the ten-frame check, so the tutorial is still on because the check said no
    // and not because it has yet to run.
    Step(30);
    EXPECT_TRUE(guide->IsGuide());

    // Below 0.8, where the top fifth of the view begins.
    placeAt(0.7f);
    Step(10);  // the check runs every ten frames
    EXPECT_FALSE(guide->IsGuide());
    EXPECT_EQ(calls.fixedGuideIdle, 1) << "the level is lengthened for the rows not laid";
    EXPECT_EQ(guide->CurrentGuideStage(), GuideType::Block) << "the stage stays; readers test IsGuide";
    Step(30);
    EXPECT_EQ(calls.fixedGuideIdle, 1);
}

TEST_F(GuideManagerTest, LaterLevelStartsRunNoTutorial) {
    MakeMainSnake(10);
    level->StartLevel();  // the controller's flag is not set
    EXPECT_FALSE(guide->IsGuide());
    Play(2.0f);
    EXPECT_EQ(guide->CurrentGuideStage(), GuideType::None);

    calls.firstPlay = true;
    level->StartLevel();
    // The first start has already cleared the flag; this one must neither end the running tutorial
    // nor begin another.
    level->StartLevel();  // a second start of the same install
    EXPECT_TRUE(guide->IsGuide());
    // Length runs from 1 to 4.5 s, so one chain is half a second into it here.
    Play(1.5f);
    EXPECT_EQ(guide->CurrentGuideStage(), GuideType::Length) << "one stage chain, not two";
}

TEST_F(GuideManagerTest, AGameOverClearsTheStageButNotTheTutorial) {
    guide->StartGuideAwardBlock();
    EXPECT_TRUE(guide->checkAwardBlock);
    EXPECT_EQ(guide->CurrentGuideStage(), GuideType::AwardBlock);
    // Turns the tutorial on while the award block stage is set, so the broadcast below can show
    // which of the two it clears.
    guide->StartGuide();
    game::Messenger::Broadcast<game::MsgType::OnGameOver>();
    EXPECT_EQ(guide->CurrentGuideStage(), GuideType::None);
    EXPECT_FALSE(guide->checkAwardBlock);
    EXPECT_TRUE(guide->IsGuide());
}

TEST_F(GuideManagerTest, TheAwardBlockFlagIsStoredAsOneOrZero) {
    EXPECT_FALSE(guide->HasGuideAwardBlock());
    guide->SetHasGuideAwardBlock(true);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::SettingsStore::Main().GetInt("HasGuideAwardBlock_key", -1), 1);
    EXPECT_TRUE(guide->HasGuideAwardBlock());
    engine::SettingsStore::Main().SetInt("HasGuideAwardBlock_key", 2);
    EXPECT_FALSE(guide->HasGuideAwardBlock()) << "only 1 counts as true";
}

}  // namespace
