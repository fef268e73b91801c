/*
 * Keeps the speed-up effect on the snake's head at each physics step, and plays, stops or clears
 * it on request. Position comes from the head itself but rotation from its model node, so the
 * effect turns with the visible model.
 */
#include "game/snake/snake_fx_controller.h"

#include "game/snake/snake.h"
#include "game/snake/snake_body.h"

namespace game {

void SnakeFXController::OnEnable() {
    if (auto* fx = ExpediteFX.Get()) fx->Stop(true);
}

void SnakeFXController::FixedUpdate() {
    game::Snake* s = Snake.Get();
    engine::GameObject* node = ExpediteFXTS.Get();
    // Head() is used only after HasHead() agrees; otherwise the effect stays where it was.
    if (!s || !node || !s->HasHead()) return;
    SnakeBody* head = s->Head();
    const engine::Transform* model = head->ModelTransform();
    node->GetTransform().SetPositionAndRotation(head->GetTransform().Position(),
                                                model ? model->Rotation() : glm::quat(1, 0, 0, 0));
}

void SnakeFXController::OnExpediteStart() {
    if (auto* fx = ExpediteFX.Get()) fx->Play();
}

void SnakeFXController::OnExpediteEnd() {
    if (auto* fx = ExpediteFX.Get()) fx->Stop();
}

void SnakeFXController::ClearFX() {
    if (auto* fx = ExpediteFX.Get()) fx->Clear();
}

bool SnakeFXController::IsCollidedWithBlock() const {
    const game::Snake* s = Snake.Get();
    return s && s->mIsCollided;
}

}  // namespace game
