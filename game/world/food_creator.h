// FoodCreator: the food pool, one template per skin (food looks like the skin in use). Returned
// food is parked, not switched off.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/pool.h"
#include "game/data/skin_item_data.h"
#include "game/world/food.h"

namespace game {

class FoodCreator : public Pools<Food, FoodCreator> {
public:
    // A food of the current skin showing value.
    Food* CreateFood(int value);
    // A food of that skin's template, or of template 0 when the skin has none.
    Food* CreateFoodWithSkinID(int skinID);
    // Tops the current skin up to TargetPoolSize idle food.
    void SupplementPool();
    // Remembers the current skin as used last, releasing the oldest beyond poolRemainSkinCount.
    void AddSkinToRemainList();
    void ReleasePool();
    // Template index of a skin, or -1.
    [[nodiscard]] int PrefabIdOf(int skinId) const;

    std::string PrefabName = "Food/Food_";
    std::string LowPrefabName = "Food/Low/Food_";
    std::map<int, SkinItemData> skinItemDic;
    std::map<int, int> skinIdToPrefabId;
    int mPrefabCount = 0;
    int PreloadPoolSize = 5;
    int TargetPoolSize = 10;
    std::vector<int> currentRemainSkinID;
    int poolRemainSkinCount = 4;

protected:
    void OnAwake() override;

private:
    [[nodiscard]] static int CurrentSkinID();
};

}  // namespace game
