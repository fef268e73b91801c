// AwardBlockCreator: the pool of golden award machines, one template per look.
#pragma once

#include "game/core/pool.h"
#include "game/world/block.h"

namespace game {

class AwardBlockCreator : public Pools<AwardBlock, AwardBlockCreator> {
  public:
    // An award machine of template 0 showing value, or null when none is loaded.
    AwardBlock* CreateAwardBlock(int value);

  protected:
    void OnAwake() override;
};

}  // namespace game
