// Walls, the finish gate, the level sign, the award counters and the scrolling ground.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/loader_work.h"
#include "engine/scene/log.h"
#include "game/core/scene_manager.h"
#include "game/modes/level_manager.h"
#include "game/snake/award_block_manager.h"
#include "game/snake/award_block_setting.h"
#include "tests/support/track_fixture.h"

namespace {

// Takes the pieces of the track one at a time, without a full run, on the scene and pools the base
// fixture supplies. Handouts, resets and contact handlers are called directly, so their effect can
// be read at once, while anything that moves with time or with the camera needs Step first. Pooled
// objects are reused rather than destroyed, which is why several tests keep a pointer across a
// return and look at it again.
class TrackObjectsTest : public test::TrackSceneTest {
  protected:
    // A tagged trigger partner for the contact handlers.
    engine::Collider& Tagged(const char* tag) {
        engine::GameObject* o = scene->CreateObject(tag);
        o->SetTag(tag);
        // The scene's object owns the collider. Handlers get it by hand, so no physics step has to
        // bring the two together.
        return *o->AddComponent<engine::SphereCollider>();
    }
    // Sorted by z because a tile's place in the list need not match its place on the track; the
    // tests can then compare with a plain ascending list.
    std::vector<float> TileZ() const {
        std::vector<float> z;
        for (auto& ref : ground->mBGPlaneList) {
            // A list entry may be empty or point to a tile already back in the pool; neither
            // counts as ground in view.
            if (ref.Get() && !ref->IsDestroyInPool()) z.push_back(ref->GetTransform().Position().z);
        }
        std::sort(z.begin(), z.end());
        return z;
    }
};

TEST_F(TrackObjectsTest, AWallOfLengthNUsesTemplateNMinusOneAndSpansNLines) {
    // The loop asks for lengths up to 5, and length 5 needs template 4.
    ASSERT_GE(walls->mPrefabCount, 5);
    for (int length = 1; length <= 5; ++length) {
        game::Wall* w = walls->CreateWall(length);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Type(), length - 1);
        auto* box = w->GetGameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->Size().z, static_cast<float>(length), 0.2f);
    }
    engine::LogCapture log;
    // Length 0 would mean template -1, so the creator returns null and logs a warning.
    EXPECT_EQ(walls->CreateWall(0), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no wall template"));
}

// What the player sees of a wall must be what the chain bumps into: no drawn part may stand more
// than a small margin out of the collider, and the drawn body may not be thinner than it (a bump
// beside the paint would feel like an invisible wall). The ground shadow lies flat.
TEST_F(TrackObjectsTest, EveryDrawnPartOfAWallHugsItsCollider) {
    // The allowed overhang is 0.05, and the extra 1e-4 only absorbs float rounding.
    constexpr float kMargin = 0.05f + 1e-4f;
    for (int length = 1; length <= walls->mPrefabCount; ++length) {
        game::Wall* w = walls->CreateWall(length);
        ASSERT_NE(w, nullptr) << length;
        engine::GameObject& root = w->GetGameObject();
        const auto* box = root.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const glm::vec3 lo = box->Center() - 0.5f * box->Size(), hi = box->Center() + 0.5f * box->Size();
        // Collider and drawn parts are compared in the root's own space, so where the pool placed
        // the wall does not matter.
        const glm::mat4 toRoot = root.GetTransform().WorldToLocal();
        std::vector<engine::MeshRenderer*> parts;
        root.GetComponentsInChildren<engine::MeshRenderer>(parts);
        bool bodyCoversCollider = false;
        for (engine::MeshRenderer* m : parts) {
            ASSERT_NE(m->GetMesh(), nullptr);
            const engine::Bounds& b = m->GetMesh()->GetBounds();
            const glm::mat4 local = toRoot * m->GetTransform().LocalToWorld();
            const glm::vec3 c = glm::vec3(local * glm::vec4(b.center, 1.0f));
            const glm::vec3 half = 0.5f * b.size;  // the parts are neither turned nor scaled
            const std::string& name = m->GetGameObject().Name();
            // A part less than 0.02 high in all counts as the flat shadow: it may reach past the
            // collider, but must stay near the ground.
            if (half.y < 0.01f) {
                EXPECT_LT(c.y, 0.02f) << name << " lies on the ground";
                continue;
            }
            EXPECT_GE(c.x - half.x, lo.x - kMargin) << name << " of wall " << length;
            EXPECT_LE(c.x + half.x, hi.x + kMargin) << name << " of wall " << length;
            EXPECT_GE(c.z - half.z, lo.z - kMargin) << name << " of wall " << length;
            EXPECT_LE(c.z + half.z, hi.z + kMargin) << name << " of wall " << length;
            // One part alone must cover the collider; several that cover it only together do not
            // count. Its sides must reach the full width, its ends may fall short by rounding
            // only, and its foot may start up to 0.05 above the collider's.
            if (c.x - half.x <= lo.x && c.x + half.x >= hi.x && c.z - half.z <= lo.z + 1e-4f &&
                c.z + half.z >= hi.z - 1e-4f && c.y - half.y <= lo.y + 0.05f && c.y + half.y >= hi.y) {
                bodyCoversCollider = true;
            }
        }
        EXPECT_TRUE(bodyCoversCollider) << "no drawn part covers the whole collider of wall " << length;
    }
}

