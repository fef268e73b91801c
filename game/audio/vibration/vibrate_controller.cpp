#include "game/audio/vibration/vibrate_controller.h"

#include "game/data/stored_records.h"
#include "game/host/platform.h"

namespace game {

void VibrateController::Request(std::int64_t milliseconds) {
    // Stored booleans count as on only when exactly 1; vibration is on for a new player.
    if (!StoredRecords::GetFlag("ShakeOn")) return;
    Platform::Vibrate(milliseconds);
}

void VibrateController::MicroVibrate() const {
    Request(microVibrateTime);
}
void VibrateController::LightVibrate() const {
    Request(lightVibrateTime);
}
void VibrateController::Vibrate() const {
    Request(lightVibrateTime);
}
void VibrateController::MiddleVibrate() const {
    Request(middleVibrateTime);
}
void VibrateController::HeavyVibrate() const {
    Request(heavyVibrateTime);
}

}  // namespace game
