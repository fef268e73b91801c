/*
 * Runs the screen transition frame by frame and checks when it hides the screen, when it blocks
 * the menus and when it lets them go. The fixture puts a UIManager and the cover under one UIRoot
 * and notes the unscaled time at which StartCutTo is broadcast. After CutTo, the tests step the
 * scene and watch the cover's alpha and position together with UIManager::CanInteraction.
 */
#include "game/ui/ui_fx_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_sprite.h"
#include "engine/widgets/ui_tweener.h"
#include "game/core/messenger.h"
#include "game/ui/ui_manager.h"
#include "tests/support/scene_fixture.h"

namespace {

class UIFXManagerTest : public test::SceneTest {
  protected:
    UIFXManagerTest() {
        root = engine::UIRoot::Create(*scene);
        manager = scene->CreateObject("UIManager", &root->GetTransform())->AddComponent<game::UIManager>();
        engine::GameObject* o = scene->CreateObject("UIFXManager", &root->GetTransform());
        game::UIFXManager::BuildCover(*o);
        fx = game::UIFXManager::Instance();
        // The widget sits on the object that the position tween moves, so its alpha and position
        // show the state of the cover.
        cover = fx->cutTo2Position->GetGameObject().GetComponent<engine::UIWidget>();
        game::Messenger::AddListener<game::MsgType::StartCutTo>(this, &UIFXManagerTest::OnStartCutTo);
        Step();
    }
    ~UIFXManagerTest() override {
        // The listener points at this fixture, so it has to be removed before the fixture is gone.
        game::Messenger::RemoveListener<game::MsgType::StartCutTo>(this, &UIFXManagerTest::OnStartCutTo);
    }
    void OnStartCutTo() { startAt = engine::Time::UnscaledNow(); }

    // The cover hides the screen when it sits on it fully opaque.
    [[nodiscard]] bool Covered() const {
        return cover->Alpha() > 0.99f && std::abs(cover->LocalPosition().y) < 1.0f;
    }

    engine::UIRoot* root = nullptr;
    game::UIManager* manager = nullptr;
    game::UIFXManager* fx = nullptr;
    engine::UIWidget* cover = nullptr;
    // Negative until StartCutTo has been heard.
    float startAt = -1.0f;
};

// Runs a whole transition and records when the screen was covered and when menus were blocked.
struct CutToRun {
    // Seconds since CutTo; negative means that the moment has not been seen.
    float coveredFrom = -1.0f, coveredTo = -1.0f, unblockedAt = -1.0f;
};

TEST_F(UIFXManagerTest, TransitionCoversThenUncoversOnUnscaledTimeAtAnyTimeScale) {
    // At time scale 0 scaled time stands still, so the second round can finish only on unscaled
    // time.
    for (float timeScale : {1.0f, 0.0f}) {
        engine::Time::SetTimeScale(timeScale);
        startAt = -1.0f;
        const float t0 = engine::Time::UnscaledNow();
        fx->CutTo(false);
        EXPECT_FALSE(manager->CanInteraction());
        EXPECT_GE(startAt, 0.0f) << "StartCutTo is broadcast at once without delay";
        EXPECT_FALSE(Covered());
        CutToRun run;
        // 240 frames are 4 s, a limit that turns a transition that never ends into a failure
        // instead of a hang.
        for (int i = 0; i < 240 && run.unblockedAt < 0.0f; ++i) {
            Step();
            const float t = engine::Time::UnscaledNow() - t0;
            if (Covered()) {
                // The first covered frame is kept, while coveredTo moves on to the last one.
                if (run.coveredFrom < 0.0f) run.coveredFrom = t;
                run.coveredTo = t;
            }
            if (manager->CanInteraction()) run.unblockedAt = t;
        }
        SCOPED_TRACE(timeScale);
        ASSERT_GE(run.coveredFrom, 0.0f) << "the cover closed";
        EXPECT_LT(run.coveredFrom, 0.6f);
        // The screens behind change 1 s after StartCutTo: the cover must be closed then.
        EXPECT_GT(run.coveredTo, 1.05f);
        ASSERT_GT(run.unblockedAt, run.coveredTo);
        EXPECT_NEAR(run.unblockedAt, 1.65f, 0.05f);
        EXPECT_FALSE(fx->IsCutTo());
        EXPECT_LT(cover->Alpha(), 0.01f) << "uncovered at the end";
        EXPECT_EQ(fx->bubbleFX->VisibleCount(), 0);
    }
    // The time scale is static state and the loop leaves it at 0, which would reach later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIFXManagerTest, DelayedTransitionBlocksAtOnceAndStartsTheCoverLater) {
    fx->CutTo(true);
    EXPECT_FALSE(manager->CanInteraction());
    EXPECT_LT(startAt, 0.0f);
    Step(6);  // 0.1 s
    EXPECT_LT(startAt, 0.0f);
    EXPECT_LT(cover->Alpha(), 0.01f);
    EXPECT_FALSE(manager->CanInteraction());
    Step(8);  // past 0.2 s
    EXPECT_GE(startAt, 0.0f);
    EXPECT_TRUE(fx->bubbleFX->IsPlaying());
    // Three seconds outlast the 0.2 s delay and the 1.65 s of the transition.
    Step(60 * 3);
    EXPECT_TRUE(manager->CanInteraction());
}

TEST_F(UIFXManagerTest, SecondCutToRestartsTheCoverAndItsTimer) {
    fx->CutTo(false);
    Step(60);  // cover closed, about to open
    fx->CutTo(false);
    EXPECT_NEAR(fx->CutToTimer(), 1.65f, 1e-4f);
    // 120 frames, or 2 s, after the first call its own 1.65 s would be over, so menus still
    // blocked prove the restart.
    Step(60);
    EXPECT_FALSE(manager->CanInteraction());
    Step(60);
    EXPECT_TRUE(manager->CanInteraction());
}

}  // namespace
