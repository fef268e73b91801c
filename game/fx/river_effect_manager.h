// RiverEffectManager: the flowing river of the ground. The ground tiles share one river material
// whose texture scrolls with the main snake's speed, so every tile flows together; a foam layer
// drifts at a steady pace and a global shader clock ("_mTime") drives the shaders' own waves.
//
// The river speed eases toward the snake's base forward speed (critically damped, smoothTime) and
// drops to 0 at every reset. The snake side installs a MainSnakeSpeedSource; without one the river
// keeps its current speed.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "game/core/singleton.h"

namespace game {

// Writes the main snake's base forward speed and returns true, or returns false when there is no
// main snake.
using MainSnakeSpeedSource = bool (*)(float& baseSpeed);

class RiverEffectManager : public SingletonScene<RiverEffectManager> {
  public:
    static void SetMainSnakeSpeedSource(MainSnakeSpeedSource source) { sSpeedSource = source; }

    // The river material in use (low or normal, chosen at creation); ground tiles take it.
    [[nodiscard]] const std::shared_ptr<engine::Material>& GetRiverMaterial() const { return RiverMaterial; }
    // One easing step toward the main snake's speed, when there is a main snake.
    void ChangeRiverSpeed();
    // One easing step toward the river speed of a snake running at baseSpeed.
    void ChangeRiverSpeed(float baseSpeed);
    // Scrolls the river texture by the current speed.
    void MoveRiver();
    // Drifts the foam texture.
    void MoveRiverFoam();
    // Speed and its easing state back to 0.
    void OnReset();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Tuned by the template.
    std::shared_ptr<engine::Material> normalRiverMaterial;
    std::shared_ptr<engine::Material> lowRiverMaterial;
    std::shared_ptr<engine::Material> RiverMaterial;
    std::shared_ptr<engine::Material> RiverFoamMaterial;

    int texSpeedID = engine::Shader::PropertyToID("_texSpeed");
    int texSpeedID2 = engine::Shader::PropertyToID("_Tex2Speed");
    int Maintex = engine::Shader::PropertyToID("_maintex");
    int foamMainTexID = engine::Shader::PropertyToID("_MainTex");
    int timeID = engine::Shader::PropertyToID("_mTime");

    float curRiverSpeed = 0.0f;
    float lastRiverSpeed = 0.0f;
    float smoothRiverSpeedVelocity = 0.0f;
    glm::vec2 curRiverOffset{0.0f};
    glm::vec3 curRiverFoamOffset{0.0f};
    float selfTime = 0.0f;  // kept in [0, 1)
    float smoothTime = 0.3f;
    float riverSpeedRate = 1.25f;
    float riverBedSpeedRate = 0.95f;  // tuned in templates; the bed follows the river

  protected:
    void OnAwake() override;

  private:
    void OnResetGame() { OnReset(); }

    static inline MainSnakeSpeedSource sSpeedSource = nullptr;
};

}  // namespace game
