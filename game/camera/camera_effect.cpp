/*
 * Moves its own node in short shakes and a small bob in answer to game messages, and vibrates the
 * device when the scissors cut. Awake builds the tweens once, paused, and the handlers only
 * restart them. All of them write the same local position, whose rest value is zero: the shakes
 * return there through the callback set in Finish, the bob through its own last step. The death
 * shake has priority over the block-break shake, which is skipped while it plays.
 */
#include "game/camera/camera_effect.h"

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/core/messenger.h"
#include "game/host/quality_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"
#include "game/world/block.h"

namespace game {

namespace {
// Shared by both CreateShakeTweener overloads, so the shakes differ only in duration, strength and
// vibrato.
constexpr float kRandomness = 90.0f;

// Also false when there is no manager or no main snake, so the handlers need no null tests of
// their own.
bool MainSnakeAlive() {
    const SnakeManager* snakes = SnakeManager::Instance();
    return snakes && snakes->HasMainSnake() && !snakes->MainSnake()->IsDeath();
}

void LightVibrate() {
    if (const VibrateController* vibrate = VibrateController::Instance()) vibrate->LightVibrate();
}
}  // namespace

void CameraEffect::Awake() {
    mTransform = &GetTransform();
    // Sampled once here: a mode switched later does not reach the handlers by itself.
    useLowMode = QualityManager::UseLowMode(LowModeType::LowBlock);
    // The strengths rank the events: 0.3 for a death, 0.08 for a broken block, 0.05 for a rammed
    // one.
    mainSnakeShakeTweener = CreateShakeTweener(0.3f, 0.3f, 50);
    blockBreakShakeTweener = CreateShakeTweener(0.3f, 0.08f, 50);
    blockCollidedShakeTweener = CreateShakeTweener(0.3f, 0.05f, 50);
    scissorClipTween = CreateShakeTweener(0.3f, 0.05f, 50);
    hammerSmashTween = CreateShakeTweener(0.1f, 0.02f, 50);
    // Up 0.06 and back to 0, 0.05 s each way. It ends at zero by itself, so it does not go through
    // Finish.
    scissorClipReadyQueue = engine::Tweens::NewChain()
                                .Append(engine::Tweens::LocalMoveY(*mTransform, 0.06f, 0.05f))
                                .Append(engine::Tweens::LocalMoveY(*mTransform, 0.0f, 0.05f))
                                .SetAutoKill(false)
                                .SetTarget(&GetGameObject())
                                .Pause();
}

void CameraEffect::OnEnable() {
    Messenger::AddListener<MsgType::OnMainSnakeDeath>(this, &CameraEffect::OnMainSnakeDeath);
    // The machines' attacks: the bob as the scissors open, the buzz as they cut, the shake of a
    // rammed low machine.
    Messenger::AddListener<MsgType::OnScissorBlockReadyClip>(this, &CameraEffect::OnScissorBlockReadyClip);
    Messenger::AddListener<MsgType::OnScissorBlockClip>(this, &CameraEffect::OnScissorBlockClip);
    Messenger::AddListener<MsgType::OnBlockCollided>(this, &CameraEffect::OnBlockCollided);
    Messenger::AddListener<MsgType::OnBlockBreak>(this, &CameraEffect::OnBlockBreak);
}

// Must mirror OnEnable pair for pair; a listener added there and left out here would stay
// registered while the component is disabled.
void CameraEffect::OnDisable() {
    Messenger::RemoveListener<MsgType::OnMainSnakeDeath>(this, &CameraEffect::OnMainSnakeDeath);
    Messenger::RemoveListener<MsgType::OnScissorBlockReadyClip>(this, &CameraEffect::OnScissorBlockReadyClip);
    Messenger::RemoveListener<MsgType::OnScissorBlockClip>(this, &CameraEffect::OnScissorBlockClip);
    Messenger::RemoveListener<MsgType::OnBlockCollided>(this, &CameraEffect::OnBlockCollided);
    Messenger::RemoveListener<MsgType::OnBlockBreak>(this, &CameraEffect::OnBlockBreak);
}

void CameraEffect::OnDestroy() {
    // The completion callbacks hold a raw pointer to the node, so these tweens must not outlive
    // it.
    for (engine::Tween* t : {&mainSnakeShakeTweener, &blockBreakShakeTweener, &blockCollidedShakeTweener,
                             &scissorClipTween, &hammerSmashTween}) {
        t->Kill();
    }
    // A chain is a different type from the tweens above, so it cannot join their loop.
    scissorClipReadyQueue.Kill();
}

// A short shake for each machine broken, unless the device runs without screen effects. A death shake
// under way is left to finish.
void CameraEffect::OnBlockBreak(Block*) {
    // The screen-effect ban is asked at each break, unlike useLowMode, which keeps the value read
    // in Awake.
    if (useLowMode || QualityManager::IsBannedEffect(EffectType::ScreenEffect) ||
        mainSnakeShakeTweener.IsPlaying())
        return;
    blockBreakShakeTweener.Restart();
}

void CameraEffect::OnBlockCollided(Block* block, float) {
    // The cast also yields null for a null block, so block can be dereferenced on the next line.
    if (!dynamic_cast<DeathBlock*>(block) || !MainSnakeAlive() || useLowMode) return;
    if (block->type == 0 || block->type == 3) blockCollidedShakeTweener.Restart();
}

void CameraEffect::OnMainSnakeDeath(Snake*) {
    // Clears any offset left by a shake or bob under way before the death shake begins.
    mTransform->SetLocalPosition(glm::vec3(0.0f));
    mainSnakeShakeTweener.Restart();
}

void CameraEffect::OnScissorBlockClip() {
    LightVibrate();
}

void CameraEffect::OnScissorBlockReadyClip() {
    if (MainSnakeAlive()) scissorClipReadyQueue.Restart();
}

void CameraEffect::Reset() {
    // Tweens are not paused here: a shake still playing moves the node again, and its callback
    // then returns it to zero.
    mTransform->SetLocalPosition(glm::vec3(0.0f));
}

engine::Tween CameraEffect::CreateShakeTweener(float duration, float strength, int vibrato) {
    return Finish(
        engine::Tweens::ShakePosition(*mTransform, duration, strength, vibrato, kRandomness, false, true));
}

engine::Tween CameraEffect::CreateShakeTweener(float duration, const glm::vec3& strength, int vibrato) {
    return Finish(
        engine::Tweens::ShakePosition(*mTransform, duration, strength, vibrato, kRandomness, false, true));
}

engine::Tween CameraEffect::Finish(engine::Tween tween) {
    // Copied to a local so that the callback captures the node itself and not this component.
    engine::Transform* node = mTransform;
    tween.SetAutoKill(false)
        .SetTarget(&GetGameObject())
        .OnComplete([node] { node->SetLocalPosition(glm::vec3(0.0f)); })
        .Pause();
    return tween;
}

}  // namespace game
