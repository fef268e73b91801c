// BoatFallChecker and its creator: the trigger past a level's last ground tile that drops the snake.
#pragma once

#include "game/core/pool_instance.h"
#include "game/world/listed_pool.h"

namespace game {

class BoatFallChecker : public PoolInstance {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

class BoatFallCheckerCreator : public ListedPool<BoatFallChecker, BoatFallCheckerCreator> {
  public:
    BoatFallChecker* CreateChecker() { return CreateListed(); }
    void ClearBoatFallCheckerList() { ClearListed(); }

  protected:
    void OnAwake() override;
};

}  // namespace game
