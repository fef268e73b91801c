// FoodCreator: the food pool, one template per skin (food looks like the skin in use). Returned
// food is parked, not switched off.
#pragma once

#include "game/skins/skin_pools.h"
#include "game/world/food.h"

namespace game {

class FoodCreator : public SkinPools<Food, FoodCreator> {
  public:
    // The first level has at most 17 food on the track and in flight at once, later levels up to
    // 26 (the bot's 600 s runs); the reset tops up as the levels ask for more, with a wide margin.
    FoodCreator() : SkinPools("Food/Food_", "Food/Low/Food_", 20) { RestockMargin = 6; }

    // A food of the current skin showing value.
    Food* CreateFood(int value);
    // A food of that skin's template, or of template 0 when the skin has none.
    Food* CreateFoodWithSkinID(int skinID) { return CreateWithSkinID(skinID); }

    // Food out at once in a run that starts at full difficulty (endless, a challenge): the most the
    // bot's 600 s level runs have had.
    int FullDifficultyFood = 26;

  protected:
    [[nodiscard]] int NeededAtOnce() const override;
};

}  // namespace game
