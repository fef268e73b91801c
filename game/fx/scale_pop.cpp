/*
 * Swells a bound node and returns it to rest, with mTime as both the clock and the mark of a
 * running pop.
 */
#include "game/fx/scale_pop.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace game {

void ScalePop::Bind(engine::Transform* node) {
    mNode = node;
    mTime = -1.0f;
    if (mNode) mRest = mNode->LocalScale();
}

void ScalePop::Start(float amount, float duration) {
    if (!mNode) return;
    mAmount = amount;
    mDuration = duration;
    mTime = 0.0f;
}

// Fast up, slower down: the peak comes a quarter of the way in.
void ScalePop::Step(float dt) {
    if (mTime < 0.0f || !mNode) return;
    mTime += dt;
    // Also catches a zero duration before the division below.
    if (mTime >= mDuration) {
        Rest();
        return;
    }
    // At a quarter of the duration the root gives 0.5 and the sine 1, so mAmount 0.3 peaks at 1.3
    // × rest.
    const float swell = std::sin(3.1415927f * std::sqrt(mTime / mDuration));
    mNode->SetLocalScale(mRest * (1.0f + mAmount * swell));
}

void ScalePop::Rest() {
    if (mTime >= 0.0f && mNode) mNode->SetLocalScale(mRest);
    mTime = -1.0f;
}

}  // namespace game
