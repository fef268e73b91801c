// VibrateController: four strengths of haptic feedback, each one vibration of a fixed length that
// the host performs. Every request is dropped while the player's stored vibration switch
// ("ShakeOn") is off; the store is read on every request, so a change in the settings counts at
// once.
#pragma once

#include <cstdint>

#include "game/core/singleton.h"

namespace game {

class VibrateController : public SingletonScene<VibrateController> {
  public:
    void MicroVibrate() const;
    // Block breaks, the machines' smashes and cuts, the feedback of turning vibration on.
    void LightVibrate() const;
    // The same as LightVibrate.
    void Vibrate() const;
    // The snake's death.
    void MiddleVibrate() const;
    // A finished level, a destroyed award block, a won challenge.
    void HeavyVibrate() const;

    // Lengths in milliseconds; the template may tune them.
    std::int64_t microVibrateTime = 10;
    std::int64_t lightVibrateTime = 20;
    std::int64_t middleVibrateTime = 50;
    std::int64_t heavyVibrateTime = 100;

  private:
    static void Request(std::int64_t milliseconds);
};

}  // namespace game
