/*
 * Checks that the controller on a model finds the body on the parent object and the animator
 * beside it, and that its head answer follows the body's. A bare object then shows the answers
 * without either.
 */
#include "game/snake/snake_body_animation_controller.h"
#include "engine/render/animation/animator.h"
#include "engine/scene/game_object.h"
#include "game/snake/snake_body.h"
#include "tests/support/scene_fixture.h"

namespace {

class SnakeBodyAnimationControllerTest : public test::SceneTest {};

TEST_F(SnakeBodyAnimationControllerTest, FindsItsBodyAndAnimatorAndFollowsTheHead) {
    engine::GameObject* bodyObject = scene->CreateObject("Body");
    auto* body = bodyObject->AddComponent<game::SnakeBody>();
    engine::GameObject* model = scene->CreateObject("Model", &bodyObject->GetTransform());
    auto* animator = model->AddComponent<engine::Animator>();
    auto* controller = model->AddComponent<game::SnakeBodyAnimationController>();
    EXPECT_EQ(controller->snakeBody.Get(), body);
    EXPECT_EQ(controller->GetAnimator(), animator);
    EXPECT_FALSE(controller->IsHead());
    // Set on the body alone and asked again with no frame in between, so the controller must not
    // hold on to its earlier answer.
    body->SetHead(true, false);
    EXPECT_TRUE(controller->IsHead());
    scene->Destroy(bodyObject);
    Step(1);
    engine::GameObject* lone = scene->CreateObject("Lone");
    auto* orphan = lone->AddComponent<game::SnakeBodyAnimationController>();
    EXPECT_FALSE(orphan->IsHead()) << "no body, no head";
    EXPECT_EQ(orphan->GetAnimator(), nullptr);
}

}  // namespace
