// Slime and SlimeCreator: pooled slime puddles, one template per look.
#pragma once

#include "game/core/pool.h"
#include "game/core/pool_instance.h"

namespace game {

class Slime : public PoolInstanceWithType {
  public:
    int Length = 1;
};

class SlimeCreator : public Pools<Slime, SlimeCreator> {
  public:
    // A slime of a random template, or null when none is loaded.
    Slime* CreateBlockUseValue();

  protected:
    void OnAwake() override;
};

}  // namespace game
