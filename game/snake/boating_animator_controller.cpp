/*
 * Runs the head's sway animation and its particles, with isStopAnimation deciding whether an
 * animation event may start the particles. Awake must run before Play, since it supplies the
 * state's hash.
 */
#include "game/snake/boating_animator_controller.h"

#include "engine/scene/game_object.h"

namespace game {

void BoatingAnimatorController::Awake() {
    mBoatingID = engine::Animator::StringToHash("Boating");
    if (auto* own = GetGameObject().GetComponent<engine::Animator>()) boatingAnimator = own;
}

bool BoatingAnimatorController::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "PlayBoatingFX") return false;
    PlayBoatingFX();
    return true;
}

void BoatingAnimatorController::Play() {
    if (engine::Animator* a = boatingAnimator.Get()) {
        // Stop leaves the speed at 0, so without this the restarted state would stay frozen on its
        // first frame.
        a->speed = 1.0f;
        a->Play(mBoatingID, -1, 0.0f);
    }
    isStopAnimation = false;
}

void BoatingAnimatorController::Stop() {
    if (engine::Animator* a = boatingAnimator.Get()) a->speed = 0.0f;
    isStopAnimation = true;
}

void BoatingAnimatorController::PlayBoatingFX() {
    if (isStopAnimation) return;
    for (auto& ref : boatingFX) {
        if (engine::ParticleSystem* p = ref.Get()) p->Play();
    }
}

}  // namespace game
