/*
 * Covers what a pooled body must shed or keep between uses: the head's model, scale, tag and
 * layer, the casing material while the power look is on, and the idle stock of each skin. Checks
 * follow the calls directly; a frame is stepped only after the snakes are cleared, before bodies
 * are made again.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/store/settings_store.h"
#include "game/skins/skin_manager.h"
#include "game/snake/snake_body_move_controller.h"
#include "tests/game/snake/snake_fixture.h"

namespace {

class SnakeBodyTest : public test::SnakeSceneTest {
  protected:
    // The settings store outlives a single test, so it is wiped before and after: a skin chosen
    // here must not decide which bodies another test gets.
    SnakeBodyTest() { engine::SettingsStore::Main().DeleteAll(); }
    ~SnakeBodyTest() override { engine::SettingsStore::Main().DeleteAll(); }

    // Models already handed back to their pool are left out, even if they still hang under the
    // body.
    static int ModelsUnder(game::SnakeBody& b) {
        int n = 0;
        for (engine::Transform* c : b.ModelTransform()->Children()) {
            if (auto* m = c->GetGameObject().GetComponent<game::SnakeModel>(); m && !m->IsDestroyInPool())
                ++n;
        }
        return n;
    }
    // Gives the shared material's address, so callers can tell which material is set by comparing
    // pointers. The show list must have at least one entry.
    static const engine::Material* CasingMaterial(game::SnakeBody& b) {
        return b.changeExpediteShowList.front()->render->SharedMaterial().get();
    }
};

TEST_F(SnakeBodyTest, AFormerHeadComesBackAsAPlainBody) {
    auto* creator = game::SnakeBodyCreator::Instance();
    game::Snake* s = MakeMainSnake(1);
    game::SnakeBody* head = s->Head();
    s->SetSnakeHead(true);  // twice in a row: still one head model
    EXPECT_EQ(ModelsUnder(*head), 1);
    EXPECT_TRUE(head->currentModel->isHead);
    EXPECT_EQ(head->GetGameObject().Tag(), "SnakeHead");
    EXPECT_FLOAT_EQ(head->GetTransform().LocalScale().x, setting->HeadScale());

    snakes->Clear();
    Step(1);
    // The pool hands out idle bodies last-in first-out: the old head comes back first.
    game::SnakeBody* again = creator->CreateSnakeBody();
    // The checks below mean something only on the same object: a new body would pass them without
    // any reset.
    ASSERT_EQ(again, head);
    EXPECT_FALSE(again->IsHead());
    EXPECT_FLOAT_EQ(again->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(again->currentModel->isHead);
    EXPECT_EQ(ModelsUnder(*again), 1);
    EXPECT_EQ(again->GetGameObject().Tag(), "SnakeBody");
    EXPECT_EQ(again->GetGameObject().Layer(), engine::Layers::NameToLayer("SnakeBody"));
    EXPECT_FALSE(again->SnakeMoveController->IsActive());
}

TEST_F(SnakeBodyTest, PowerLookReachesNewBodiesButNotTheHotDog) {
    game::Snake* s = MakeMainSnake(3);
    s->StartExpedite();
    // Eaten after the power look began, so the last body has to take on the look as it joins.
    s->EatFood(1);
    game::SnakeBody* added = s->Bodies().back().Get();
    EXPECT_EQ(CasingMaterial(*added), added->changeExpediteShowList.front()->expediteMaterial.get());
    s->StopExpedite();
    EXPECT_EQ(CasingMaterial(*added), added->changeExpediteShowList.front()->normalMaterial.get());

    snakes->Clear();
    Step(1);
    // Written before the snake is made, because its bodies are built for the current skin.
    engine::SettingsStore::Main().SetInt("CurrentSkinID", 2);
    game::Snake* dog = MakeMainSnake(3);
    game::SnakeBody* body = dog->Bodies().back().Get();
    ASSERT_NE(dynamic_cast<game::SnakeBodyHotDog*>(body), nullptr);
    const engine::Material* before = CasingMaterial(*body);
    dog->StartExpedite();
    EXPECT_EQ(CasingMaterial(*body), before);
}

TEST_F(SnakeBodyTest, SkinsFallBackToTheFirstTemplateAndOnlyTheLastFourKeepIdleBodies) {
    auto* creator = game::SnakeBodyCreator::Instance();
    EXPECT_EQ(creator->CreateSnakeBodyWithSkinID(99)->Type(), 0);
    EXPECT_EQ(creator->CreateSnakeBodyWithSkinID(5)->Type(), creator->PrefabIdOf(5));

    // Each round makes one skin current, stocks it, then notes it as used. Noting skin 5 pushes
    // out skin 1 and its idle bodies, which leaves 2, 3, 4, 5.
    for (int skin : {1, 2, 3, 4, 5}) {
        engine::SettingsStore::Main().SetInt("CurrentSkinID", skin);
        creator->SupplementPool();
        creator->AddSkinToRemainList();
        EXPECT_GE(creator->MadeCount(creator->PrefabIdOf(skin)), creator->WantedSkinStock());
    }
    EXPECT_EQ(creator->GetPoolSize(creator->PrefabIdOf(1)), 0);
    EXPECT_EQ(creator->currentRemainSkinID, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_GT(creator->GetPoolSize(creator->PrefabIdOf(2)), 0);
}

}  // namespace
