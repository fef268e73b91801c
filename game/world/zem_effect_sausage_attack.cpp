/*
 * Answers the attack clips' events with sound, particles, broadcast messages and thrown sausage
 * pieces. OnAnimationEvent maps an event name to a method and returns false for names it does not
 * know. For the scissors and the hammers, Awake first reads the quality rules into two switches,
 * one for particles and one for pieces. Sounds ignore both switches, and pieces come from a
 * creator that may run out, in which case the attack goes on without them.
 */
#include "game/world/zem_effect_sausage_attack.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/random.h"
#include "engine/scene/transform.h"
#include "game/audio/audio_manager.h"
#include "game/core/messenger.h"
#include "game/fx/fx_creators.h"
#include "game/fx/sausage_fx_creators.h"
#include "game/host/quality_manager.h"
#include "game/world/block.h"

namespace game {

namespace {

// With no AudioManager instance the sound is dropped silently.
void PlaySound(Audio::SoundType type, float volume) {
    if (Audio::AudioManager* a = Audio::AudioManager::Instance()) a->PlaySoundEffect(type, volume);
}

// A uniform draw in [lo, hi] on one side of zero or the other, with equal chance.
float EitherSide(float lo, float hi) {
    const float v = engine::Random::Range(lo, hi);
    return engine::Random::Range(0, 1) == 0 ? v : -v;
}

// Starts a thrown piece at a point with an impulse (and a spin about the vertical, if any).
void Throw(BaseFXModel& piece, const glm::vec3& at, const glm::vec3& impulse, float yawTorque = 0.0f) {
    engine::Rigidbody* rb = piece.mRigidbody.Get();
    // The transform and the body are both moved, so the piece is drawn and simulated from the same
    // point. A piece without a body is placed but not thrown.
    piece.GetTransform().SetPosition(at);
    if (!rb) return;
    rb->MovePosition(at);
    rb->AddImpulse(impulse);
    // The bodies have no torque call: a spin impulse on a piece of unit inertia is that spin.
    if (yawTorque != 0.0f) rb->SetAngularVelocity({0.0f, yawTorque, 0.0f});
}

}  // namespace

// ---- scissors ------------------------------------------------------------------------------------

void ZEM_Effect_SausageClipAttack::Awake() {
    HasFX = !QualityManager::IsBannedEffect(EffectType::BlockEffect);
    // This switch is only ever turned off here, so a false set beforehand survives, while HasFX
    // above is overwritten either way.
    if (QualityManager::IsBannedEffect(EffectType::SausageModel)) HasSausageModelFX = false;
}

void ZEM_Effect_SausageClipAttack::OnEnable() {
    // Takes the block the controller holds at this moment; a later change there is not seen until
    // the next enable. Without a controller, block keeps its own value.
    if (BlockAnimationController* c = controller.Get()) block = c->block;
}

bool ZEM_Effect_SausageClipAttack::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "ReadyClip") {
        ReadyClip();
        return true;
    }
    if (functionName == "PlayClipFX") {
        PlayClipFX();
        return true;
    }
    return false;
}

void ZEM_Effect_SausageClipAttack::ReadyClip() {
    Messenger::Broadcast<MsgType::OnScissorBlockReadyClip>();
}

void ZEM_Effect_SausageClipAttack::PlayClipFX() {
    // Sounds and message go out on every cut, with no check that a sausage is there, unlike the
    // hammer's Strike.
    PlaySound(Audio::SoundType::ScissorsSausage, kScissorsVolume);
    PlaySound(Audio::SoundType::ScissorsSausage1, kScissorsVolume);
    Messenger::Broadcast<MsgType::OnScissorBlockClip>();
    if (HasFX) {
        if (ClipSausageFXCreator* clips = ClipSausageFXCreator::Instance()) {
            BaseFX* fx = clips->CreateClipSausageFX();
            // With no block the burst stays wherever the creator left it.
            if (fx && block) fx->GetTransform().SetPosition(block->GetTransform().Position());
        }
    }
    if (!HasSausageModelFX) return;
    SausageCutFXModelCreator* pieces = SausageCutFXModelCreator::Instance();
    if (!pieces) return;
    const glm::vec3 from =
        fxModelEmission ? fxModelEmission->GetTransform().Position() : GetTransform().Position();
    // One piece for each show type, ending early if the creator has none left to give.
    for (int i = 0; i < BaseFXModel::typeCount; ++i) {
        BaseFXModel* piece = pieces->CreateModel();
        if (!piece) break;
        piece->SetShowType(i);
        // The sideways part is at least 0.16 against a forward part of 1, so no piece flies
        // straight ahead. With x -1, y 0 and a drawn strength of 5, the impulse is about (-3.54,
        // 0, 3.54).
        const glm::vec3 dir{EitherSide(0.16f, 1.0f), engine::Random::Range(-0.2f, 0.2f), 1.0f};
        Throw(*piece, from, glm::normalize(dir) * engine::Random::Range(4.0f, 6.0f));
    }
}

// ---- hammer pair ---------------------------------------------------------------------------------

void ZEM_Effect_SausageSmashAttack::Awake() {
    HasFX = !QualityManager::IsBannedEffect(EffectType::BlockEffect);
    if (QualityManager::IsBannedEffect(EffectType::SausageModel)) HasSausageModelFX = false;
}

bool ZEM_Effect_SausageSmashAttack::OnAnimationEvent(std::string_view functionName) {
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

void ZEM_Effect_SausageSmashAttack::Strike(engine::ParticleSystem* side) {
    // Sparks and the smash sound belong to every landing; the message and the flattened piece
    // further down need a hit. A missing controller or block counts as a miss.
    if (HasFX && side) side->Play();
    PlaySound(Audio::SoundType::Smash, kSmashVolume);
    const BlockAnimationController* c = blockAnimController.Get();
    const Block* b = c ? c->block.Get() : nullptr;
    // Only a hammer that lands on a sausage (a hit within the block's collided time) counts.
    if (!b || !b->CollidedWithSnake()) return;
    Messenger::Broadcast<MsgType::OnHammerBlockSmash>();
    if (!HasSausageModelFX) return;
    SausageSquashFXModelCreator* pieces = SausageSquashFXModelCreator::Instance();
    BaseFXModel* piece = pieces ? pieces->CreateModel() : nullptr;
    if (!piece) return;
    const glm::vec3 at = side ? side->GetTransform().Position() : GetTransform().Position();
    // Mostly forward and always slightly up. With x 0, y 0.4 and force 5 the impulse is about (0,
    // 1.86, 4.64).
    const glm::vec3 dir{engine::Random::Range(-0.2f, 0.2f), engine::Random::Range(0.1f, 0.4f), 1.0f};
    // The member keeps the strength of the latest throw.
    force = engine::Random::Range(4.0f, 6.0f);
    Throw(*piece, at, glm::normalize(dir) * force, engine::Random::Range(10.0f, 20.0f));
}

// ---- press ---------------------------------------------------------------------------------------

bool ZEM_Effect_SausageSquashAttack::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "Attack") return false;
    Attack();
    return true;
}

void ZEM_Effect_SausageSquashAttack::Attack() {
    // No quality switch gates the dust; it plays whenever ps is set.
    if (engine::ParticleSystem* p = ps.Get()) p->Play();
}

}  // namespace game
