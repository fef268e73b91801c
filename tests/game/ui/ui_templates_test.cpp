/*
 * Instantiates the UI manager and transition manager templates in a test scene and checks how they
 * fit together: both sit under the same UI root, and the transition's panel has a greater depth
 * than the tip layer. The main menu must be closed right after instantiation and open after one
 * frame. A bare view registered under the menu's resource name keeps the test independent of the
 * real screen.
 */
#include "game/ui/ui_templates.h"

#include <gtest/gtest.h>

#include "engine/scene/resources.h"
#include "engine/widgets/ui_root.h"
#include "engine/widgets/ui_widget.h"
#include "game/data/install_record.h"
#include "game/ui/ui_fx_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "tests/support/scene_fixture.h"

namespace {

class UITemplatesTest : public test::SceneTest {
  protected:
    UITemplatesTest() {
        game::RegisterUITemplates();
        engine::Resources::Register("UI/MainMenuUIRoot", [](engine::GameObject& root) {
            root.AddComponent<engine::UIWidget>();
            root.AddComponent<game::BaseView>();
        });
    }
    // The registration is made through static calls, not through the scene, so it is taken out
    // here lest a later test load this bare menu.
    ~UITemplatesTest() override { engine::Resources::Unregister("UI/MainMenuUIRoot"); }
};

TEST_F(UITemplatesTest, ManagersHangUnderOneUIRootAndTheMainMenuOpensAtTheFirstFrame) {
    engine::Resources::Load(game::kUIManagerTemplate)->Instantiate(*scene);
    engine::Resources::Load(game::kUIFXManagerTemplate)->Instantiate(*scene);
    game::UIManager* manager = game::UIManager::Instance();
    game::UIFXManager* fx = game::UIFXManager::Instance();
    ASSERT_TRUE(manager && fx);
    engine::UIRoot* root = scene->FindObjectOfType<engine::UIRoot>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(manager->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(fx->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(manager->ProgressSpriteName(3), "bar_fill");

    // Played before: the ordinary main menu (a first install gets the tutorial's, tested apart).
    game::InstallRecord::SetIsFirstPlay(false);
    // Creating the managers opens nothing; the step below does, so the first-play flag has to be
    // set before it.
    EXPECT_FALSE(manager->IsOpen("MainMenuUIRoot"));
    Step();
    EXPECT_TRUE(manager->IsOpen("MainMenuUIRoot"));
    EXPECT_FALSE(manager->IsOpen("GuideMainMenuUIRoot"));
    // The transition covers the views: its panel is above the highest layer.
    EXPECT_GT(fx->GetComponent<engine::UIPanel>()->Depth(), manager->TipUIRoot->Depth());
}

}  // namespace
