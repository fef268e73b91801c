/*
 * Draws snake models from a creator, hangs them under a body object, starts their animation and
 * gives them back, checking the animators at each stage. Body models must find the body they hang
 * under and begin their sway at scattered phases. The head model is followed through its boating
 * controller instead. Quality settings are static, so they are reset at both ends of the test.
 */
#include <gtest/gtest.h>

#include "engine/render/animation/animator.h"
#include "game/host/quality_manager.h"
#include "game/snake/boating_animator_controller.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_templates.h"
#include "game/snake/zem_body_animation_controller.h"
#include "tests/support/scene_fixture.h"

namespace {

class SnakeModelTest : public test::SceneTest {};

// Body models sway in "Standby" from scattered points and freeze when given back; the head rides
// on its boating controller, which a give-back stops.
TEST_F(SnakeModelTest, ModelsMoveOnlyByTheirAnimatorsAndStopWhenGivenBack) {
    game::QualityManager::ResetStatics();
    // The fixed device values keep the quality choice independent of the machine that runs the
    // test.
    game::QualityManager::SetDeviceProbe([] { return game::DeviceInfo{6000, 2000, "Test"}; });
    game::RegisterSnakeTemplates();
    auto* creator = scene->CreateObject("Models")->AddComponent<game::SnakeModelCreator>();
    ASSERT_EQ(creator->TypeCount(), 2);
    engine::GameObject* bodyObject = scene->CreateObject("Body");
    auto* body = bodyObject->AddComponent<game::SnakeBody>();
    const int standby = engine::Animator::StringToHash("Standby");
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        game::SnakeModel* m = creator->CreateSnakeBody();
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->isHead);
        // The parent is set before PlayAnimation because the controller is then expected to point
        // at this parent's SnakeBody.
        m->GetTransform().SetParent(&bodyObject->GetTransform(), false);
        m->PlayAnimation();
        game::ZEMBodyAnimationController* c = m->bodyAnimController.Get();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->snakeBody.Get(), body);
        engine::Animator* a = c->GetAnimator();
        ASSERT_NE(a, nullptr);
        const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
        EXPECT_EQ(info.nameHash, standby);
        // The bounds start reversed, at 1 and 0, so the first phase read narrows both.
        lowest = std::min(lowest, info.normalizedTime);
        highest = std::max(highest, info.normalizedTime);
        EXPECT_FLOAT_EQ(a->speed, 1.0f);
        m->Destroy();
        // The animator is still read after Destroy, so giving a model back must stop it without
        // freeing it.
        EXPECT_FLOAT_EQ(a->speed, 0.0f);
    }
    EXPECT_GT(highest - lowest, 0.5f) << "neighbours start their sway at different points";

    game::SnakeModel* head = creator->CreateSnakeHead();
    ASSERT_TRUE(head->isHead);
    head->GetTransform().SetParent(&bodyObject->GetTransform(), false);
    head->PlayAnimation();
    game::BoatingAnimatorController* boat = head->boatingAnimController.Get();
    ASSERT_NE(boat, nullptr);
    ASSERT_NE(boat->boatingAnimator.Get(), nullptr);
    EXPECT_FALSE(boat->IsStopped());
    EXPECT_TRUE(boat->boatingAnimator->GetCurrentAnimatorStateInfo().IsName("Boating"));
    head->Destroy();
    EXPECT_TRUE(boat->IsStopped());
    EXPECT_FLOAT_EQ(boat->boatingAnimator->speed, 0.0f);
    game::QualityManager::ResetStatics();
}

}  // namespace
