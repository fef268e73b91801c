#include "game/boot/game_loading.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/scene/runtime.h"
#include "engine/scene/scene_loading.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "game/boot/game_controller.h"
#include "game/boot/game_scenes.h"
#include "game/snake/snake_manager.h"
#include "tests/game/boot/controller_fixture.h"

namespace {

using game::FakeGameLoading;
using game::GameLoading;

class GameLoadingTest : public test::ControllerTest {};

TEST_F(GameLoadingTest, LoadingScaleShrinksOnlyScreensNarrowerThanNineBySixteen) {
    EXPECT_FLOAT_EQ(game::LoadingScale(720, 1280), 1.0f);
    EXPECT_FLOAT_EQ(game::LoadingScale(1080, 1920), 1.0f);
    EXPECT_FLOAT_EQ(game::LoadingScale(768, 1024), 1.0f);
    EXPECT_NEAR(game::LoadingScale(720, 1600), 720.0f / 1600.0f * 1.7777778f, 1e-5f);
}

// The app's start: the loader creeps to its stop, lets the game scene in, and the cover there goes
// on from the same number to 100 % and then hides.
TEST_F(GameLoadingTest, TheLoaderStopsAtItsTargetAndTheCoverContinuesFromIt) {
    // One build step a frame, as a headless run has it: a fast machine would otherwise build the
    // whole scene in a frame or two and the bar would have no steps to follow.
    struct OneStepAFrame {
        OneStepAFrame() { engine::SceneLoading::SetFrameBudgetMs(0.0); }
        ~OneStepAFrame() { engine::SceneLoading::SetFrameBudgetMs(8.0); }
    } oneStep;
    game::GameBoot::Start(*runtime);
    engine::Scene* loader = runtime->FindScene(0);
    ASSERT_NE(loader, nullptr);
    engine::Ref<GameLoading> loading(loader->FindObjectOfType<GameLoading>());
    ASSERT_TRUE(loading);

    int target = -1;
    float highest = 0.0f;
    float lastProgress = -1.0f;
    int progressSteps = 0;
    int frames = 0;
    while (runtime->FindScene(0) && frames < 3000) {
        Step();
        ++frames;
        if (GameLoading* l = loading.Get()) {
            target = l->currentFakeTargetMax;
            highest = std::max(highest, l->Shown());
            if (l->async && l->async->Progress() != lastProgress) {
                lastProgress = l->async->Progress();
                ++progressSteps;
            }
        }
    }
    ASSERT_EQ(runtime->FindScene(0), nullptr) << "the game scene never came in";
    ASSERT_GE(target, 75);
    ASSERT_LE(target, 88);
    EXPECT_LE(highest, static_cast<float>(target));
    EXPECT_GT(highest, static_cast<float>(target) - 0.5f);
    EXPECT_GE(progressSteps, 3);  // the bar followed a load made of several steps
    EXPECT_EQ(engine::SettingsStore::Main().GetInt(game::kFakeLoadingTargetKey), target);

    engine::Scene* gameScene = runtime->FindScene(game::kGameSceneIndex);
    ASSERT_NE(gameScene, nullptr);
    EXPECT_EQ(engine::Scene::Active(), gameScene);
    EXPECT_FALSE(gameScene->Suspended());
    ASSERT_NE(game::GameController::Instance(), nullptr);
    EXPECT_NE(game::SnakeManager::Instance()->MainSnake(), nullptr);

    engine::Ref<FakeGameLoading> cover(gameScene->FindObjectOfType<FakeGameLoading>());
    ASSERT_TRUE(cover);
    Step();
    EXPECT_EQ(cover->progress, target + 1);
    EXPECT_EQ(cover->progressValueLabel->Text(), std::to_string(target + 1) + "%");
    Step(120 - target);
    EXPECT_FALSE(cover->GetGameObject().ActiveSelf());
    EXPECT_GE(host.Count(game::HostMethod::HideFakeLoading), 2u);  // the launch cover, then the game's
    Step(10);
    EXPECT_TRUE(game::GameController::Instance()->isFakeLoadingHidden);
}

// From the first frame the loader's label reads as a percentage, and it stays centred over the bar
// while its number grows; the game scene's cover holds it there too.
TEST_F(GameLoadingTest, ThePercentageReadsAsOneFromTheFirstFrameAndStaysOverTheBar) {
    game::GameBoot::Start(*runtime);
    engine::Scene* loader = runtime->FindScene(0);
    ASSERT_NE(loader, nullptr);
    engine::Ref<GameLoading> loading(loader->FindObjectOfType<GameLoading>());
    ASSERT_TRUE(loading);
    auto check = [](engine::UILabel& label, engine::UIProgressBar& bar, int frame) {
        const std::string& text = label.Text();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '%') << "\"" << text << "\" at frame " << frame;
        EXPECT_NEAR(label.RootRect().Centre().x, bar.RootRect().Centre().x, 0.5f)
            << text << " at frame " << frame;
    };
    std::set<std::string> texts;
    for (int frame = 1; runtime->FindScene(0) && frame < 3000; ++frame) {
        Step();
        GameLoading* l = loading.Get();
        if (!l) break;
        check(*l->progressValueLabel, *l->loadProgress, frame);
        texts.insert(l->progressValueLabel->Text());
    }
    EXPECT_TRUE(texts.count("0%"));
    EXPECT_GE(texts.size(), 40u) << "the number grew";
    engine::Scene* gameScene = runtime->FindScene(game::kGameSceneIndex);
    ASSERT_NE(gameScene, nullptr);
    engine::Ref<FakeGameLoading> cover(gameScene->FindObjectOfType<FakeGameLoading>());
    ASSERT_TRUE(cover);
    for (int frame = 1; frame <= 20; ++frame) {
        Step();
        check(*cover->progressValueLabel, *cover->loadProgress, frame);
    }
}

TEST_F(GameLoadingTest, WithoutAStoredStopTheCoverStartsAtEighty) {
    engine::GameObject* root = game::GameScenes::BuildCover(*scene, false);
    FakeGameLoading* cover = root->GetComponent<FakeGameLoading>();
    Step();
    EXPECT_EQ(cover->progress, 81);
    EXPECT_EQ(cover->progressValueLabel->Text(), "81%");
    Step(19);
    EXPECT_EQ(cover->progressValueLabel->Text(), "100%");
    EXPECT_TRUE(root->ActiveSelf());
    Step(10);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(GameLoadingTest, AnUnknownSceneIsRefusedAndLogged) {
    EXPECT_EQ(engine::SceneLoading::LoadSceneAsync(*runtime, 9), nullptr);
    EXPECT_TRUE(Logged("no scene with build index 9"));
}

}  // namespace
