/*
 * Eases the camera rig forward along z behind the main snake. The target arrives by message,
 * LateUpdate decides whether this frame may move, and Follow takes the step, carrying its speed in
 * mVelocity from one frame to the next. A fall stops the rig until the reset message, which
 * restores the position saved in Awake and resets the adapter and the effect where they are set.
 */
#include "game/camera/camera_follow.h"

#include "engine/scene/smooth_damp.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_adapt.h"
#include "game/camera/camera_effect.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_setting.h"

namespace game {

void CameraFollow::Awake() {
    mTransform = &GetTransform();
    mOriginPosition = mTransform->Position();
    // The offset is the rig's own starting z, so the kept distance is the one it would have from a
    // head at z = 0.
    mOffsetZ = mOriginPosition.z;
}

void CameraFollow::Start() {
    lastTargetPosition = mTransform->Position();
}

void CameraFollow::OnEnable() {
    Messenger::AddListener<MsgType::OnMainSnakeChange>(this, &CameraFollow::OnTargetChange);
    Messenger::AddListener<MsgType::OnResetGame>(this, &CameraFollow::Reset);
    Messenger::AddListener<MsgType::OnSnakeFall>(this, &CameraFollow::OnSnakeFall);
}

void CameraFollow::OnDisable() {
    Messenger::RemoveListener<MsgType::OnMainSnakeChange>(this, &CameraFollow::OnTargetChange);
    Messenger::RemoveListener<MsgType::OnResetGame>(this, &CameraFollow::Reset);
    Messenger::RemoveListener<MsgType::OnSnakeFall>(this, &CameraFollow::OnSnakeFall);
}

void CameraFollow::LateUpdate() {
    if (stopFollow || Game::Instance().IsPaused()) return;
    Snake* snake = mTargetSnake.Get();
    if (!snake || !snake->HasHead()) return;
    Follow(engine::Time::DeltaTime());
}

void CameraFollow::Follow(float dt) {
    Snake* snake = mTargetSnake.Get();
    // Tested again although LateUpdate has done so, because Follow is public and can be called
    // directly.
    if (!snake || !snake->HasHead()) return;
    glm::vec3 position = mTransform->Position();
    float targetZ = mOffsetZ + snake->Head()->GetTransform().Position().z;
    // With an offset of -8 and the head at 12 the target is 4; a rig already at 5 takes 5 as its
    // target and stays ahead.
    if (position.z > targetZ) targetZ = position.z;  // never back
    const SnakeSetting* setting = SnakeSetting::Instance();
    const float smoothTime = setting ? setting->CameraSmoothTime : 0.2f;
    position.z = engine::SmoothDamp(position.z, targetZ, mVelocity.z, smoothTime, dt);
    mTransform->SetPosition(position);
}

void CameraFollow::Reset() {
    mTransform->SetPosition(mOriginPosition);
    lastTargetPosition = mOriginPosition;
    mFirstSetOffset = true;
    mFirstFollow = true;
    // Without this the damping would start the next run with the speed of the last one.
    mVelocity = glm::vec3(0.0f);
    stopFollow = false;
    if (CameraAdapt* adapt = cameraAdapt.Get()) adapt->Reset();
    if (CameraEffect* effect = cameraEffect.Get()) effect->Reset();
}

void CameraFollow::OnTargetChange(Snake* targetSnake) {
    // The rig does not jump to a new snake: Follow eases on from where it stands.
    mTargetSnake = engine::Ref<Snake>(targetSnake);
}

void CameraFollow::OnSnakeFall() {
    stopFollow = true;
}

}  // namespace game
