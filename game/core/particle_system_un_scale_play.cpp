/*
 * Saves the effect's clock flag when the time scale leaves 1 and writes it back when the scale
 * returns.
 */
#include "game/core/particle_system_un_scale_play.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace game {

void ParticleSystemUnScalePlay::Awake() {
    if (!particle) particle = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* ps = particle.Get()) mTemplateUnscaled = ps->useUnscaledTime;
}

void ParticleSystemUnScalePlay::Update() {
    engine::ParticleSystem* ps = particle.Get();
    if (!ps) return;
    const bool scaled = engine::Time::TimeScale() != 1.0f;
    if (scaled) {
        if (!mOverriding) {
            // Read only on the first scaled frame; later frames would save the forced true and
            // lose the template's choice.
            mTemplateUnscaled = ps->useUnscaledTime;
            mOverriding = true;
        }
        ps->useUnscaledTime = true;
    } else if (mOverriding) {
        ps->useUnscaledTime = mTemplateUnscaled;
        mOverriding = false;
    }
}

}  // namespace game
