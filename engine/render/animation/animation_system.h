// AnimationSystem: steps a scene's clip players and animators after routines, before LateUpdate.
#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public FrameSystem {
  public:
    explicit AnimationSystem(Scene& /*scene*/) {}
    void Animate() override;

    void Add(Animation* a);
    void Remove(Animation* a);
    void Add(Animator* a);
    void Remove(Animator* a);

  private:
    std::vector<Animation*> mAnimations;
    std::vector<Animator*> mAnimators;
    // Players added or removed by an event mid-step wait for the step to end.
    std::vector<Animation*> mAnimationScratch;
    std::vector<Animator*> mAnimatorScratch;
};

}  // namespace engine
