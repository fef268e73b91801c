/*
 * Turns the attack state and the attack clips' events into visible effects. Two of the controllers
 * poll mIsAttack in Update, after the base has run, and switch effects they already hold when the
 * flag changes. Two others answer named clip events by taking an effect from a creator and hanging
 * it at a node. Both ways tolerate unset references: the effect is left out and the block carries
 * on.
 */
#include "game/world/zem_block_animation_controller.h"

#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"
#include "game/fx/fx_creators.h"

namespace game {

namespace {

// An effect shows by playing: its object stays on, so its particles were made when the machine
// was, and a burst that stops fades out instead of vanishing. Anything else shows by being active.
void SetShown(engine::GameObject* o, bool shown) {
    if (!o) return;
    if (auto* p = o->GetComponent<engine::ParticleSystem>()) {
        // Asking IsPlaying first means a repeated call does not restart a burst that is already
        // running.
        if (shown && !p->IsPlaying()) p->Play();
        if (!shown && p->IsPlaying()) p->Stop();
        return;
    }
    if (o->ActiveSelf() != shown) o->SetActive(shown);
}

// Hangs a pooled effect at a node, at its origin.
void HangAt(BaseFX* fx, engine::GameObject* node) {
    if (!fx || !node) return;
    engine::Transform& t = fx->GetTransform();
    t.SetParent(&node->GetTransform(), false);
    t.SetLocalPosition(glm::vec3(0.0f));
    if (fx->ps) fx->ps->Play();
}

}  // namespace

bool ZEMBlock1AnimationController::OnAnimationEvent(std::string_view functionName) {
    // False tells the caller that this controller did not handle the event.
    if (functionName != "PlayFX") return false;
    PlayFX();
    return true;
}

void ZEMBlock1AnimationController::PlayFX() {
    ZEMBlock1FXCreator* creator = ZEMBlock1FXCreator::Instance();
    if (!creator || !FXPlayPos) return;
    HangAt(creator->CreateFX(), FXPlayPos.Get());
}

void ZEMBlock2AnimationController::OnEnable() {
    BlockAnimationController::OnEnable();
    // The remembered flag is reset together with the effect, so Update compares against what is
    // really shown. If mIsAttack is already true, the next Update shows the flames.
    mIsShowAttackFX = false;
    SetShown(AttackFX.Get(), false);
}

void ZEMBlock2AnimationController::Update() {
    BlockAnimationController::Update();
    if (mIsShowAttackFX == mIsAttack) return;
    mIsShowAttackFX = mIsAttack;
    SetShown(AttackFX.Get(), mIsAttack);
}

bool ZEMBlock3AnimationController::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "LeftDown") {
        LeftDown();
        return true;
    }
    if (functionName == "RightDown") {
        RightDown();
        return true;
    }
    return false;
}

void ZEMBlock3AnimationController::LeftDown() {
    SparkAt(left.Get());
}

void ZEMBlock3AnimationController::RightDown() {
    SparkAt(right.Get());
}

void ZEMBlock3AnimationController::SparkAt(engine::GameObject* side) {
    ZEMBlock3FXCreator* creator = ZEMBlock3FXCreator::Instance();
    if (!creator || !side) return;
    HangAt(creator->CreateFX(), side);
}

void ZEMBlock4AnimationController::OnEnable() {
    BlockAnimationController::OnEnable();
    mIsShowAttackFX = false;
    Show(false);
}

void ZEMBlock4AnimationController::Update() {
    BlockAnimationController::Update();
    // Effects are touched only on a change of the flag, not every frame.
    if (mIsShowAttackFX == mIsAttack) return;
    mIsShowAttackFX = mIsAttack;
    Show(mIsAttack);
}

void ZEMBlock4AnimationController::Show(bool attacking) {
    // Both calls take the same flag, one of them negated, so the heavy and light arcs swap and
    // never stay on together.
    SetShown(HeavyFX.Get(), attacking);
    SetShown(LightFX.Get(), !attacking);
}

}  // namespace game
