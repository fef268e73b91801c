// CameraAdapt: keeps the same width of track in view on every screen shape. The template's field
// of view fixes the width seen at the far plane on the 720 x 1280 design screen; each frame the
// vertical field of view is chosen so that width (times the zoom factor CurrentRate) fills the
// screen, so a taller phone sees more track ahead, never less across. A screen wider than the
// design's keeps the design's vertical field of view, so a tablet sees as far ahead as a phone.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class Snake;

class CameraAdapt : public engine::Component {
  public:
    // After the rig has moved (-50), so the frame is drawn with this frame's field of view.
    [[nodiscard]] int ExecutionOrder() const override { return -40; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void AdaptFOV();
    void AdaptOrthographicSize();
    // Zoom 1, centred, every tween paused.
    void Reset();
    // After a revive: the zoom and the sideways position ease back.
    void OnGameContinue();
    void OnPassLevel() {}
    void OnMainSnakeDeath(Snake*) {}
    // A brief zoom in and back, with a light vibration, while a main snake is alive.
    void OnHammerSmash();
    // Paused, on unscaled time, kept alive after finishing.
    void SetOption(engine::Tween& tween);

    [[nodiscard]] engine::Camera* GetCamera() const { return mCamera; }
    [[nodiscard]] float AdaptFieldWidth() const { return mAdapatFieldWidth; }

    // Tuned by the template.
    engine::AnimationCurve focusStepCurve;  // unused
    float CurrentRate = 1.0f;
    bool IsFirstDamp = true;
    float mOrthoGraphicSizeWidth = 5.1f;
    float mOrthographicSize = 0.0f;  // written by AdaptOrthographicSize; the engine camera is perspective

    engine::Tween rateTweener;
    engine::Tween closeUpTweener;  // never built
    engine::Tween deathTweener;    // never built
    engine::Tween rebackCenterTweener;
    engine::Tween rebackFiledTweener;
    engine::Tween passTweener;
    engine::Tween passForwardTweener;
    engine::Tween hammerSmashTween;

    // A sideways close-up slide; nothing starts it in play.
    bool isClosing = false;
    float closeTimer = 0.0f;
    float closeDuration = 0.0f;
    float closeStartX = 0.0f;
    float closeEndX = 0.0f;
    engine::Ease closeTweenerEase = engine::Ease::Linear;

  private:
    void BuildHammerSmash();
    void StepCloseUp();

    engine::Camera* mCamera = nullptr;
    float mAdapatFieldWidth = 0.0f;
    float mAdaptScreenHeight = 1280.0f;
    float mAdaptScreenWidth = 720.0f;
    float mRateVelocity = 0.0f;  // unused
    float mRateDampTime = 1.0f;  // unused
    bool mMainSnakeDeath = false;
    engine::Transform* mTransform = nullptr;
};

}  // namespace game
