// FinishLine and its creator: the chequered gate at the end of a level.
#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "game/core/pool_instance.h"
#include "game/world/listed_pool.h"

namespace game {

class FinishLine : public PoolInstance {
  public:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    std::vector<engine::Ref<engine::GameObject>> needDisableGO;  // hidden once the head crosses
};

class FinishLineCreator : public ListedPool<FinishLine, FinishLineCreator> {
  public:
    FinishLine* CreateFinishLine() { return CreateListed(); }
    void ClearFinishLineList() { ClearListed(); }

  protected:
    void OnAwake() override;
};

}  // namespace game
