// AnimationSystem: steps a scene's clip players and animators after routines, before LateUpdate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public FrameSystem {
  public:
    // Room for every player a long run has on screen and parked, so that one coming out of a pool
    // after warm-up finds its place without a reallocation.
    static constexpr std::size_t kReserved = 512;
    explicit AnimationSystem(Scene& /*scene*/) {
        mAnimations.reserve(kReserved);
        mAnimators.reserve(kReserved);
        mAnimationScratch.reserve(kReserved);
        mAnimatorScratch.reserve(kReserved);
    }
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
    std::uint64_t mRemovals = 0;  // players removed so far
};

}  // namespace engine