TEST_F(TrackObjectsTest, WallsAreStockedForTheStretchesTheSettingsAllowEvenWhenTheyLengthen) {
    const int longest = spawn->Panel.BlockLineIntervalMax;
    ASSERT_LT(longest + 2, walls->mPrefabCount);
    // Lengths 1 to longest use templates 0 to longest - 1. With a longest of 3, templates 0, 1 and
    // 2 have objects and template 3 has none.
    for (int k = 0; k < walls->mPrefabCount; ++k)
        EXPECT_EQ(walls->MadeCount(k) > 0, k < longest) << "wall template " << k;
    // The tuning panel lengthens the stretches: the next reset stocks the longer walls.
    spawn->Panel.BlockLineIntervalMax = longest + 2;
    {
        // The inner block ends the loading scope before the later CreateWall, which has to count
        // as a request during play.
        engine::LoaderWork::Scope loading;
        walls->Restock();
    }
    // The new longest length is longest + 2, so its template is longest + 1.
    EXPECT_GE(walls->MadeCount(longest + 1), walls->PreloadPoolSize);
    // One longer still, asked for in play before any reset: handed out all the same, with a warning.
    engine::LogCapture log;
    // Length longest + 4 uses template longest + 3, past the last one Restock filled, so its pool
    // has nothing idle to hand out.
    EXPECT_NE(walls->CreateWall(longest + 4), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "WallCreator: no idle object"));
    spawn->Panel.BlockLineIntervalMax = longest;
}

TEST_F(TrackObjectsTest, WallPoolsKeepOnlyTheLastThreeScenes) {
    // Scene s uses pools 2s and 2s + 1. Adding scene 3 makes a fourth entry, so scene 0 drops out
    // and its pools 0 and 1 end up empty.
    for (int s : {0, 1, 2, 3}) {
        game::SceneManager::SetCurrentSceneID(s);
        walls->SupplementPool();
        EXPECT_GE(walls->GetPoolSize(2 * s), walls->PreloadPoolSize);
        EXPECT_GE(walls->GetPoolSize(2 * s + 1), walls->PreloadPoolSize);
        walls->AddSceneToRemainList();
    }
    EXPECT_EQ(walls->currentRemainSceneID, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(walls->GetPoolSize(0), 0);
    EXPECT_EQ(walls->GetPoolSize(1), 0);
    EXPECT_GT(walls->GetPoolSize(2), 0);
    // The scene ID is static and outlives this test, so it is put back for the tests that follow.
    game::SceneManager::SetCurrentSceneID(0);
}

TEST_F(TrackObjectsTest, TheHeadCrossingTheGateFinishesALevelOncePerContact) {
    auto* level = scene->CreateObject("LevelManager")->AddComponent<game::LevelManager>();
    game::FinishLine* gate = finishLines->CreateFinishLine();
    ASSERT_NE(gate, nullptr);
    ASSERT_FALSE(gate->needDisableGO.empty());
    engine::Collider& head = Tagged("SnakeHead");

    game::Game::Instance().SetGameMode(game::GameMode::Normal);
    gate->OnTriggerEnter(head);
    EXPECT_FALSE(level->mFinishLevel) << "only level mode finishes";
    game::Game::Instance().SetGameMode(game::GameMode::Level);
    gate->OnTriggerEnter(head);
    EXPECT_TRUE(level->mFinishLevel);
    EXPECT_FALSE(gate->needDisableGO.front()->ActiveSelf());
    // Cleared by hand, so that a true value afterwards could only come from the next contact.
    level->mFinishLevel = false;
    gate->OnTriggerEnter(Tagged("SnakeBody"));  // a body without its finish face: nothing
    EXPECT_FALSE(level->mFinishLevel);

    // Back from the pool the gate is whole again.
    finishLines->ClearFinishLineList();
    EXPECT_TRUE(finishLines->Listed().empty());
    game::FinishLine* again = finishLines->CreateFinishLine();
    // Getting the same object back shows that the part hidden by the crossing was switched on
    // again, not that a fresh gate was made.
    EXPECT_EQ(again, gate);
    EXPECT_TRUE(again->needDisableGO.front()->ActiveSelf());
}

TEST_F(TrackObjectsTest, TheLevelSignSwingsItsAlphaUntilItGoesBack) {
    game::LevelBeginInfo* info = levelInfos->CreateFinishLine();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->infoMat);
    float lo = 1.0f, hi = 0.0f;
    // 120 frames are two seconds, long enough for the swing to come within 0.02 of both ends.
    for (int i = 0; i < 120; ++i) {
        Step();
        lo = std::min(lo, info->CurAlpha());
        hi = std::max(hi, info->CurAlpha());
    }
    EXPECT_NEAR(lo, 0.3f, 0.02f);
    EXPECT_NEAR(hi, 0.8f, 0.02f);
    levelInfos->ClearLevelInfoList();
    // The sign is parked, not destroyed, so the pointer still reads; an unchanged alpha shows that
    // the swing has stopped.
    const float parked = info->CurAlpha();
    Step(20);
    EXPECT_FLOAT_EQ(info->CurAlpha(), parked);
}

