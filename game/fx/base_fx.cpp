/*
 * Runs the life of a pooled effect: scaled once on creation, registered with the FXManager while
 * enabled, and given back through Destroy when a timer runs out. Two timers can end it, the fixed
 * LifeTime and the delay asked for by DestroyAfterSeconds, and whichever is reached first wins.
 * OnEnable resets both, since a pooled object still carries the values of its last use.
 */
#include "game/fx/base_fx.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/fx/fx_manager.h"
#include "game/host/quality_manager.h"

namespace game {

// ---- BaseFX ---------------------------------------------------------------------------------------

float BaseFX::ControlRate(int quality) const {
    // Quality 300 gives index 0 (rate 1.0), 200 gives 1 (0.8) and 0 gives 3 (0.5). Division drops
    // the remainder, so 250 still gets 1.0, and the clamp covers values outside 0 to 300.
    const int index = std::clamp((300 - quality) / 100, 0, static_cast<int>(controlRates.size()) - 1);
    return controlRates[static_cast<std::size_t>(index)];
}

void BaseFX::OnCreate() {
    if (!needControlEmissionRate) return;
    const float rate = ControlRate(static_cast<int>(QualityManager::CurrentQuality()));
    for (auto& ref : needControlRatePS) {
        // Multiplies what is already set, so a second run would thin the effect again.
        if (engine::ParticleSystem* p = ref.Get())
            p->SetEmissionRateMultiplier(p->EmissionRateMultiplier() * rate);
    }
}

void BaseFX::Awake() {
    // Played on real time, the effect keeps its pace in slow motion.
    if (useRealTime) {
        if (engine::ParticleSystem* p = ps.Get()) p->useUnscaledTime = true;
    }
    OnCreate();
}

void BaseFX::OnEnable() {
    lifeTimer = 0.0f;
    mDestroyAfter = -1.0f;
    if (FXManager* m = FXManager::Instance()) m->Register(this);
}

void BaseFX::OnDisable() {
    if (FXManager* m = FXManager::Instance()) m->UnRegister(this);
}

void BaseFX::Update() {
    if (IsDestroyInPool()) return;
    const float dt = engine::Time::DeltaTime();
    if (AutoDestroy) {
        lifeTimer += dt;
        if (lifeTimer >= LifeTime) {
            Destroy();
            // Leaves at once so that the second timer cannot call Destroy again in the same frame.
            return;
        }
    }
    if (mDestroyAfter >= 0.0f) {
        mDestroyAfter -= dt;
        if (mDestroyAfter <= 0.0f) {
            mDestroyAfter = -1.0f;
            Destroy();
        }
    }
}

void BaseFX::DestroyAfterSeconds(float seconds) {
    // Negative means not asked, so a negative delay is raised to 0 and ends the effect at its next
    // Update.
    mDestroyAfter = std::max(seconds, 0.0f);
}

void BaseFX::SetFXRate(float rate) {
    if (engine::ParticleSystem* p = ps.Get()) p->rateOverTime = rate;
}

// ---- effects with behaviour of their own ----------------------------------------------------------

void BlockCollidedFX::Play() {
    if (engine::ParticleSystem* p = ps.Get(); p && !p->IsPlaying()) p->Play();
    if (engine::ParticleSystem* p = explodePS.Get(); p && !p->IsPlaying()) p->Play();
}

void BlockCollidedFX::Stop() {
    if (engine::ParticleSystem* p = ps.Get()) p->Stop();
    if (engine::ParticleSystem* p = explodePS.Get()) p->Stop();
}

void BlockLayerBreakLightFX::Play(int block, int level) {
    auto& set = block != 0 ? block2 : block1;
    // The level is an index from 0 into the chosen set; one without a flash is ignored.
    if (level < 0 || level >= static_cast<int>(set.size())) return;
    if (engine::ParticleSystem* p = set[static_cast<std::size_t>(level)].Get()) {
        // Stopping first makes a flash that is still running start over, unlike BlockCollidedFX,
        // which lets it run on.
        p->Stop(true);
        p->Play();
    }
}

}  // namespace game
