#include "game/world/food_creator.h"

namespace game {

Food* FoodCreator::CreateFood(int value) {
    Food* food = CreateFoodWithSkinID(CurrentSkinID());
    if (food) food->SetValue(value);
    return food;
}

}  // namespace game
