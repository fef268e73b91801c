// GamePoint: a pooled point marker, and GamePointCreator, its single-template pool.
#pragma once

#include <string>

#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "game/core/pool.h"

namespace game {

class GamePoint : public PoolInstance {};

class GamePointCreator : public Pool<GamePoint, GamePointCreator> {
  public:
    std::string PrefabPath = "UI/GamePoint";

  protected:
    void OnAwake() override {
        InstancePrefab = engine::Resources::Load(PrefabPath);
        if (!InstancePrefab) engine::Log::Warning("GamePoint template missing");
    }
};

}  // namespace game
