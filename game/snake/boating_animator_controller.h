// BoatingAnimatorController: the head's ride, the one way the snake's head model moves on its own.
// Play starts the "Boating" state (the head's sway) from its beginning; Stop freezes the animator
// where it is. The boat looks hang their wake particles in boatingFX; the clip's PlayBoatingFX
// event plays them unless the ride is stopped.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace game {

class BoatingAnimatorController : public engine::Component, public engine::AnimationEventReceiver {
  public:
    void Awake() override;
    bool OnAnimationEvent(std::string_view functionName) override;

    void Play();
    void Stop();
    void PlayBoatingFX();
    [[nodiscard]] bool IsStopped() const { return isStopAnimation; }

    // The animator on this controller's own object (a template's choice is replaced by it).
    engine::Ref<engine::Animator> boatingAnimator;
    std::vector<engine::Ref<engine::ParticleSystem>> boatingFX;
    bool isStopAnimation = true;

  private:
    int mBoatingID = 0;
};

}  // namespace game