TEST_F(TrackObjectsTest, AwardValueGrowsWithEarnedAwardsUpToTheMaximum) {
    auto* managers = scene->CreateObject("Award");
    managers->AddComponent<game::AwardBlockSetting>();
    auto* award = managers->AddComponent<game::AwardBlockManager>();
    struct Row {
        int count;
        int value;
    };
    // The value is 25 plus 5 for each award, capped at 50: 2 gives 35, 5 gives exactly 50, and 6
    // would give 55 but stays at 50.
    for (const Row r : {Row{0, 25}, Row{2, 35}, Row{5, 50}, Row{6, 50}, Row{40, 50}}) {
        award->SetAwardCount(r.count);
        EXPECT_EQ(award->AwardValue(), r.value) << r.count;
    }
    // A run start clears the count and the timer.
    game::Messenger::Broadcast<game::MsgType::OnLoadGame>();
    EXPECT_EQ(award->AwardCount(), 0);
    game::Game::Instance().SetGameState(game::GameState::Running);
    // Nothing is available after 19 seconds but something is after 21, so the wait ends in between
    // without pinning the exact frame.
    Step(60 * 19);
    EXPECT_FALSE(award->AwardAvailable());
    Step(60 * 2);
    EXPECT_TRUE(award->AwardAvailable());
    award->SetHasAwardBlock(false);
    EXPECT_FALSE(award->AwardAvailable());

    // The snake's boost raises the count and lasts the setting's time.
    managers->GetComponent<game::AwardBlockSetting>()->ExpediteDuration = 6.5f;
    award->SetAwardCount(3);
    game::Snake* snake = MakeMainSnake(5);
    snake->StartExpedite();
    EXPECT_EQ(award->AwardCount(), 4);
    EXPECT_FLOAT_EQ(snake->mExpediteDuration, 6.5f);
}

TEST_F(TrackObjectsTest, GroundTilesAlternateTemplatesAndLeapfrogThePassingCamera) {
    ground->PlaneCount = 5;
    ground->Reset();
    ASSERT_EQ(ground->mBGPlaneList.size(), 5u);
    // Five tiles give types 0, 1, 0, 1, 0.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ground->mBGPlaneList[i]->Type(), static_cast<int>(i % 2));

    ground->PlaneCount = 3;
    ground->Reset();
    // Tiles are 10 apart and the ring starts one tile behind the origin.
    EXPECT_EQ(TileZ(), (std::vector<float>{-10.0f, 0.0f, 10.0f}));
    Step();
    camera->GetTransform().SetPosition({0.0f, 5.0f, 0.5f});
    Step();
    // With the camera just past 0, the rear tile at -10 jumps to 20, one tile beyond the front one
    // at 10. The count stays at three.
    EXPECT_EQ(TileZ(), (std::vector<float>{0.0f, 10.0f, 20.0f}));
    camera->GetTransform().SetPosition({0.0f, 5.0f, 10.5f});
    Step();
    EXPECT_EQ(TileZ(), (std::vector<float>{10.0f, 20.0f, 30.0f}));
}

TEST_F(TrackObjectsTest, TheFinishCutsTheRingAndLaysTheFinishTileWithItsFallChecker) {
    ground->PlaneCount = 3;
    ground->Reset();
    Step();
    camera->GetTransform().SetPosition({0.0f, 5.0f, 30.0f});
    // Reaching 30, 40, 50 takes four leaps (-10 to 20, 0 to 30, 10 to 40, 20 to 50), so four
    // frames are enough even at one leap per frame.
    Step(4);
    ASSERT_EQ(TileZ(), (std::vector<float>{30.0f, 40.0f, 50.0f}));
    // For a finish at 37 the tiles at 40 and 50 are taken away, and the finish tile fills the
    // place at 40, keeping the spacing of 10.
    ground->SetDestination({0.0f, 0.0f, 37.0f});
    EXPECT_EQ(TileZ(), (std::vector<float>{30.0f}));
    ASSERT_EQ(ground->mFinishPlaneList.size(), 1u);
    EXPECT_FLOAT_EQ(ground->mFinishPlaneList.front()->GetTransform().Position().z, 40.0f);
    ASSERT_EQ(checkers->Listed().size(), 1u);
    EXPECT_FLOAT_EQ(checkers->Listed().front()->GetTransform().Position().z, 40.0f);

    // The next reset lays the ring again and takes the finish tile back.
    game::BGPlane* finish = ground->mFinishPlaneList.front().Get();
    game::Messenger::Broadcast<game::MsgType::OnResetGame>();
    EXPECT_TRUE(ground->mFinishPlaneList.empty());
    EXPECT_TRUE(finish->IsDestroyInPool());
    // No Step follows the reset, so the ring is read before the camera, still at 30, can pull it
    // forward.
    EXPECT_EQ(TileZ(), (std::vector<float>{-10.0f, 0.0f, 10.0f}));
}

}  // namespace
