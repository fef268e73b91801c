// BaseFX and the particle effects built on it: pooled bursts and flashes that go back to their
// pool by themselves after their lifetime.
//
// A live effect is listed in the FXManager so that a reset can send every one back at once. Quality
// thins effects out: those that ask for it scale their emission by the device's quality once, when
// they are made.
#pragma once

#include <array>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "game/core/pool_instance.h"

namespace game {

class BaseFX : public PoolInstanceWithType {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Back to the pool after that many seconds of play time.
    void DestroyAfterSeconds(float seconds);
    void SetFXRate(float rate);

    // The emission factor for a quality level (High 300 … Worst 0).
    [[nodiscard]] float ControlRate(int quality) const;

    engine::Ref<engine::ParticleSystem> ps;
    bool AutoDestroy = true;
    float LifeTime = 2.0f;
    float lifeTimer = 0.0f;
    bool useRealTime = false;
    std::vector<engine::Ref<engine::ParticleSystem>> needControlRatePS;
    bool needControlEmissionRate = false;
    std::array<float, 4> controlRates{1.0f, 0.8f, 0.6f, 0.5f};

  protected:
    // The creation step: quality scaling of the listed effects' emission.
    virtual void OnCreate();

  private:
    float mDestroyAfter = -1.0f;  // seconds left of DestroyAfterSeconds; negative when not asked
};

// Attached to a block while the snake rams it; plays for as long as the hits go on.
class BlockCollidedFX : public BaseFX {
  public:
    // Starts each effect only if it is not already playing, so repeated hits do not restart it.
    void Play();
    void Stop();

    engine::Ref<engine::ParticleSystem> explodePS;
};

class BlockLayerBreakFX : public BaseFX {
  public:
    // The layer's look lives in the template; nothing to switch.
    void SetMaterial(int /*level*/) {}

    engine::Ref<engine::Component> psRenderer;
};

// One flash per layer in two sets: the second for blocks whose type is not 0.
class BlockLayerBreakLightFX : public BaseFX {
  public:
    void Play(int block, int level);

    std::vector<engine::Ref<engine::ParticleSystem>> block1;
    std::vector<engine::Ref<engine::ParticleSystem>> block2;
};

// The eat pop.
class HitFoodFX : public BaseFX {};

class ZEMBlock3FX : public BaseFX {
  protected:
    // No quality scaling: the strike must always read.
    void OnCreate() override { LifeTime = 1.5f; }
};

}  // namespace game
