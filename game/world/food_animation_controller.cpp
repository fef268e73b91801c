/*
 * Runs three idle motions on a food: a bobbing height, an on-off twist flag and blinking eyes. All
 * three are countdowns: Restart puts the pose back to rest and draws the first wait, then Update
 * takes off the frame time and moves to the next phase when the timer runs out. The float and the
 * twist stand still while their food is null or parked. Awake gathers what the motion needs and
 * switches the component off where its effect is banned.
 */
#include "game/world/food_animation_controller.h"

#include <cmath>

#include "engine/scene/smooth_damp.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/core/look_random.h"
#include "game/host/quality_manager.h"
#include "game/snake/zem_body_animation_controller.h"
#include "game/world/food.h"

namespace game {

namespace {
// A null food counts as not live, just like one lying in the pool, so callers need a single test.
bool Live(const engine::Ref<Food>& food) {
    const Food* f = food.Get();
    return f && !f->IsDestroyInPool();
}
}  // namespace

void FoodZEMAnimationController::Awake() {
    if (engine::GameObject* n = node.Get()) mRestY = n->GetTransform().LocalPosition().y;
    if (QualityManager::IsBannedEffect(EffectType::FoodFloatAnim)) SetEnabled(false);
}

// mActive copies Enabled(), so a controller banned in Awake stays inactive even when the food
// restarts it. The node goes back to mRestY because a food may have been parked halfway up.
void FoodZEMAnimationController::Restart() {
    mActive = Enabled();
    mFloating = false;
    mRising = true;
    mHeight = 0.0f;
    mVelocity = 0.0f;
    mStartTimer = LookRandom::Range(firstStartMin, firstStartMax);
    if (engine::GameObject* n = node.Get()) {
        glm::vec3 p = n->GetTransform().LocalPosition();
        p.y = mRestY;
        n->GetTransform().SetLocalPosition(p);
    }
}

void FoodZEMAnimationController::Draw() {
    mTarget = LookRandom::Range(riseHeightMin, riseHeightMax);
    mTime = LookRandom::Range(riseTimeMin, riseTimeMax);
}

void FoodZEMAnimationController::Update() {
    engine::GameObject* n = node.Get();
    if (!n || !Live(food)) return;
    const float dt = engine::Time::DeltaTime();
    if (!mFloating) {
        if (!mActive) return;
        mStartTimer -= dt;
        if (mStartTimer > 0.0f) return;
        // The expired timer is zero or less, so the pause test below lets the first rise begin in
        // this same frame.
        mFloating = true;
        mRising = true;
        Draw();
    }
    // A pause at the bottom before the next rise.
    if (mStartTimer > 0.0f) {
        mStartTimer -= dt;
        return;
    }
    const float goal = mRising ? mTarget : 0.0f;
    mHeight = engine::SmoothDamp(mHeight, goal, mVelocity, mTime, dt);
    // SmoothDamp creeps towards its goal, so a gap under 0.001 counts as arrival; snapping and
    // clearing the velocity start the next leg from rest. The way down keeps the time drawn for
    // the rise, and new values are drawn at the bottom.
    if (std::fabs(mHeight - goal) < 0.001f) {
        mHeight = goal;
        mVelocity = 0.0f;
        if (mRising) {
            mRising = false;
        } else {
            mRising = true;
            Draw();
            mStartTimer = LookRandom::Range(pauseMin, pauseMax);
        }
    }
    glm::vec3 p = n->GetTransform().LocalPosition();
    p.y = mRestY + mHeight;
    n->GetTransform().SetLocalPosition(p);
}

void ZEMFoodAnimationController::Awake() {
    mTwistID = engine::Animator::StringToHash("Twist");
    if (!mAnimator) mAnimator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
    if (QualityManager::IsBannedEffect(EffectType::FoodAnimation)) SetEnabled(false);
}

void ZEMFoodAnimationController::Restart() {
    mTwisting = false;
    if (engine::Animator* a = mAnimator.Get()) a->SetBool(mTwistID, false);
    mTimer = LookRandom::Range(0.2f, 0.5f);
}

void ZEMFoodAnimationController::Update() {
    engine::Animator* a = mAnimator.Get();
    if (!a || !Live(food)) return;
    mTimer -= engine::Time::DeltaTime();
    if (mTimer > 0.0f) return;
    mTwisting = !mTwisting;
    a->SetBool(mTwistID, mTwisting);
    mTimer = mTwisting ? LookRandom::Range(twistTimeMin, twistTimeMax)
                       : LookRandom::Range(twistIntervalMin, twistIntervalMax);
}

void ZEMFoodEyesAnimationControllerWithMaterial::Awake() {
    if (QualityManager::IsBannedEffect(EffectType::FoodAnimation)) SetEnabled(false);
}

void ZEMFoodEyesAnimationControllerWithMaterial::Restart() {
    SetClosed(false);
    mBlinksLeft = 0;
    mTimer = LookRandom::Range(blinkIntervalMin, blinkIntervalMax);
}

void ZEMFoodEyesAnimationControllerWithMaterial::SetClosed(bool closed) {
    mClosed = closed;
    const glm::vec3 s = EyeScale(closed ? EyeFace::Closed : EyeFace::Open);
    for (auto& ref : eyes) {
        if (engine::GameObject* e = ref.Get()) e->GetTransform().SetLocalScale(s);
    }
}

// Runs whether or not its food is in play: a parked food is out of sight anyway.
void ZEMFoodEyesAnimationControllerWithMaterial::Update() {
    mTimer -= engine::Time::DeltaTime();
    if (mTimer > 0.0f) return;
    // No blinks owed and eyes open means the long pause is over. With a count of 2 and a step of
    // 0.2 s the eyes are shut 0.2, open 0.2, shut 0.2, then open for a new long pause.
    if (mBlinksLeft == 0 && !mClosed) {
        mBlinksLeft = LookRandom::Range(1, 2);
        SetClosed(true);
        mTimer = blinkStep;
        return;
    }
    if (mClosed) {
        SetClosed(false);  // a blink counts on reopening
        if (--mBlinksLeft <= 0) {
            mBlinksLeft = 0;
            mTimer = LookRandom::Range(blinkIntervalMin, blinkIntervalMax);
            return;
        }
    } else {
        SetClosed(true);
    }
    mTimer = blinkStep;
}

}  // namespace game
