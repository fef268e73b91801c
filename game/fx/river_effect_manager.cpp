/*
 * Scrolls the shared river and foam textures and advances a global shader clock, once per frame in
 * LateUpdate. The speed is eased before the river moves, so the scroll uses this frame's value.
 * Both offsets and the clock are wrapped below 1, and a game reset clears the speed while the
 * object is enabled.
 */
#include "game/fx/river_effect_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/smooth_damp.h"
#include "engine/scene/time.h"
#include "game/core/messenger.h"
#include "game/host/quality_manager.h"

namespace game {

namespace {
constexpr std::string_view kRiverTexture = "_maintex";
constexpr std::string_view kFoamTexture = "_MainTex";

// Using floor also wraps negative values upward: 1.25 and -0.75 both give 0.25.
float Frac(float x) {
    return x - std::floor(x);
}

}  // namespace

void RiverEffectManager::OnAwake() {
    RiverMaterial = QualityManager::UseLowRiver() ? lowRiverMaterial : normalRiverMaterial;
}

void RiverEffectManager::OnEnable() {
    curRiverOffset = glm::vec2(1.0f, 1.0f);
    curRiverFoamOffset = glm::vec3(1.0f, 1.0f, 0.0f);
    Messenger::AddListener<MsgType::OnResetGame>(this, &RiverEffectManager::OnResetGame);
}

void RiverEffectManager::OnDisable() {
    Messenger::RemoveListener<MsgType::OnResetGame>(this, &RiverEffectManager::OnResetGame);
}

void RiverEffectManager::LateUpdate() {
    selfTime = Frac(selfTime + engine::Time::DeltaTime());
    engine::Shader::SetGlobalFloat(timeID, selfTime);
    ChangeRiverSpeed();
    MoveRiver();
    MoveRiverFoam();
}

void RiverEffectManager::ChangeRiverSpeed() {
    float baseSpeed = 0.0f;
    if (sSpeedSource && sSpeedSource(baseSpeed)) ChangeRiverSpeed(baseSpeed);
}

void RiverEffectManager::ChangeRiverSpeed(float baseSpeed) {
    // With the default rate, a base speed of 10 gives a target of 10 / 10 * 3 * 1.25 = 3.75.
    const float target = baseSpeed / 10.0f * 3.0f * riverSpeedRate;
    lastRiverSpeed = curRiverSpeed;
    curRiverSpeed = engine::SmoothDamp(curRiverSpeed, target, smoothRiverSpeedVelocity, smoothTime,
                                       engine::Time::DeltaTime());
}

void RiverEffectManager::MoveRiver() {
    // A still river leaves its offset unchanged, so the material needs no write.
    if (curRiverSpeed == 0.0f) return;
    curRiverOffset.x = Frac(curRiverOffset.x + curRiverSpeed * engine::Time::DeltaTime());
    if (RiverMaterial) RiverMaterial->SetTextureOffset(kRiverTexture, curRiverOffset);
}

void RiverEffectManager::MoveRiverFoam() {
    curRiverFoamOffset.y = Frac(curRiverFoamOffset.y + engine::Time::DeltaTime() * 0.3f);
    if (RiverFoamMaterial) {
        RiverFoamMaterial->SetTextureOffset(kFoamTexture,
                                            glm::vec2(curRiverFoamOffset.x, curRiverFoamOffset.y));
    }
}

void RiverEffectManager::OnReset() {
    curRiverSpeed = 0.0f;
    lastRiverSpeed = 0.0f;
    // Without this, SmoothDamp would carry the old rate of change into the next run.
    smoothRiverSpeedVelocity = 0.0f;
}

}  // namespace game
