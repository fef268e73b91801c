// The machine kinds' animation controllers. The base (BlockAnimationController) raises the
// animator's "Attack" flag while the block is being rammed; each kind adds what its clips or its
// attack need: an effect at a point when the press lands, flames shown while the grill attacks,
// sparks at the hammer heads as they land, light or heavy arcs on the zapper. The scissors need
// only the base.
//
// The methods named like animation events (PlayFX, LeftDown, RightDown) are called by the kinds'
// attack clips at their frames.
#pragma once

#include <string_view>

#include "engine/render/animation/animation_clip.h"
#include "engine/scene/game_object.h"
#include "game/world/block.h"

namespace game {

// The press: its clip calls PlayFX as the plate lands.
class ZEMBlock1AnimationController : public BlockAnimationController, public engine::AnimationEventReceiver {
  public:
    bool OnAnimationEvent(std::string_view functionName) override;
    // Takes a first-machine effect and hangs it at FXPlayPos.
    void PlayFX();

    engine::Ref<engine::GameObject> FXPlayPos;
};

// The grill: its flames show exactly while it attacks.
class ZEMBlock2AnimationController : public BlockAnimationController {
  public:
    void OnEnable() override;
    void Update() override;

    engine::Ref<engine::GameObject> AttackFX;
    bool mIsShowAttackFX = false;
};

// The hammer pair: each head's landing (LeftDown, RightDown) sparks at that side.
class ZEMBlock3AnimationController : public BlockAnimationController, public engine::AnimationEventReceiver {
  public:
    bool OnAnimationEvent(std::string_view functionName) override;
    void LeftDown();
    void RightDown();

    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;

  private:
    static void SparkAt(engine::GameObject* side);
};

// The zapper: light arcs while idle, heavy ones while attacking.
class ZEMBlock4AnimationController : public BlockAnimationController {
  public:
    void OnEnable() override;
    void Update() override;

    engine::Ref<engine::GameObject> LightFX;
    engine::Ref<engine::GameObject> HeavyFX;
    bool mIsShowAttackFX = false;

  private:
    void Show(bool attacking);
};

// The scissors: the base behaviour; the cut itself is ZEM_Effect_SausageClipAttack's.
class ZEMBlock5AnimationController : public BlockAnimationController {};

}  // namespace game
