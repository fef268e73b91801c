/*
 * Checks loading a registered scene, both spread over frames and all at once. The fixture
 * registers scene 5 as a plan of four steps, each making one object. A background load runs the
 * plan into a suspended scene while the old one stays active, then swaps the two once activation
 * is allowed; LoadScene does it all in one call.
 */
#include "engine/scene/scene_loading.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

struct Ticker : engine::Component {
    void Update() override { ++updates; }
    int updates = 0;
};

class SceneLoadingTest : public test::SceneTest {
  protected:
    SceneLoadingTest() {
        engine::SceneLoading::SetFrameBudgetMs(0.0);  // one step a frame
        engine::SceneLoading::RegisterScene(5, "Built", [](std::vector<engine::SceneLoading::Step>& steps) {
            for (int i = 0; i < 4; ++i) {
                // Captures i by value because the step runs in a later frame, long after the loop
                // has ended.
                steps.push_back([i](engine::Scene&) {
                    // Made without a parent: it must land in the scene being built.
                    engine::Scene::Active()->CreateObject("Part" + std::to_string(i))->AddComponent<Ticker>();
                });
            }
        });
    }
    ~SceneLoadingTest() override {
        // Registered scenes and the frame budget outlive the test, so both are set back for the
        // next one.
        engine::SceneLoading::ClearScenes();
        engine::SceneLoading::SetFrameBudgetMs(8.0);
    }
};

TEST_F(SceneLoadingTest, ABackgroundLoadBuildsStepByStepWaitsForActivationThenReplacesTheScene) {
    engine::Scene* shown = scene;
    std::vector<engine::Scene*> shownScenes;
    // The listener writes to a local vector, so it is removed again before the test ends.
    engine::SceneLoading::SetShownListener([&](engine::Scene& s) { shownScenes.push_back(&s); });
    auto load = engine::SceneLoading::LoadSceneAsync(*runtime, 5);
    ASSERT_NE(load, nullptr);
    // Set before the first frame; otherwise the swap would follow as soon as the steps are done.
    load->SetAllowSceneActivation(false);
    engine::Scene* built = load->GetScene();
    EXPECT_EQ(engine::Scene::Active(), shown);
    EXPECT_TRUE(built->Suspended());

    Step();
    // Building fills the first 0.9 in equal shares, so one step of four gives 0.225; the last 0.1
    // comes with activation.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f * 1 / 4);
    EXPECT_EQ(built->ObjectCount(), 1u);
    EXPECT_EQ(shown->ObjectCount(), 0u);
    EXPECT_EQ(engine::Scene::Active(), shown);
    Step(3);
    // The four steps are already done, so these frames only show that the held load stays put.
    Step(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(shownScenes.empty());
    // Built but held back: nothing in it has had a frame.
    Ticker* ticker = built->Find("Part0")->GetComponent<Ticker>();
    EXPECT_EQ(ticker->updates, 0);

    load->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(engine::Scene::Active(), built);
    EXPECT_FALSE(built->Suspended());
    ASSERT_EQ(runtime->Scenes().size(), 1u);
    EXPECT_EQ(runtime->Scenes()[0].get(), built);
    EXPECT_EQ(shownScenes, std::vector<engine::Scene*>{built});
    engine::SceneLoading::SetShownListener(nullptr);
    Step();
    // Two frames have passed since activation was allowed but only one Update, so the new scene's
    // updates begin in the frame after the swap.
    EXPECT_EQ(ticker->updates, 1);
}

TEST_F(SceneLoadingTest, OneLoadAtATimeAndUnknownScenesAreRefused) {
    auto first = engine::SceneLoading::LoadSceneAsync(*runtime, 5);
    ASSERT_NE(first, nullptr);
    // Scene 5 is registered, so this refusal comes only from the first load still being under way.
    EXPECT_EQ(engine::SceneLoading::LoadSceneAsync(*runtime, 5), nullptr);
    EXPECT_EQ(engine::SceneLoading::LoadSceneAsync(*runtime, 77), nullptr);
    EXPECT_EQ(engine::SceneLoading::LoadScene(*runtime, 77), nullptr);
    // Four steps at one a frame, plus the activation, fit into six frames.
    Step(6);
    EXPECT_TRUE(first->IsDone());
    // Once done, another may start.
    EXPECT_NE(engine::SceneLoading::LoadSceneAsync(*runtime, 5), nullptr);
}

TEST_F(SceneLoadingTest, LoadSceneRunsTheWholePlanAtOnce) {
    // No Step follows: the zero frame budget does not spread this call, and the scene is active on
    // return.
    engine::Scene* made = engine::SceneLoading::LoadScene(*runtime, 5);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ObjectCount(), 4u);
    EXPECT_EQ(engine::Scene::Active(), made);
    EXPECT_FALSE(made->Suspended());
}

}  // namespace
