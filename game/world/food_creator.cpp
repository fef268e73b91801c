/*
 * Hands out food in the current skin already showing its value, and reports how much a
 * full-difficulty run needs at once.
 */
#include "game/world/food_creator.h"

#include "game/core/game.h"

namespace game {

Food* FoodCreator::CreateFood(int value) {
    Food* food = CreateFoodWithSkinID(CurrentSkinID());
    if (food) food->SetValue(value);
    return food;
}

int FoodCreator::NeededAtOnce() const {
    return Game::Instance().StartsAtFullDifficulty() ? FullDifficultyFood : 0;
}

}  // namespace game
