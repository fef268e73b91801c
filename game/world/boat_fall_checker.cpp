/*
 * When a collider tagged SnakeHead enters the trigger, the SnakeBody found on it or its parents is
 * told to fall, and only then is OnSnakeFall broadcast.
 */
#include "game/world/boat_fall_checker.h"

#include "engine/physics/collider.h"
#include "game/core/messenger.h"
#include "game/snake/snake_body.h"

namespace game {

void BoatFallChecker::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.GetGameObject();
    if (!o.CompareTag("SnakeHead")) return;
    SnakeBody* body = o.GetComponentInParent<SnakeBody>();
    if (!body) return;
    body->Fall();
    Messenger::Broadcast<MsgType::OnSnakeFall>();
}

void BoatFallCheckerCreator::OnAwake() {
    Setup("Prefab/Sausage/Spawnable/BoatFallChecker", 1);
}

}  // namespace game
