// Level mode and the tutorial on the real track builders: the spawner decides the rows, the
// tutorial's stages decide what it lays, and the camera rides behind the snake.
#include <cmath>

#include "engine/store/settings_store.h"
#include "game/modes/guide_dialog_box_creator.h"
#include "game/modes/guide_manager.h"
#include "game/modes/level_manager.h"
#include "game/modes/mode_host.h"
#include "game/modes/mode_templates.h"
#include "game/world/spawner.h"
#include "tests/support/track_fixture.h"

namespace {

using game::GuideType;
using game::LevelManager;

// Outside the host so that a test can set it before the level starts; the fixture's destructor
// puts it back to false for the next test.
bool gFirstPlay = false;

// The first-play flag kept here, and the registry's first stand-in block as the tutorial's block.
class TrackModeHost final : public game::ModeHost {
  public:
    [[nodiscard]] bool FirstPlay() const override { return gFirstPlay; }
    void ClearFirstPlay() override { gFirstPlay = false; }
    [[nodiscard]] engine::GameObject* FirstBlock() const override {
        game::SpawnableManager* registry = game::SpawnableManager::Instance();
        // Looked up on each call, because blocks come and go as the track is laid. Null means
        // there is no registry or no block yet.
        test::TrackBlock* block = registry ? registry->GetFirst<test::TrackBlock>() : nullptr;
        return block ? &block->GetGameObject() : nullptr;
    }
};

class LevelTrackTest : public test::TrackSceneTest {
  protected:
    LevelTrackTest() {
        engine::SettingsStore::Main().DeleteAll();
        // Host and templates come first, so the creator and the managers added below find both
        // ready.
        game::ModeHost::Install(&host);
        game::RegisterModeTemplates();
        scene->CreateObject("GuideDialogBoxCreator")->AddComponent<game::GuideDialogBoxCreator>();
        auto* modes = scene->CreateObject("Modes");
        level = modes->AddComponent<LevelManager>();
        guide = modes->AddComponent<game::GuideManager>();
    }
    ~LevelTrackTest() override {
        // The host is a member of this fixture and is destroyed after this body, so the pointer to
        // it has to go first.
        game::ModeHost::Install(nullptr);
        engine::SettingsStore::Main().DeleteAll();
        gFirstPlay = false;
    }

    // One frame with the view riding behind the head, as the camera rig and the spawner's
    // follower keep it.
    void Ride(game::Snake& snake) {
        // Without a head the view stays at the start of the track.
        const float z = snake.HasHead() ? snake.Position().z : 0.0f;
        // With the head at z 30 the camera is at z 23, 9 up, looking at the ground at z 36.
        camera->GetTransform().SetPosition({0.0f, 9.0f, z - 7.0f});
        camera->GetTransform().LookAt({0.0f, 0.0f, z + 6.0f});
        spawner->GetTransform().SetPosition({0.0f, 0.0f, z});
        // Last, so the frame runs with the camera and the spawner already moved to where the head
        // was after the frame before.
        Step(1);
    }

    [[nodiscard]] int LiveDialogBoxes() const {
        int n = 0;
        // The list mixes all kinds of spawned objects. The cast gives null for anything but a
        // speech box, and for an empty reference too, so those add 0.
        for (const auto& ref : spawnables->SpawnList())
            n += dynamic_cast<game::GuideDialogBox*>(ref.Get()) ? 1 : 0;
        return n;
    }

    LevelManager* level = nullptr;
    game::GuideManager* guide = nullptr;
    TrackModeHost host;
};

TEST_F(LevelTrackTest, TheLevelsRowCountIsTheOneTheSpawnerAdjustsItTo) {
    for (const int lv : {1, 9, 12}) {
        LevelManager::SetCurrentLevel(lv);
        MakeMainSnake(10);
        level->StartLevel();
        EXPECT_EQ(level->currentLevelMaxLine, spawner->MaxLine()) << "level " << lv;
        // Level 1 asks for 35 rows, so the spawner may settle on 23 to 47; levels 9 and 12 ask for
        // 75 and 80.
        EXPECT_LE(std::abs(level->currentLevelMaxLine - LevelManager::LevelMaxLine()), 12)
            << "a few rows of adjustment";
        // Takes the game out of the running state, so the next pass starts its level afresh.
        game::Game::Instance().SetGameState(game::GameState::Ready);
    }
}

TEST_F(LevelTrackTest, TheFirstLevelAfterInstallTeachesThenEndsWhenTheFirstRowIsInView) {
    gFirstPlay = true;
    game::Snake* snake = MakeMainSnake(10);
    level->StartLevel();
    snake->AddInput();
    // Read before any frame runs, to compare with the count after the tutorial has lengthened the
    // level.
    const int rowsAtStart = level->currentLevelMaxLine;
    ASSERT_TRUE(guide->IsGuide());

    int frame = 0;
    bool blocksBeforeBlockStage = false;
    int dialogBoxes = 0;
    // The limit of 1800 frames, 30 s, makes a tutorial that never ends fail the test and not hang
    // it.
    while (guide->IsGuide() && frame < 60 * 30) {
        Ride(*snake);
        ++frame;
        if (guide->CurrentGuideStage() != GuideType::Block && !Live().blocks.empty())
            blocksBeforeBlockStage = true;
        // The highest count is kept, because the boxes leave with their food and may all be gone
        // by the end of the loop.
        dialogBoxes = std::max(dialogBoxes, LiveDialogBoxes());
        // Frame 415, just before the Food stage opens at 7 s, is the last moment at which the
        // track must still be empty.
        if (frame == 7 * 60 - 5) {
            EXPECT_TRUE(Live().food.empty() && Live().blocks.empty())
                << "nothing is laid while the hints show";
        }
    }
    EXPECT_FALSE(guide->IsGuide()) << "the tutorial ended by itself";
    EXPECT_GT(frame, 12 * 60) << "not before the block stage, 12 s in";
    EXPECT_FALSE(blocksBeforeBlockStage);
    EXPECT_GT(dialogBoxes, 0) << "the tutorial food carries speech boxes";
    EXPECT_LE(LiveDialogBoxes(), static_cast<int>(Live().food.size())) << "eaten food takes its box along";
    EXPECT_GT(level->currentLevelMaxLine, rowsAtStart) << "the level is lengthened for the rows not laid";
    EXPECT_EQ(level->currentLevelMaxLine, spawner->MaxLine());

    // The first block is in the lower four fifths of the view.
    test::TrackBlock* first = spawnables->GetFirst<test::TrackBlock>();
    // The same lookup the host answers with, so this is the block the tutorial was watching.
    ASSERT_NE(first, nullptr);
    const glm::vec3 v = camera->WorldToViewportPoint(first->GetTransform().Position());
    EXPECT_LT(v.y, 0.8f);
    EXPECT_GT(v.y, 0.0f);
}

}  // namespace
