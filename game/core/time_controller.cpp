/*
 * Records the fixed step on waking and restores it, with time scale 1, on reset.
 */
#include "game/core/time_controller.h"

#include "engine/scene/time.h"

namespace game {

void TimeController::OnAwake() {
    originFixedDeltaTime = engine::Time::FixedDeltaTime();
}

void TimeController::Reset() {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(originFixedDeltaTime);
}

}  // namespace game
