// Block: the numbered machine standing in one cell of a line. Each frontal hit of the snake's head
// takes one point off it (and one body off the snake, whose side of the hit runs first); at 0 it
// breaks and goes back to its pool. It shows its value as 3D digits and is built of stacked layers,
// each covering 50 ÷ layer-count values, that disappear as the value falls. It pulses on every hit,
// plays collision effects and sounds, and can pulse as a hint.
//
//   DeathBlock   the kind the spawner places (adds nothing).
//   AwardBlock   the golden machine whose break starts the snake's speed boost.
//
// Values above 50 stay on the top layer.
#pragma once

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tweens.h"
#include "game/core/singleton.h"
#include "game/core/spawnable.h"
#include "game/fx/scale_pop.h"
#include "game/snake/rammed_block.h"

namespace game {

class Number;
class SnakeBody;
class Snake;
class BlockCollidedFX;
class BlockAnimationController;

class Block : public Spawnable, public RammedBlock {
  public:
    // The value range the layers cover.
    static constexpr int kLayerValueSpan = 50;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override { OnSnakeContact(c); }
    void OnCollisionStay(const engine::Collision& c) override { OnSnakeContact(c); }

    // ---- overridable steps, in slot order --------------------------------------------------------
    virtual void PlayHitAnimation(SnakeBody* snakeBody);
    virtual void ResetCollidedState();
    virtual void PlayCollidedWithSnakeBodyFX(SnakeBody* snakeBody, const glm::vec3& contactPoint,
                                             const glm::vec3& contactNormal);
    virtual void PlayCollisionEffect(SnakeBody* snakeBody);
    virtual void OnBlockKilledBySnake(SnakeBody* /*snakeBody*/) {}
    virtual void PlayDestroyFX(int /*value*/) {}
    virtual void OnValueChange();
    virtual void UpdateValueShow();
    virtual void UpdateBlockShow();
    // Breaks with its effect when on screen, then back to the pool.
    void DestroyWithFX() override;
    // Back to the pool, with its digits.
    void Destroy() override;

    // ---- properties -------------------------------------------------------------------------------
    [[nodiscard]] int Value() const { return mValue; }

    // What the snake reads of the block it rams.
    [[nodiscard]] SnakeBlockFacts RamFacts() const override {
        return {StartCollisionSnakeLength, CurrentLine, CurrentColumn, InSection, isDestroying, mValue};
    }
    void BreakWithFX() override { DestroyWithFX(); }
    void SetRamStartLength(int length) override { StartCollisionSnakeLength = length; }
    void SetValue(int value) {
        mValue = value;
        OnValueChange();
    }
    [[nodiscard]] bool CollidedWithSnake() const { return mCollidedWithSnake; }
    // The layer the value falls in: (value − 1) ÷ (50 ÷ N), held at the top layer above 50.
    [[nodiscard]] int CurBlockLayerLevel() const;
    [[nodiscard]] const std::vector<Number*>& NumberList() const { return numberList; }

    // ---- operations -------------------------------------------------------------------------------
    // A hit at the block's own position, head-on.
    void DealCollisionWithSnakeBody(SnakeBody* snakeBody);
    void DealCollisionWithSnakeBody(SnakeBody* snakeBody, const glm::vec3& contactPoint,
                                    const glm::vec3& contactNormal);
    void HoleDestroy(bool isInvincible);
    // Back to the pool half a second from now.
    void AutoDestroy();
    void UpdateValueMode();
    void UpdateScale();
    void UpdateShow();
    void ShowHintState();
    void StopHintState();
    void AddDropSnakeBody(SnakeBody* body);
    void RemoveDropSnakeBody(SnakeBody* body);
    void DestroyAllDropSnakeBodies();

    // A contact counts as a hit on the front face when its normal (out of the other body toward
    // this one) points along +z more than along x.
    [[nodiscard]] static bool IsFrontalHit(const glm::vec3& normal) {
        return normal.z > 0.0f && std::abs(normal.x) < std::abs(normal.z);
    }

