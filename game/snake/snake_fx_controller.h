// SnakeFXController: the snake's own effects; the speed-up power's glow follows the head.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace game {

class Snake;

class SnakeFXController : public engine::Component {
  public:
    void OnEnable() override;
    void FixedUpdate() override;

    void OnExpediteStart();
    void OnExpediteEnd();
    void ClearFX();
    [[nodiscard]] bool IsCollidedWithBlock() const;

    engine::Ref<engine::ParticleSystem> ExpediteFX;
    engine::Ref<engine::ParticleSystem> CollidedFX;
    engine::Ref<engine::GameObject> ExpediteFXTS;
    engine::Ref<engine::GameObject> CollidedFXTS;
    engine::Ref<engine::GameObject> TrailFX;
    engine::Ref<game::Snake> Snake;
};

}  // namespace game
