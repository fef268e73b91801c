/*
 * Shows a shocked or happy face for a set time and then returns to the normal one. A head whose
 * model has an eyes controller passes the request there; otherwise this component swaps its own
 * face objects and counts down in Update.
 */
#include "game/snake/sausage_face_change.h"

#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_model.h"
#include "game/snake/zem_body_animation_controller.h"

namespace game {

void SausageFaceChange::Init() {
    if (engine::GameObject* n = NormalFaceGO.Get()) {
        NormalFaceTs = &n->GetTransform();
        // Init must run while the face is at rest, since this is the position ShowNormal later
        // restores.
        normalFaceOriginPos = NormalFaceTs->LocalPosition();
    }
    ClearState();
    SetDefaultState();
}

void SausageFaceChange::ClearState() {
    mIsShock = mIsExciting = false;
    mShockTimer = mHappyTimer = 0.0f;
}

void SausageFaceChange::Show(engine::GameObject* face, bool on) {
    if (face && face->ActiveSelf() != on) face->SetActive(on);
}

void SausageFaceChange::ShowNormal(bool on) {
    if (!NormalFaceTs) return;
    // The normal face is hidden by moving it aside and stays active, unlike the other two.
    NormalFaceTs->SetLocalPosition(on ? normalFaceOriginPos : normalFaceOriginPos + kNormalFaceAside);
}

void SausageFaceChange::SetDefaultState() {
    ClearState();
    ShowNormal(true);
    Show(ShockFaceGO.Get(), false);
    Show(HappyFaceGO.Get(), false);
}

ZEMBodyEyesAnimationController* SausageFaceChange::HeadEyes() const {
    const SnakeBody* body = snakeBody.Get();
    if (!body || !body->IsHead()) return nullptr;
    const SnakeModel* model = body->currentModel.Get();
    return model ? model->eyesAnimController.Get() : nullptr;
}

void SausageFaceChange::PlayShockFace(float animTime) {
    // The controller does its own timing, so the flags and timers here stay untouched.
    if (ZEMBodyEyesAnimationController* eyes = HeadEyes()) {
        eyes->ShowFaceFor(EyeFace::Shock, animTime);
        return;
    }
    // Drops the other expression first, so one flag at most is set and Update can pick its timer
    // by mIsShock.
    ClearState();
    mIsShock = true;
    mShockTimer = animTime;
    ShowNormal(false);
    Show(HappyFaceGO.Get(), false);
    Show(ShockFaceGO.Get(), true);
}

void SausageFaceChange::PlayHappyFace(float animTime) {
    if (ZEMBodyEyesAnimationController* eyes = HeadEyes()) {
        eyes->ShowFaceFor(EyeFace::Happy, animTime);
        return;
    }
    ClearState();
    mIsExciting = true;
    mHappyTimer = animTime;
    ShowNormal(false);
    Show(ShockFaceGO.Get(), false);
    Show(HappyFaceGO.Get(), true);
}

void SausageFaceChange::Update() {
    if (!mIsShock && !mIsExciting) return;
    // The countdown stands still while the body reports this, and the face holds.
    if (const SnakeBody* body = snakeBody.Get(); body && body->IsDestroyInPool()) return;
    const float dt = engine::Time::DeltaTime();
    float& timer = mIsShock ? mShockTimer : mHappyTimer;
    timer -= dt;
    // A time of 0.5 at 0.2 per frame ends on the third frame.
    if (timer <= 0.0f) SetDefaultState();
}

}  // namespace game