    // ---- fields -----------------------------------------------------------------------------------
    bool InSection = false;
    int StartCollisionSnakeLength = 0;
    int CurrentLine = 0;
    int CurrentColumn = 0;
    int type = 0;
    bool unbreakable = false;
    engine::Ref<engine::GameObject> BodyCollidedFX;
    engine::Transform* BodyCollidedFXRoot = nullptr;
    engine::Ref<engine::GameObject> BodyCollidedTS;
    engine::Ref<BlockCollidedFX> collidedFX;
    bool isFirstSetValue = true;
    bool isFirstSetBottom = true;
    engine::Ref<engine::GameObject> ValuePosTransform;
    int CurrentMaxValue = 0;
    std::vector<engine::Ref<engine::GameObject>> disableWhenBreak;
    bool mCollidedWithSnake = false;
    float mCollidedRemainingTime = 0.5f;
    float mCollidedInterval = 0.0f;
    engine::Ref<BlockAnimationController> blockAnimationController;
    engine::Ref<engine::Rigidbody> mRigidbody;
    engine::Ref<engine::Collider> mCollider;
    engine::Ref<engine::GameObject> HitAnimationTS;
    bool mIsPlayHitAnimation = false;
    bool mIsPlayMoveAnimation = false;
    bool isAwardBlock = false;
    bool hasScaleAnim = false;
    bool hasBlockFX = false;
    bool hasCollidedFX = false;
    engine::Ref<engine::GameObject> snakeBodyDeathCenter;
    float AnimationSpeed = 0.1f;
    int mCurrentStageIndex = 0;
    int mValue = 0;
    std::vector<Number*> numberList;  // least significant first
    glm::vec3 scaleOriginVec{1.0f};
    glm::vec3 scaleLargenVec{1.0f};
    glm::vec3 currentScaleVec{1.0f};
    float originDegree = 0.0f;
    float targetDegree = 0.0f;
    float currentDegree = 0.0f;
    float scaleInterval = 0.0f;
    float scaleIntervalTimer = 0.0f;
    bool isZoomIn = false;
    bool isZooming = false;
    bool isDestroying = false;
    std::vector<engine::Ref<engine::GameObject>> needCloseOnLowPhone;
    int snakeHeadLayer = -1;
    int difficultLevel = 0;
    bool isFirstUpdateShow = true;
    engine::Ref<engine::GameObject> ValuePosRoot;
    bool isShowHint = false;
    engine::Ref<engine::GameObject> hintTransRoot;
    engine::TweenChain hintStateSeq;
    std::vector<engine::Ref<SnakeBody>> dropSnakeBodies;
    bool isClearDropBody = false;
    std::vector<engine::Ref<engine::GameObject>> BlockLayerNumberPos;
    std::vector<engine::Ref<engine::GameObject>> BlockLayers;
    std::vector<engine::Ref<engine::GameObject>> BlockLayerGOs;
    // Each point lost while rammed pops the digits by this much, for most of the time to the next hit.
    float numberPopAmount = 0.3f;
    [[nodiscard]] const ScalePop& NumberPop() const { return mNumberPop; }

  protected:
    // The snake whose head is ramming: the body's own snake, else the main snake.
    [[nodiscard]] static Snake* SnakeOf(SnakeBody* body);
    [[nodiscard]] bool UsesAwardDigits() const { return isAwardBlock; }

  private:
    void OnSnakeContact(const engine::Collision& c);
    void ReturnNumbers();
    void UpdateHitPulse(float dt);
    void PlayLayerBreak(int level);
    engine::Routine AutoDestroyRoutine();
    // The machine leaves its pool in the frame it breaks: a stand-in shows its flash and squash.
    void PlayBreakFlash();
    void PopNumber(const Snake* snake);

    ScalePop mNumberPop;
    bool mHintSeqMade = false;
    engine::RoutineId mAutoDestroyId = 0;
};

class DeathBlock : public Block {};

// The golden machine: its break starts the snake's speed boost.
class AwardBlock : public Block {
  public:
    void Awake() override;
    void OnBlockKilledBySnake(SnakeBody* snakeBody) override;
    void OnValueChange() override { Block::OnValueChange(); }
    void PlayCollidedWithSnakeBodyFX(SnakeBody* snakeBody, const glm::vec3& contactPoint,
                                     const glm::vec3& contactNormal) override;
    // A random magnitude in [1.4, 2], positive with the given probability.
    [[nodiscard]] static float GetRandomPos(float positiveProbability);

    engine::Ref<engine::GameObject> MachineModelEmissionTS;
    engine::Ref<engine::ParticleSystem> awardCollidedPS;
    glm::vec3 forceDirection{0.0f};
};

// Drives the machine's "Attack" flag while the snake is ramming it.
class BlockAnimationController : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    engine::Ref<game::Block> block;
    int mAttackID = 0;
    engine::Ref<engine::Animator> mAnimator;
    bool mIsAttack = false;
};

// The blocks' shared tuning: the easing of the hit pulse.
class BlockManager : public SingletonScene<BlockManager> {
  public:
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

// Points the snake's block seams at the blocks (safe to call more than once).
}  // namespace game
