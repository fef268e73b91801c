/*
 * Turns a zoom rate into the main camera's vertical field of view, frame by frame, so that a width
 * fixed at startup fills the screen. Awake builds the tweens, paused; the message handlers and
 * AdaptFOV restart the ones they need, which write either CurrentRate or this node's local
 * position. Start measures the width from the field of view the camera begins with, so it must run
 * before AdaptFOV first overwrites that value. Several tweens share CurrentRate, so the last one
 * to write in a frame decides the zoom.
 */
#include "game/camera/camera_adapt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 1.0f / kRadToDeg;

// Tested left to right: MainSnake() is dereferenced only once HasMainSnake() holds, and a missing
// manager counts as not alive.
bool MainSnakeAlive() {
    const SnakeManager* snakes = SnakeManager::Instance();
    return snakes && snakes->HasMainSnake() && !snakes->MainSnake()->IsDeath();
}
}  // namespace

void CameraAdapt::Awake() {
    // Set first, because the local-move tweens below are built on this node.
    mTransform = &GetTransform();
    auto getRate = [this] { return CurrentRate; };
    auto setRate = [this](float v) { CurrentRate = v; };
    rateTweener = engine::Tweens::To(getRate, setRate, 1.0f, 2.0f).SetEase(engine::Ease::OutQuart);
    SetOption(rateTweener);
    passTweener = engine::Tweens::To(getRate, setRate, 0.5f, 0.5f).SetEase(engine::Ease::InOutSine);
    SetOption(passTweener);
    passForwardTweener = engine::Tweens::LocalMoveY(*mTransform, 0.5f, 0.5f).SetEase(engine::Ease::InOutSine);
    SetOption(passForwardTweener);
    rebackCenterTweener = engine::Tweens::LocalMoveX(*mTransform, 0.0f, 0.5f);
    SetOption(rebackCenterTweener);
    rebackFiledTweener = engine::Tweens::To(getRate, setRate, 1.0f, 0.5f);
    SetOption(rebackFiledTweener);
    BuildHammerSmash();
}

