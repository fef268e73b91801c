// CameraEffect: short shakes of a node of the camera rig. Every shake jitters the node's local
// position on scaled time and puts it back at local zero when it ends, so shakes never drift the
// rig away from where the follower put it.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"

namespace engine {
class Transform;
}

namespace game {

class Block;
class Snake;

class CameraEffect : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnBlockBreak(Block* block);
    // A hit that did not break the block: a small shake for the low death blocks (types 0 and 3),
    // unless the low-block mode is on.
    void OnBlockCollided(Block* block, float interval);
    void OnMainSnakeDeath(Snake* snake);
    void OnScissorBlockClip();
    void OnScissorBlockReadyClip();
    void Reset();
    // A further shake with the same options as the built-in ones: paused, kept, ending at zero.
    engine::Tween CreateShakeTweener(float duration, float strength, int vibrato);
    engine::Tween CreateShakeTweener(float duration, const glm::vec3& strength, int vibrato);

    engine::Tween mainSnakeShakeTweener;
    engine::Tween blockBreakShakeTweener;
    engine::Tween blockCollidedShakeTweener;
    engine::Tween scissorClipTween;
    engine::Tween hammerSmashTween;
    engine::TweenChain scissorClipReadyQueue;
    bool useLowMode = false;

  private:
    engine::Tween Finish(engine::Tween tween);

    engine::Transform* mTransform = nullptr;
};

}  // namespace game
