// NumberCreator: the pool of 3D digits, one template per digit 0-9, and the materials that tell
// block, award, food and level digits apart.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/pool.h"
#include "game/world/number.h"

namespace engine {
class Material;
}

namespace game {

class NumberCreator : public Pools<Number, NumberCreator> {
  public:
    Number* CreateNumber(int num, bool isAwardBlock);
    Number* CreateFoodNumber(int num);
    Number* CreateNumberWithLevel(int num, int level);
    Number* CreateNumberWithGradualLevel(int num, int level);

    std::shared_ptr<engine::Material> awardNumberMaterial;
    std::shared_ptr<engine::Material> normalNumberMaterial;
    std::shared_ptr<engine::Material> foodNumberMaterial;
    std::vector<std::shared_ptr<engine::Material>> levelNumberMaterial;
    std::vector<std::shared_ptr<engine::Material>> gradualLevelNumberMaterial;
    std::shared_ptr<engine::Material> gradualBaseMaterial;
    int gradualLevelCount = 0;
    std::string PrefabName = "Number/Number";

    // Values up to 40 make 1 to 4 the leading digits, and which of them leads shifts from level
    // to level: they are stocked alike, to the most of any of them seen out at once.
    static constexpr int kLeadingDigits = 4;
    void Restock() override;
    // A leading digit's stock before a run that starts at full difficulty (endless, a challenge).
    int FullDifficultyLeadingStock = 34;
    int FullDifficultyOtherStock = 20;  // of each other digit

  protected:
    void OnAwake() override;

  private:
    Number* Take(int num, std::shared_ptr<engine::Material> material);
};

}  // namespace game
