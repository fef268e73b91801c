// The food, digit and eat-tip templates.
#pragma once

namespace game {

// Registers "Prefab/Sausage/Number/Number0".."9", "Prefab/Sausage/Food/Food_" + skin id for every
// skin look, "Prefab/Sausage/Spawnable/EatFoodTip" and the point marker "UI/GamePoint".
void RegisterFoodTemplates();

}  // namespace game
