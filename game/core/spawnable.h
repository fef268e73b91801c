// Spawnable: a pooled object the spawner lays on the track (blocks, food, walls, award blocks).
//
// It retires by itself: once it lies more than the spawn setting's back scope behind the main
// camera it goes back to its pool. While enabled it is listed in the SpawnableManager, so a reset
// or a finished challenge can sweep every live one. Food is parked by its pool instead of being
// switched off, so it overrides OnEnable and OnDisable to do nothing and registers from
// InitInstance and unregisters from RecycleInstance instead.
#pragma once

#include "engine/render/camera.h"
#include "game/core/pool_instance.h"

namespace game {

class Spawnable : public PoolInstanceWithType {
  public:
    // Takes the main camera. Overrides call the base.
    void Start() override;
    // The retire check. Overrides call the base.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Goes back to the pool with its break effect; plain Destroy here, blocks and others override.
    virtual void DestroyWithFX() { Destroy(); }

    // World z of the main camera (0 when there is none).
    [[nodiscard]] float GetCameraZPos();

    engine::Ref<engine::Camera> mainCamera;

  protected:
    // The camera taken at first frame, or the main camera found now when that one is gone.
    engine::Camera* Camera();
};

}  // namespace game
