/*
 * Runs a numbered block from its spawn out of the pool to its break. Physics contacts pass through
 * OnSnakeContact into DealCollisionWithSnakeBody, which lowers mValue, has OnValueChange rebuild
 * the digits and layers, and then either announces a hit or returns the block to the pool. Hits
 * only start timers for the pulse, the number pop and the collided state; Update runs them down.
 * Awake does the lookups that last for the instance's life, while OnEnable and OnDisable clear
 * what one use would leave to the next.
 */
#include "game/world/block.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/core/messenger.h"
#include "game/data/spawn_setting.h"
#include "game/fx/fx_creators.h"
#include "game/host/quality_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_manager.h"
#include "game/world/number.h"
#include "game/world/number_creator.h"
#include "game/world/number_manager.h"

namespace game {

namespace {

void PlaySound(Audio::SoundType type) {
    if (Audio::AudioManager* a = Audio::AudioManager::Instance()) a->PlaySoundEffect(type);
}

// Skips null objects and those already in the wanted state, so SetActive runs only on a real
// change.
void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void Block::Awake() {
    // The controller polls this block each frame and does nothing until the link is set.
    if (BlockAnimationController* c = blockAnimationController.Get()) c->block = this;
    mRigidbody = GetGameObject().GetComponent<engine::Rigidbody>();
    mCollider = GetGameObject().GetComponent<engine::Collider>();
    // Without an anchor the root stays null, and the contact effect is parented to the block
    // itself.
    if (engine::GameObject* anchor = BodyCollidedFX.Get()) BodyCollidedFXRoot = &anchor->GetTransform();
    // The digits and the contact effect hang here during play: make room before it.
    engine::Transform& digits = ValuePosTransform ? ValuePosTransform->GetTransform() : GetTransform();
    digits.ReserveChildren(digits.ChildCount() + 4);
    if (BodyCollidedFXRoot) BodyCollidedFXRoot->ReserveChildren(BodyCollidedFXRoot->ChildCount() + 2);
    // The snake listens for this block's return while it pushes against it.
    OnDestroyPoolInstance.Reserve(2);
    hasCollidedFX = true;
    snakeHeadLayer = engine::Layers::NameToLayer("SnakeHead");
    BlockLayerGOs = BlockLayers;
    if (QualityManager::CloseOnLowPhone()) {
        for (auto& o : needCloseOnLowPhone) SetShown(o.Get(), false);
    }
    numberList.reserve(4);
    dropSnakeBodies.reserve(4);
    mNumberPop.Bind(ValuePosTransform ? &ValuePosTransform->GetTransform() : nullptr);
}

// Pooled instances come back with the state of their last use, so every hit, pulse and breaking
// flag is reset here.
void Block::OnEnable() {
    Spawnable::OnEnable();
    mCollidedWithSnake = false;
    mCollidedInterval = 0.0f;
    isZoomIn = false;
    isZooming = false;
    if (engine::GameObject* hit = HitAnimationTS.Get()) hit->GetTransform().SetLocalScale(glm::vec3(1.0f));
    currentScaleVec = glm::vec3(1.0f);
    // These flags mark the first value shown in this use: it fixes difficultLevel, and layers it
    // hides do so without break effects.
    isFirstSetValue = true;
    isFirstSetBottom = true;
    isFirstUpdateShow = true;
    AnimationSpeed = 0.1f;
    dropSnakeBodies.clear();
    // Undoes HoleDestroy, which switches the collider off and hides the disableWhenBreak objects.
    if (engine::Collider* c = mCollider.Get()) c->SetEnabled(true);
    isDestroying = false;
    for (auto& o : disableWhenBreak) SetShown(o.Get(), true);
    mNumberPop.Rest();
}

// Releases what the block borrowed during this use: the dropped bodies, the contact effect and the
// pending timed return.
void Block::OnDisable() {
    Spawnable::OnDisable();
    if (isShowHint) StopHintState();
    DestroyAllDropSnakeBodies();
    if (BlockCollidedFX* fx = collidedFX.Get()) {
        fx->Stop();
        // The effect may already be back in its pool; the test keeps it from being returned twice.
        if (!fx->IsDestroyInPool()) fx->Destroy();
    }
    collidedFX.Reset();
    if (mAutoDestroyId != 0) {
        // A routine left running could send the block back to the pool in the middle of its next
        // use.
        StopRoutine(mAutoDestroyId);
        mAutoDestroyId = 0;
    }
}

void Block::Destroy() {
    // The digits go back with the block, so idle blocks hold none of the digit pool.
    ReturnNumbers();
    Spawnable::Destroy();
}

void Block::Update() {
    Spawnable::Update();
    if (IsDestroyInPool()) return;
    const float dt = engine::Time::DeltaTime();
    UpdateHitPulse(dt);
    mNumberPop.Step(dt);
    // Each hit refills mCollidedInterval, so the collided state ends only after
    // mCollidedRemainingTime (0.5 s by default) without a new hit.
    if (mCollidedWithSnake) {
        mCollidedInterval -= dt;
        if (mCollidedInterval <= 0.0f) {
            mCollidedWithSnake = false;
            ResetCollidedState();
        }
    }
}

// Plays the pulse in two phases of scaleInterval seconds each: out to scaleLargenVec, then back to
// scaleOriginVec. PlayHitAnimation sets both sizes and starts it.
void Block::UpdateHitPulse(float dt) {
    engine::GameObject* hit = HitAnimationTS.Get();
    if (!isZooming || !hit) return;
    scaleIntervalTimer += dt;
    float t = scaleInterval > 0.0f ? std::clamp(scaleIntervalTimer / scaleInterval, 0.0f, 1.0f) : 0.0f;
    if (const BlockManager* m = BlockManager::Instance()) t = m->scaleCurve.Evaluate(t);
    // Read before the flags flip below, so the frame that ends a phase still draws that phase's
    // last size instead of jumping to the next one.
    const bool growing = isZoomIn;
    if (scaleIntervalTimer > scaleInterval) {
        scaleIntervalTimer = 0.0f;
        if (isZoomIn) {
            isZoomIn = false;
        } else {
            isZooming = false;
        }
    }
    currentScaleVec =
        growing ? glm::mix(scaleOriginVec, scaleLargenVec, t) : glm::mix(scaleLargenVec, scaleOriginVec, t);
    hit->GetTransform().SetLocalScale(currentScaleVec);
}

// ---- collisions -----------------------------------------------------------------------------------

Snake* Block::SnakeOf(SnakeBody* body) {
    if (body) {
        if (Snake* s = body->Snake.Get()) return s;
    }
    // The result can be null here, so callers test it before use.
    const SnakeManager* snakes = SnakeManager::Instance();
    return snakes ? snakes->MainSnake() : nullptr;
}

// Both collision enter and collision stay lead here, so a head that keeps pushing is tested again
// on each contact report, and CanCollided decides whether it may hit now.
void Block::OnSnakeContact(const engine::Collision& c) {
    if (isDestroying || IsDestroyInPool()) return;
    if (!c.gameObject || c.gameObject->Layer() != snakeHeadLayer || c.contacts.empty()) return;
    const glm::vec3 point = c.contacts.front().point;
    const glm::vec3 normal = c.contacts.front().normal;
    // Side scrapes cost nothing: a normal of (0.6, 0, 0.8) counts as a hit, while (0.8, 0, 0.6)
    // does not.
    if (!IsFrontalHit(normal)) return;
    const SnakeManager* snakes = SnakeManager::Instance();
    Snake* snake = snakes ? snakes->MainSnake() : nullptr;
    if (!snake || !snake->HasHead()) return;
    SnakeBody* head = snake->Head();
    if (!head->CanCollided()) return;
    // The snake pays first (its pause and lost head), then the block counts down.
    head->DealCollisionWithBlock(*this, normal);
    DealCollisionWithSnakeBody(head, point, normal);
}

void Block::DealCollisionWithSnakeBody(SnakeBody* snakeBody) {
    DealCollisionWithSnakeBody(snakeBody, GetTransform().Position(), glm::vec3(0.0f, 0.0f, 1.0f));
}

// Applies one hit. An ordinary hit takes one point; an invincible snake takes the whole value at
// once and skips the contact effect and the AwardCollision message. In both cases mValue is final
// before the sound, the pulse and the closing messages, which depend on it.
void Block::DealCollisionWithSnakeBody(SnakeBody* snakeBody, const glm::vec3& contactPoint,
                                       const glm::vec3& contactNormal) {
    if (isShowHint) StopHintState();
    Snake* snake = SnakeOf(snakeBody);
    const bool invincible = snake && snake->Invincible();
    // Tested before the value drops: at 1 this hit is the last one. The flash also has to start
    // before OnValueChange hides the layers.
    if (invincible || mValue <= 1) PlayBreakFlash();
    if (invincible) {
        // Passes the value still left, so it must come before mValue is cleared.
        PlayDestroyFX(mValue);
        mValue = 0;
        OnValueChange();
    } else {
        PlayCollidedWithSnakeBodyFX(snakeBody, contactPoint, contactNormal);
        mValue -= 1;
        OnValueChange();
        // Must follow OnValueChange, because rebuilding the digits puts the pop back to rest and
        // would cancel one started earlier.
        if (mValue > 0) PopNumber(snake);
        Messenger::Broadcast<MsgType::AwardCollision>();
        const int count = snake ? snake->CurrentCollidedCount() : 0;
        // Adds the extra hit effect on every third hit in the snake's count: 3, 6, 9 and so on.
        if (count > 0 && count % 3 == 0) {
            if (BlockHitFXCreator* hits = BlockHitFXCreator::Instance()) {
                // Uses the lowered value, so the effect sits on the layer that is on top after
                // this hit.
                const int level = mValue > 0 ? CurBlockLayerLevel() : 0;
                if (BaseFX* fx = hits->CreateBlockHitFX(level)) {
                    engine::GameObject* anchor =
                        level < static_cast<int>(BlockLayerNumberPos.size())
                            ? BlockLayerNumberPos[static_cast<std::size_t>(level)].Get()
                            : nullptr;
                    fx->GetTransform().SetPosition(anchor ? anchor->GetTransform().Position()
                                                          : GetTransform().Position());
                }
            }
        }
        if (mValue <= 0) PlayDestroyFX(mValue);
    }
    PlayCollisionEffect(snakeBody);
    PlayHitAnimation(snakeBody);
    if (mValue > 0) {
        Messenger::Broadcast<MsgType::OnBlockCollided>(this, snake ? snake->GetBlockAnimationSpeed() : 0.0f);
    } else {
        // The kill hook and the break message run while the block is still out of its pool, so
        // they can read its position and fields.
        OnBlockKilledBySnake(snakeBody);
        Messenger::Broadcast<MsgType::OnBlockBreak>(this);
        // A listener may already have returned the block; the test prevents a second return.
        if (!IsDestroyInPool()) Destroy();
    }
}

void Block::PlayCollidedWithSnakeBodyFX(SnakeBody* /*snakeBody*/, const glm::vec3& /*contactPoint*/,
                                        const glm::vec3& /*contactNormal*/) {
    // Set even when there is no contact effect, because BlockAnimationController reads this flag
    // to drive the attack animation.
    mCollidedWithSnake = true;
    mCollidedInterval = mCollidedRemainingTime;
    if (!hasCollidedFX) return;
    BlockCollidedFX* fx = collidedFX.Get();
    // An effect that has gone back to its pool may be handed to another user, so it is dropped and
    // a new one is taken.
    if (fx && fx->IsDestroyInPool()) fx = nullptr;
    if (!fx) {
        BlockCollidedFXCreator* creator = BlockCollidedFXCreator::Instance();
        fx = creator ? creator->CreateBlockCollidedFX() : nullptr;
        if (!fx) return;
        fx->GetTransform().SetParent(BodyCollidedFXRoot ? BodyCollidedFXRoot : &GetTransform(), false);
        fx->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        collidedFX = fx;
    }
    fx->Play();
}

void Block::PlayBreakFlash() {
    if (QualityManager::IsBannedEffect(EffectType::BlockEffect)) return;
    MachineBreakFXCreator* creator = MachineBreakFXCreator::Instance();
    MachineBreakFX* fx = creator ? creator->CreateMachineBreakFX() : nullptr;
    // The digits stay out: the number has run out.
    if (fx) fx->Play(GetTransform(), ValuePosTransform ? &ValuePosTransform->GetTransform() : nullptr);
}

// Pops the digits for most of the pause before the next hit, so that each lost point reads apart.
void Block::PopNumber(const Snake* snake) {
    if (QualityManager::IsBannedEffect(EffectType::BlockCollidedScaleAnim)) return;
    const float interval = snake ? snake->GetBlockAnimationSpeed() : 0.1f;
    // Takes 90% of the time between hits within fixed limits: 0.1 s gives 0.09 s, 0.2 s is cut to
    // 0.12 s, and 0.02 s is raised to 0.04 s.
    mNumberPop.Start(numberPopAmount, std::clamp(0.9f * interval, 0.04f, 0.12f));
}

void Block::ResetCollidedState() {
    // Keeps the reference, so the next hit can replay the same effect without taking another from
    // the pool.
    if (BlockCollidedFX* fx = collidedFX.Get()) fx->Stop();
}

void Block::PlayCollisionEffect(SnakeBody* snakeBody) {
    const Snake* snake = SnakeOf(snakeBody);
    // Integer division pairs the counts: 0 to 2 give the first sound, 3 and 4 the second, 5 and 6
    // the third, 7 and 8 the fourth, and 9 upward the last.
    const int k = ((snake ? snake->CurrentCollidedCount() : 0) + 1) / 2;
    // Repeated hits on one block move on to the next, brighter bump every two hits.
    Audio::SoundType sound = Audio::SoundType::Bump_V5;
    if (k <= 1) {
        sound = Audio::SoundType::Bump_V1;
    } else if (k == 2) {
        sound = Audio::SoundType::Bump_V2;
    } else if (k == 3) {
        sound = Audio::SoundType::Bump_V3;
    } else if (k == 4) {
        sound = Audio::SoundType::Bump_V4;
    }
    PlaySound(sound);
}

// Starts the pulse again from its beginning, even if one is running. The block also swells in x
// and z as it loses value: at 15 of 20, t is 0.25 and g is 0.05, so it pulses between 1.05 and
// 1.15. It rests at the smaller size until the next hit or OnEnable.
void Block::PlayHitAnimation(SnakeBody* snakeBody) {
    const float t =
        CurrentMaxValue != 0
            ? std::clamp(static_cast<float>(CurrentMaxValue - mValue) / static_cast<float>(CurrentMaxValue),
                         0.0f, 1.0f)
            : 0.0f;
    const float g = 0.2f * t;
    scaleOriginVec = glm::vec3(1.0f + g, 1.0f, 1.0f + g);
    scaleLargenVec = glm::vec3(1.1f + g, 1.0f, 1.1f + g);
    isZoomIn = true;
    isZooming = true;
    const Snake* snake = SnakeOf(snakeBody);
    // Half for growing and half for shrinking, so the whole pulse fits in one block animation
    // interval.
    scaleInterval = 0.5f * (snake ? snake->GetBlockAnimationSpeed() : 0.1f);
    scaleIntervalTimer = 0.0f;
}

// ---- value, digits and layers ---------------------------------------------------------------------

int Block::CurBlockLayerLevel() const {
    const int n = static_cast<int>(BlockLayers.size());
    if (n <= 0 || mValue <= 0) return 0;
    // The lower limit of 1 avoids dividing by zero when there are more layers than values in the
    // span.
    const int per = std::max(1, kLayerValueSpan / n);
    // With five layers, per is 10: values 1 to 10 give layer 0, 11 to 20 layer 1, and 41 upward
    // layer 4. The cap also covers uneven splits: with three layers per is 16, and 49 would
    // otherwise give 3.
    return std::min((mValue - 1) / per, n - 1);
}

void Block::OnValueChange() {
    UpdateValueShow();
    UpdateBlockShow();
}

void Block::UpdateValueShow() {
    UpdateValueMode();
}

// numberList holds plain pointers to pooled digits, so it is emptied at once; a kept pointer could
// later refer to a digit in use elsewhere.
void Block::ReturnNumbers() {
    for (Number* n : numberList) {
        if (n && !n->IsDestroyInPool()) n->Destroy();
    }
    numberList.clear();
}

void Block::UpdateValueMode() {
    // The digits are laid out at the display's rest size.
    mNumberPop.Rest();
    ReturnNumbers();
    NumberCreator* creator = NumberCreator::Instance();
    // A value of 0 leaves the display empty, as the old digits are already returned.
    if (mValue <= 0 || !creator) return;
    engine::Transform& parent = ValuePosTransform ? ValuePosTransform->GetTransform() : GetTransform();
    // Peels digits off from the right: 120 adds 0, then 2, then 1.
    for (int v = mValue; v > 0; v /= 10) {
        Number* n = creator->CreateNumber(v % 10, UsesAwardDigits());
        if (!n) continue;
        n->GetTransform().SetParent(&parent, false);
        n->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        n->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        numberList.push_back(n);
    }
    LayOutDigits(numberList, parent.Position(), NumberManager::Interval());
}

void Block::UpdateBlockShow() {
    // Taken only from the first value of this use, so 37 gives level 3 and later hits do not lower
    // it.
    if (isFirstSetValue) {
        difficultLevel = mValue / 10;
        isFirstSetValue = false;
    }
    UpdateShow();
}

// Shows the layers that match mValue and plays at most one layer break per call. With five layers,
// a drop from 21 to 20 moves the top from layer 2 to layer 1, hides layer 2 and breaks at level 2.
void Block::UpdateShow() {
    const int n = static_cast<int>(BlockLayers.size());
    int breakLevel = -1;
    if (mValue != 0) {
        const int i = CurBlockLayerLevel();
        if (i < static_cast<int>(BlockLayerNumberPos.size())) {
            if (engine::GameObject* anchor = BlockLayerNumberPos[static_cast<std::size_t>(i)].Get()) {
                if (engine::GameObject* root = ValuePosRoot.Get())
                    root->GetTransform().SetPosition(anchor->GetTransform().Position());
            }
        }
        for (int j = 0; j < n; ++j) {
            engine::GameObject* layer = BlockLayers[static_cast<std::size_t>(j)].Get();
            if (!layer) continue;
            if (j < i) {
                // Type 1 shows just the current layer; other types keep the lower layers visible
                // as a stack.
                SetShown(layer, type != 1);
            } else if (j == i) {
                SetShown(layer, true);
            } else if (layer->ActiveSelf()) {
                layer->SetActive(false);
                // The loop runs upward, so if several layers vanish at once the highest one gets
                // the effect.
                if (!isFirstUpdateShow) breakLevel = j;
            }
        }
    } else {
        for (int j = 0; j < n; ++j) {
            engine::GameObject* layer = BlockLayers[static_cast<std::size_t>(j)].Get();
            if (layer && layer->ActiveSelf()) {
                layer->SetActive(false);
                // At 0 the break is reported at level 0, however many layers were still showing.
                if (!isFirstUpdateShow) breakLevel = 0;
            }
        }
    }
    if (breakLevel >= 0) PlayLayerBreak(breakLevel);
    isFirstUpdateShow = false;
}

// The debris appears at the layer's number anchor, or at the block if there is none; the light
// appears at the block itself.
void Block::PlayLayerBreak(int level) {
    engine::GameObject* anchor = level < static_cast<int>(BlockLayerNumberPos.size())
                                     ? BlockLayerNumberPos[static_cast<std::size_t>(level)].Get()
                                     : nullptr;
    if (BlockLayerBreakFXCreator* c = BlockLayerBreakFXCreator::Instance()) {
        if (BlockLayerBreakFX* fx = c->CreateBlockLayerBreakFX()) {
            fx->GetTransform().SetPosition(anchor ? anchor->GetTransform().Position()
                                                  : GetTransform().Position());
            fx->SetMaterial(level);
        }
    }
    if (BlockLayerBreakLightFXCreator* c = BlockLayerBreakLightFXCreator::Instance()) {
        if (BlockLayerBreakLightFX* fx = c->CreateBlockLayerBreakLight()) {
            fx->GetTransform().SetPosition(GetTransform().Position());
            fx->Play(type, level);
        }
    }
    if (VibrateController* v = VibrateController::Instance()) v->LightVibrate();
    PlaySound(Audio::SoundType::BlockBroken);
}

void Block::UpdateScale() {
    const SpawnSetting* setting = SpawnSetting::Instance();
    if (!setting) return;
    const FloatRange range = setting->BlockScaleRange();
    const int max = setting->BlockValue().max;
    // Height follows the value linearly: half of max gives the middle of the range, and a max of 0
    // gives range.min.
    const float t = max != 0 ? static_cast<float>(mValue) / static_cast<float>(max) : 0.0f;
    glm::vec3 s = GetTransform().LocalScale();
    s.y = range.min + (range.max - range.min) * t;
    GetTransform().SetLocalScale(s);
}

// ---- hint, breaking -------------------------------------------------------------------------------

void Block::ShowHintState() {
    isShowHint = true;
    engine::GameObject* root = hintTransRoot.Get();
    if (!root) return;
    // The chain is built once per instance and kept alive by SetAutoKill(false), so later hints
    // only restart it. One cycle takes 0.6 s.
    if (!mHintSeqMade) {
        engine::Transform& t = root->GetTransform();
        hintStateSeq = engine::Tweens::NewChain()
                           .Append(engine::Tweens::Scale(t, 1.1f, 0.3f))
                           .Append(engine::Tweens::Scale(t, 1.0f, 0.3f))
                           .SetAutoKill(false)
                           .SetTarget(root)
                           .Pause();
        mHintSeqMade = true;
    }
    hintStateSeq.SetLoops(-1, engine::LoopType::Restart);
    hintStateSeq.Restart();
}

void Block::StopHintState() {
    isShowHint = false;
    if (mHintSeqMade) hintStateSeq.Pause();
    // Pausing can stop the tween between 1.0 and 1.1, so the scale is put back by hand.
    if (engine::GameObject* root = hintTransRoot.Get()) root->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

// Hides the block and makes it ignore the snake, but does not return it to the pool; that takes a
// separate call such as AutoDestroy.
void Block::HoleDestroy(bool /*isInvincible*/) {
    for (auto& o : disableWhenBreak) SetShown(o.Get(), false);
    isDestroying = true;
    if (engine::Collider* c = mCollider.Get()) c->SetEnabled(false);
}

void Block::AutoDestroy() {
    // A second call starts the half second again instead of leaving two routines running.
    if (mAutoDestroyId != 0) StopRoutine(mAutoDestroyId);
    mAutoDestroyId = StartRoutine(AutoDestroyRoutine());
}

engine::Routine Block::AutoDestroyRoutine() {
    co_await engine::WaitForSeconds(0.5f);
    // Cleared before Destroy, so that OnDisable does not try to stop the routine that is running
    // it.
    mAutoDestroyId = 0;
    if (!IsDestroyInPool()) Destroy();
}

void Block::DestroyWithFX() {
    if (engine::Camera* camera = Camera()) {
        const glm::vec3 v = camera->WorldToViewportPoint(GetTransform().Position());
        // Viewport coordinates run from 0 to 1 across the screen, so a block at (0.5, 1.2) goes
        // back to the pool without effects.
        if (v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) {
            PlayBreakFlash();
            PlayDestroyFX(mValue);
        }
    }
    if (!IsDestroyInPool()) Destroy();
}

// ---- effect cubes and dropped bodies --------------------------------------------------------------

void Block::AddDropSnakeBody(SnakeBody* body) {
    if (!body) return;
    // A body is held once, so a repeated add changes nothing.
    for (const auto& b : dropSnakeBodies) {
        if (b.Get() == body) return;
    }
    dropSnakeBodies.emplace_back(body);
}

void Block::RemoveDropSnakeBody(SnakeBody* body) {
    // Destroying a body may call back here while DestroyAllDropSnakeBodies walks the list; erasing
    // then would invalidate its loop.
    if (isClearDropBody) return;
    for (auto it = dropSnakeBodies.begin(); it != dropSnakeBodies.end(); ++it) {
        if (it->Get() == body) {
            dropSnakeBodies.erase(it);
            return;
        }
    }
}

void Block::DestroyAllDropSnakeBodies() {
    isClearDropBody = true;
    for (auto& b : dropSnakeBodies) {
        if (SnakeBody* body = b.Get(); body && !body->IsDestroyInPool()) body->Destroy();
    }
    dropSnakeBodies.clear();
    isClearDropBody = false;
}

// ---- award block ----------------------------------------------------------------------------------

void AwardBlock::Awake() {
    Block::Awake();
    // Makes UpdateValueMode ask for the award style of digits.
    isAwardBlock = true;
}

void AwardBlock::PlayCollidedWithSnakeBodyFX(SnakeBody* snakeBody, const glm::vec3& contactPoint,
                                             const glm::vec3& contactNormal) {
    Block::PlayCollidedWithSnakeBodyFX(snakeBody, contactPoint, contactNormal);
    if (!hasCollidedFX) return;
    if (engine::ParticleSystem* ps = awardCollidedPS.Get()) ps->Play();
}

void AwardBlock::OnBlockKilledBySnake(SnakeBody* snakeBody) {
    Snake* snake = SnakeOf(snakeBody);
    // A dead snake gets neither the boost nor the vibration.
    if (!snake || snake->IsDeath()) return;
    snake->StartExpedite();
    if (VibrateController* v = VibrateController::Instance()) v->HeavyVibrate();
}

float AwardBlock::GetRandomPos(float positiveProbability) {
    const float magnitude = engine::Random::Range(1.4f, 2.0f);
    // The sign is drawn separately from the size, so results lie in [-2, -1.4] or [1.4, 2] and
    // never near zero.
    return engine::Random::Chance(positiveProbability) ? magnitude : -magnitude;
}

// ---- animation controller -------------------------------------------------------------------------

void BlockAnimationController::Awake() {
    mAttackID = engine::Animator::StringToHash("Attack");
    // An animator assigned beforehand is kept; the lookup only fills an empty reference.
    if (!mAnimator) mAnimator = GetGameObject().GetComponent<engine::Animator>();
}

void BlockAnimationController::OnEnable() {
    mIsAttack = false;
    // Sets the animator to match mIsAttack, since Update writes the flag only when it changes.
    if (engine::Animator* a = mAnimator.Get()) a->SetBool(mAttackID, false);
}

void BlockAnimationController::Update() {
    const Block* b = block.Get();
    if (!b) return;
    const bool attack = b->CollidedWithSnake();
    if (attack == mIsAttack) return;
    mIsAttack = attack;
    if (engine::Animator* a = mAnimator.Get()) a->SetBool(mAttackID, attack);
}

}  // namespace game