// Made with the others rather than at the first smash, so that no frame of a run builds a tween.
void CameraAdapt::BuildHammerSmash() {
    // Scaled time: the pulse slows with the game.
    hammerSmashTween =
        engine::Tweens::To([this] { return CurrentRate; }, [this](float v) { CurrentRate = v; }, 0.97f, 0.15f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetAutoKill(false)
            .SetTarget(&GetGameObject())
            .Pause();
}

void CameraAdapt::Start() {
    mCamera = engine::Camera::Main();
    // With no main camera mCamera stays null, and AdaptFOV then does nothing but log.
    if (!mCamera) {
        engine::Log::Warning("can not find main camera");
        return;
    }
    // The width the template's field of view shows at the far plane on the design screen.
    mAdapatFieldWidth = 2.0f * mCamera->farClipPlane * std::tan(mCamera->fieldOfView * kDegToRad * 0.5f) *
                        (mAdaptScreenWidth / mAdaptScreenHeight);
    CurrentRate = 1.0f;
    AdaptFOV();
}

void CameraAdapt::OnEnable() {
    CurrentRate = 1.0f;
    Messenger::AddListener<MsgType::OnGameContinue>(this, &CameraAdapt::OnGameContinue);
    Messenger::AddListener<MsgType::OnHammerBlockSmash>(this, &CameraAdapt::OnHammerSmash);
    Messenger::AddListener<MsgType::OnPassLevel>(this, &CameraAdapt::OnPassLevel);
}

void CameraAdapt::OnDisable() {
    Messenger::RemoveListener<MsgType::OnGameContinue>(this, &CameraAdapt::OnGameContinue);
    Messenger::RemoveListener<MsgType::OnHammerBlockSmash>(this, &CameraAdapt::OnHammerSmash);
    Messenger::RemoveListener<MsgType::OnPassLevel>(this, &CameraAdapt::OnPassLevel);
}

void CameraAdapt::OnDestroy() {
    // The tweens reach this component through their setters.
    for (engine::Tween* t : {&rateTweener, &closeUpTweener, &deathTweener, &rebackCenterTweener,
                             &rebackFiledTweener, &passTweener, &passForwardTweener, &hammerSmashTween}) {
        // Relies on Kill accepting a handle that was never built, as closeUpTweener and
        // deathTweener are.
        t->Kill();
    }
}

void CameraAdapt::LateUpdate() {
    AdaptFOV();
    if (isClosing) StepCloseUp();
}

void CameraAdapt::AdaptFOV() {
    if (!mCamera) {
        engine::Log::Warning("can not find main camera");
        return;
    }
    // A latch: the first running frame starts the ease once, and Reset arms it again for the next
    // run.
    if (Game::Instance().IsRunning() && IsFirstDamp) {
        IsFirstDamp = false;
        rateTweener.Restart();
    }
    const float aspect = mCamera->Aspect();
    if (aspect <= 0.0f) return;
    // A screen wider than the design's (a tablet) keeps the design's height of view instead: it
    // sees as far ahead as a phone, and more lawn on either side.
    const float fitted = std::min(aspect, mAdaptScreenWidth / mAdaptScreenHeight);
    // For example, a 60 degree camera with its far plane at 100 gives a width of 115.47 * 0.5625 =
    // 64.95. At aspect 0.45 and rate 1 the half-height is 64.95 / 0.45 / 2 = 72.2, so the angle is
    // 2 * atan(0.722), about 71.6 degrees. At aspect 0.75 the clamp to 0.5625 gives 60 again.
    mCamera->fieldOfView =
        2.0f * std::atan((mAdapatFieldWidth * CurrentRate / fitted) * 0.5f / mCamera->farClipPlane) *
        kRadToDeg;
}

void CameraAdapt::AdaptOrthographicSize() {
    if (!mCamera) return;
    const float aspect = mCamera->Aspect();
    if (aspect <= 0.0f) return;
    // Half the height that shows the wanted width: 5.1 / 0.5625 * 0.5 = 4.53 on the design screen.
    mOrthographicSize = mOrthoGraphicSizeWidth / aspect * 0.5f;
}

void CameraAdapt::Reset() {
    IsFirstDamp = true;
    CurrentRate = 1.0f;
    mTransform->SetLocalPosition(glm::vec3(0.0f));
    mMainSnakeDeath = false;
    // Paused, not killed, so they can be restarted. A tween left running would overwrite the rate
    // and position set above at its next update.
    for (engine::Tween* t : {&rateTweener, &closeUpTweener, &deathTweener, &rebackCenterTweener,
                             &rebackFiledTweener, &passTweener, &passForwardTweener, &hammerSmashTween}) {
        t->Pause();
    }
    isClosing = false;
}

void CameraAdapt::OnGameContinue() {
    mMainSnakeDeath = false;
    // Ends the slide, since StepCloseUp and rebackCenterTweener both write the local x.
    isClosing = false;
    rebackFiledTweener.Restart();
    rebackCenterTweener.Restart();
}

void CameraAdapt::OnHammerSmash() {
    if (!MainSnakeAlive()) return;
    if (!hammerSmashTween.IsActive()) BuildHammerSmash();
    // Two loops of 0.15 s: down to 0.97, which narrows the fitted width by 3 percent, and back. A
    // second smash during the pulse starts it over.
    hammerSmashTween.Restart();
    if (const VibrateController* vibrate = VibrateController::Instance()) vibrate->LightVibrate();
}

void CameraAdapt::SetOption(engine::Tween& tween) {
    // BuildHammerSmash repeats this chain without SetUpdate(true), because its pulse has to follow
    // scaled time.
    tween.SetAutoKill(false).SetUpdate(true).SetTarget(&GetGameObject()).Pause();
}

void CameraAdapt::StepCloseUp() {
    closeTimer += engine::Time::UnscaledDeltaTime();
    // The clamp makes a late last frame land exactly on the end: with a duration of 0.5, a timer
    // of 0.52 gives 1. The test keeps a zero duration out of the division.
    const float fraction = closeDuration > 0.0f ? std::clamp(closeTimer / closeDuration, 0.0f, 1.0f) : 0.0f;
    glm::vec3 local = mTransform->LocalPosition();
    local.x = closeStartX + (closeEndX - closeStartX) * engine::EvaluateEase(closeTweenerEase, fraction);
    mTransform->SetLocalPosition(local);
    if (closeTimer >= closeDuration) isClosing = false;
}

}  // namespace game
