/*
 * Keeps the clock settings in range, with the fixed step at least 0.0001 s and the time scale
 * never negative, and restores the starting values on Reset.
 */
#include "engine/scene/time.h"

#include <algorithm>

namespace engine {

float Time::DeltaTime() {
    return sInFixedStep ? sFixedDelta : sDelta;
}

void Time::SetFixedDeltaTime(float step) {
    sFixedDelta = std::max(step, 0.0001f);
}

void Time::SetTimeScale(float scale) {
    sTimeScale = std::max(scale, 0.0f);
}

void Time::Reset() {
    sDelta = sUnscaledDelta = 0.0f;
    sFixedDelta = 0.01f;
    sTimeScale = 1.0f;
    sTime = sUnscaledTime = 0.0;
    sFrameCount = sFixedStepCount = 0;
    sInFixedStep = false;
}

}  // namespace engine
