// AwardBlockSetting: the tuning of award blocks and of the speed boost they start.
#pragma once

#include <cstdint>

#include "game/core/singleton.h"

namespace game {

class AwardBlockSetting : public SingletonScene<AwardBlockSetting> {
  public:
    std::int32_t AwardBlockValueMin = 25;
    std::int32_t AwardBlockValueMax = 50;
    std::int32_t AwardBlockValueStep = 5;  // added per award already earned
    // The boost's defaults, also what the snake uses in a scene without these settings.
    static constexpr float kDefaultExpediteDuration = 8.0f;
    static constexpr float kDefaultExpediteRate = 1.5f;
    float ExpediteDuration = kDefaultExpediteDuration;  // seconds of the snake's speed boost
    float ExpediteRate = kDefaultExpediteRate;          // speed factor during the boost
    float AwardInterval = 20.0f;                        // running seconds before an award block is available
};

}  // namespace game
