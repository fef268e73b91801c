// FoodCreator: the food pool, one template per skin (food looks like the skin in use). Returned
// food is parked, not switched off.
#pragma once

#include "game/skins/skin_pools.h"
#include "game/world/food.h"

namespace game {

class FoodCreator : public SkinPools<Food, FoodCreator> {
  public:
    // A minute of play peaks near 56 food on the track and in flight: the reset tops up to that.
    FoodCreator() : SkinPools("Food/Food_", "Food/Low/Food_", 56) {}

    // A food of the current skin showing value.
    Food* CreateFood(int value);
    // A food of that skin's template, or of template 0 when the skin has none.
    Food* CreateFoodWithSkinID(int skinID) { return CreateWithSkinID(skinID); }
};

}  // namespace game
