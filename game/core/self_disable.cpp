/*
 * Records a start time once and compares the game clock with it on demand, switching the object
 * off through SetDead.
 */
#include "game/core/self_disable.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace game {

void SelfDisable::Start() {
    mStartTime = engine::Time::Now();
}

void SelfDisable::CheckTimeDead() {
    // Strict, so an age equal to destoryTime does not end it yet.
    if (engine::Time::Now() - mStartTime > destoryTime) SetDead();
}

void SelfDisable::SetDead() {
    isUsing = false;
    GetGameObject().SetActive(false);
}

void SelfDisable::SetActive() {
    isUsing = true;
    GetGameObject().SetActive(true);
}

void SelfDisable::ResetPosition(float x, float y, float z) {
    GetTransform().SetPosition({x, y, z});
}

}  // namespace game
