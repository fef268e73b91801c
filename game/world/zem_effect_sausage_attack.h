// The machines' attacks on the sausages ramming them, called by the attack clips' events:
//
//   ZEM_Effect_SausageClipAttack    scissors: ReadyClip as the blades open (the camera bobs),
//                                   PlayClipFX as they shut (two snips, a light vibration, a
//                                   burst at the block, cut sausage pieces flung sideways).
//   ZEM_Effect_SausageSmashAttack   hammer pair: LeftDown / RightDown as a head lands (sparks and
//                                   a smash; while the block is being rammed also the camera's
//                                   zoom pulse and flattened sausage pieces).
//   ZEM_Effect_SausageSquashAttack  press: Attack as the plate lands (a puff of dust).
//
// Sausage pieces are only thrown where the quality allows them (with today's rules, nowhere).
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/animation/animation_clip.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class Block;
class BlockAnimationController;

// Volumes of the attack sounds.
inline constexpr float kScissorsVolume = 0.5f;
inline constexpr float kSmashVolume = 0.15f;

class ZEM_Effect_SausageClipAttack : public engine::Component, public engine::AnimationEventReceiver {
  public:
    void Awake() override;
    void OnEnable() override;
    bool OnAnimationEvent(std::string_view functionName) override;

    void ReadyClip();
    void PlayClipFX();

    engine::Ref<BlockAnimationController> controller;
    engine::Ref<engine::GameObject> fxModelEmission;
    engine::Ref<Block> block;
    glm::vec3 forceDirection{0.0f};
    float force = 0.0f;
    bool HasFX = true;
    bool HasSausageModelFX = true;
};

class ZEM_Effect_SausageSmashAttack : public engine::Component, public engine::AnimationEventReceiver {
  public:
    void Awake() override;
    bool OnAnimationEvent(std::string_view functionName) override;

    void LeftDown() { Strike(leftPS.Get()); }
    void RightDown() { Strike(rightPS.Get()); }

    engine::Ref<BlockAnimationController> blockAnimController;
    engine::Ref<engine::ParticleSystem> leftPS;
    engine::Ref<engine::ParticleSystem> rightPS;
    glm::vec3 forceDirection{0.0f, 0.0f, 1.0f};
    float force = 0.0f;
    bool HasFX = true;
    bool HasSausageModelFX = true;

  private:
    void Strike(engine::ParticleSystem* side);
};

class ZEM_Effect_SausageSquashAttack : public engine::Component, public engine::AnimationEventReceiver {
  public:
    bool OnAnimationEvent(std::string_view functionName) override;
    void Attack();

    engine::Ref<engine::ParticleSystem> ps;
};

}  // namespace game
