// ParticleSystemUnScalePlay: keeps its particle effect at normal speed whatever the time scale
// (effects shown over a slowed or paused game).
#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace game {

class ParticleSystemUnScalePlay : public engine::Component {
  public:
    void Awake() override;
    // While the time scale is not exactly 1 the effect advances by unscaled time; at scale 1 it
    // goes back to the clock its template chose. Switching the effect's clock, rather than also
    // stepping it from here, keeps it from running on both clocks at once (too fast when slowed).
    // The engine's effects never pause themselves, so nothing needs restarting.
    void Update() override;

    engine::Ref<engine::ParticleSystem> particle;  // the one on this object when not set

  private:
    bool mTemplateUnscaled = false;
    bool mOverriding = false;
};

}  // namespace game
