// LevelAwardManager: the award gauge, in every mode. Each point knocked off a block fills it a
// little; it holds for a moment, then drains; full, it gives the main snake its speed-up power.
// With the defaults, 50 points without a pause of a second fill it.
#pragma once

#include "game/core/singleton.h"

namespace game {

class LevelAwardManager : public SingletonScene<LevelAwardManager> {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float currentAwardProgress = 0.0f;
    float increaseSpeed = 0.02f;
    float keepTimer = 0.0f;
    float keepMaxDuration = 1.0f;
    float reduceSpeed = 0.35f;
    bool isReduce = false;

  private:
    void OnLoadGame();
    void OnAwardCollision();
    // Fill 0, holding, and the HUD told.
    void Empty();
};

}  // namespace game
