// EatFoodTipCreator: the pool of eat tips.
#pragma once

#include "game/core/pool.h"
#include "game/world/eat_food_tip.h"

namespace game {

class EatFoodTipCreator : public Pool<EatFoodTip, EatFoodTipCreator> {
  public:
    EatFoodTip* CreateFoodTip() { return CreatePoolInstance(); }

  protected:
    void OnAwake() override;
};

}  // namespace game
