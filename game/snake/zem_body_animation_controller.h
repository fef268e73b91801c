// The sausage bodies' controllers: ZEMBodyAnimationController rolls plain bodies over now and then
// and makes the head wink, by the triggers "Rolling" and "Wink" of its model's animator;
// ZEMBodyEyesAnimationController drives a model's eyes (open, closed, shock, happy), blinking by
// itself between the faces other parts ask for. Both run only while their body is in play and
// switch themselves off on the devices that ban body animation.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/animation/animation_clip.h"
#include "engine/scene/game_object.h"
#include "game/snake/snake_body_animation_controller.h"

namespace game {

class ZEMBodyAnimationController : public SnakeBodyAnimationController {
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Back to "Standby" from its start (the pose a fresh body shows).
    void ResetToBegin() override;

    float RollingAnimTime = 0.75f;
    float WinkAnimTime = 0.3f;
    float playIntervalMin = 1.0f;
    float playIntervalMax = 2.5f;
    float winkIntervalMin = 2.0f;
    float winkIntervalMax = 4.0f;
    bool HasWink = false;

    [[nodiscard]] bool IsRolling() const { return mIsRolling; }
    [[nodiscard]] bool IsWinking() const { return mIsWinking; }

  private:
    [[nodiscard]] bool BodyLive() const;

    int mRollingID = 0;
    int mWinkID = 0;
    int mStandbyID = 0;
    bool mIsRolling = false;
    float mRollTimer = 0.0f;  // while rolling: time left in the roll; else: time to the next
    bool mIsWinking = false;
    float mWinkTimer = 0.0f;
};

// The eyes' looks, as a model's eye index.
enum class EyeFace : int { Open = 0, Closed = 1, Shock = 2, Happy = 3 };

class ZEMBodyEyesAnimationController : public engine::Component, public engine::AnimationEventReceiver {
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool OnAnimationEvent(std::string_view functionName) override;

    // One or two blinks, then open again.
    void PlayWinkFace();
    void PlayShockFace() { ShowFaceFor(EyeFace::Shock, shockTime); }
    void PlayHappyFace() { ShowFaceFor(EyeFace::Happy, happyTime); }
    // The shock or happy look for `seconds`, then open eyes and blinking again (the body's face
    // switcher asks for its own times here while the body is the head).
    void ShowFaceFor(EyeFace face, float seconds);
    [[nodiscard]] bool AnyFaceOn() const { return mWinkOn || mShockOn || mHappyOn; }
    [[nodiscard]] EyeFace Face() const { return mFace; }

    float blinkIntervalMin = 1.0f;
    float blinkIntervalMax = 2.5f;
    float blinkStep = 0.2f;
    float shockTime = 0.2f;
    float happyTime = 0.3f;
    // The eye nodes the look is shown on (each eye's white, pupil and glint hang under one).
    std::vector<engine::Ref<engine::GameObject>> eyes;
    // When set, the eyes count only while this body is in play.
    engine::Ref<SnakeBody> snakeBody;

  private:
    void SetFace(EyeFace face);
    void ClearAll();

    EyeFace mFace = EyeFace::Open;
    bool mWinkOn = false;
    int mBlinksLeft = 0;
    float mStepTimer = 0.0f;
    bool mShockOn = false;
    bool mHappyOn = false;
    float mFaceTimer = 0.0f;
    float mBlinkTimer = 0.0f;
};

// The scale an eye node takes for a look: flat when closed, wide in shock, a squint when happy.
[[nodiscard]] glm::vec3 EyeScale(EyeFace face);

}  // namespace game
