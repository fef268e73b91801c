#include "engine/render/animation/animation_system.h"

#include <algorithm>

#include "engine/render/animation/animation.h"
#include "engine/render/animation/animator.h"
#include "engine/scene/time.h"

namespace engine {

void AnimationSystem::Add(Animation* a) {
    if (std::find(mAnimations.begin(), mAnimations.end(), a) == mAnimations.end()) mAnimations.push_back(a);
}
void AnimationSystem::Remove(Animation* a) {
    std::erase(mAnimations, a);
    ++mRemovals;
}
void AnimationSystem::Add(Animator* a) {
    if (std::find(mAnimators.begin(), mAnimators.end(), a) == mAnimators.end()) mAnimators.push_back(a);
}
void AnimationSystem::Remove(Animator* a) {
    std::erase(mAnimators, a);
    ++mRemovals;
}

void AnimationSystem::Animate() {
    const float dt = Time::DeltaTime();
    // An event handler earlier in the step may have switched a later one off; the search for it is
    // only needed once something was removed during this step.
    const std::uint64_t removals = mRemovals;
    mAnimationScratch.assign(mAnimations.begin(), mAnimations.end());
    for (Animation* a : mAnimationScratch) {
        if (mRemovals == removals ||
            std::find(mAnimations.begin(), mAnimations.end(), a) != mAnimations.end())
            a->Step(dt);
    }
    mAnimatorScratch.assign(mAnimators.begin(), mAnimators.end());
    for (Animator* a : mAnimatorScratch) {
        if (mRemovals == removals || std::find(mAnimators.begin(), mAnimators.end(), a) != mAnimators.end())
            a->Step(dt);
    }
}

}  // namespace engine
