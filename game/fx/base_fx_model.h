// BaseFXModel: a pooled debris model (a flying cube or machine part) with a rigid body. Live ones
// are listed, oldest first, in the BaseFXModelManager, which caps how many are on screen.
#pragma once

#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/core/pool_instance.h"

namespace game {

class BaseFXModel : public PoolInstanceWithType {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows look `type` (clamped to the looks there are) and hides the others.
    void SetShowType(int type);
    // What the model does when the main snake dies: vanish, or fly off faster.
    void DoAfterSnakeDeath();

    engine::Ref<engine::Rigidbody> mRigidbody;
    bool AutoDestroy = true;
    float LifeTime = 2.0f;
    float lifeTimer = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> TypeGO;
    // Recorded once, by the first model made.
    static inline int typeCount = 0;
    static inline bool initCount = false;
    bool needDoActionAfterSnakeDeath = false;
    bool disableAfterSnakeDeath = false;
    float speedUpAfterSnakeDeath = 1.0f;

  protected:
    void ZeroVelocity();
};

// A debris cube.
class CubeFXModel : public BaseFXModel {
  public:
    // Not listed with the manager.
    void OnEnable() override { ZeroVelocity(); }
};

}  // namespace game
