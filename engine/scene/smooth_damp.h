// SmoothDamp: critically damped smoothing of a value toward a target.
//
// The spring of the ease-in/ease-out kind that settles without overshoot in about smoothTime
// seconds. Each smoothed quantity keeps its own velocity state between calls. The snake's head,
// the camera rig and the loading bars all use this one step so that they feel alike.
#pragma once

#include <algorithm>

namespace engine {

// One step of dt seconds from current toward target; velocity is the state, updated in place.
// smoothTime is clamped to at least 0.0001 s. The result never passes the target: when it would,
// it is the target and the velocity is 0. No speed limit is applied.
[[nodiscard]] inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                      float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace engine
