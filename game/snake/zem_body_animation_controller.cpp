/*
 * Runs the timed looks of a sausage body on two independent controllers. One counts down to the
 * next roll or wink, fires an animator trigger, then uses the same timer to wait the move out. The
 * other scales the eye nodes through a small state machine in which a blink, a timed shock or
 * happy face and the idle wait exclude each other. Awake applies the quality bans, OnEnable resets
 * the timers, and Update does the rest.
 */
#include "game/snake/zem_body_animation_controller.h"

#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/core/look_random.h"
#include "game/host/quality_manager.h"
#include "game/snake/snake_body.h"

namespace game {

void ZEMBodyAnimationController::Awake() {
    SnakeBodyAnimationController::Awake();
    mRollingID = engine::Animator::StringToHash("Rolling");
    mWinkID = engine::Animator::StringToHash("Wink");
    mStandbyID = engine::Animator::StringToHash("Standby");
    if (QualityManager::IsBannedEffect(EffectType::BodyAnimation)) SetEnabled(false);
}

void ZEMBodyAnimationController::OnEnable() {
    mIsRolling = false;
    // The first roll comes 0.3 to 1.5 s after enabling, whatever the playInterval range says; the
    // random draw keeps bodies enabled together from rolling in step.
    mRollTimer = LookRandom::Range(0.3f, 1.5f);
    mIsWinking = false;
    mWinkTimer = LookRandom::Range(0.4f, 1.0f);
}

void ZEMBodyAnimationController::ResetToBegin() {
    if (engine::Animator* a = mAnimator.Get()) a->Play(mStandbyID, -1, 0.0f);
}

bool ZEMBodyAnimationController::BodyLive() const {
    const SnakeBody* body = snakeBody.Get();
    return body && !body->IsDestroyInPool();
}

void ZEMBodyAnimationController::Update() {
    engine::Animator* animator = mAnimator.Get();
    // A body waiting in the pool, or no body at all, stops both timers where they are. The eyes'
    // controller differs: it runs on without a body.
    if (!animator || !BodyLive()) return;
    const float dt = engine::Time::DeltaTime();
    if (HasWink) {
        // One timer with two meanings: time to the next wink, or time left in the current one.
        // With the defaults a wink lasts 0.3 s, then 2 to 4 s pass before the next trigger.
        mWinkTimer -= dt;
        if (mIsWinking) {
            if (mWinkTimer <= 0.0f) {
                mIsWinking = false;
                mWinkTimer = LookRandom::Range(winkIntervalMin, winkIntervalMax);
            }
        } else if (mWinkTimer <= 0.0f) {
            animator->SetTrigger(mWinkID);
            mIsWinking = true;
            mWinkTimer = WinkAnimTime;
        }
    }
    // A winking model is a head's and never rolls, whatever body it hangs under (a skin's preview
    // puts one on a plain body).
    if (HasWink || IsHead()) return;
    mRollTimer -= dt;
    if (mIsRolling) {
        if (mRollTimer <= 0.0f) {
            mIsRolling = false;
            mRollTimer = LookRandom::Range(playIntervalMin, playIntervalMax);
        }
    } else if (mRollTimer <= 0.0f) {
        animator->SetTrigger(mRollingID);
        mIsRolling = true;
        mRollTimer = RollingAnimTime;
    }
}

glm::vec3 EyeScale(EyeFace face) {
    switch (face) {
        case EyeFace::Closed:
            return {1.15f, 0.12f, 1.0f};
        case EyeFace::Shock:
            return {1.3f, 1.3f, 1.3f};
        case EyeFace::Happy:
            return {1.1f, 0.45f, 1.0f};
        case EyeFace::Open:
            break;
    }
    return glm::vec3(1.0f);
}

void ZEMBodyEyesAnimationController::Awake() {
    if (QualityManager::IsBannedEffect(EffectType::BodyFaceChange)) SetEnabled(false);
}

void ZEMBodyEyesAnimationController::OnEnable() {
    ClearAll();
    mBlinkTimer = LookRandom::Range(blinkIntervalMin, blinkIntervalMax);
}

void ZEMBodyEyesAnimationController::ClearAll() {
    mWinkOn = mShockOn = mHappyOn = false;
    mBlinksLeft = 0;
    mStepTimer = mFaceTimer = 0.0f;
    SetFace(EyeFace::Open);
}

void ZEMBodyEyesAnimationController::SetFace(EyeFace face) {
    mFace = face;
    const glm::vec3 s = EyeScale(face);
    for (auto& ref : eyes) {
        if (engine::GameObject* e = ref.Get()) e->GetTransform().SetLocalScale(s);
    }
}

bool ZEMBodyEyesAnimationController::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "PlayWinkFace") return false;
    PlayWinkFace();
    return true;
}

// Cuts off a shock or happy face. One blink is a single closed step of 0.2 s; two are closed,
// open, closed, 0.6 s in all.
void ZEMBodyEyesAnimationController::PlayWinkFace() {
    if (!Enabled()) return;
    mShockOn = mHappyOn = false;
    mWinkOn = true;
    mBlinksLeft = LookRandom::Range(1, 2);
    mStepTimer = blinkStep;
    SetFace(EyeFace::Closed);
}

void ZEMBodyEyesAnimationController::ShowFaceFor(EyeFace face, float seconds) {
    // Open and Closed are refused because neither flag stands for them, so the face timer would
    // not run. An accepted request replaces the running face and starts its time afresh.
    if (!Enabled() || (face != EyeFace::Shock && face != EyeFace::Happy)) return;
    mWinkOn = false;
    mShockOn = face == EyeFace::Shock;
    mHappyOn = face == EyeFace::Happy;
    mFaceTimer = seconds;
    SetFace(face);
}

void ZEMBodyEyesAnimationController::Update() {
    if (const SnakeBody* body = snakeBody.Get(); body && body->IsDestroyInPool()) return;
    const float dt = engine::Time::DeltaTime();
    if (mWinkOn) {
        mStepTimer -= dt;
        if (mStepTimer > 0.0f) return;
        // Added, not assigned, so lateness carries over: a step that ends at -0.03 s makes the
        // next one 0.17 s.
        mStepTimer += blinkStep;
        if (mFace == EyeFace::Closed) {
            SetFace(EyeFace::Open);  // a blink counts on reopening
            if (--mBlinksLeft <= 0) {
                mWinkOn = false;
                mBlinkTimer = LookRandom::Range(blinkIntervalMin, blinkIntervalMax);
            }
        } else {
            SetFace(EyeFace::Closed);
        }
        return;
    }
    if (mShockOn || mHappyOn) {
        mFaceTimer -= dt;
        if (mFaceTimer <= 0.0f) {
            mShockOn = mHappyOn = false;
            SetFace(EyeFace::Open);
            mBlinkTimer = LookRandom::Range(blinkIntervalMin, blinkIntervalMax);
        }
        return;
    }
    // Reached only with no face on, so the idle wait stands still during a face and is drawn anew
    // after it.
    mBlinkTimer -= dt;
    if (mBlinkTimer <= 0.0f) PlayWinkFace();
}

}  // namespace game
